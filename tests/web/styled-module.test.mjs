// SPDX-License-Identifier: GPL-3.0-or-later
// The styles' WebAssembly module under node, against labyrinth-cli: for the
// same options the same SVG, the same passages, start, goal and route as
// the graph JSON lists, the same rebuild command, and a walk that goes
// exactly through the graph's passages.

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { before, describe, test } from 'node:test';

import { loadStyledModule } from '../../web/styled-module.js';
import { runCli, siteDir } from './support.mjs';

let styles;
before(async () => {
  const bytes = readFileSync(join(siteDir, 'labyrinth-styles.wasm'));
  assert.deepEqual(WebAssembly.Module.imports(new WebAssembly.Module(bytes)), [], 'the module imports nothing');
  styles = await loadStyledModule(bytes);
});

// One maze of every shape, and the style options on them.
export const styleCases = [
  { name: 'square, backtracker', shape: 'square', algorithm: 'backtracker', seed: 7, rows: 12, cols: 16 },
  { name: 'hex, Wilson, braided', shape: 'hex', algorithm: 'wilson', braid: 30, seed: 5, rows: 8, cols: 10 },
  { name: 'triangle, Kruskal', shape: 'triangle', algorithm: 'kruskal', seed: 11, rows: 10, cols: 24 },
  { name: 'polar, classic', shape: 'polar', algorithm: 'classic', seed: 3, rows: 8 },
  { name: 'upsilon, growing tree at 25', shape: 'upsilon', algorithm: 'growing-tree', mix: 25, seed: 9, rows: 10, cols: 14 },
  { name: 'square, the window maze', shape: 'square', algorithm: 'classic', seed: 42, rows: 6, cols: 9 },
  { name: 'hex, hard', shape: 'hex', algorithm: 'classic', difficulty: 'hard', seed: 100, rows: 12, cols: 16 },
];

// The command line's options for a case, as a user types them.
export function cliArgs(c) {
  const args = ['--seed', `${c.seed}`, '--rows', `${c.rows}`];
  if (c.cols !== undefined) args.push('--cols', `${c.cols}`);
  args.push('--shape', c.shape, '--algorithm', c.algorithm);
  if (c.mix !== undefined) args.push('--mix', `${c.mix}`);
  if (c.braid) args.push('--braid', `${c.braid}`);
  if (c.difficulty) args.push('--difficulty', c.difficulty);
  return args;
}

export function build(module, c) {
  return module.build({ mix: module.defaultMix, braid: 0, ...c });
}

const look = [0xffffff, 0xffff80, 0x0000ff, 0xff0000, 0x000000];

describe('a maze of the styles equals labyrinth-cli for the same options', () => {
  for (const c of styleCases) {
    test(`${c.name}: SVG byte for byte`, () => {
      assert.equal(build(styles, c), '');
      styles.setLook(16, look, false);
      assert.equal(styles.svg(), runCli([...cliArgs(c), '--format', 'svg']).toString());
      styles.showRoute();
      assert.equal(styles.svg(), runCli([...cliArgs(c), '--solve', '--format', 'svg']).toString());
    });
    test(`${c.name}: the graph's passages, start, goal and route`, () => {
      assert.equal(build(styles, c), '');
      const graph = JSON.parse(runCli([...cliArgs(c), '--solve', '--format', 'graph']).toString());
      assert.equal(styles.cellCount, graph.cells.length);
      const passages = [];
      for (let cell = 0; cell < styles.cellCount; ++cell)
        for (let slot = 0; slot < styles.slotCount(cell); ++slot) {
          const other = styles.neighbour(cell, slot);
          if (styles.isOpen(cell, slot) && cell < other) passages.push([cell, other]);
        }
      passages.sort((a, b) => a[0] - b[0] || a[1] - b[1]);
      assert.deepEqual(passages, graph.passages);
      assert.equal(styles.cell('start'), graph.start);
      assert.equal(styles.cell('goal'), graph.goal);
    });
    test(`${c.name}: the rebuild command rebuilds it`, () => {
      assert.equal(build(styles, c), '');
      const words = styles.command().split(' ');
      assert.equal(words[0], 'labyrinth-cli');
      styles.setLook(16, look, false);
      assert.equal(runCli([...words.slice(1), '--format', 'svg']).toString(), styles.svg());
    });
  }
});

describe('walking follows the graph', () => {
  for (const c of styleCases) {
    test(`${c.name}: every slot of the cells along the route, open or shut`, () => {
      assert.equal(build(styles, c), '');
      const graph = JSON.parse(runCli([...cliArgs(c), '--solve', '--format', 'graph']).toString());
      const open = new Set(graph.passages.map(([a, b]) => `${a}-${b}`));
      const joined = (a, b) => open.has(a < b ? `${a}-${b}` : `${b}-${a}`);
      for (const next of graph.route.slice(1)) {
        const at = styles.cell('walker');
        // Every way out of the cell is tried: a wall refuses and leaves the
        // walker; a passage moves it, and the step back returns it.
        for (let slot = 0; slot < styles.slotCount(at); ++slot) {
          const other = styles.neighbour(at, slot);
          const refusal = styles.step(slot);
          if (other >= 0 && joined(at, other)) {
            assert.equal(refusal, '', `${at} -> ${other}`);
            assert.equal(styles.cell('walker'), other);
            const back = [...Array(styles.slotCount(other)).keys()].find((s) => styles.neighbour(other, s) === at);
            assert.equal(styles.step(back), '');
          } else {
            assert.notEqual(refusal, '', `${at} -> ${other} is a wall`);
          }
          assert.equal(styles.cell('walker'), at);
        }
        const slot = [...Array(styles.slotCount(at)).keys()].find((s) => styles.neighbour(at, s) === next);
        assert.equal(styles.step(slot), '');
      }
      assert.ok(styles.atGoal);
    });
  }
});

describe('bad options are refused with one line', () => {
  const cases = [
    { name: 'eller on hexagons', style: { shape: 'hex', algorithm: 'eller', seed: 1, rows: 5, cols: 5 } },
    { name: 'a size out of range', style: { shape: 'square', algorithm: 'classic', seed: 1, rows: 0, cols: 5 } },
    { name: 'braid over 100', style: { shape: 'square', algorithm: 'classic', seed: 1, rows: 5, cols: 5, braid: 101 } },
  ];
  for (const c of cases)
    test(c.name, () => {
      const refusal = styles.build({ mix: 50, braid: 0, ...c.style });
      assert.match(refusal, /^[^\n]+$/);
    });
});

// Guards a replay searching from where the start was before it moved, or
// before a reset put it back.
test('the replay searches from the start as it stands, moved or reset', () => {
  assert.equal(build(styles, { shape: 'hex', algorithm: 'wilson', seed: 21, rows: 9, cols: 11 }), '');
  const searched = () => styles.replaySteps - styles.replayGrowthSteps;
  const first = searched();
  const far = styles.cell('goal');
  const at = styles.centre(far, 16);
  assert.equal(styles.placeAt(16, at.x, at.y, false), '');
  assert.equal(searched(), 1, 'from the goal itself the search reaches the goal at once');
  styles.reset();
  assert.equal(searched(), first);
});
