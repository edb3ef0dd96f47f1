// SPDX-License-Identifier: GPL-3.0-or-later
// The WebAssembly module under node, against labyrinth-cli: the same maze,
// start, goal, search and random source for the same seed and commands.

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { before, describe, test } from 'node:test';

import { loadMazeModule } from '../../web/maze-module.js';
import { repositoryRoot, runCli, siteDir } from './support.mjs';

let maze;
before(async () => {
  const bytes = readFileSync(join(siteDir, 'labyrinth.wasm'));
  assert.deepEqual(WebAssembly.Module.imports(new WebAssembly.Module(bytes)), [], 'the module imports nothing');
  maze = await loadMazeModule(bytes);
});

// The random source as documented: seed := seed * 134775813 + 1 (mod 2^32),
// a draw below n is the high half of seed * n. Written here from that rule.
function drawBelow(seed, n) {
  const next = (Math.imul(seed, 134775813) + 1) >>> 0;
  return { seed: next, value: Number((BigInt(next) * BigInt(n)) >> 32n) };
}

const cliJson = (args) => runCli([...args, '--format', 'json']).toString();

describe('JSON of the module equals labyrinth-cli --format json', () => {
  const cases = [
    { name: 'smallest the window allows', seed: 0, rows: 2, cols: 2 },
    { name: 'one row, as the command line allows', seed: 9, rows: 1, cols: 7 },
    { name: 'the window first maze size', seed: 12345, rows: 36, cols: 36 },
    { name: 'largest seed, tall', seed: 65535, rows: 128, cols: 3 },
    { name: 'largest the window allows, solved', seed: 4711, rows: 128, cols: 128, solve: true },
    { name: 'solved, small', seed: 9, rows: 2, cols: 3, solve: true },
    { name: 'start and goal moved, solved', seed: 321, rows: 20, cols: 30, start: [7, 12], goal: [19, 0], solve: true },
    { name: 'goal on the start', seed: 77, rows: 5, cols: 5, start: [2, 2], goal: [2, 2], solve: true },
    { name: 'beyond the window: 300 x 500', seed: 31337, rows: 300, cols: 500, solve: true },
  ];
  for (const c of cases) {
    test(c.name, () => {
      maze.newMazeFromSeed(c.seed, c.rows, c.cols);
      const args = ['--seed', `${c.seed}`, '--rows', `${c.rows}`, '--cols', `${c.cols}`];
      if (c.start) {
        assert.ok(maze.placeCell(...c.start, false));
        args.push('--start', c.start.join(','));
      }
      if (c.goal) {
        assert.ok(maze.placeCell(...c.goal, true));
        args.push('--goal', c.goal.join(','));
      }
      if (c.solve) {
        assert.ok(maze.findPath());
        args.push('--solve');
      }
      assert.equal(maze.json(), cliJson(args));
    });
  }
});

test('a cell off the maze is refused and changes nothing', () => {
  maze.newMazeFromSeed(5, 4, 6);
  const before = maze.json();
  for (const [row, col] of [[4, 0], [0, 6], [-1, 2], [3, -1]]) {
    assert.equal(maze.placeCell(row, col, false), false, `start ${row},${col}`);
    assert.equal(maze.placeCell(row, col, true), false, `goal ${row},${col}`);
  }
  assert.equal(maze.json(), before);
});

test('new mazes draw their seeds from the random source in the window order', () => {
  // The window seeds from the time of day, then each new maze draws its seed
  // from the source as the previous maze left it.
  const morning = new Date(2024, 0, 1, 8, 15, 30, 250);
  maze.seedFromTimeOfDay(morning);
  let source = ((8 * 60 + 15) * 60 + 30) * 1000 + 250;
  assert.equal(maze.randomSeed, source);
  for (const [rows, cols, solve] of [[36, 36, false], [10, 50, true], [2, 2, false]]) {
    const drawn = drawBelow(source, 65536);
    maze.newMaze(rows, cols);
    if (solve) maze.findPath();
    assert.equal(maze.seed, drawn.value);
    const args = ['--seed', `${drawn.value}`, '--rows', `${rows}`, '--cols', `${cols}`, ...(solve ? ['--solve'] : [])];
    const expected = cliJson(args);
    assert.equal(maze.json(), expected);
    source = JSON.parse(expected).random_seed;
  }
});

test('reset rebuilds the same maze and draws nothing after it', () => {
  maze.newMazeFromSeed(2024, 12, 9);
  assert.ok(maze.placeCell(5, 4, false));
  maze.reset(12, 9);
  // The start keeps its row and goes back to column 0, as --start 5,0 asks.
  const cli = JSON.parse(cliJson(['--seed', '2024', '--rows', '12', '--cols', '9', '--start', '5,0']));
  const reset = JSON.parse(maze.json());
  assert.deepEqual({ ...reset, random_seed: 0 }, { ...cli, random_seed: 0 });
  // A new maze draws the start and goal rows after the maze; a reset does not.
  const twoDrawsOn = drawBelow(drawBelow(reset.random_seed, 1).seed, 1).seed;
  assert.equal(twoDrawsOn, cli.random_seed);
});

test('walking marks the cells entered and takes them off going back', () => {
  // cells [[9, 12, 8], [2, 3, 6]]: from the start (1, 0) north, then east.
  maze.newMazeFromSeed(9, 2, 3);
  const path = () => JSON.parse(maze.json()).cells.flat().map((cell) => (cell & 0x40 ? 1 : 0));
  assert.deepEqual(maze.cell('start'), { row: 1, col: 0 });
  assert.equal(maze.stepWalker(2), false, 'west of the start is the outer wall');
  assert.equal(maze.stepWalker(0), false, 'east of the start is a wall');
  assert.ok(maze.stepWalker(1));
  assert.ok(maze.stepWalker(0));
  assert.deepEqual(path(), [1, 1, 0, 0, 0, 0]);
  assert.deepEqual(maze.cell('walker'), { row: 0, col: 1 });
  assert.ok(maze.stepWalker(2));
  assert.deepEqual(path(), [1, 0, 0, 0, 0, 0]);
  assert.ok(maze.stepWalker(3));
  assert.deepEqual(path(), [1, 0, 0, 1, 0, 0], 'back on the start: the start marked, the first cell kept');
});

test('SVG, caption and file names are those of the command line and the window', () => {
  maze.newMazeFromSeed(9, 12, 16);
  assert.ok(maze.placeCell(3, 0, false));
  const command = 'labyrinth-cli --seed 9 --rows 12 --cols 16 --start 3,0';
  assert.deepEqual(maze.caption(), { title: 'Labyrinth 12 × 16 · Startwert 9', command }, "the window's words");
  assert.deepEqual(maze.caption('en'), { title: 'Labyrinth 12 × 16 · seed 9', command }, "the command line's words");
  maze.findPath();
  assert.equal(maze.caption().command, `${command} --solve`, 'the command rebuilds the route shown');
  maze.setStyle(24, [0x101010, 0x20c020, 0x0000aa, 0xaa0000, 0x333333]);
  const svg = runCli(['--seed', '9', '--rows', '12', '--cols', '16', '--start', '3,0', '--solve', '--tile', '24',
    '--colors', '#101010,#20c020,#0000aa,#aa0000,#333333', '--format', 'svg']).toString();
  assert.equal(maze.svg(), svg);
  assert.equal(maze.fileName('png'), 'labyrinth-9-12x16.png');
  assert.equal(maze.fileName('svg'), 'labyrinth-9-12x16.svg');
});

// The address and the caption's command are made from one list of options:
// each parameter but the page's tile is the command's option of that name,
// solve=1 its --solve, and the command's words rebuild the maze.
describe("the address's parameters are the rebuild command's options", () => {
  const cases = [
    { name: 'as the seed made it', seed: 9, rows: 12, cols: 16, tile: 16, address: 'seed=9&rows=12&cols=16&tile=16' },
    { name: 'start moved', seed: 9, rows: 12, cols: 16, start: [3, 0], tile: 20,
      address: 'seed=9&rows=12&cols=16&start=3,0&tile=20' },
    { name: 'start and goal moved, solved', seed: 321, rows: 20, cols: 30, start: [7, 12], goal: [19, 0], solve: true, tile: 8,
      address: 'seed=321&rows=20&cols=30&start=7,12&goal=19,0&tile=8&solve=1' },
    { name: 'start moved back where the seed put it', seed: 500, rows: 15, cols: 15, backToStart: true, tile: 36,
      address: 'seed=500&rows=15&cols=15&tile=36' },
    { name: 'largest seed and size, solved', seed: 65535, rows: 128, cols: 128, solve: true, tile: 6,
      address: 'seed=65535&rows=128&cols=128&tile=6&solve=1' },
  ];
  for (const c of cases) {
    test(c.name, () => {
      maze.newMazeFromSeed(c.seed, c.rows, c.cols);
      if (c.start) assert.ok(maze.placeCell(...c.start, false));
      if (c.goal) assert.ok(maze.placeCell(...c.goal, true));
      if (c.backToStart) {
        const built = maze.cell('builtStart');
        assert.ok(maze.placeCell(built.row === 0 ? 1 : 0, 0, false));
        assert.ok(maze.placeCell(built.row, built.col, false));
      }
      if (c.solve) assert.ok(maze.findPath());
      const address = maze.address(c.tile);
      assert.equal(address, c.address);
      const words = maze.caption().command.split(' ');
      assert.equal(words.shift(), 'labyrinth-cli');
      const fromCommand = [];
      for (let i = 0; i < words.length; ) {
        const name = words[i++].replace(/^--/, '');
        fromCommand.push([name, i < words.length && !words[i].startsWith('--') ? words[i++] : '1']);
      }
      const fromAddress = [...new URLSearchParams(address)].filter(([name]) => name !== 'tile');
      assert.deepEqual(fromAddress, fromCommand);
      assert.equal(maze.json(), cliJson(maze.caption().command.split(' ').slice(1)), 'the command rebuilds the maze');
    });
  }
});

test('the limits are the window controls', () => {
  assert.deepEqual(
    { ...maze.limits, defaultColors: [...maze.limits.defaultColors] },
    {
      minSide: 2, maxSide: 128, defaultSide: 36, minTile: 6, maxTile: 36, defaultTile: 16, maxSeed: 65535,
      defaultColors: [0xffffff, 0xffff80, 0x0000ff, 0xff0000, 0x000000],
    },
  );
  // The designed drawing area, 780 x 633 at tile 16, fits 38 rows and 47 columns.
  assert.deepEqual(maze.fitGridSize(780, 633, 16), { rows: 38, cols: 47 });
});

test("the window's panel texts, under its controls' names, as the window's table has them", () => {
  // Read from the table's source: each key and the literal its name stands for.
  const source = readFileSync(join(repositoryRoot, 'render/UWindowTexts.h'), 'utf8');
  const literal = (name) =>
    [...new RegExp(`\\b${name} =\\s*((?:"(?:[^"\\\\]|\\\\.)*"\\s*)+);`).exec(source)[1].matchAll(/"((?:[^"\\]|\\.)*)"/g)]
      .map((m) => m[1]).join('').replaceAll('\\n', '\n');
  const expected = Object.fromEntries([...source.matchAll(/\{"(\w+)", (\w+)\}/g)].map(([, key, name]) => [key, literal(name)]));
  assert.equal(Object.keys(expected).length, 14);
  assert.deepEqual(maze.windowTexts(), expected);
  assert.equal(maze.windowTexts().P8, 'Farbe Hintergrund', 'the swatch named as the window names it');
});

test("a cell's passages are the command line's", () => {
  maze.newMazeFromSeed(4242, 9, 13);
  const { cells } = JSON.parse(cliJson(['--seed', '4242', '--rows', '9', '--cols', '13']));
  const passages = cells.map((row, r) => row.map((_, c) => maze.passages(r, c)));
  assert.deepEqual(passages, cells.map((row) => row.map((flags) => flags & 15)));
  assert.deepEqual([maze.passages(-1, 0), maze.passages(9, 0), maze.passages(0, 13)], [0, 0, 0], 'off the maze: none');
});
