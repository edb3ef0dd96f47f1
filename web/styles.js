// SPDX-License-Identifier: GPL-3.0-or-later
// The style section: every maze style of labyrinth-cli on the page, loaded
// when the section is first opened. Shape, algorithm (growing tree's mix),
// braid, difficulty and a mask (heart, circle or letters built in, as
// --mask-name names them, or a text mask from a file the user picks, read
// here, nothing uploaded) build the maze with the engine's own rules
// (labyrinth-styles.wasm); the game on it is the engine's graph session.
// "Klassisch" gives the board back to the window's maze.
//
// Keys walk every shape: the arrows and the digits as on a number pad (8
// up, 9 up and right, ...) step to the neighbour that lies clearly nearest
// that way (a hexagon's 9 and 3 lead up and down to the right); on a polar maze
// the arrows go round the ring (left, right), inwards (down) and outwards
// (up; with Shift the second way out where the ring splits), from the
// centre the digits' ways.

import { loadStyledModule } from './styled-module.js';

const $ = (id) => document.getElementById(id);

// The directions the keys mean, in degrees, counterclockwise from east
// (screen y down).
const keyAngles = {
  ArrowRight: 0, ArrowUp: 90, ArrowLeft: 180, ArrowDown: 270,
  6: 0, 9: 45, 8: 90, 7: 135, 4: 180, 1: 225, 2: 270, 3: 315,
};
// A neighbour further than this from a key's direction is not its way.
const widestAngle = 67.5;
// ... and one nearer than another by less than this is not clearly its way.
const clearerAngle = 10;
// The polar ring's own ways: around (slots 0 clockwise and 1
// counterclockwise on the screen), inwards (2) and outwards (3, 4).
const polarKeys = { ArrowRight: 0, ArrowLeft: 1, ArrowDown: 2, ArrowUp: 3 };
const longPressMs = 500;
const swipeMinPx = 24;
const tapSlopPx = 10;

const angleBetween = (a, b) => {
  const d = Math.abs(a - b) % 360;
  return d > 180 ? 360 - d : d;
};

// A PNG file starts with these eight bytes.
const pngSignature = [137, 80, 78, 71, 13, 10, 26, 10];
const isPng = (bytes) => pngSignature.every((byte, i) => bytes[i] === byte);

// sRGB levels to linear light and back.
const toLinear = (level) => {
  const v = level / 255;
  return v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
};
const fromLinear = (light) => Math.round(255 * (light <= 0.0031308 ? light * 12.92 : 1.055 * light ** (1 / 2.4) - 0.055));

// A picture file's grey levels as the command line's libpng reads a mask:
// transparent parts white, a grey pixel its own level, a coloured one
// weighed by the eye's sensitivity in linear light. The browser reads the
// file without colour management, so the levels are the file's own. A
// picture of more than MaxPixels pixels comes back without its pixels, for
// the engine to refuse.
async function greyPicture(file, maxPixels) {
  const bitmap = await createImageBitmap(file, { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
  const { width, height } = bitmap;
  if (width * height > maxPixels) return { width, height, grey: new Uint8Array(0) };
  const canvas = new OffscreenCanvas(width, height);
  const context = canvas.getContext('2d');
  context.drawImage(bitmap, 0, 0);
  const rgba = context.getImageData(0, 0, width, height).data;
  const grey = new Uint8Array(width * height);
  for (let i = 0; i < grey.length; ++i) {
    const r = rgba[i * 4], g = rgba[i * 4 + 1], b = rgba[i * 4 + 2], a = rgba[i * 4 + 3];
    if (a === 255 && r === g && g === b) {
      grey[i] = r;
    } else {
      const alpha = a / 255;
      const light = 0.2126 * toLinear(r) + 0.7152 * toLinear(g) + 0.0722 * toLinear(b);
      grey[i] = fromLinear(light * alpha + (1 - alpha));
    }
  }
  return { width, height, grey };
}

class StyleSection {
  constructor(module, host) {
    this.module = module;
    this.host = host;
    this.active = false;
    this.area = { w: 0, h: 0, scale: 1, tile: 0, left: 0, top: 0, fits: true };
    this.run = { steps: 0, since: 0, reached: false };
    this.mask = null; // { name, bytes } of the picked file
    this.level = '';
    // The replay: the step shown, and the frame request while it plays;
    // null when the board shows the game.
    this.replay = null;
    this.pointer = this.pointerHandlers();
    this.fillChoices();
    this.wire();
  }

  fillChoices() {
    const { module } = this;
    const options = (select, values) =>
      select.replaceChildren(...values.map((value) => new Option(this.host.texts().styleNames?.[value] ?? value, value)));
    options($('style-shape'), module.shapes);
    options($('style-algorithm'), module.algorithms);
    $('style-braid').max = String(module.maxBraid);
    $('style-mix').value = String(module.defaultMix);
    $('style-key-shades').replaceChildren(
      ...module.distanceShades.map((shade) => {
        const swatch = document.createElement('span');
        swatch.style.background = shade;
        return swatch;
      }),
    );
    const difficulty = $('style-difficulty');
    difficulty.replaceChildren(new Option('', ''), ...module.difficulties.map((name) => new Option(name, name)));
    this.nameChoices();
  }

  // The choices' words in the page's language.
  nameChoices() {
    const t = this.host.texts();
    for (const select of ['style-shape', 'style-algorithm', 'style-difficulty'])
      for (const option of $(select).options) option.textContent = option.value ? (t.styleNames[option.value] ?? option.value) : t.anyDifficulty;
    this.showKeysHelp();
  }

  showKeysHelp() {
    const t = this.host.texts();
    const stairs = Number($('style-levels').value) > 1 ? ` ${t.styleStairKeys}` : '';
    $('style-keys').textContent = (t.styleKeys[$('style-shape').value] ?? '') + stairs;
  }

  // What the section's fields ask for; the size from the classic panel.
  request(seed) {
    const shape = $('style-shape').value;
    const number = (id, fallback) => {
      const value = Number($(id).value);
      return Number.isInteger(value) ? value : fallback;
    };
    return {
      shape,
      algorithm: $('style-algorithm').value,
      mix: number('style-mix', this.module.defaultMix),
      braid: number('style-braid', 0),
      levels: number('style-levels', 1),
      weave: number('style-weave', 0),
      difficulty: $('style-difficulty').value,
      seed,
      rows: this.host.rows(),
      cols: this.module.hasColumns(shape) ? this.host.cols() : 0,
    };
  }

  showFields() {
    const shape = $('style-shape').value;
    $('style-mix-box').hidden = $('style-algorithm').value !== 'growing-tree';
    $('style-letters-box').hidden = $('style-mask-builtin').value !== 'letters';
    // A text mask gives the size itself; a picture is laid over the size asked.
    const masked = (this.mask !== null && !this.mask.picture) || this.builtInMask() !== '';
    this.host.showSize(!masked, this.module.hasColumns(shape) && !masked, !this.module.hasColumns(shape));
    this.showKeysHelp();
  }

  // Builds the maze the fields ask for from Seed; false with the reason
  // shown when the engine refuses it.
  build(seed) {
    const wanted = this.request(seed);
    const builtIn = this.builtInMask();
    let refusal;
    if (this.mask?.picture) refusal = this.module.setPictureMask(this.mask.picture, this.mask.name);
    else if (this.mask) refusal = this.module.setTextMask(this.mask.bytes, this.mask.name);
    else if (builtIn) refusal = this.module.setBuiltInMask(builtIn);
    else refusal = this.module.setTextMask(null);
    refusal ||= this.module.build(wanted);
    $('style-error').textContent = refusal;
    if (refusal) return false;
    this.level = wanted.difficulty;
    this.active = true;
    $('style-stairs').hidden = this.module.levels < 2;
    this.newRun();
    if (this.host.solveAtOnce()) this.module.showRoute();
    this.host.styleShown(true);
    this.paint();
    return true;
  }

  // The built-in mask chosen, as --mask-name names it; '' for none.
  builtInMask() {
    const chosen = $('style-mask-builtin').value;
    return chosen === 'letters' ? `letters:${$('style-letters').value}` : chosen;
  }

  newMaze() {
    this.host.act();
    this.build(crypto.getRandomValues(new Uint16Array(1))[0]);
  }

  reset() {
    this.host.act();
    this.module.reset();
    this.newRun();
    this.paint();
  }

  findPath() {
    this.host.act();
    this.module.showRoute();
    this.paint();
  }

  classic() {
    this.active = false;
    this.host.styleShown(false);
    this.host.act();
    this.host.repaint();
  }

  newRun() {
    this.run = { steps: 0, since: 0, reached: false };
  }

  // A step taken: counted, and at the goal announced.
  stepped() {
    if (this.run.steps++ === 0) this.run.since = performance.now();
    if (!this.run.reached && this.module.atGoal) {
      this.run.reached = true;
      this.host.announceGoal(this.run.steps, performance.now() - this.run.since);
    }
  }

  // The slot a key leads through from the walker's cell, or -1.
  slotForKey(event) {
    const { module } = this;
    const at = module.cell('walker');
    const polar = module.cols === 0;
    if (polar && at !== 0 && event.key in polarKeys) {
      const slot = polarKeys[event.key] + (event.key === 'ArrowUp' && event.shiftKey ? 1 : 0);
      return slot < module.slotCount(at) && module.neighbour(at, slot) >= 0 ? slot : -1;
    }
    if (!(event.key in keyAngles)) return -1;
    return this.slotToward(at, keyAngles[event.key]);
  }

  // The slot whose neighbour lies most nearly at Angle from the cell, none
  // further than widestAngle, and none where another lies about as near (a
  // square's diagonal, a triangle's up between its two sides).
  slotToward(cell, angle) {
    const { module } = this;
    const from = module.centre(cell, 64);
    const offs = [];
    // Sides only: a link (a stair, an under-passage) has no way of its own.
    for (let slot = 0; slot < module.sideCount(cell); ++slot) {
      const other = module.neighbour(cell, slot);
      if (other < 0) continue;
      const to = module.centre(other, 64);
      offs.push({ slot, off: angleBetween((Math.atan2(from.y - to.y, to.x - from.x) * 180) / Math.PI, angle) });
    }
    offs.sort((a, b) => a.off - b.off);
    if (offs.length === 0 || offs[0].off >= widestAngle) return -1;
    return offs.length > 1 && offs[1].off - offs[0].off < clearerAngle ? -1 : offs[0].slot;
  }

  // A keyboard step; true when the key is one of the walking keys.
  key(event) {
    const plainShift = !event.ctrlKey && !event.altKey && !event.metaKey;
    if (plainShift && (event.key === 'PageUp' || event.key === 'PageDown')) {
      this.takeStair(event.key === 'PageUp');
      return true;
    }
    if (!plainShift || !(event.key in keyAngles)) return false;
    const at = this.module.cell('walker');
    let slot = this.slotForKey(event);
    // A weave: beneath a crossing where the side that way is shut.
    const under = this.module.sideCount(at) + slot;
    if (slot >= 0 && this.module.woven && !this.module.isOpen(at, slot) && this.module.isOpen(at, under)) slot = under;
    if (slot >= 0 && this.module.isOpen(at, slot)) {
      this.host.act();
      this.module.step(slot);
      this.stepped();
      this.paint();
    }
    return true;
  }

  // Up or down the stair of the walker's cell, where one is open.
  takeStair(up) {
    const { module } = this;
    if (module.levels < 2) return;
    const at = module.cell('walker');
    const slot = module.sideCount(at) + (up ? 0 : 1);
    if (!module.isOpen(at, slot)) return;
    this.host.act();
    module.step(slot);
    this.stepped();
    this.paint();
  }

  // Start and goal on the walker's cell.
  placeOnWalker(goal) {
    this.host.act();
    const centre = this.module.centre(this.module.cell('walker'), this.area.tile);
    this.module.placeAt(this.area.tile, centre.x, centre.y, goal);
    this.newRun();
    this.paint();
  }

  // The picture's point under a pointer event, in its pixels at the tile.
  point(event) {
    const box = this.host.canvas.getBoundingClientRect();
    return {
      x: ((event.clientX - box.left) * this.area.w) / box.width - this.area.left,
      y: ((event.clientY - box.top) * this.area.h) / box.height - this.area.top,
    };
  }

  placeAt(event, goal) {
    this.host.act();
    const at = this.point(event);
    if (this.module.placeAt(this.area.tile, at.x, at.y, goal) !== '') return;
    this.newRun();
    if (this.host.solveAtOnce()) this.module.showRoute();
    this.paint();
  }

  // A drag leads the walker towards the cell under the finger, one cell at a
  // time through the side facing it, while that is open.
  leadTo(event) {
    const at = this.point(event);
    const target = this.module.cellAt(this.area.tile, at.x, at.y);
    let moved = false;
    for (let guard = 0; guard < this.module.cellCount && target >= 0 && this.module.cell('walker') !== target; ++guard) {
      if (this.module.stepToward(this.area.tile, at.x, at.y) !== '') break;
      this.stepped();
      moved = true;
    }
    if (moved) this.paint();
  }

  // A swipe runs the corridor that way: on through every cell with two
  // passages, stopping at a junction, a dead end or the goal.
  runToward(angle) {
    const { module } = this;
    let slot = this.slotToward(module.cell('walker'), angle);
    if (slot < 0 || !module.isOpen(module.cell('walker'), slot)) return;
    this.host.act();
    for (let guard = 0; guard < module.cellCount; ++guard) {
      const from = module.cell('walker');
      if (module.step(slot) !== '') break;
      this.stepped();
      const at = module.cell('walker');
      if (module.atGoal) break;
      const ways = [];
      for (let s = 0; s < module.slotCount(at); ++s) if (module.isOpen(at, s) && module.neighbour(at, s) !== from) ways.push(s);
      if (ways.length !== 1) break;
      [slot] = ways;
    }
    this.paint();
  }

  // The largest cell size, no larger than the one asked, whose picture fits
  // the board with a cell to spare; the smallest, panned, when none does.
  layOut() {
    const { ratio, scale, w: boardW, h: boardH } = this.host.boardSize();
    const { minTile } = this.host.limits();
    let tile = this.host.tile();
    let size = this.module.pictureSizeAt(tile);
    while (tile > minTile && (size.width + tile > boardW || size.height + tile > boardH)) size = this.module.pictureSizeAt(--tile);
    const fits = size.width + tile <= boardW && size.height + tile <= boardH;
    const w = Math.max(boardW, size.width + tile);
    const h = Math.max(boardH, size.height + tile);
    this.area = { w, h, scale, tile, fits, left: Math.floor((w - size.width) / 2), top: Math.floor((h - size.height) / 2) };
    this.host.setCanvasSize(w, h, scale, ratio, tile, fits);
  }

  paint() {
    if (!this.active) return;
    this.stopReplay();
    this.layOut();
    const { module, area, host } = this;
    module.setLook(area.tile, host.colors(), true);
    this.show(module.paint(true, area.scale));
    const centre = module.centre(module.cell('walker'), area.tile);
    host.placeMarker(area.left + centre.x, area.top + centre.y, area.tile, area.w);
    const walker = { ...module.place(module.cell('walker')), polar: module.cols === 0, floor: module.levels > 1 ? module.level(module.cell('walker')) + 1 : 0 };
    host.describe((texts) => texts.styleBoardLabel(module.captionTitle(host.language()), walker, module.atGoal, module.solved));
    $('style-command').textContent = module.command();
    host.keepAddress(this.address());
  }

  // A picture on the board where the maze's area lies.
  show(picture) {
    const { area, host } = this;
    host.context.fillStyle = '#fff';
    host.context.fillRect(0, 0, host.canvas.width, host.canvas.height);
    host.context.putImageData(new ImageData(picture.data, picture.width, picture.height), area.left * area.scale, area.top * area.scale);
  }

  // ---- the replay of the growth and the search

  // Steps a frame at each speed setting: the picture is painted once a frame.
  static replaySpeeds = [1, 4, 16, 64, 256];

  // One step on (Play false), or playing on from where it stands, a
  // number of steps a frame as the speed says, until the last step; then
  // the board shows the game again.
  replayOn(play) {
    if (!this.active) return;
    const { module } = this;
    this.replay ??= { step: 0, frame: 0 };
    if (play && this.replay.frame) {
      this.pauseReplay();
      return;
    }
    const advance = () => {
      const total = module.replaySteps;
      if (this.replay.step >= total) {
        this.paint();
        return false;
      }
      this.replay.step = Math.min(total, this.replay.step + (play ? StyleSection.replaySpeeds[Number($('style-replay-speed').value)] : 1));
      this.layOut();
      module.setLook(this.area.tile, this.host.colors(), false);
      this.show(module.paintReplay(this.replay.step, this.area.scale));
      const grown = module.replayGrowthSteps;
      const t = this.host.texts();
      $('style-replay-status').textContent =
        this.replay.step <= grown ? t.replayGrowth(this.replay.step, grown) : t.replaySearch(this.replay.step - grown, total - grown);
      return true;
    };
    if (!play) {
      advance();
      return;
    }
    $('style-replay').textContent = this.host.texts().replayPause;
    const frame = () => {
      if (advance()) this.replay.frame = requestAnimationFrame(frame);
    };
    this.replay.frame = requestAnimationFrame(frame);
  }

  pauseReplay() {
    if (!this.replay) return;
    cancelAnimationFrame(this.replay.frame);
    this.replay.frame = 0;
    $('style-replay').textContent = this.host.texts().styleReplay;
  }

  // Back to the game: the replay forgotten.
  stopReplay() {
    this.pauseReplay();
    this.replay = null;
    $('style-replay-status').textContent = '';
  }

  // The style an address asks for (the parameters the command line's
  // options name), built from Seed; a bad value is named and left at its
  // default.
  fromAddress(params, seed) {
    const bad = [];
    const choose = (id, name, values) => {
      const value = params.get(name);
      if (value === null) return;
      if (values.includes(value)) $(id).value = value;
      else bad.push(`${name}=${value.slice(0, 24)}`);
    };
    const number = (id, name, max) => {
      const value = params.get(name);
      if (value === null) return;
      if (/^\d{1,3}$/.test(value) && Number(value) <= max) $(id).value = String(Number(value));
      else bad.push(`${name}=${value.slice(0, 24)}`);
    };
    choose('style-shape', 'shape', this.module.shapes);
    choose('style-algorithm', 'algorithm', this.module.algorithms);
    choose('style-difficulty', 'difficulty', this.module.difficulties);
    number('style-mix', 'mix', 100);
    number('style-braid', 'braid', this.module.maxBraid);
    number('style-levels', 'levels', 16);
    number('style-weave', 'weave', 100);
    const distances = params.get('distances');
    if (distances !== null) {
      if (distances === '1') $('style-distances').checked = true;
      else bad.push(`distances=${distances.slice(0, 24)}`);
    }
    this.shadeDistances();
    const builtIn = params.get('mask-name');
    if (builtIn !== null) {
      const letters = builtIn.startsWith('letters:');
      $('style-mask-builtin').value = letters ? 'letters' : builtIn;
      if (letters) $('style-letters').value = builtIn.slice('letters:'.length);
      if ($('style-mask-builtin').value !== (letters ? 'letters' : builtIn)) bad.push(`mask-name=${builtIn.slice(0, 24)}`);
    }
    // A mask the user picked stays on their machine: the address cannot bring it.
    if (params.get('mask') !== null) bad.push(`mask=${params.get('mask').slice(0, 24)}`);
    this.showFields();
    this.build(seed);
    if (bad.length > 0) $('style-error').textContent = this.host.texts().badAddress(bad.join(', '));
  }

  // The shading as the box asks, and its key beside it.
  shadeDistances() {
    const on = $('style-distances').checked;
    this.module.setDistances(on);
    $('style-key').hidden = !on;
  }

  // The address: the rebuild command's options, the difficulty asked (the
  // seed named is the one found, which has it).
  address() {
    const parts = [this.module.address(this.host.tile())];
    if (this.level) parts.push(`difficulty=${this.level}`);
    return parts.join('&');
  }

  savePng() {
    this.module.setLook(this.host.tile(), this.host.colors(), false);
    const picture = this.module.paint(false);
    this.host.savePicture(picture, this.module.fileName('png'));
  }

  saveSvg() {
    this.module.setLook(this.host.tile(), this.host.colors(), false);
    this.host.saveText(this.module.svg(), this.module.fileName('svg'));
  }

  paper() {
    this.module.setLook(this.host.tile(), this.host.colors(), false);
    return { svg: this.module.svg(), title: this.module.captionTitle(this.host.language()), command: this.module.command(), wide: this.module.cols > this.module.rows };
  }

  wire() {
    const rebuildOn = (id, event) =>
      $(id).addEventListener(event, () => {
        this.showFields();
        this.build(this.active ? this.module.seed : 0);
      });
    for (const id of ['style-shape', 'style-algorithm', 'style-difficulty']) rebuildOn(id, 'change');
    for (const id of ['style-braid', 'style-levels', 'style-weave', 'style-mix', 'style-letters']) rebuildOn(id, 'change');
    for (const [id, up] of [['style-stair-up', true], ['style-stair-down', false]]) $(id).addEventListener('click', () => this.takeStair(up));
    $('style-mask-builtin').addEventListener('change', () => {
      this.mask = null;
      $('style-mask-file').value = '';
      $('style-mask-clear').hidden = true;
      this.showFields();
      this.build(this.active ? this.module.seed : 0);
    });
    $('style-distances').addEventListener('change', () => {
      this.shadeDistances();
      this.paint();
    });
    $('style-replay').addEventListener('click', () => this.replayOn(true));
    $('style-replay-step').addEventListener('click', () => {
      this.pauseReplay();
      this.replayOn(false);
    });
    $('style-build').addEventListener('click', () => this.newMaze());
    $('style-classic').addEventListener('click', () => this.classic());
    $('style-copy').addEventListener('click', () => navigator.clipboard?.writeText($('style-command').textContent).catch(() => {}));
    $('style-mask-file').addEventListener('change', async (event) => {
      const file = event.target.files[0];
      this.mask = file ? { name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) } : null;
      if (this.mask && isPng(this.mask.bytes)) {
        try {
          this.mask.picture = await greyPicture(file, this.module.maxMaskPixels);
        } catch {
          $('style-error').textContent = `${file.name}: ${this.host.texts().styleMaskUnreadable}`;
          this.mask = null;
          $('style-mask-file').value = '';
          return;
        }
      }
      $('style-mask-clear').hidden = !this.mask;
      if (this.mask) $('style-mask-builtin').value = '';
      this.showFields();
      if (!this.build(this.active ? this.module.seed : 0)) this.mask = null;
    });
    $('style-mask-clear').addEventListener('click', () => {
      this.mask = null;
      $('style-mask-file').value = '';
      $('style-mask-clear').hidden = true;
      this.showFields();
      this.build(this.active ? this.module.seed : 0);
    });
  }

  // Pointer input on the board while the styles have it: a mouse button
  // places the start (left) or the goal; touch taps, holds, drags and swipes
  // as on the window's maze.
  pointerHandlers() {
    let press = null;
    const end = () => {
      if (press) clearTimeout(press.timer);
      press = null;
    };
    return {
      mouseUp: (event) => this.placeAt(event, event.button !== 0),
      down: (event) => {
        if (press) return end();
        const at = this.point(event);
        const walker = this.module.centre(this.module.cell('walker'), this.area.tile);
        const leads = Math.hypot(at.x - walker.x, at.y - walker.y) <= 1.5 * this.area.tile;
        press = { id: event.pointerId, x: event.clientX, y: event.clientY, moved: false, held: false, leads, event };
        press.timer = setTimeout(() => {
          press.held = true;
          this.placeAt(press.event, true);
        }, longPressMs);
        return undefined;
      },
      move: (event) => {
        if (!press || event.pointerId !== press.id) return;
        if (Math.hypot(event.clientX - press.x, event.clientY - press.y) > tapSlopPx) {
          if (!press.moved) this.host.act();
          press.moved = true;
          clearTimeout(press.timer);
        }
        if (press.moved && press.leads) this.leadTo(event);
      },
      up: (event) => {
        if (!press || event.pointerId !== press.id) return;
        const dx = event.clientX - press.x;
        const dy = event.clientY - press.y;
        const { held, leads, event: first } = press;
        end();
        if (held) return;
        if (leads && Math.hypot(dx, dy) > tapSlopPx) this.leadTo(event);
        else if (Math.max(Math.abs(dx), Math.abs(dy)) >= swipeMinPx) this.runToward((Math.atan2(-dy, dx) * 180) / Math.PI);
        else if (Math.hypot(dx, dy) <= tapSlopPx) this.placeAt(first, false);
      },
      cancel: end,
    };
  }
}

// The style section over the page (host: what the page lends it), its
// module fetched from beside the page.
export async function openStyles(host) {
  const module = await loadStyledModule(new URL('labyrinth-styles.wasm', document.baseURI));
  return new StyleSection(module, host);
}
