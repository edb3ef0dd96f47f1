// SPDX-License-Identifier: GPL-3.0-or-later
// The style section in Debian's chromium against labyrinth-cli: every
// shape's board pixel for pixel as --format png --walker draws the same
// options, its SVG download byte for byte as --format svg, the keys walking
// exactly the graph's passages to the goal, an address with a style
// reloaded to the same maze, and no axe-core violations with the section
// open.

import assert from 'node:assert/strict';
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { after, before, describe, test } from 'node:test';

import { desktop, phone, readBoard } from './board.mjs';
import { launchBrowser, pngPixels, runCli, serveSite } from './support.mjs';

let server;
let browser;
before(async () => {
  server = await serveSite();
  browser = await launchBrowser();
});
after(async () => {
  await browser.close();
  await server.close();
});

// One maze of each shape, as an address and as the command line's options.
const shapes = [
  { name: 'square, backtracker', search: 'shape=square&algorithm=backtracker&seed=7&rows=12&cols=16&tile=16' },
  { name: 'hex, Wilson, braided', search: 'shape=hex&algorithm=wilson&braid=30&seed=5&rows=8&cols=10&tile=16' },
  { name: 'triangle, Kruskal', search: 'shape=triangle&algorithm=kruskal&seed=11&rows=6&cols=14&tile=20' },
  { name: 'polar, classic', search: 'shape=polar&seed=3&rows=8&tile=14' },
  { name: 'upsilon, growing tree', search: 'shape=upsilon&algorithm=growing-tree&mix=25&seed=9&rows=8&cols=10&tile=18' },
  { name: 'triangles in a built-in heart', search: 'shape=triangle&braid=20&mask-name=heart&seed=6&tile=16' },
];
// The address's parameters as labyrinth-cli's options: the same names.
const optionsOf = (search) => [...new URLSearchParams(search)].flatMap(([name, value]) => [`--${name}`, value]);
// The same without the cell size, which only pictures take.
const mazeOptionsOf = (search) => optionsOf(search.replace(/&tile=\d+/, ''));

// The pixels of the board (last read) that differ from a PNG laid where
// its non-white part meets the board's: a shape's picture may have white
// margins (a hexagon's box is wider than its walls), which the board's own
// non-white box cannot show.
async function boardMismatches(page, board, png) {
  const expected = await pngPixels(page, png);
  let left = expected.width;
  let top = expected.height;
  for (let y = 0; y < expected.height; ++y)
    for (let x = 0; x < expected.width; ++x)
      if (expected.data.slice((y * expected.width + x) * 4, (y * expected.width + x) * 4 + 3).some((v) => v !== 255)) {
        left = Math.min(left, x);
        top = Math.min(top, y);
      }
  const at = { left: board.picture.left - left, top: board.picture.top - top };
  return page.evaluate((place, picture) => {
    const { w, pixels } = window.boardPixels;
    let mismatches = 0;
    for (let y = 0; y < picture.height; ++y)
      for (let x = 0; x < picture.width; ++x)
        for (let k = 0; k < 4; ++k)
          if (pixels[((place.top + y) * w + place.left + x) * 4 + k] !== picture.data[(y * picture.width + x) * 4 + k]) {
            ++mismatches;
            break;
          }
    return mismatches;
  }, at, expected);
}

async function openStyled(search, viewport = desktop) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  await page.goto(`${server.origin}/index.html?${search}`);
  await page.waitForFunction(() => performance.getEntriesByName('labyrinth-styled-maze').length > 0);
  return page;
}

// The walker's cell as the board's label names it (row and column, or ring
// and sector), as the graph JSON's index.
async function walkerCell(page, graph) {
  const label = await page.$eval('#pb', (canvas) => canvas.getAttribute('aria-label'));
  const place = /(?:Zeile|Ring) (\d+), (?:Spalte|Sektor) (\d+)/.exec(label);
  assert.ok(place, label);
  return graph.cells.findIndex((cell) => cell.row === Number(place[1]) && cell.col === Number(place[2]));
}

describe('every shape', () => {
  for (const shape of shapes) {
    test(`${shape.name}: the board is labyrinth-cli --format png --walker, pixel for pixel`, async () => {
      const page = await openStyled(shape.search);
      const board = await readBoard(page);
      const png = runCli([...optionsOf(shape.search), '--walker', '--format', 'png']);
      assert.equal(await boardMismatches(page, board, png), 0);
      await page.close();
    });

    test(`${shape.name}: the downloads are labyrinth-cli's: SVG byte for byte, PNG pixel for pixel`, async () => {
      const folder = mkdtempSync(join(tmpdir(), 'labyrinth-downloads-'));
      try {
        const page = await openStyled(shape.search);
        const session = await page.createCDPSession();
        await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
        await page.click('#D2'); // the route shown: the download has it, as --solve
        await page.click('#save-svg');
        for (let i = 0; i < 100 && readdirSync(folder).filter((name) => name.endsWith('.svg')).length === 0; ++i) await sleep(50);
        const [name] = readdirSync(folder);
        assert.equal(readFileSync(join(folder, name)).toString(),
          runCli([...optionsOf(shape.search), '--solve', '--format', 'svg']).toString());
        await page.click('#save-png');
        const pngName = () => readdirSync(folder).find((file) => file.endsWith('.png'));
        for (let i = 0; i < 400 && !pngName(); ++i) await sleep(50);
        const saved = await pngPixels(page, readFileSync(join(folder, pngName())));
        const expected = await pngPixels(page, runCli([...optionsOf(shape.search), '--solve', '--format', 'png']));
        assert.deepEqual([saved.width, saved.height], [expected.width, expected.height]);
        assert.ok(saved.data.every((value, i) => value === expected.data[i]), 'the saved PNG has labyrinth-cli pixels');
        assert.equal(pngName().replace(/\.png$/, ''), name.replace(/\.svg$/, ''), 'both named alike');
        await page.close();
      } finally {
        rmSync(folder, { recursive: true, force: true });
      }
    });

    test(`${shape.name}: the keys reach every open neighbour, never through a wall, and walk to the goal`, async () => {
      const graph = JSON.parse(runCli([...mazeOptionsOf(shape.search), '--solve', '--format', 'graph']).toString());
      const open = new Set(graph.passages.map(([a, b]) => `${a}-${b}`));
      const joined = (a, b) => open.has(a < b ? `${a}-${b}` : `${b}-${a}`);
      const page = await openStyled(shape.search);
      const keys = [
        ...['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight'].map((key) => [key]),
        [ 'Shift', 'ArrowUp'],
        ...['1', '2', '3', '4', '6', '7', '8', '9'].map((key) => [key]),
      ];
      const press = async ([first, second]) => {
        if (second) {
          await page.keyboard.down(first);
          await page.keyboard.press(second);
          await page.keyboard.up(first);
        } else {
          await page.keyboard.press(first);
        }
      };
      // The key that walks back: the opposite one (on the number pad too),
      // and on a polar maze down, inwards.
      const opposites = { ArrowUp: 'ArrowDown', ArrowDown: 'ArrowUp', ArrowLeft: 'ArrowRight', ArrowRight: 'ArrowLeft' };
      const opposite = (key) => [opposites[key.at(-1)] ?? String(10 - Number(key.at(-1)))];
      // From each cell of the route (but the last two, so the goal is first
      // reached at the end): every key either stays (a wall, or no
      // neighbour that way) or moves through a passage, and the keys reach
      // every open neighbour; then on to the next cell of the route.
      for (let i = 0; i < graph.route.length - 1; ++i) {
        const at = graph.route[i];
        assert.equal(await walkerCell(page, graph), at);
        const reached = new Map();
        for (const key of i + 2 < graph.route.length ? keys : []) {
          await press(key);
          const now = await walkerCell(page, graph);
          if (now === at) continue;
          assert.ok(joined(at, now), `${key.join('+')} from ${at} to ${now} without a passage`);
          reached.set(now, key);
          // Back: the opposite key, or on a polar maze down; from a polar
          // centre the key of that way. A key that goes elsewhere on the
          // way back is walked back in turn.
          for (const back of [opposite(key), ['ArrowDown'], ...keys]) {
            await press(back);
            const there = await walkerCell(page, graph);
            if (there === at) break;
            if (there === now) continue;
            assert.ok(joined(now, there), `${back.join('+')} from ${now} to ${there} without a passage`);
            for (const again of [opposite(back), ['ArrowDown']]) if ((await walkerCell(page, graph)) !== now) await press(again);
            assert.equal(await walkerCell(page, graph), now, `back from ${there} to ${now}`);
          }
          assert.equal(await walkerCell(page, graph), at, `no key leads back from ${now} to ${at}`);
        }
        if (i + 2 < graph.route.length) {
          const neighbours = graph.passages.filter(([a, b]) => a === at || b === at).map(([a, b]) => (a === at ? b : a));
          assert.deepEqual([...reached.keys()].sort((a, b) => a - b), neighbours.sort((a, b) => a - b), `the keys from cell ${at}`);
          await press(reached.get(graph.route[i + 1]));
        } else {
          // The last step: whichever key leads to the goal; any other way
          // open is walked back at once.
          for (const key of keys) {
            await press(key);
            const now = await walkerCell(page, graph);
            if (now === graph.goal) break;
            if (now === at) continue;
            assert.ok(joined(at, now), `${key.join('+')} from ${at} to ${now} without a passage`);
            await press(opposite(key));
            if ((await walkerCell(page, graph)) !== at) await press(['ArrowDown']);
            assert.equal(await walkerCell(page, graph), at);
          }
        }
      }
      assert.equal(await walkerCell(page, graph), graph.goal);
      assert.match(await page.$eval('#goal', (goal) => goal.textContent), /^Ziel erreicht: \d+ Schritte? in \d+ s\.$/);
      await page.close();
    });
  }
});

// Where a cell's centre is on the screen, for a maze of graph JSON Graph
// drawn at Tile: the marker sits on the walker's centre, and the graph's
// units are cells of the drawn size.
async function cellOnScreen(page, graph, tile, cell) {
  const at = await page.evaluate(() => {
    const marker = document.getElementById('walker').getBoundingClientRect();
    const canvas = document.getElementById('pb');
    const perPixel = canvas.getBoundingClientRect().width / (canvas.width / Math.round(devicePixelRatio));
    return { x: marker.left + marker.width / 2, y: marker.top + marker.height / 2, perPixel };
  });
  const walker = graph.cells[await walkerCell(page, graph)];
  const unit = tile * at.perPixel;
  return { x: at.x + (graph.cells[cell].x - walker.x) * unit, y: at.y + (graph.cells[cell].y - walker.y) * unit };
}

test('touch on a hex maze: a tap places the start, a long press the goal, a drag leads the walker, a swipe runs', async () => {
  const search = 'shape=hex&algorithm=backtracker&seed=21&rows=6&cols=7&tile=24';
  const graph = JSON.parse(runCli([...mazeOptionsOf(search), '--format', 'graph']).toString());
  const open = new Set(graph.passages.map(([a, b]) => `${a}-${b}`));
  const joined = (a, b) => open.has(a < b ? `${a}-${b}` : `${b}-${a}`);
  const neighbours = (cell) => graph.passages.filter(([a, b]) => a === cell || b === cell).map(([a, b]) => (a === cell ? b : a));
  const page = await openStyled(search, phone);
  const screen = (cell) => cellOnScreen(page, graph, 24, cell);
  const command = () => page.$eval('#style-command', (code) => code.textContent);
  const placeOf = (cell) => `${graph.cells[cell].row},${graph.cells[cell].col}`;

  // A tap: the start (and the walker) on the cell tapped.
  const tapped = neighbours(graph.start)[0];
  const tap = await screen(tapped);
  await page.touchscreen.tap(tap.x, tap.y);
  assert.equal(await walkerCell(page, graph), tapped);
  assert.match(await command(), new RegExp(`--start ${placeOf(tapped)}`));
  // A long press: the goal.
  const far = graph.cells.length - 1;
  const press = await screen(far);
  await page.touchscreen.touchStart(press.x, press.y);
  await sleep(800);
  await page.touchscreen.touchEnd();
  assert.match(await command(), new RegExp(`--goal ${placeOf(far)}`));
  // A drag from the walker to an open neighbour leads it there.
  const next = neighbours(tapped)[0];
  const from = await screen(tapped);
  const to = await screen(next);
  await page.touchscreen.touchStart(from.x, from.y);
  await page.touchscreen.touchMove((from.x + to.x) / 2, (from.y + to.y) / 2);
  await page.touchscreen.touchMove(to.x, to.y);
  await page.touchscreen.touchEnd();
  assert.equal(await walkerCell(page, graph), next);
  // A swipe away from the walker, the way of an open neighbour: the walker
  // runs through that neighbour on along the corridor, to a fork, a dead
  // end or the goal.
  const ahead = neighbours(next).find((cell) => cell !== tapped) ?? tapped;
  const way = { x: graph.cells[ahead].x - graph.cells[next].x, y: graph.cells[ahead].y - graph.cells[next].y };
  const length = Math.hypot(way.x, way.y);
  const box = await page.$eval('#pb', (canvas) => {
    const r = canvas.getBoundingClientRect();
    return { x: r.left + 20, y: r.top + r.height - 20 };
  });
  await page.touchscreen.touchStart(box.x + 60, box.y - 60);
  await page.touchscreen.touchMove(box.x + 60 + (way.x / length) * 30, box.y - 60 + (way.y / length) * 30);
  await page.touchscreen.touchMove(box.x + 60 + (way.x / length) * 60, box.y - 60 + (way.y / length) * 60);
  await page.touchscreen.touchEnd();
  const stop = await walkerCell(page, graph);
  assert.notEqual(stop, next, 'the swipe ran');
  assert.ok(stop === graph.goal || stop === far || neighbours(stop).length !== 2, `stopped at ${stop}, in a corridor`);
  assert.ok(joined(next, ahead));
  await page.close();
});

// Guards the start and goal moved by pointer being drawn (and shaded from)
// where the maze had them.
test('start and goal placed by mouse: the board and its shading are labyrinth-cli\'s with --start and --goal', async () => {
  const search = 'shape=hex&algorithm=wilson&seed=21&rows=6&cols=7&tile=24';
  const graph = JSON.parse(runCli([...mazeOptionsOf(search), '--format', 'graph']).toString());
  const page = await openStyled(`${search}&distances=1`);
  const start = graph.cells.findIndex((cell) => cell.row === 2 && cell.col === 3);
  const goal = graph.cells.findIndex((cell) => cell.row === 0 && cell.col === 0);
  const startAt = await cellOnScreen(page, graph, 24, start);
  await page.mouse.click(startAt.x, startAt.y);
  const goalAt = await cellOnScreen(page, graph, 24, goal);
  await page.mouse.click(goalAt.x, goalAt.y, { button: 'right' });
  const words = (await page.$eval('#style-command', (code) => code.textContent)).split(' ');
  assert.match(words.join(' '), /--start 2,3 --goal 0,0 .*--distances/);
  const board = await readBoard(page);
  assert.equal(await boardMismatches(page, board, runCli([...words.slice(1), '--tile', '24', '--walker', '--format', 'png'])), 0);
  await page.close();
});

test('an address with a style, reloaded, gives the same maze; the command shown rebuilds it', async () => {
  const page = await openStyled('shape=hex&algorithm=prim&difficulty=hard&seed=100&rows=12&cols=16&tile=12');
  const first = await readBoard(page);
  const address = await page.evaluate(() => location.search);
  const command = await page.$eval('#style-command', (code) => code.textContent);
  // The seed the search found, and the difficulty asked, are in the address.
  assert.match(address, /[?&]shape=hex&algorithm=prim.*&difficulty=hard/);
  const seed = /seed=(\d+)/.exec(address)[1];
  await page.reload();
  await page.waitForFunction(() => performance.getEntriesByName('labyrinth-styled-maze').length > 0);
  assert.equal(await page.evaluate(() => location.search), address);
  const again = await readBoard(page);
  assert.deepEqual(again.picture, first.picture);
  const words = command.split(' ');
  assert.equal(words[0], 'labyrinth-cli');
  assert.ok(words.includes(seed));
  assert.equal(await boardMismatches(page, again, runCli([...words.slice(1), '--tile', '12', '--walker', '--format', 'png'])), 0);
  await page.close();
});

test('"Klassisch" gives the board back to the window\'s maze of the panel', async () => {
  const page = await openStyled('shape=polar&seed=3&rows=8&tile=14');
  const rowsLabel = () => page.$eval('#spin-rows label', (label) => label.textContent);
  assert.equal(await rowsLabel(), 'Ringe', 'a polar maze has rings');
  await page.click('#style-classic');
  assert.equal(await rowsLabel(), 'Zeilen');
  const address = await page.evaluate(() => location.search);
  assert.doesNotMatch(address, /shape=/);
  const board = await readBoard(page);
  const maze = Object.fromEntries(new URLSearchParams(address));
  const png = runCli(['--seed', maze.seed, '--rows', maze.rows, '--cols', maze.cols, '--tile', maze.tile, '--walker', '--format', 'png']);
  assert.equal(await boardMismatches(page, board, png), 0);
  await page.close();
});

test('a bad style in the address is named and the default taken', async () => {
  const page = await openStyled('shape=pentagon&braid=300&seed=4&rows=5&cols=6');
  assert.match(await page.$eval('#style-error', (p) => p.textContent), /shape=pentagon, braid=300/);
  assert.equal(await page.$eval('#style-shape', (select) => select.value), 'square');
  await page.close();
});

test('a mask picked from a file, text or PNG picture, gives labyrinth-cli\'s maze of --mask that file', async () => {
  const folder = mkdtempSync(join(tmpdir(), 'labyrinth-masks-'));
  try {
    const page = await openStyled('shape=hex&seed=12&rows=10&cols=14&tile=14');
    // A picture with colour and transparency: a dark blue disc and a dark
    // red bar on a transparent ground, as the browser writes a PNG.
    const picture = await page.evaluate(async () => {
      const canvas = new OffscreenCanvas(90, 60);
      const context = canvas.getContext('2d');
      context.fillStyle = '#203080';
      context.beginPath();
      context.arc(45, 30, 26, 0, 2 * Math.PI);
      context.fill();
      context.fillStyle = 'rgba(120, 0, 0, 0.9)';
      context.fillRect(0, 26, 90, 8);
      const bytes = new Uint8Array(await (await canvas.convertToBlob({ type: 'image/png' })).arrayBuffer());
      return btoa(String.fromCharCode(...bytes));
    });
    const cases = [
      { file: 'ring.txt', bytes: ' ### \n#####\n## ##\n#####\n ### \n' },
      { file: 'disc.png', bytes: Buffer.from(picture, 'base64') },
    ];
    for (const { file, bytes } of cases) {
      const path = join(folder, file);
      writeFileSync(path, bytes);
      await (await page.$('#style-mask-file')).uploadFile(path);
      await page.waitForFunction((name) => document.getElementById('style-command').textContent.includes(`--mask ${name}`), {}, file);
      assert.equal(await page.$eval('#style-error', (p) => p.textContent), '', file);
      const words = (await page.$eval('#style-command', (code) => code.textContent)).split(' ').map((word) => (word === file ? path : word));
      const board = await readBoard(page);
      assert.equal(await boardMismatches(page, board, runCli([...words.slice(1), '--tile', '14', '--walker', '--format', 'png'])), 0, file);
    }
    // The picture is laid over the size the fields ask for: they show.
    assert.equal(await page.$eval('#spin-rows', (field) => field.hidden), false);
    await page.close();
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});

// Guards the blank left in the column between a capped panel and style section.
test('on a landscape phone the panel and the open style section share the column, half each', async () => {
  const page = await openStyled('shape=hex&seed=3&rows=8&cols=10', { width: 844, height: 390, isMobile: true, hasTouch: true });
  const boxes = await page.evaluate(() => Object.fromEntries(['P6', 'styles', 'pad'].map((id) => {
    const box = document.getElementById(id).getBoundingClientRect();
    return [id, { top: box.top, bottom: box.bottom }];
  })));
  assert.ok(Math.abs(boxes.P6.top) < 1 && Math.abs(boxes.P6.bottom - boxes.styles.top) < 1 &&
    Math.abs(boxes.styles.bottom - boxes.pad.top) < 1, JSON.stringify(boxes));
  const panel = boxes.P6.bottom - boxes.P6.top;
  const styles = boxes.styles.bottom - boxes.styles.top;
  assert.ok(Math.abs(panel - styles) < 2, `panel ${panel}, styles ${styles}`);
  await page.close();
});

test('no axe-core violations with the style section open, on either layout', async () => {
  const require = createRequire(import.meta.url);
  const axe = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
  for (const [viewport, search] of [[desktop, 'shape=hex&seed=1&rows=6&cols=6'], [phone, 'shape=polar&seed=1&rows=5&lang=en']]) {
    const page = await browser.newPage();
    await page.setBypassCSP(true);
    await page.setViewport(viewport);
    await page.goto(`${server.origin}/index.html?${search}`);
    await page.waitForFunction(() => performance.getEntriesByName('labyrinth-styled-maze').length > 0);
    await page.evaluate(axe);
    const violations = await page.evaluate(async () =>
      (await window.axe.run(document)).violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`));
    assert.deepEqual(violations, [], `${viewport.width} x ${viewport.height} ${search}`);
    await page.close();
  }
});

test('distance shading: the board is labyrinth-cli --distances, the address and command keep it, the key shows each shade', async () => {
  const maze = 'shape=hex&algorithm=wilson&seed=5&rows=8&cols=10&tile=16';
  const page = await openStyled(`${maze}&distances=1`);
  assert.equal(await page.$eval('#style-distances', (box) => box.checked), true);
  const shaded = runCli([...optionsOf(maze), '--distances', '--walker', '--format', 'png']);
  assert.equal(await boardMismatches(page, await readBoard(page), shaded), 0);
  assert.match(await page.evaluate(() => location.search), /[?&]distances=1(&|$)/);
  assert.match(await page.$eval('#style-command', (command) => command.textContent), / --distances( |$)/);
  const shades = await page.$$eval('#style-key-shades span', (spans) => spans.map((span) => getComputedStyle(span).backgroundColor));
  assert.equal(new Set(shades).size, 8, shades.join(' '));
  // Off again: the plain board, and the address without it.
  await page.$eval('#style-distances', (box) => box.click());
  const plain = runCli([...optionsOf(maze), '--walker', '--format', 'png']);
  assert.equal(await boardMismatches(page, await readBoard(page), plain), 0);
  assert.doesNotMatch(await page.evaluate(() => location.search), /distances/);
  await page.close();
});

test('floors and bridges: the board is labyrinth-cli\'s, Page Up and Page Down take the stairs', async () => {
  for (const search of ['shape=hex&levels=2&seed=4&rows=5&cols=6&tile=16', 'algorithm=kruskal&weave=60&seed=3&rows=8&cols=10&tile=16']) {
    const page = await openStyled(search);
    const png = runCli([...optionsOf(search), '--walker', '--format', 'png']);
    assert.equal(await boardMismatches(page, await readBoard(page), png), 0, search);
    assert.match(await page.evaluate(() => location.search), search.includes('levels') ? /[?&]levels=2(&|$)/ : /[?&]weave=60(&|$)/);
    await page.close();
  }
  // On floors: from a cell whose stair up is open, Page Up leads to the
  // same place one floor up and Page Down back.
  const search = 'levels=2&algorithm=backtracker&seed=9&rows=4&cols=4&tile=16';
  const graph = JSON.parse(runCli([...optionsOf(search.replace('&tile=16', '')), '--format', 'graph']).toString());
  const page = await openStyled(search);
  const start = graph.start;
  const up = graph.passages.find(([a, b]) => a === start && graph.cells[b].level === 1);
  const label = () => page.$eval('#pb', (canvas) => canvas.getAttribute('aria-label'));
  const before = await label();
  await page.keyboard.press('PageUp');
  if (up) assert.notEqual(await label(), before, 'the stair up taken');
  else assert.equal(await label(), before, 'no stair up: the walker stays');
  await page.keyboard.press('PageDown');
  assert.equal(await label(), before);
  await page.close();
});

test('the replay grows the maze the page shows, step by step, then its search, and gives the board back', async () => {
  const search = 'shape=hex&algorithm=wilson&seed=2&rows=3&cols=4&tile=16';
  const page = await openStyled(search);
  const status = () => page.$eval('#style-replay-status', (p) => p.textContent);
  const click = (id) => page.$eval(id, (button) => button.click());
  await click('#style-replay-step');
  const [, first, grown] = /Schritt (\d+) von (\d+)/.exec(await status()).map(Number);
  assert.equal(first, 1);
  assert.equal(grown, 3 * 4 - 1, 'a perfect maze grows in one step fewer than its cells');
  for (let step = 1; step < grown; ++step) await click('#style-replay-step');
  assert.match(await status(), new RegExp(`Aufbau: Schritt ${grown} von ${grown}`));
  // Grown: exactly the maze, without walker or route.
  const maze = runCli([...optionsOf(search), '--format', 'png']);
  assert.equal(await boardMismatches(page, await readBoard(page), maze), 0);
  await click('#style-replay-step');
  assert.match(await status(), /^Wegsuche: Schritt 1 von \d+$/);
  // Played to its end, the board is the game's again.
  await page.$eval('#style-replay-speed', (speed) => { speed.value = '4'; });
  await click('#style-replay');
  await page.waitForFunction(() => document.getElementById('style-replay-status').textContent === '');
  const game = runCli([...optionsOf(search), '--walker', '--format', 'png']);
  assert.equal(await boardMismatches(page, await readBoard(page), game), 0);
  await page.close();
});
