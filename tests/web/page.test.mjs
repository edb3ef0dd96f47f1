// SPDX-License-Identifier: GPL-3.0-or-later
// The page in Debian's chromium, headless: its board against labyrinth-cli's
// PNG of the same maze, pixel for pixel, and the commands, walking, mouse,
// touch, files, printing, the address and the narrow layout.

import assert from 'node:assert/strict';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';

import {
  addressOf, assertBoardIs, cellCentre, cliArgs, cliJson, cliPng, desktop, nextSeed, pathColour, phone, readBoard, tilePixel,
} from './board.mjs';
import { launchBrowser, openPage, pngPixels, repositoryRoot, runCli, serveSite } from './support.mjs';

let server;
let browser;
before(async () => {
  server = await serveSite();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await server?.close();
});


describe('the board equals labyrinth-cli --format png --walker of the same maze', () => {
  const cases = [
    { name: 'small maze', search: '?seed=9&rows=12&cols=16&tile=16', maze: { seed: 9, rows: 12, cols: 16, tile: 16 } },
    {
      name: 'solved, small tiles, own colours',
      search: '?seed=4711&rows=30&cols=40&tile=8&solve=1&colors=101010,20c020,0000aa,aa0000,333333',
      maze: { seed: 4711, rows: 30, cols: 40, tile: 8, solve: true, colors: '#101010,#20c020,#0000aa,#aa0000,#333333' },
    },
    {
      name: 'start and goal moved',
      search: '?seed=77&rows=10&cols=10&tile=20&start=4,4&goal=0,8&solve=1',
      maze: { seed: 77, rows: 10, cols: 10, tile: 20, start: '4,4', goal: '0,8', solve: true },
    },
    {
      name: 'largest tile',
      search: '?seed=65535&rows=7&cols=9&tile=36',
      maze: { seed: 65535, rows: 7, cols: 9, tile: 36 },
    },
    {
      name: 'device pixel ratio 2: each pixel a 2 x 2 block',
      search: '?seed=1234&rows=20&cols=25&tile=12',
      maze: { seed: 1234, rows: 20, cols: 25, tile: 12 },
      viewport: { ...desktop, deviceScaleFactor: 2 },
    },
  ];
  for (const c of cases) {
    test(c.name, async () => {
      const page = await openPage(browser, server.origin, c.search, c.viewport ?? desktop);
      const board = await assertBoardIs(page, c.maze);
      if (c.viewport?.deviceScaleFactor === 2) {
        assert.equal(board.scale, 2);
        assert.equal(board.client.width, board.width, 'one CSS pixel per board pixel');
      }
      await page.close();
    });
  }
});

test('"Neues Labyrinth" draws the next seed, updates the address and shows that maze', async () => {
  const first = { seed: 500, rows: 15, cols: 15 };
  const page = await openPage(browser, server.origin, '?seed=500&rows=15&cols=15&tile=16', desktop);
  const second = { ...first, seed: nextSeed(cliJson(first).random_seed) };
  await page.click('#D1');
  assert.deepEqual(await addressOf(page), { seed: `${second.seed}`, rows: '15', cols: '15', tile: '16' });
  await assertBoardIs(page, second);

  // A new size counts from the next maze on.
  await page.click('#spin-rows .spin-down');
  assert.deepEqual(await addressOf(page), { seed: `${second.seed}`, rows: '15', cols: '15', tile: '16' });
  await page.click('#D1');
  const third = { seed: nextSeed(cliJson(second).random_seed), rows: 14, cols: 15 };
  assert.deepEqual(await addressOf(page), { seed: `${third.seed}`, rows: '14', cols: '15', tile: '16' });
  await assertBoardIs(page, third);

  // With "sofort Lösen" ticked the next maze comes with its route.
  await page.click('#cb1-box');
  const fourth = { ...third, seed: nextSeed(cliJson(third).random_seed), solve: true };
  await page.click('#D1');
  assert.deepEqual(await addressOf(page), { seed: `${fourth.seed}`, rows: '14', cols: '15', tile: '16', solve: '1' });
  await assertBoardIs(page, fourth);
  const label = await page.$eval('#pb', (canvas) => canvas.getAttribute('aria-label'));
  assert.match(label, new RegExp(`14 Zeilen.*15 Spalten.*Startwert ${fourth.seed}, gelöst`));

  // A reset rebuilds it without the route.
  await page.click('#D3');
  await assertBoardIs(page, { ...fourth, solve: false });
  assert.deepEqual(await addressOf(page), { seed: `${fourth.seed}`, rows: '14', cols: '15', tile: '16' });
  await page.close();
});

test('the arrow keys walk, leave a trail and take it off going back', async () => {
  const maze = { seed: 321, rows: 8, cols: 8, tile: 20 };
  const page = await openPage(browser, server.origin, '?seed=321&rows=8&cols=8&tile=20', desktop);
  // Two steps away from the start through open passages, found in the JSON.
  const { cells, start } = cliJson(maze);
  const steps = [
    { key: 'ArrowRight', flag: 1, dr: 0, dc: 1, back: 'ArrowLeft' },
    { key: 'ArrowUp', flag: 2, dr: -1, dc: 0, back: 'ArrowDown' },
    { key: 'ArrowLeft', flag: 4, dr: 0, dc: -1, back: 'ArrowRight' },
    { key: 'ArrowDown', flag: 8, dr: 1, dc: 0, back: 'ArrowUp' },
  ];
  const route = [];
  let at = start;
  for (let n = 0; n < 2; ++n) {
    const step = steps.find((s) => cells[at[0]][at[1]] & s.flag && !(route.length && s.key === route[0].back));
    route.push(step);
    at = [at[0] + step.dr, at[1] + step.dc];
  }
  const a = [start[0] + route[0].dr, start[1] + route[0].dc];
  const marked = async (cell) => {
    const colour = await tilePixel(page, await readBoard(page), maze.tile, ...cell);
    return colour.join() === pathColour.join();
  };

  // Modifiers do not walk.
  await page.keyboard.down('Shift');
  await page.keyboard.press(route[0].key);
  await page.keyboard.up('Shift');
  assert.equal(await marked(a), false);
  await assertBoardIs(page, maze);

  // The focus in the rows field: the keys walk and the field keeps its value.
  await page.focus('#Rx2');
  await page.keyboard.press(route[0].key);
  await page.keyboard.press(route[1].key);
  assert.equal(await page.$eval('#Rx2', (input) => input.value), '8');
  assert.deepEqual([await marked(start), await marked(a), await marked(at)], [false, true, true]);
  await page.keyboard.press(route[1].back);
  assert.deepEqual([await marked(start), await marked(a), await marked(at)], [false, true, false]);
  await page.keyboard.press(route[0].back);
  assert.deepEqual([await marked(start), await marked(a), await marked(at)], [true, true, false]);
  assert.deepEqual(await addressOf(page), { seed: '321', rows: '8', cols: '8', tile: '20' });
  await page.close();
});

test('a new cell size or colour redraws the same maze and goes into the address', async () => {
  const maze = { seed: 808, rows: 11, cols: 13, tile: 16 };
  const page = await openPage(browser, server.origin, '?seed=808&rows=11&cols=13&tile=16', desktop);
  await page.click('#spin-tile .spin-up');
  await page.click('#spin-tile .spin-up');
  assert.deepEqual(await addressOf(page), { seed: '808', rows: '11', cols: '13', tile: '18' });
  await assertBoardIs(page, { ...maze, tile: 18 });
  // The colour chooser confirmed with a new wall colour.
  await page.evaluate(() => {
    const walls = document.getElementById('P7');
    walls.value = '#336699';
    walls.dispatchEvent(new Event('change'));
  });
  assert.equal((await addressOf(page)).colors, 'ffffff,ffff80,0000ff,ff0000,336699');
  await assertBoardIs(page, { ...maze, tile: 18, colors: '#ffffff,#ffff80,#0000ff,#ff0000,#336699' });
  // Typed into the field, a size beyond the limits comes back into range.
  await page.$eval('#rx3', (input) => {
    input.value = '99';
    input.dispatchEvent(new Event('change'));
  });
  assert.equal(await page.$eval('#rx3', (input) => input.value), '36');
  assert.equal((await addressOf(page)).tile, '36');
  await page.close();
});

test('mouse buttons: left places the start, right and middle the goal', async () => {
  const maze = { seed: 77, rows: 10, cols: 10, tile: 20 };
  const page = await openPage(browser, server.origin, '?seed=77&rows=10&cols=10&tile=20', desktop);
  let board = await readBoard(page);
  let centre = cellCentre(board, maze.tile, 2, 3);
  await page.mouse.click(centre.x, centre.y, { button: 'right' });
  assert.equal((await addressOf(page)).goal, '2,3');
  await assertBoardIs(page, { ...maze, goal: '2,3' });

  centre = cellCentre(board, maze.tile, 5, 6);
  await page.mouse.click(centre.x, centre.y, { button: 'left' });
  await assertBoardIs(page, { ...maze, start: '5,6', goal: '2,3' });

  centre = cellCentre(board, maze.tile, 7, 1);
  await page.mouse.click(centre.x, centre.y, { button: 'middle' });
  await assertBoardIs(page, { ...maze, start: '5,6', goal: '7,1' });

  // Off the maze nothing happens.
  await page.mouse.click(board.client.left + 2, board.client.top + 2, { button: 'left' });
  board = await assertBoardIs(page, { ...maze, start: '5,6', goal: '7,1' });
  assert.deepEqual(await addressOf(page), { seed: '77', rows: '10', cols: '10', start: '5,6', goal: '7,1', tile: '20' });
  await page.close();
});

test('touch: a tap places the start, a long press the goal, a swipe walks a step', async () => {
  const maze = { seed: 77, rows: 10, cols: 10, tile: 20 };
  const page = await openPage(browser, server.origin, '?seed=77&rows=10&cols=10&tile=20', phone);
  const board = await readBoard(page);
  let centre = cellCentre(board, maze.tile, 1, 1);
  await page.touchscreen.tap(centre.x, centre.y);
  await assertBoardIs(page, { ...maze, start: '1,1' });

  centre = cellCentre(board, maze.tile, 4, 4);
  await page.touchscreen.touchStart(centre.x, centre.y);
  await sleep(800);
  await page.touchscreen.touchEnd();
  await assertBoardIs(page, { ...maze, start: '1,1', goal: '4,4' });

  // A swipe in an open direction from the start, over any part of the board.
  const cells = cliJson({ ...maze, start: '1,1' }).cells;
  const open = [
    { flag: 1, dx: 60, dy: 0, cell: [1, 2] },
    { flag: 2, dx: 0, dy: -60, cell: [0, 1] },
    { flag: 4, dx: -60, dy: 0, cell: [1, 0] },
    { flag: 8, dx: 0, dy: 60, cell: [2, 1] },
  ].find((s) => cells[1][1] & s.flag);
  centre = cellCentre(board, maze.tile, 5, 5);
  await page.touchscreen.touchStart(centre.x, centre.y);
  await page.touchscreen.touchMove(centre.x + open.dx / 2, centre.y + open.dy / 2);
  await page.touchscreen.touchMove(centre.x + open.dx, centre.y + open.dy);
  await page.touchscreen.touchEnd();
  const after = await readBoard(page);
  assert.deepEqual(await tilePixel(page, after, maze.tile, ...open.cell), pathColour, 'the cell entered is marked');
  await page.close();
});

test('on a 390 x 844 screen the panel stacks above the board, nothing cut off, no sideways scrolling', async () => {
  const page = await openPage(browser, server.origin, '', phone);
  const layout = await page.evaluate(() => {
    const rect = (element) => element.getBoundingClientRect();
    const controls = [...document.querySelectorAll('#P6 button, #P6 input, #P6 label, #P6 legend, #L1 p')].filter(
      (element) => element.checkVisibility(),
    );
    return {
      scrollWidth: document.documentElement.scrollWidth,
      clientWidth: document.documentElement.clientWidth,
      panelBottom: rect(document.getElementById('P6')).bottom,
      boardTop: rect(document.getElementById('P9')).top,
      outside: controls
        .map((element) => ({ id: element.id || element.textContent.trim(), ...rect(element).toJSON() }))
        .filter((r) => r.left < 0 || r.right > innerWidth || r.width === 0 || r.height === 0)
        .map((r) => r.id),
    };
  });
  assert.ok(layout.scrollWidth <= layout.clientWidth, `page ${layout.scrollWidth} wide in ${layout.clientWidth}`);
  assert.deepEqual(layout.outside, []);
  assert.ok(layout.panelBottom <= layout.boardTop, 'the panel above the board');
  // The first maze (36 x 36) is drawn whole: its picture lies inside the canvas.
  const board = await readBoard(page);
  const { rows, cols, tile } = await addressOf(page);
  assert.deepEqual([rows, cols], ['36', '36']);
  assert.deepEqual([board.picture.width, board.picture.height], [36 * Number(tile) + 1, 36 * Number(tile) + 1]);
  await page.close();
});

test('Ctrl+S saves the PNG and the button the SVG, named and drawn as labyrinth-cli makes them', async () => {
  const folder = mkdtempSync(join(tmpdir(), 'labyrinth-downloads-'));
  try {
    const maze = { seed: 2024, rows: 9, cols: 13, tile: 14, solve: true };
    const page = await openPage(browser, server.origin, '?seed=2024&rows=9&cols=13&tile=14&solve=1', desktop);
    const session = await page.createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
    const fileIn = async (name) => {
      for (let i = 0; i < 100 && !readdirSync(folder).includes(name); ++i) await sleep(50);
      return readFileSync(join(folder, name));
    };
    await page.keyboard.down('Control');
    await page.keyboard.press('s');
    await page.keyboard.up('Control');
    const png = await fileIn('labyrinth-2024-9x13.png');
    const saved = await pngPixels(page, png);
    const expected = await pngPixels(page, cliPng(maze));
    assert.deepEqual([saved.width, saved.height], [expected.width, expected.height]);
    assert.ok(saved.data.every((value, i) => value === expected.data[i]), 'the saved PNG has labyrinth-cli pixels');

    await page.click('#save-svg');
    const svg = (await fileIn('labyrinth-2024-9x13.svg')).toString();
    assert.equal(svg, runCli([...cliArgs(maze), '--tile', '14', '--format', 'svg']).toString());
    await page.close();
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});

test('printing shows the maze alone with its caption, in the page\'s language', async () => {
  for (const [language, title] of [['de', 'Labyrinth 12 × 16 · Startwert 9'], ['en', 'Labyrinth 12 × 16 · seed 9']]) {
    const page = await openPage(browser, server.origin, `?seed=9&rows=12&cols=16&tile=16&start=3,0&lang=${language}`, desktop);
    await page.evaluate(() => window.dispatchEvent(new Event('beforeprint')));
    await page.emulateMediaType('print');
    const { mazeWidth, ...paper } = await page.evaluate(() => ({
      app: getComputedStyle(document.getElementById('app')).display,
      svg: document.querySelector('#paper-maze svg')?.getAttribute('viewBox'),
      mazeWidth: document.getElementById('paper-maze').getBoundingClientRect().width,
      title: document.getElementById('paper-title').textContent,
      command: document.getElementById('paper-command').textContent,
    }));
    assert.deepEqual(paper, {
      app: 'none',
      svg: '0 0 257 193',
      title,
      command: 'labyrinth-cli --seed 9 --rows 12 --cols 16 --start 3,0',
    }, language);
    assert.ok(mazeWidth > 600, `the maze ${mazeWidth} px wide on paper`);
    await page.close();
  }
});

// Guards the printed picture against the page's own ids: the page's goal
// message (#goal) styled the picture's goal marker too, which vanished from
// a printed classic maze and moved into the middle of a printed triangle one.
test('printed, the start and goal markers are where labyrinth-cli draws them, and every id is the page\'s once', async () => {
  for (const { search, args, styled } of [
    { search: '?seed=77&rows=6&cols=8&tile=16', args: ['--seed', '77', '--rows', '6', '--cols', '8', '--tile', '16'] },
    {
      search: '?shape=triangle&algorithm=wilson&seed=5&rows=8&cols=10&tile=16',
      args: ['--seed', '5', '--rows', '8', '--cols', '10', '--shape', 'triangle', '--algorithm', 'wilson', '--tile', '16'],
      styled: true,
    },
  ]) {
    const page = await openPage(browser, server.origin, search, desktop);
    if (styled) await page.waitForFunction(() => performance.getEntriesByName('labyrinth-styled-maze').length > 0);
    await page.evaluate(() => window.dispatchEvent(new Event('beforeprint')));
    await page.emulateMediaType('print');
    const cliSvg = runCli([...args, '--format', 'svg']).toString();
    // Each marker's box in the picture's units: as printed, and as
    // labyrinth-cli's SVG draws it alone, where no page style reaches it.
    const boxes = await page.evaluate((text) => {
      const printed = document.querySelector('#paper-maze svg');
      const alone = new DOMParser().parseFromString(text, 'image/svg+xml').documentElement;
      const holder = document.createElement('div');
      holder.style.cssText = 'position: fixed; left: 0; top: 0';
      holder.attachShadow({ mode: 'open' }).append(alone);
      document.body.append(holder);
      const markers = (svg) =>
        [...svg.querySelectorAll('rect, path')].filter((e) => ['#0000ff', '#ff0000'].includes(e.getAttribute('fill')));
      const box = (element, svg) => {
        const r = element.getBoundingClientRect();
        const units = svg.getScreenCTM().inverse();
        const a = new DOMPoint(r.left, r.top).matrixTransform(units);
        const b = new DOMPoint(r.right, r.bottom).matrixTransform(units);
        return [a.x, a.y, b.x - a.x, b.y - a.y].map(Math.round);
      };
      const result = {
        printed: markers(printed).map((e) => box(e, printed)),
        cli: markers(alone).map((e) => box(e, alone)),
        ids: [...document.querySelectorAll('[id]')].map((e) => e.id),
      };
      holder.remove();
      return result;
    }, cliSvg);
    assert.equal(boxes.cli.length, 2, search);
    assert.deepEqual(boxes.printed, boxes.cli, search);
    assert.deepEqual(boxes.ids.filter((id, i) => boxes.ids.indexOf(id) !== i), [], `ids twice in ${search}`);
    await page.close();
  }
});

test('the printed caption of a solved maze rebuilds it with --solve', async () => {
  const page = await openPage(browser, server.origin, '?seed=9&rows=12&cols=16&tile=16&solve=1', desktop);
  await page.evaluate(() => window.dispatchEvent(new Event('beforeprint')));
  const command = await page.$eval('#paper-command', (element) => element.textContent);
  assert.equal(command, 'labyrinth-cli --seed 9 --rows 12 --cols 16 --solve');
  // The command's own SVG is the printed one.
  const printed = await page.$eval('#paper-maze svg', (svg) => svg.querySelectorAll('*').length);
  const rebuilt = runCli([...command.split(' ').slice(1), '--tile', '16', '--format', 'svg']).toString();
  const drawn = await page.evaluate((text) => new DOMParser().parseFromString(text, 'image/svg+xml').documentElement.querySelectorAll('*').length, rebuilt);
  assert.equal(printed, drawn);
  await page.close();
});

test('bad values in the address fall back to the defaults with a note', async () => {
  const page = await openPage(browser, server.origin, '?seed=70000&rows=1&cols=abc&tile=99&solve=2&start=9,9,9&colors=red', desktop);
  const note = await page.$eval('#note', (element) => element.textContent);
  for (const bad of ['seed=70000', 'rows=1', 'cols=abc', 'tile=99', 'solve=2', 'start=9,9,9', 'colors=red'])
    assert.ok(note.includes(bad), `"${note}" names ${bad}`);
  const address = await addressOf(page);
  assert.deepEqual([address.rows, address.cols, address.tile, address.solve], ['36', '36', '16', undefined]);
  await assertBoardIs(page, { seed: Number(address.seed), rows: 36, cols: 36, tile: 16 });
  // A start outside the maze is refused the same way.
  const outside = await openPage(browser, server.origin, '?seed=5&rows=4&cols=4&start=4,0', desktop);
  assert.match(await outside.$eval('#note', (element) => element.textContent), /start=4,0/);
  await assertBoardIs(outside, { seed: 5, rows: 4, cols: 4 });
  await page.close();
  await outside.close();
});

test('the panel has the window texts, as real labelled controls', async () => {
  // The texts as the window's table has them (UfrmMain.cpp shows these).
  const source = readFileSync(join(repositoryRoot, 'render/UWindowTexts.h'), 'utf8');
  const literal = (name) => {
    const match = new RegExp(`\\b${name} =\\s*((?:"(?:[^"\\\\]|\\\\.)*"\\s*)+);`).exec(source);
    assert.ok(match, `${name} in UWindowTexts.h`);
    return [...match[1].matchAll(/"((?:[^"\\]|\\.)*)"/g)].map((m) => m[1]).join('').replaceAll('\\n', '\n');
  };
  const window = {
    D1: literal('NewMaze'),
    D3: literal('Reset'),
    D2: literal('FindPath'),
    cb1: literal('SolveAtOnce'),
    L8: literal('Columns'),
    L3: literal('Rows'),
    L2: literal('TileSize'),
    L4: literal('Colors'),
    L1: literal('Help'),
    P8: literal('BackgroundSwatch'),
    P10: literal('PathSwatch'),
    P5: literal('GoalSwatch'),
    P11: literal('StartSwatch'),
    P7: literal('WallsSwatch'),
  };
  const page = await openPage(browser, server.origin, '', desktop);
  const shown = await page.evaluate(() => {
    const text = (id) => document.getElementById(id).textContent.trim();
    const spoken = (id) => document.getElementById(id).getAttribute('aria-label');
    const help = [...document.querySelectorAll('#window-help p')].map((p) => p.textContent).join('\n\n');
    const labelled = [...document.querySelectorAll('#P6 input, #P6 button')].filter(
      (control) => !(control.labels?.length || control.getAttribute('aria-label') || control.textContent.trim()),
    );
    return {
      texts: { D1: text('D1'), D3: text('D3'), D2: text('D2'), cb1: text('cb1'), L8: text('L8'), L3: text('L3'),
        L2: text('L2'), L4: text('L4'), L1: help, P8: spoken('P8'), P10: spoken('P10'), P5: spoken('P5'),
        P11: spoken('P11'), P7: spoken('P7') },
      unlabelled: labelled.map((control) => control.outerHTML),
      canvasRole: document.getElementById('pb').getAttribute('role'),
    };
  });
  assert.deepEqual(shown.texts, window);
  assert.deepEqual(shown.unlabelled, []);
  assert.equal(shown.canvasRole, 'img');
  await page.close();
});

test('the page makes no request outside its own origin', async () => {
  const page = await browser.newPage();
  const requested = [];
  page.on('request', (request) => requested.push(request.url()));
  await page.setViewport(desktop);
  await page.goto(`${server.origin}/index.html?seed=3&rows=10&cols=12`);
  await page.waitForFunction(() => performance.getEntriesByName('labyrinth-first-maze').length > 0);
  await page.click('#D1');
  await page.click('#D2');
  await page.keyboard.press('ArrowDown');
  await page.evaluate(() => window.dispatchEvent(new Event('beforeprint')));
  const strangers = requested.filter((url) => new URL(url).origin !== server.origin);
  assert.deepEqual(strangers, []);
  assert.ok(requested.some((url) => url.endsWith('/labyrinth.wasm')));
  await page.close();
});

// Guards against the first maze waiting on more round trips: a stylesheet or
// script fetched beside the page, or the engine downloaded twice.
test('on a fresh visit the first maze needs the page and the engine, fetched once, and breaks no policy', async () => {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const requested = [];
  const refused = [];
  page.on('request', (request) => requested.push(new URL(request.url()).pathname));
  page.on('console', (message) => {
    if (/Content Security Policy/i.test(message.text())) refused.push(message.text());
  });
  await page.setViewport(desktop);
  await page.goto(`${server.origin}/index.html?seed=3&rows=10&cols=12`);
  await page.waitForFunction(() => performance.getEntriesByName('labyrinth-first-maze').length > 0);
  const beforeFirstMaze = await page.evaluate(() => {
    const at = performance.getEntriesByName('labyrinth-first-maze')[0].startTime;
    return performance.getEntriesByType('resource').filter((entry) => entry.startTime < at).map((entry) => new URL(entry.name).pathname);
  });
  assert.deepEqual(requested.filter((path) => path === '/labyrinth.wasm'), ['/labyrinth.wasm'], 'the engine fetched once');
  for (const name of ['/labyrinth.css', '/labyrinth.js', '/maze-module.js', '/texts.js'])
    assert.ok(!beforeFirstMaze.includes(name), `${name} fetched before the first maze`);
  assert.ok(beforeFirstMaze.includes('/labyrinth.wasm'));
  assert.deepEqual(refused, []);
  await context.close();
});
