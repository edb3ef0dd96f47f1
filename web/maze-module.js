// SPDX-License-Identifier: GPL-3.0-or-later
// The maze engine compiled to WebAssembly (labyrinth.wasm), loaded and given
// a JavaScript face: numbers in, numbers, pixels and strings out. The page
// and the tests under node use it alike. The module imports nothing.

const decoder = new TextDecoder();

// The page fetches the module by its address or hands it over compiled;
// node hands over the bytes.
async function instantiate(source) {
  if (source instanceof WebAssembly.Module) return { instance: await WebAssembly.instantiate(source, {}) };
  if (!(source instanceof URL)) return WebAssembly.instantiate(source, {});
  const response = await fetch(source);
  if (!response.ok) throw new Error(`${source.pathname}: ${response.status} ${response.statusText}`);
  try {
    return await WebAssembly.instantiateStreaming(response.clone(), {});
  } catch (streamingError) {
    // A static host that labels .wasm with another media type refuses the
    // streaming compile; the bytes are the same.
    if (!(streamingError instanceof TypeError)) throw streamingError;
    return WebAssembly.instantiate(await response.arrayBuffer(), {});
  }
}

export async function loadMazeModule(source) {
  const { instance } = await instantiate(source);
  instance.exports._initialize();
  return new MazeModule(instance.exports);
}

const cellNames = ['start', 'goal', 'walker', 'builtStart', 'builtGoal'];

export class MazeModule {
  #x;

  constructor(exports) {
    this.#x = exports;
    const x = exports;
    // The limits and starting values of the window's controls.
    this.limits = Object.freeze({
      minSide: x.MinMazeSide(),
      maxSide: x.MaxMazeSide(),
      defaultSide: x.DefaultMazeSide(),
      minTile: x.MinTile(),
      maxTile: x.MaxTile(),
      defaultTile: x.DefaultTile(),
      maxSeed: x.MaxSeed(),
      // background, path, goal, start, walls as 0xRRGGBB
      defaultColors: Object.freeze([0, 1, 2, 3, 4].map((i) => x.DefaultColor(i))),
    });
  }

  seedFromTimeOfDay(date) {
    this.#x.SeedFromTimeOfDay(date.getHours(), date.getMinutes(), date.getSeconds(), date.getMilliseconds());
  }
  get randomSeed() {
    return this.#x.RandomSeed() >>> 0;
  }

  newMaze(rows, cols) {
    this.#x.NewMaze(rows, cols);
  }
  newMazeFromSeed(seed, rows, cols) {
    this.#x.NewMazeFromSeed(seed, rows, cols);
  }
  reset(rows, cols) {
    this.#x.Reset(rows, cols);
  }
  findPath() {
    return this.#x.FindPath() !== 0;
  }
  // The start (or with goal the goal) on the cell under pixel (x, y) of a
  // w x h drawing area at the tile size; false when (x, y) is off the maze.
  placeAt(w, h, tile, x, y, goal) {
    return this.#x.PlaceAt(w, h, tile, x, y, goal ? 1 : 0) !== 0;
  }
  placeCell(row, col, goal) {
    return this.#x.PlaceCell(row, col, goal ? 1 : 0) !== 0;
  }
  // Directions: 0 east, 1 north, 2 west, 3 south.
  stepWalker(direction) {
    return this.#x.StepWalker(direction) !== 0;
  }

  get mazeReady() {
    return this.#x.MazeReady() !== 0;
  }
  get solved() {
    return this.#x.Solved() !== 0;
  }
  get rows() {
    return this.#x.Rows();
  }
  get cols() {
    return this.#x.Cols();
  }
  get seed() {
    return this.#x.Seed();
  }
  // { row, col } of 'start', 'goal', 'walker', 'builtStart', 'builtGoal'.
  cell(name) {
    const packed = this.#x.CellOf(cellNames.indexOf(name));
    return { row: packed >> 16, col: packed & 0xffff };
  }

  // The open passages of a cell: bits 1 east, 2 north, 4 west, 8 south.
  passages(row, col) {
    return this.#x.Passages(row, col);
  }

  // Rows and columns whose tiles fit a w x h drawing area.
  fitGridSize(w, h, tile) {
    return { rows: this.#x.FitRows(w, h, tile), cols: this.#x.FitCols(w, h, tile) };
  }

  // The top-left pixel of the grid in a w x h drawing area at the tile size.
  gridOrigin(w, h, tile) {
    return { left: this.#x.GridLeft(w, h, tile), top: this.#x.GridTop(w, h, tile) };
  }

  // The window's panel texts by control name ('D1', 'cb1', ...).
  windowTexts() {
    const texts = {};
    for (let i = 0; i < this.#x.WindowTextCount(); ++i) texts[this.#text(this.#x.WindowTextKey(i))] = this.#text(this.#x.WindowTextValue(i));
    return texts;
  }

  // colors: background, path, goal, start, walls as 0xRRGGBB.
  setStyle(tile, colors) {
    this.#x.SetStyle(tile, ...colors);
  }

  // The picture a saved PNG holds: the grid and its outer walls, each pixel
  // a scale x scale block; RGBA bytes, valid until the next call into the
  // module. On white at gridOrigin() it is the window's picture of the area.
  paintPicture(scale = 1) {
    const pointer = this.#x.PaintPicture(scale);
    return this.#pixels(pointer, this.#x.PictureWidth() * scale, this.#x.PictureHeight() * scale);
  }

  svg() {
    return this.#text(this.#x.Svg());
  }
  json() {
    return this.#text(this.#x.Json());
  }
  // What a caption says: "Labyrinth R × C · Startwert S" in German (the
  // window's words), "… · seed S" in English, and the command line that
  // rebuilds the maze as shown (with --solve once solved).
  caption(language = 'de') {
    return {
      title: this.#text(this.#x.CaptionTitle(language === 'de' ? 1 : 0)),
      command: this.#text(this.#x.CaptionCommand()),
    };
  }
  // The same command's options as an address's parameters, with the cell
  // size: "seed=9&rows=12&cols=16&start=3,0&tile=16&solve=1".
  address(tile) {
    return this.#text(this.#x.Address(tile));
  }
  // 'png' or 'svg'
  fileName(extension) {
    return this.#text(this.#x.FileName(extension === 'svg' ? 1 : 0));
  }

  #pixels(pointer, width, height) {
    return { width, height, data: new Uint8ClampedArray(this.#x.memory.buffer, pointer, width * height * 4) };
  }
  #text(pointer) {
    return decoder.decode(new Uint8Array(this.#x.memory.buffer, pointer, this.#x.TextLength()));
  }
}
