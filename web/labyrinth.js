// SPDX-License-Identifier: GPL-3.0-or-later
// Labyrinth in the browser: the window's panel and commands over the maze
// engine in labyrinth.wasm. Every command is a short call into the engine's
// maze session, as in the window, so the same seed and the same commands give
// the same mazes; the board is the engine's own picture of the drawing area.
// The address holds the maze shown: ?seed=S&rows=R&cols=C&tile=T, with
// &solve=1, &start=r,c, &goal=r,c and &colors=rrggbb,... when they apply.

import { loadMazeModule } from './maze-module.js';

const $ = (id) => document.getElementById(id);

// Arrow keys and swipes walk: engine directions 0 east, 1 north, 2 west, 3 south.
const arrowDirections = { ArrowRight: 0, ArrowUp: 1, ArrowLeft: 2, ArrowDown: 3 };
// Touch: a press held this long places the goal; a move this far is a swipe.
const longPressMs = 500;
const swipeMinPx = 24;
const tapSlopPx = 10;

let maze = null;
let area = { w: 0, h: 0, scale: 1 };
const board = $('P9');
const canvas = $('pb');
const context = canvas.getContext('2d', { alpha: false });
const swatches = ['P8', 'P10', 'P5', 'P11', 'P7'].map($); // background, path, goal, start, walls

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
let rx3 = null; // cell size

const hex = (rgb) => rgb.toString(16).padStart(6, '0');
const colors = () => swatches.map((swatch) => parseInt(swatch.value.slice(1), 16));

// The window's commands.

function d1Click() {
  maze.newMaze(Rx2.value, rx1.value);
  if ($('cb1-box').checked) M4Click();
  else pbPaint();
}

function D3Click() {
  maze.reset(Rx2.value, rx1.value);
  pbPaint();
}

function M4Click() {
  if (maze.findPath()) pbPaint();
}

// Left places the start, any other button the goal.
function pbMouseUp(goal, x, y) {
  if (!maze.placeAt(area.w, area.h, rx3.value, x, y, goal)) return;
  if ($('cb1-box').checked) M4Click();
  pbPaint();
}

function spnTileSizeChange() {
  P9Resize();
  pbPaint();
}

// The rows and columns that fit the drawing area bound the two spin edits.
function P9Resize() {
  const fit = maze.fitGridSize(area.w, area.h, rx3.value);
  Rx2.setMax(Math.min(fit.rows, maze.limits.maxSide));
  rx1.setMax(Math.min(fit.cols, maze.limits.maxSide));
}

function walk(direction) {
  if (maze.stepWalker(direction)) pbPaint();
}

function pbPaint() {
  if (!maze.mazeReady || area.w <= 0 || area.h <= 0) return;
  maze.setStyle(rx3.value, colors());
  const picture = maze.paintBoard(area.w, area.h, area.scale);
  context.putImageData(new ImageData(picture.data, picture.width, picture.height), 0, 0);
  describeBoard();
  keepAddress();
}

function describeBoard() {
  const state = maze.solved ? 'gelöst, der Weg ist eingezeichnet' : 'nicht gelöst';
  canvas.setAttribute('aria-label', `Labyrinth mit ${maze.rows} Zeilen und ${maze.cols} Spalten, Seed ${maze.seed}, ${state}`);
}

// The drawing area in the window's pixels: at a device pixel ratio of 2 each
// of them is a 2 x 2 block of device pixels, at 1.5 too (the ratio rounded to
// a whole factor, so the maze stays crisp; the area then has fewer, larger
// pixels than CSS pixels).
function layOut() {
  const ratio = window.devicePixelRatio || 1;
  const scale = Math.max(1, Math.round(ratio));
  const w = Math.floor((board.clientWidth * ratio) / scale);
  const h = Math.floor((board.clientHeight * ratio) / scale);
  if (w === area.w && h === area.h && scale === area.scale) return false;
  area = { w, h, scale };
  canvas.width = w * scale;
  canvas.height = h * scale;
  canvas.style.width = `${(w * scale) / ratio}px`;
  canvas.style.height = `${(h * scale) / ratio}px`;
  return true;
}

function onAreaChange() {
  if (!layOut()) return;
  P9Resize();
  pbPaint();
}

// The address: what rebuilds the maze (the engine's rebuild command, which
// names start and goal only where they were moved), then how it is shown.

function keepAddress() {
  const words = maze.caption().command.split(' ').slice(1);
  const parts = [];
  for (let i = 0; i + 1 < words.length; i += 2) parts.push(`${words[i].slice(2)}=${words[i + 1]}`);
  parts.push(`tile=${rx3.value}`);
  if (maze.solved) parts.push('solve=1');
  const chosen = colors();
  if (chosen.some((rgb, i) => rgb !== maze.limits.defaultColors[i])) parts.push(`colors=${chosen.map(hex).join(',')}`);
  const search = `?${parts.join('&')}`;
  if (search !== location.search) history.replaceState(null, '', search);
}

// What the address asks for, each value checked; a bad one is named in
// `bad` and left out, so the default applies.
function readAddress(search, limits) {
  const params = new URLSearchParams(search);
  const wanted = { bad: [] };
  const number = (name, min, max) => {
    const text = params.get(name);
    if (text === null) return;
    if (/^\d{1,6}$/.test(text) && Number(text) >= min && Number(text) <= max) wanted[name] = Number(text);
    else wanted.bad.push(`${name}=${text}`);
  };
  number('seed', 0, limits.maxSeed);
  number('rows', limits.minSide, limits.maxSide);
  number('cols', limits.minSide, limits.maxSide);
  number('tile', limits.minTile, limits.maxTile);
  const solve = params.get('solve');
  if (solve !== null) {
    if (solve === '0' || solve === '1') wanted.solve = solve === '1';
    else wanted.bad.push(`solve=${solve}`);
  }
  for (const name of ['start', 'goal']) {
    const text = params.get(name);
    if (text === null) continue;
    const cell = /^(\d{1,4}),(\d{1,4})$/.exec(text);
    if (cell) wanted[name] = { row: Number(cell[1]), col: Number(cell[2]), text };
    else wanted.bad.push(`${name}=${text}`);
  }
  const palette = params.get('colors');
  if (palette !== null) {
    const list = palette.split(',').map((c) => c.replace(/^#/, ''));
    if (list.length === 5 && list.every((c) => /^[0-9a-fA-F]{6}$/.test(c))) wanted.colors = list.map((c) => parseInt(c, 16));
    else wanted.bad.push(`colors=${palette}`);
  }
  return wanted;
}

// Without a tile size in the address, the first maze is drawn as large as
// the window draws it, or smaller where the screen is too small for it.
function fittingTile(rows, cols) {
  const { minTile, defaultTile } = maze.limits;
  for (let tile = defaultTile; tile > minTile; --tile) {
    const fit = maze.fitGridSize(area.w, area.h, tile);
    if (fit.rows >= rows && fit.cols >= cols) return tile;
  }
  return minTile;
}

// Files: the picture a saved PNG holds and the SVG, named as the window
// names them.

function download(blob, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

function savePng() {
  maze.setStyle(rx3.value, colors());
  const picture = maze.paintPicture();
  const paper = document.createElement('canvas');
  paper.width = picture.width;
  paper.height = picture.height;
  paper.getContext('2d').putImageData(new ImageData(picture.data, picture.width, picture.height), 0, 0);
  const name = maze.fileName('png');
  paper.toBlob((blob) => download(blob, name), 'image/png');
}

function saveSvg() {
  maze.setStyle(rx3.value, colors());
  download(new Blob([maze.svg()], { type: 'image/svg+xml' }), maze.fileName('svg'));
}

// Printing shows the maze as vector art with its caption (print stylesheet).
function preparePaper() {
  maze.setStyle(rx3.value, colors());
  const svg = new DOMParser().parseFromString(maze.svg(), 'image/svg+xml').documentElement;
  $('paper-maze').replaceChildren(document.importNode(svg, true));
  $('paper').classList.toggle('wide', maze.cols > maze.rows);
  const caption = maze.caption();
  $('paper-title').textContent = caption.title;
  $('paper-command').textContent = caption.command;
}

// Mouse: the button released places the start (left) or the goal (right or
// middle), as in the window. Touch: a tap places the start, a long press the
// goal, a swipe walks one step.

function boardPoint(event) {
  const box = canvas.getBoundingClientRect();
  return {
    x: Math.floor(((event.clientX - box.left) * area.w) / box.width),
    y: Math.floor(((event.clientY - box.top) * area.h) / box.height),
  };
}

function wireMouse() {
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  canvas.addEventListener('mousedown', (event) => {
    if (event.button === 1) event.preventDefault(); // no autoscroll
  });
  canvas.addEventListener('mouseup', (event) => {
    if (event.button > 2 || event.sourceCapabilities?.firesTouchEvents) return;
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
    event.preventDefault();
    if (press) {
      end(); // a second finger: no gesture
      return;
    }
    const at = boardPoint(event);
    press = { id: event.pointerId, x: event.clientX, y: event.clientY, moved: false, held: false };
    press.timer = setTimeout(() => {
      press.held = true;
      pbMouseUp(true, at.x, at.y);
    }, longPressMs);
  });
  canvas.addEventListener('pointermove', (event) => {
    if (!press || event.pointerId !== press.id) return;
    if (Math.hypot(event.clientX - press.x, event.clientY - press.y) > tapSlopPx) {
      press.moved = true;
      clearTimeout(press.timer);
    }
  });
  canvas.addEventListener('pointerup', (event) => {
    if (!press || event.pointerId !== press.id) return;
    const dx = event.clientX - press.x;
    const dy = event.clientY - press.y;
    const { held } = press;
    const start = boardPoint({ clientX: press.x, clientY: press.y });
    end();
    if (held) return;
    if (Math.max(Math.abs(dx), Math.abs(dy)) >= swipeMinPx) {
      if (Math.abs(dx) >= Math.abs(dy)) walk(dx > 0 ? 0 : 2);
      else walk(dy > 0 ? 3 : 1);
    } else if (Math.hypot(dx, dy) <= tapSlopPx) {
      pbMouseUp(false, start.x, start.y);
    }
  });
  canvas.addEventListener('pointercancel', end);
}

// The arrow keys walk whatever has the focus, before the focused control sees
// them, and only without Shift, Ctrl, Alt or Meta; Ctrl+S saves the PNG.
function wireKeys() {
  document.addEventListener(
    'keydown',
    (event) => {
      const plain = !event.shiftKey && !event.ctrlKey && !event.altKey && !event.metaKey;
      if (plain && event.key in arrowDirections) {
        event.preventDefault();
        event.stopPropagation();
        walk(arrowDirections[event.key]);
      } else if ((event.ctrlKey || event.metaKey) && !event.altKey && !event.shiftKey && event.key.toLowerCase() === 's') {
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
  for (const swatch of swatches) swatch.addEventListener('change', pbPaint);
  $('save-png').addEventListener('click', savePng);
  $('save-svg').addEventListener('click', saveSvg);
  $('print').addEventListener('click', () => window.print());
  window.addEventListener('beforeprint', preparePaper);
  new ResizeObserver(onAreaChange).observe(board);
  window.addEventListener('resize', onAreaChange); // a new pixel ratio too
  wireMouse();
  wireTouch();
  wireKeys();
}

async function main() {
  maze = await loadMazeModule(new URL('labyrinth.wasm', import.meta.url));
  const { limits } = maze;
  maze.seedFromTimeOfDay(new Date()); // as the window's creation does

  const wanted = readAddress(location.search, limits);
  const rows = wanted.rows ?? limits.defaultSide;
  const cols = wanted.cols ?? limits.defaultSide;
  const palette = wanted.colors ?? limits.defaultColors;
  swatches.forEach((swatch, i) => {
    swatch.value = `#${hex(palette[i])}`;
  });
  layOut();
  rx1 = new Spin($('rx1'), limits.minSide, limits.maxSide, cols);
  Rx2 = new Spin($('Rx2'), limits.minSide, limits.maxSide, rows);
  rx3 = new Spin($('rx3'), limits.minTile, limits.maxTile, wanted.tile ?? fittingTile(rows, cols), spnTileSizeChange);
  P9Resize();

  if (wanted.seed !== undefined) maze.newMazeFromSeed(wanted.seed, rows, cols);
  else maze.newMaze(rows, cols);
  for (const name of ['start', 'goal']) {
    const cell = wanted[name];
    if (cell && !maze.placeCell(cell.row, cell.col, name === 'goal')) wanted.bad.push(`${name}=${cell.text}`);
  }
  if (wanted.solve) maze.findPath();
  pbPaint();
  performance.mark('labyrinth-first-maze');

  if (wanted.bad.length > 0)
    $('note').textContent = `Ungültig in der Adresse: ${wanted.bad.join(', ')}. Dafür gelten die Voreinstellungen.`;
  wireControls();
}

main().catch((error) => {
  $('note').textContent = `Labyrinth konnte nicht starten: ${error.message}`;
  throw error;
});
