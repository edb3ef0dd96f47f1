// SPDX-License-Identifier: GPL-3.0-or-later
// Labyrinth in the browser: the window's panel and commands over the maze
// engine in labyrinth.wasm. Every command is a short call into the engine's
// maze session, as in the window, so the same seed and the same commands give
// the same mazes; the board is the engine's own picture of the drawing area.
// The address holds the maze shown: ?seed=S&rows=R&cols=C&tile=T, with
// &solve=1, &start=r,c, &goal=r,c, &colors=rrggbb,... and &lang=de|en when
// they apply.
//
// Around the window's twin the page adds what a browser needs: the maze is
// never cut off (drawn at a smaller tile when the board is too small for the
// one asked), a marker over the canvas shows the walker at any tile, touch
// walks along the corridors, reaching the goal is announced, and the texts
// come in German (the window's) and English.

import { loadMazeModule } from './maze-module.js';
import { browserLanguage, languages, textsFor } from './texts.js';

const $ = (id) => document.getElementById(id);

// Arrow keys, swipes and the direction pad walk: engine directions 0 east,
// 1 north, 2 west, 3 south, as passage bits 1, 2, 4, 8.
const arrowDirections = { ArrowRight: 0, ArrowUp: 1, ArrowLeft: 2, ArrowDown: 3 };
const stepRow = [0, -1, 0, 1];
const stepCol = [1, 0, -1, 0];
const opposite = (direction) => (direction + 2) % 4;
// The keys that put the start and the goal on the walker's cell (Z for
// "Ziel", G for "goal").
const startKeys = ['s'];
const goalKeys = ['z', 'g'];
// Touch: a press held this long places the goal; a move this far is a swipe
// or a drag; a drag that begins this many cells from the walker leads it.
const longPressMs = 500;
const swipeMinPx = 24;
const tapSlopPx = 10;
const dragReachCells = 1;
// The address's parameters that ask for a maze of the styles.
const styleOptions = ['shape', 'algorithm', 'mix', 'braid', 'difficulty', 'mask', 'mask-name'];
// A value quoted in a note is cut to this many characters.
const quotedMax = 24;

let maze = null;
// The style section once opened (styles.js); while it is active its maze
// has the board and the commands.
let styles = null;
const styled = () => styles?.active === true;
let texts = null;
let windowTexts = null;
let language = 'de';
let languageChosen = false;
// The drawing area in the window's pixels, and the tile it is drawn at.
let area = { w: 0, h: 0, scale: 1, tile: 0, fits: true };
const board = $('P9');
const canvas = $('pb');
const marker = $('walker');
// The picture is put whole each time: a canvas kept in memory takes it at
// once, with no upload to a GPU.
const context = canvas.getContext('2d', { alpha: false, willReadFrequently: true });
const swatches = ['P8', 'P10', 'P5', 'P11', 'P7'].map($); // background, path, goal, start, walls

// A note that lasts until the next action (a bad address), and the goal run:
// steps walked since the maze or its start last changed, from the first one.
let actionNote = '';
let run = { steps: 0, since: 0, reached: false };

// A spin edit of the window: a whole number with an up and a down button.
// The buttons step by one and bring the value into min .. max; a new maximum
// keeps the value; a typed value counts when the field is left.
class Spin {
  constructor(input, min, max, value, onChange = null) {
    this.input = input;
    this.min = min;
    this.setMax(max);
    input.min = String(min);
    this.value = value;
    input.value = String(value);
    this.onChange = onChange;
    const box = input.parentElement;
    box.querySelector('.spin-up').addEventListener('click', () => this.set(this.value + 1));
    box.querySelector('.spin-down').addEventListener('click', () => this.set(this.value - 1));
    input.addEventListener('change', () => {
      const typed = input.value.trim();
      this.set(/^\d{1,4}$/.test(typed) ? Number(typed) : this.value);
    });
  }
  setMax(max) {
    this.max = max;
    this.input.max = String(max);
  }
  set(value) {
    const clamped = Math.min(Math.max(value, this.min), this.max);
    const changed = clamped !== this.value;
    this.value = clamped;
    this.input.value = String(clamped);
    if (changed && this.onChange) this.onChange();
  }
}

let rx1 = null; // columns
let Rx2 = null; // rows
let rx3 = null; // cell size asked

const hex = (rgb) => rgb.toString(16).padStart(6, '0');
const colors = () => swatches.map((swatch) => parseInt(swatch.value.slice(1), 16));
const sameCell = (a, b) => a.row === b.row && a.col === b.col;

// Every action ends what the last one said.
function act() {
  actionNote = '';
  $('goal').textContent = '';
  showNote();
}

function newRun() {
  run = { steps: 0, since: 0, reached: false };
}

// The window's commands.

function d1Click() {
  if (styled()) return styles.newMaze();
  act();
  maze.newMaze(Rx2.value, rx1.value);
  newRun();
  if ($('cb1-box').checked) M4Click();
  else pbPaint();
}

function D3Click() {
  if (styled()) return styles.reset();
  act();
  maze.reset(Rx2.value, rx1.value);
  newRun();
  pbPaint();
}

function M4Click() {
  if (styled()) return styles.findPath();
  act();
  if (maze.findPath()) pbPaint();
}

// Left places the start, any other button the goal.
function pbMouseUp(goal, x, y) {
  act();
  if (!maze.placeAt(area.w, area.h, area.tile, x, y, goal)) return;
  newRun();
  if ($('cb1-box').checked) M4Click();
  pbPaint();
}

// The keyboard's placement: the start or the goal on the walker's cell.
function placeOnWalker(goal) {
  if (styled()) return styles.placeOnWalker(goal);
  act();
  const at = maze.cell('walker');
  maze.placeCell(at.row, at.col, goal);
  newRun();
  if ($('cb1-box').checked) M4Click();
  pbPaint();
}

function spnTileSizeChange() {
  act();
  P9Resize();
  pbPaint();
}

// The rows and columns that fit the drawing area at the cell size asked
// bound the two spin edits, as in the window.
function P9Resize() {
  if (styled()) {
    Rx2.setMax(maze.limits.maxSide);
    rx1.setMax(maze.limits.maxSide);
    return;
  }
  const { w, h } = boardSize();
  const fit = maze.fitGridSize(w, h, rx3.value);
  Rx2.setMax(Math.min(fit.rows, maze.limits.maxSide));
  rx1.setMax(Math.min(fit.cols, maze.limits.maxSide));
}

// One step; at the goal the run is announced.
function step(direction) {
  if (!maze.stepWalker(direction)) return false;
  if (run.steps++ === 0) run.since = performance.now();
  if (!run.reached && sameCell(maze.cell('walker'), maze.cell('goal'))) {
    run.reached = true;
    $('goal').textContent = texts.goal(run.steps, performance.now() - run.since);
  }
  return true;
}

// A step against a wall is no action: it leaves the goal's message alone.
const isOpen = (direction) => {
  const at = maze.cell('walker');
  return (maze.passages(at.row, at.col) & (1 << direction)) !== 0;
};

function walk(direction) {
  if (styled()) return styles.key({ key: Object.keys(arrowDirections).find((key) => arrowDirections[key] === direction) });
  if (!isOpen(direction)) return;
  act();
  step(direction);
  pbPaint();
}

// A swipe runs along the corridor: on through every cell with two passages,
// stopping at a junction, a dead end or the goal.
function runTo(direction) {
  if (!isOpen(direction)) return;
  act();
  let heading = direction;
  let moved = false;
  for (let guard = 0; guard < maze.rows * maze.cols && step(heading); ++guard) {
    moved = true;
    const at = maze.cell('walker');
    if (sameCell(at, maze.cell('goal'))) break;
    const open = maze.passages(at.row, at.col) & ~(1 << opposite(heading));
    if (open === 0 || (open & (open - 1)) !== 0) break; // a dead end, or a choice
    heading = Math.log2(open);
  }
  if (moved) pbPaint();
}

// A drag leads the walker towards the cell under the finger through open
// passages, along the farther axis first.
function leadTo(target) {
  let moved = false;
  for (let guard = 0; guard < 4 * (maze.rows + maze.cols); ++guard) {
    const at = maze.cell('walker');
    const dr = target.row - at.row;
    const dc = target.col - at.col;
    const ways = [];
    if (dc !== 0) ways.push(dc > 0 ? 0 : 2);
    if (dr !== 0) ways.push(dr > 0 ? 3 : 1);
    if (Math.abs(dr) > Math.abs(dc)) ways.reverse();
    if (!ways.some((direction) => step(direction))) break;
    moved = true;
  }
  if (moved) pbPaint();
}

// The largest tile, no larger than From, at which a maze of rows x cols fits
// a w x h area whole; the smallest tile, not fitting, when none does.
function largestTile(w, h, rows, cols, from) {
  const { minTile } = maze.limits;
  for (let tile = from; tile >= minTile; --tile) {
    const fit = maze.fitGridSize(w, h, tile);
    if (fit.rows >= rows && fit.cols >= cols) return { tile, fits: true };
  }
  return { tile: minTile, fits: false };
}

function pbPaint() {
  if (styled()) return styles.paint();
  if (!maze.mazeReady) return;
  layOut();
  if (area.w <= 0 || area.h <= 0) return;
  // The window's picture of the drawing area: the grid's picture on white,
  // where PaintBoard puts it (painting only the grid is what makes the
  // first maze come quickly on a large screen).
  maze.setStyle(area.tile, colors());
  const origin = maze.gridOrigin(area.w, area.h, area.tile);
  const picture = maze.paintPicture(area.scale);
  context.fillStyle = '#fff';
  context.fillRect(0, 0, canvas.width, canvas.height);
  context.putImageData(new ImageData(picture.data, picture.width, picture.height), origin.left * area.scale, origin.top * area.scale);
  placeMarker();
  describeBoard();
  showNote();
  keepAddress();
}

function describeBoard() {
  const atGoal = sameCell(maze.cell('walker'), maze.cell('goal'));
  canvas.setAttribute('aria-label', texts.boardLabel({ rows: maze.rows, cols: maze.cols, seed: maze.seed, solved: maze.solved, atGoal }));
}

function showNote() {
  let fitNote = '';
  if (!area.fits) fitNote = texts.panned(area.tile);
  else if (area.tile < rx3.value) fitNote = texts.fitted(rx3.value, area.tile);
  $('note').textContent = [actionNote, fitNote].filter(Boolean).join(' ');
}

// The walker's marker: a ring over its cell, in CSS pixels of the board,
// kept in view when the board is panned.
function placeMarker() {
  const origin = maze.gridOrigin(area.w, area.h, area.tile);
  const at = maze.cell('walker');
  showMarker(origin.left + at.col * area.tile + area.tile / 2, origin.top + at.row * area.tile + area.tile / 2);
}

// The marker on (x, y) of the drawing area.
function showMarker(areaX, areaY) {
  const perPixel = canvas.getBoundingClientRect().width / area.w || area.scale / (window.devicePixelRatio || 1);
  const x = areaX * perPixel;
  const y = areaY * perPixel;
  const size = Math.max(area.tile * perPixel * 1.6, 18);
  marker.style.width = marker.style.height = `${size}px`;
  marker.style.transform = `translate(${x - size / 2}px, ${y - size / 2}px)`;
  marker.hidden = false;
  if (!area.fits) {
    const margin = 2 * size;
    if (x - margin < board.scrollLeft) board.scrollLeft = x - margin;
    else if (x + margin > board.scrollLeft + board.clientWidth) board.scrollLeft = x + margin - board.clientWidth;
    if (y - margin < board.scrollTop) board.scrollTop = y - margin;
    else if (y + margin > board.scrollTop + board.clientHeight) board.scrollTop = y + margin - board.clientHeight;
  }
}

// The board's size in the window's pixels: at a device pixel ratio of 2 each
// of them is a 2 x 2 block of device pixels, at 1.5 too (the ratio rounded to
// a whole factor, so the maze stays crisp; the area then has fewer, larger
// pixels than CSS pixels).
function boardSize() {
  const ratio = window.devicePixelRatio || 1;
  const scale = Math.max(1, Math.round(ratio));
  return {
    ratio,
    scale,
    w: Math.floor((board.clientWidth * ratio) / scale),
    h: Math.floor((board.clientHeight * ratio) / scale),
  };
}

// The drawing area: the board, or where even the smallest tile does not fit
// the maze, the maze's own size at that tile, panned within the board.
function layOut() {
  const { ratio, scale, w: boardW, h: boardH } = boardSize();
  let w = boardW;
  let h = boardH;
  // The tile asked for, or a smaller one that shows the whole maze.
  const { tile, fits } = largestTile(w, h, maze.rows, maze.cols, rx3.value);
  if (!fits) {
    w = Math.max(w, (maze.cols + 1) * tile);
    h = Math.max(h, (maze.rows + 1) * tile);
  }
  setCanvasSize(w, h, scale, ratio, tile, fits);
}

function setCanvasSize(w, h, scale, ratio, tile, fits) {
  board.classList.toggle('panned', !fits);
  if (w === area.w && h === area.h && scale === area.scale && tile === area.tile) return;
  area = { w, h, scale, tile, fits };
  canvas.width = w * scale;
  canvas.height = h * scale;
  canvas.style.width = `${(w * scale) / ratio}px`;
  canvas.style.height = `${(h * scale) / ratio}px`;
}

// The board's size as last drawn for: a resize to the same size draws nothing.
let lastBoard = '';
const boardKey = () => {
  const { w, h, scale } = boardSize();
  return `${w}x${h}@${scale}`;
};
function onAreaChange() {
  const now = boardKey();
  if (now === lastBoard) return;
  lastBoard = now;
  P9Resize();
  pbPaint();
}

// The address: what rebuilds the maze as shown (the module's, the rebuild
// command's options, which name start and goal only where they were moved),
// then the page's own colours and language.

function keepAddress(styledAddress = '') {
  const parts = [styledAddress || maze.address(rx3.value)];
  const chosen = colors();
  if (chosen.some((rgb, i) => rgb !== maze.limits.defaultColors[i])) parts.push(`colors=${chosen.map(hex).join(',')}`);
  if (languageChosen) parts.push(`lang=${language}`);
  const search = `?${parts.join('&')}`;
  if (search !== location.search) history.replaceState(null, '', search);
}

// A value as a note quotes it: never longer than a line.
const quoted = (text) => (text.length > quotedMax ? `${text.slice(0, quotedMax)}…` : text);

// What the address asks for, each value checked; a bad one is named in
// `bad` and left out, so the default applies.
function readAddress(search, limits) {
  const params = new URLSearchParams(search);
  const wanted = { bad: [] };
  const bad = (name, text) => wanted.bad.push(`${name}=${quoted(text)}`);
  const number = (name, min, max) => {
    const text = params.get(name);
    if (text === null) return;
    if (/^\d{1,6}$/.test(text) && Number(text) >= min && Number(text) <= max) wanted[name] = Number(text);
    else bad(name, text);
  };
  number('seed', 0, limits.maxSeed);
  number('rows', limits.minSide, limits.maxSide);
  number('cols', limits.minSide, limits.maxSide);
  number('tile', limits.minTile, limits.maxTile);
  const solve = params.get('solve');
  if (solve !== null) {
    if (solve === '0' || solve === '1') wanted.solve = solve === '1';
    else bad('solve', solve);
  }
  for (const name of ['start', 'goal']) {
    const text = params.get(name);
    if (text === null) continue;
    const cell = /^(\d{1,4}),(\d{1,4})$/.exec(text);
    if (cell) wanted[name] = { row: Number(cell[1]), col: Number(cell[2]), text };
    else bad(name, text);
  }
  const palette = params.get('colors');
  if (palette !== null) {
    const list = palette.split(',').map((c) => c.replace(/^#/, ''));
    if (list.length === 5 && list.every((c) => /^[0-9a-fA-F]{6}$/.test(c))) wanted.colors = list.map((c) => parseInt(c, 16));
    else bad('colors', palette);
  }
  const lang = params.get('lang');
  if (lang !== null) {
    if (languages.includes(lang)) wanted.lang = lang;
    else bad('lang', lang);
  }
  return wanted;
}

// Without a tile size in the address, the first maze is drawn as large as
// the window draws it, or smaller where the screen is too small for it.
function fittingTile(rows, cols) {
  const { w, h } = boardSize();
  return largestTile(w, h, rows, cols, maze.limits.defaultTile).tile;
}

// The rows field as the window names it, or as a polar maze's rings.
function nameRows(rings) {
  const field = $('spin-rows');
  field.querySelector('label').dataset.text = rings ? 'rings' : 'L3';
  field.querySelector('.spin-up').dataset.label = rings ? 'ringsUp' : 'rowsUp';
  field.querySelector('.spin-down').dataset.label = rings ? 'ringsDown' : 'rowsDown';
  for (const element of field.querySelectorAll('[data-text]')) element.textContent = texts[element.dataset.text];
  for (const element of field.querySelectorAll('[data-label]')) element.setAttribute('aria-label', texts[element.dataset.label]);
}

// The language: every text of the page from the table of one language.
function applyLanguage(chosen) {
  language = chosen;
  texts = textsFor(language, windowTexts);
  document.documentElement.lang = language;
  document.querySelector('meta[name="description"]').content = texts.description;
  for (const element of document.querySelectorAll('[data-text]')) element.textContent = texts[element.dataset.text];
  for (const element of document.querySelectorAll('[data-label]'))
    element.setAttribute('aria-label', texts[element.dataset.label]);
  for (const element of document.querySelectorAll('[data-paragraphs]')) {
    const paragraphs = texts[element.dataset.paragraphs].split('\n\n').map((text) => {
      const p = document.createElement('p');
      p.textContent = text;
      return p;
    });
    element.replaceChildren(...paragraphs);
  }
  $('lang').lang = languages.find((other) => other !== language);
  styles?.nameChoices();
  if (maze.mazeReady) pbPaint();
}

// Files: the picture a saved PNG holds and the SVG, named as the window
// names them, at the cell size asked.

function download(blob, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

function savePng() {
  if (styled()) return styles.savePng();
  maze.setStyle(rx3.value, colors());
  savePicture(maze.paintPicture(), maze.fileName('png'));
}

function savePicture(picture, name) {
  const paper = document.createElement('canvas');
  paper.width = picture.width;
  paper.height = picture.height;
  paper.getContext('2d').putImageData(new ImageData(picture.data, picture.width, picture.height), 0, 0);
  paper.toBlob((blob) => download(blob, name), 'image/png');
}

function saveSvg() {
  if (styled()) return styles.saveSvg();
  maze.setStyle(rx3.value, colors());
  saveText(maze.svg(), maze.fileName('svg'));
}

function saveText(svg, name) {
  download(new Blob([svg], { type: 'image/svg+xml' }), name);
}

// What the style section borrows from the page: the board, the panel's
// size, cell size, colours and "sofort Lösen", and the page's notes.
const styleHost = {
  canvas,
  context,
  texts: () => texts,
  language: () => language,
  limits: () => maze.limits,
  rows: () => Rx2.value,
  cols: () => rx1.value,
  tile: () => rx3.value,
  colors,
  solveAtOnce: () => $('cb1-box').checked,
  act,
  boardSize,
  setCanvasSize,
  placeMarker: showMarker,
  describe(label) {
    canvas.setAttribute('aria-label', label(texts));
    showNote();
  },
  keepAddress,
  announceGoal(steps, ms) {
    $('goal').textContent = texts.goal(steps, ms);
  },
  // The size fields a maze of the styles takes: rows (of a polar maze its
  // rings, named so) and columns.
  showSize(rows, cols, rings = false) {
    $('spin-rows').hidden = !rows;
    $('spin-cols').hidden = !cols;
    nameRows(rings);
  },
  styleShown(on) {
    document.body.classList.toggle('styled', on);
    if (!on) {
      $('spin-rows').hidden = $('spin-cols').hidden = false;
      nameRows(false);
    }
    P9Resize();
  },
  repaint: pbPaint,
  savePicture,
  saveText,
};

// The style section: its script and its module come with its first opening.
async function toggleStyles(open = $('styles').hidden) {
  $('styles').hidden = !open;
  document.body.classList.toggle('styles-open', open);
  $('styles-open').setAttribute('aria-expanded', String(open));
  if (open && !styles) {
    try {
      styles = await (await import('./styles.js')).openStyles(styleHost);
    } catch (error) {
      $('styles').hidden = true;
      $('note').textContent = texts.failed(error.message);
      return;
    }
  }
  onAreaChange();
}

// Printing shows the maze as vector art with its caption (print stylesheet);
// the caption's command rebuilds what is printed, the route included.
function preparePaper() {
  let paper;
  if (styled()) paper = styles.paper();
  else {
    maze.setStyle(rx3.value, colors());
    paper = { svg: maze.svg(), wide: maze.cols > maze.rows, ...maze.caption(language) };
  }
  const svg = new DOMParser().parseFromString(paper.svg, 'image/svg+xml').documentElement;
  // The picture's ids ("goal", "start", ...) are the page's too: taken off,
  // so that the page's styles and look-ups find the page's own elements.
  for (const element of svg.querySelectorAll('[id]')) element.removeAttribute('id');
  $('paper-maze').replaceChildren(document.importNode(svg, true));
  $('paper').classList.toggle('wide', paper.wide);
  $('paper-title').textContent = paper.title;
  $('paper-command').textContent = paper.command;
}

// Mouse: the button released places the start (left) or the goal (right or
// middle), as in the window. Touch: a tap places the start, a long press the
// goal; a drag that begins at the walker leads it, any other swipe runs.

function boardPoint(event) {
  const box = canvas.getBoundingClientRect();
  return {
    x: Math.floor(((event.clientX - box.left) * area.w) / box.width),
    y: Math.floor(((event.clientY - box.top) * area.h) / box.height),
  };
}

function cellAt(point) {
  const origin = maze.gridOrigin(area.w, area.h, area.tile);
  return { row: Math.floor((point.y - origin.top) / area.tile), col: Math.floor((point.x - origin.left) / area.tile) };
}

function wireMouse() {
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  canvas.addEventListener('mousedown', (event) => {
    if (event.button === 1) event.preventDefault(); // no autoscroll
  });
  canvas.addEventListener('mouseup', (event) => {
    if (event.button > 2 || event.sourceCapabilities?.firesTouchEvents) return;
    if (styled()) return styles.pointer.mouseUp(event);
    const at = boardPoint(event);
    pbMouseUp(event.button !== 0, at.x, at.y);
  });
}

function wireTouch() {
  let press = null;
  const end = () => {
    if (press) clearTimeout(press.timer);
    press = null;
  };
  canvas.addEventListener('pointerdown', (event) => {
    if (event.pointerType !== 'touch') return;
    if (area.fits) event.preventDefault();
    if (styled()) return styles.pointer.down(event);
    if (press) {
      end(); // a second finger: no gesture
      return;
    }
    const at = boardPoint(event);
    const cell = cellAt(at);
    const walker = maze.cell('walker');
    const leads = Math.abs(cell.row - walker.row) <= dragReachCells && Math.abs(cell.col - walker.col) <= dragReachCells;
    press = { id: event.pointerId, x: event.clientX, y: event.clientY, moved: false, held: false, leads };
    press.timer = setTimeout(() => {
      press.held = true;
      pbMouseUp(true, at.x, at.y);
    }, longPressMs);
  });
  canvas.addEventListener('pointermove', (event) => {
    if (styled()) return styles.pointer.move(event);
    if (!press || event.pointerId !== press.id) return;
    if (Math.hypot(event.clientX - press.x, event.clientY - press.y) > tapSlopPx) {
      if (!press.moved) act();
      press.moved = true;
      clearTimeout(press.timer);
    }
    if (press.moved && press.leads) leadTo(cellAt(boardPoint(event)));
  });
  canvas.addEventListener('pointerup', (event) => {
    if (styled()) return styles.pointer.up(event);
    if (!press || event.pointerId !== press.id) return;
    const dx = event.clientX - press.x;
    const dy = event.clientY - press.y;
    const { held, leads } = press;
    const start = boardPoint({ clientX: press.x, clientY: press.y });
    end();
    if (held) return;
    if (leads && Math.hypot(dx, dy) > tapSlopPx) {
      leadTo(cellAt(boardPoint(event)));
    } else if (Math.max(Math.abs(dx), Math.abs(dy)) >= swipeMinPx) {
      if (Math.abs(dx) >= Math.abs(dy)) runTo(dx > 0 ? 0 : 2);
      else runTo(dy > 0 ? 3 : 1);
    } else if (Math.hypot(dx, dy) <= tapSlopPx) {
      pbMouseUp(false, start.x, start.y);
    }
  });
  canvas.addEventListener('pointercancel', () => (styled() ? styles.pointer.cancel() : end()));
}

// The arrow keys walk whatever has the focus, before the focused control sees
// them, and only without Shift, Ctrl, Alt or Meta; S and Z (or G) place the
// start and the goal on the walker's cell; Ctrl+S saves the PNG.
function wireKeys() {
  document.addEventListener(
    'keydown',
    (event) => {
      const plain = !event.shiftKey && !event.ctrlKey && !event.altKey && !event.metaKey;
      const key = event.key.toLowerCase();
      if (styled() && !event.target.matches?.('input, select') && styles.key(event)) {
        event.preventDefault();
        event.stopPropagation();
      } else if (plain && event.key in arrowDirections) {
        event.preventDefault();
        event.stopPropagation();
        walk(arrowDirections[event.key]);
      } else if (plain && (startKeys.includes(key) || goalKeys.includes(key))) {
        event.preventDefault();
        placeOnWalker(goalKeys.includes(key));
      } else if ((event.ctrlKey || event.metaKey) && !event.altKey && !event.shiftKey && key === 's') {
        event.preventDefault();
        savePng();
      }
    },
    true,
  );
}

function wireControls() {
  $('D1').addEventListener('click', d1Click);
  $('D3').addEventListener('click', D3Click);
  $('D2').addEventListener('click', M4Click);
  for (const swatch of swatches)
    swatch.addEventListener('change', () => {
      act();
      pbPaint();
    });
  $('save-png').addEventListener('click', savePng);
  $('save-svg').addEventListener('click', saveSvg);
  $('print').addEventListener('click', () => window.print());
  $('styles-open').addEventListener('click', () => toggleStyles());
  $('lang').addEventListener('click', () => {
    languageChosen = true;
    applyLanguage(languages.find((other) => other !== language));
  });
  const showPad = () => document.body.classList.toggle('pad-off', !$('arrows-box').checked);
  $('arrows-box').addEventListener('change', showPad);
  showPad();
  // The direction buttons step as the finger comes down (a tap right after a
  // gesture on the board may bring no click); a click from the keyboard
  // (detail 0) steps too.
  for (const button of document.querySelectorAll('#pad button')) {
    const direction = Number(button.dataset.direction);
    button.addEventListener('pointerdown', () => walk(direction));
    button.addEventListener('click', (event) => {
      if (event.detail === 0) walk(direction);
    });
  }
  window.addEventListener('beforeprint', preparePaper);
  new ResizeObserver(onAreaChange).observe(board);
  window.addEventListener('resize', onAreaChange); // a new pixel ratio too
  wireMouse();
  wireTouch();
  wireKeys();
}

// The engine: compiled by the page's head while the rest loaded, or inside
// the page as base64 in the single file. Where the early compile failed, its
// address again, so the error says why.
async function engineSource() {
  const embedded = document.getElementById('labyrinth-wasm');
  if (embedded) return Uint8Array.from(atob(embedded.textContent.trim()), (c) => c.charCodeAt(0));
  return (await window.labyrinthEngine) ?? new URL('labyrinth.wasm', import.meta.url);
}

async function main() {
  // Opened from a file, a browser fetches nothing: only the single file,
  // with the engine inside, starts there; say so and name it.
  if (location.protocol === 'file:' && !document.getElementById('labyrinth-wasm')) {
    $('note').textContent = textsFor(browserLanguage(navigator.languages ?? [navigator.language]), {}).fromFile;
    return;
  }
  maze = await loadMazeModule(await engineSource());
  // The single file fetches nothing, so it has no styles to load.
  $('styles-open').hidden = document.getElementById('labyrinth-wasm') !== null;
  const { limits } = maze;
  maze.seedFromTimeOfDay(new Date()); // as the window's creation does

  const asked = new URLSearchParams(location.search);
  const wanted = readAddress(location.search, limits);
  windowTexts = maze.windowTexts();
  languageChosen = wanted.lang !== undefined;
  applyLanguage(wanted.lang ?? browserLanguage(navigator.languages ?? [navigator.language]));
  const rows = wanted.rows ?? limits.defaultSide;
  const cols = wanted.cols ?? limits.defaultSide;
  const palette = wanted.colors ?? limits.defaultColors;
  swatches.forEach((swatch, i) => {
    swatch.value = `#${hex(palette[i])}`;
  });
  rx1 = new Spin($('rx1'), limits.minSide, limits.maxSide, cols);
  Rx2 = new Spin($('Rx2'), limits.minSide, limits.maxSide, rows);
  rx3 = new Spin($('rx3'), limits.minTile, limits.maxTile, wanted.tile ?? fittingTile(rows, cols), spnTileSizeChange);
  P9Resize();

  if (wanted.seed !== undefined) maze.newMazeFromSeed(wanted.seed, rows, cols);
  else maze.newMaze(rows, cols);
  for (const name of ['start', 'goal']) {
    const cell = wanted[name];
    if (cell && !maze.placeCell(cell.row, cell.col, name === 'goal')) wanted.bad.push(`${name}=${quoted(cell.text)}`);
  }
  if (wanted.solve) maze.findPath();
  if (wanted.bad.length > 0) actionNote = texts.badAddress(wanted.bad.join(', '));
  lastBoard = boardKey();
  pbPaint();
  performance.mark('labyrinth-first-maze');
  wireControls();
  // An address with a style's options opens the style section on its maze.
  if (styleOptions.some((name) => asked.has(name))) {
    await toggleStyles(true);
    styles?.fromAddress(asked, wanted.seed ?? 0);
    performance.mark('labyrinth-styled-maze');
  }
  if ('serviceWorker' in navigator && location.protocol.startsWith('http'))
    navigator.serviceWorker.register('sw.js').catch(() => {}); // offline is a bonus, never a failure
}

main().catch((error) => {
  $('note').textContent = (texts ?? textsFor('de', {})).failed(error.message);
  throw error;
});
