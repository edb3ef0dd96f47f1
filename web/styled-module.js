// SPDX-License-Identifier: GPL-3.0-or-later
// The mazes of the styles compiled to WebAssembly (labyrinth-styles.wasm):
// one maze built as labyrinth-cli builds it from the same options, the game
// on it, its pictures and the command that rebuilds it. The page loads it
// when its style section is first opened; the tests under node use it alike.

const decoder = new TextDecoder();
const encoder = new TextEncoder();

export async function loadStyledModule(source) {
  let instance;
  if (source instanceof URL) {
    const response = await fetch(source);
    if (!response.ok) throw new Error(`${source.pathname}: ${response.status} ${response.statusText}`);
    ({ instance } = await WebAssembly.instantiate(await response.arrayBuffer(), {}));
  } else {
    ({ instance } = await WebAssembly.instantiate(source, {}));
  }
  instance.exports._initialize();
  return new StyledModule(instance.exports);
}

// The names of a table of the engine, as the command line takes them.
function names(x, nameAt, text) {
  const list = [];
  for (let i = 0; ; ++i) {
    const name = text(nameAt(i));
    if (!name) return list;
    list.push(name);
  }
}

export class StyledModule {
  #x;
  #tile = 16;

  constructor(exports) {
    this.#x = exports;
    const text = (pointer) => this.#text(pointer);
    this.shapes = names(exports, exports.ShapeNameAt, text);
    this.algorithms = names(exports, exports.AlgorithmNameAt, text);
    this.difficulties = names(exports, exports.DifficultyNameAt, text);
    this.maxBraid = exports.MaxBraid();
    this.defaultMix = exports.DefaultMix();
    // The distance shading's bands, nearest first, as #rrggbb.
    this.distanceShades = Array.from({ length: exports.DistanceBandCount() }, (_, band) => `#${exports.DistanceShade(band).toString(16).padStart(6, '0')}`);
  }

  // The cells shaded by their steps from the start, as --distances shades them.
  setDistances(on) {
    this.#x.SetStyledDistances(on ? 1 : 0);
  }

  hasColumns(shape) {
    return this.#x.ShapeHasColumns(this.shapes.indexOf(shape)) !== 0;
  }

  #input(text) {
    const bytes = typeof text === 'string' ? encoder.encode(text) : text;
    const pointer = this.#x.InputBuffer(bytes.length);
    new Uint8Array(this.#x.memory.buffer, pointer, bytes.length).set(bytes);
  }
  // A text mask's bytes (the engine's MaskFromText), named as the rebuild
  // command names its file: '' when taken, else why not. null clears it.
  setTextMask(bytes, name) {
    if (bytes === null) {
      this.#x.ClearMask();
      return '';
    }
    this.#input(bytes);
    if (this.#x.SetTextMask() === 0) return this.#lastText();
    this.#input(name);
    this.#x.SetMaskPath();
    return '';
  }
  // A picture mask, its grey levels (0 black to 255 white, row after row,
  // width x height of them; the engine's MaskFromPicture), named as the
  // rebuild command names its file: '' when taken, else why not.
  setPictureMask({ width, height, grey }, name) {
    this.#input(grey);
    if (this.#x.SetPictureMask(width, height) === 0) return this.#lastText();
    this.#input(name);
    this.#x.SetMaskPath();
    return '';
  }
  get maxMaskPixels() {
    return this.#x.MaxPictureMaskPixels();
  }
  // A mask built in (heart, circle, letters:WORD), as --mask-name names it:
  // '' when taken, else why not.
  setBuiltInMask(name) {
    this.#input(name);
    return this.#x.SetBuiltInMask() === 0 ? this.#lastText() : '';
  }

  // { shape, algorithm, mix, braid, levels, weave, seed, rows, cols, difficulty } by the
  // command line's names; '' when built, else the one line why not.
  build(style) {
    const level = style.difficulty ? this.difficulties.indexOf(style.difficulty) : -1;
    const ok = this.#x.BuildStyled(this.shapes.indexOf(style.shape), this.algorithms.indexOf(style.algorithm), style.mix, style.braid,
      style.seed, style.rows, style.cols ?? 0, level, style.levels ?? 1, style.weave ?? 0);
    return ok ? '' : this.#lastText();
  }
  get seed() {
    return this.#x.StyledSeed();
  }
  get rows() {
    return this.#x.StyledRows();
  }
  get cols() {
    return this.#x.StyledCols();
  }
  get cellCount() {
    return this.#x.StyledCellCount();
  }

  // The game: '' when done, else the refusal.
  step(slot) {
    return this.#x.StyledStep(slot) ? '' : this.#lastText();
  }
  stepToward(tile, x, y) {
    return this.#x.StyledStepToward(tile, x, y) ? '' : this.#lastText();
  }
  placeAt(tile, x, y, goal) {
    return this.#x.StyledPlaceAt(tile, x, y, goal ? 1 : 0) ? '' : this.#lastText();
  }
  // The cell under a point of the picture at the tile size, -1 for none.
  cellAt(tile, x, y) {
    return this.#x.StyledCellAt(tile, x, y);
  }
  showRoute() {
    this.#x.StyledShowRoute();
  }
  reset() {
    this.#x.StyledReset();
  }
  get solved() {
    return this.#x.StyledSolved() !== 0;
  }
  get atGoal() {
    return this.#x.StyledAtGoal() !== 0;
  }
  // The cell number of 'start', 'goal' or 'walker'.
  cell(name) {
    return this.#x.StyledCell(['start', 'goal', 'walker'].indexOf(name));
  }
  place(cell) {
    const packed = this.#x.StyledPlace(cell);
    return { row: packed >> 16, col: packed & 0xffff };
  }
  // The slots of Cell that are sides; links (stairs, under-passages) follow.
  sideCount(cell) {
    return this.#x.StyledSideCount(cell);
  }
  get levels() {
    return this.#x.StyledLevels();
  }
  // The floor of Cell, 0 the first.
  level(cell) {
    return this.#x.StyledLevel(cell);
  }
  get woven() {
    return this.#x.StyledWoven() !== 0;
  }
  slotCount(cell) {
    return this.#x.StyledSlotCount(cell);
  }
  isOpen(cell, slot) {
    return this.#x.StyledOpen(cell, slot) !== 0;
  }
  // The cell through a slot, -1 for none.
  neighbour(cell, slot) {
    return this.#x.StyledNeighbour(cell, slot);
  }
  // A cell's centre in the picture at the tile size, in pixels.
  centre(cell, tile) {
    return { x: this.#x.StyledCentreX(cell, tile) / 16, y: this.#x.StyledCentreY(cell, tile) / 16 };
  }

  // colors: background, path, goal, start, walls as 0xRRGGBB; walker: the
  // walker drawn (on the start as --walker draws it, or where it is).
  setLook(tile, colors, walker) {
    this.#tile = tile;
    this.#x.SetStyledLook(tile, ...colors, walker ? 1 : 0);
  }
  // The picture's size at a cell size, without painting it.
  pictureSizeAt(tile) {
    return { width: this.#x.StyledWidthAt(tile), height: this.#x.StyledHeightAt(tile) };
  }
  // RGBA bytes, valid until the next call: playing, the page's board (the
  // walker where it is and its trail), else labyrinth-cli's --format png.
  paint(playing, scale = 1) {
    const { width, height } = this.pictureSizeAt(this.#tile);
    const pointer = this.#x.PaintStyled(playing ? 1 : 0, scale);
    return { width: width * scale, height: height * scale, data: new Uint8ClampedArray(this.#x.memory.buffer, pointer, width * height * scale * scale * 4) };
  }
  svg() {
    return this.#text(this.#x.StyledSvg());
  }
  // The replay of the growth and the search: its steps, the growth's of
  // them, and the picture after Steps of them (no walker).
  get replaySteps() {
    return this.#x.ReplaySteps();
  }
  get replayGrowthSteps() {
    return this.#x.ReplayGrowthSteps();
  }
  paintReplay(steps, scale = 1) {
    const { width, height } = this.pictureSizeAt(this.#tile);
    const pointer = this.#x.PaintReplay(steps, scale);
    return { width: width * scale, height: height * scale, data: new Uint8ClampedArray(this.#x.memory.buffer, pointer, width * height * scale * scale * 4) };
  }
  captionTitle(language) {
    return this.#text(this.#x.StyledCaptionTitle(language === 'de' ? 1 : 0));
  }
  command() {
    return this.#text(this.#x.StyledCommand());
  }
  address(tile) {
    return this.#text(this.#x.StyledAddress(tile));
  }
  fileName(extension) {
    return this.#text(this.#x.StyledFileName(extension === 'svg' ? 1 : 0));
  }

  #lastText() {
    return this.#text(this.#x.LastText());
  }
  #text(pointer) {
    return decoder.decode(new Uint8Array(this.#x.memory.buffer, pointer, this.#x.TextLength()));
  }
}
