// SPDX-License-Identifier: GPL-3.0-or-later
// What the page adds around the window's twin, in Debian's chromium with
// touch emulation where it applies: the maze whole on every screen, the
// walker's marker, touch walking, the goal, the keyboard's start and goal,
// both languages, long values, offline use, the single file, accessibility.

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before, describe, test } from 'node:test';

import { addressOf, assertBoardIs, cellCentre, cliJson, desktop, phone, readBoard } from './board.mjs';
import { launchBrowser, openPage, repositoryRoot, serveSite, siteDir } from './support.mjs';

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

const touch = (width, height) => ({ width, height, isMobile: true, hasTouch: true });
const desktopAddress = '?seed=4242&rows=20&cols=30&tile=16';
const desktopMaze = { seed: 4242, rows: 20, cols: 30 };

// Passage bits of the CLI's JSON cells and where each leads.
const ways = [
  { bit: 1, dr: 0, dc: 1 },
  { bit: 2, dr: -1, dc: 0 },
  { bit: 4, dr: 0, dc: -1 },
  { bit: 8, dr: 1, dc: 0 },
];

// The walker's cell as its marker shows it: the cell under the marker's centre.
async function markerCell(page, board, tile) {
  const centre = await page.$eval('#walker', (marker) => {
    const box = marker.getBoundingClientRect();
    return { x: box.left + box.width / 2, y: box.top + box.height / 2, visible: marker.checkVisibility() && box.width > 0 };
  });
  assert.ok(centre.visible, 'the marker is shown');
  const perPixel = board.client.width / board.width;
  return [
    Math.floor((centre.y - board.client.top) / perPixel - board.picture.top) / tile,
    Math.floor((centre.x - board.client.left) / perPixel - board.picture.left) / tile,
  ].map(Math.floor);
}

// Visible controls and texts that must neither overlap nor leave the screen.
async function layoutOf(page) {
  return page.evaluate(() => {
    const parts = [...document.querySelectorAll(
      '#P6 button, #P6 input, #cb1, #arrows, #L1 p, #note, #P9, #pad button, #colors legend, .spin label',
    )].filter((element) => element.checkVisibility() && element.getBoundingClientRect().width > 0);
    // What the panel's own scrolling hides is not on the screen.
    const panel = document.getElementById('P6').getBoundingClientRect();
    const seen = (element) => {
      const box = element.getBoundingClientRect().toJSON();
      if (!element.closest('#P6')) return box;
      const left = Math.max(box.left, panel.left);
      const top = Math.max(box.top, panel.top);
      const right = Math.min(box.right, panel.right);
      const bottom = Math.min(box.bottom, panel.bottom);
      return { left, top, right: Math.max(left, right), bottom: Math.max(top, bottom) };
    };
    const boxes = parts.map((element) => ({
      id: element.id || element.getAttribute('aria-label') || element.textContent.trim().slice(0, 20),
      element,
      box: seen(element),
    }));
    const overlaps = [];
    for (let i = 0; i < boxes.length; ++i)
      for (let j = i + 1; j < boxes.length; ++j) {
        const [a, b] = [boxes[i], boxes[j]];
        if (a.element.contains(b.element) || b.element.contains(a.element)) continue;
        const x = Math.min(a.box.right, b.box.right) - Math.max(a.box.left, b.box.left);
        const y = Math.min(a.box.bottom, b.box.bottom) - Math.max(a.box.top, b.box.top);
        if (x > 0.5 && y > 0.5) overlaps.push(`${a.id} / ${b.id}`);
      }
    // A checkbox is hit through its label, which holds it.
    const targets = [...document.querySelectorAll('#P6 button, #P6 input:not([type=checkbox]), #cb1, #arrows, #pad button')]
      .filter((element) => element.checkVisibility())
      .map((element) => ({ id: element.id || element.getAttribute('aria-label'), ...element.getBoundingClientRect().toJSON() }));
    const root = document.documentElement;
    return {
      overlaps,
      small: targets.filter((t) => t.width < 44 || t.height < 44).map((t) => `${t.id} ${t.width}x${t.height}`),
      scroll: { width: root.scrollWidth, height: root.scrollHeight, clientWidth: root.clientWidth, clientHeight: root.clientHeight },
      board: document.getElementById('P9').getBoundingClientRect().toJSON(),
      note: document.getElementById('note').textContent,
      touchHelp: document.getElementById('touch-help').checkVisibility(),
      mouseHelp: document.getElementById('window-help').checkVisibility(),
    };
  });
}

describe('a maze shared from a desktop opens whole on every screen', () => {
  const screens = [
    { name: 'portrait phone 360 x 640', viewport: touch(360, 640) },
    { name: 'portrait phone 390 x 844', viewport: touch(390, 844) },
    { name: 'landscape phone 844 x 390', viewport: touch(844, 390) },
    { name: 'tablet 768 x 1024', viewport: touch(768, 1024) },
    { name: 'tablet 1024 x 768', viewport: touch(1024, 768) },
    { name: 'desktop 1280 x 800', viewport: desktop },
    { name: 'small desktop window 800 x 640', viewport: { width: 800, height: 640 } },
  ];
  for (const c of screens) {
    test(c.name, async () => {
      const page = await openPage(browser, server.origin, desktopAddress, c.viewport);
      const layout = await layoutOf(page);
      assert.ok(layout.scroll.width <= layout.scroll.clientWidth && layout.scroll.height <= layout.scroll.clientHeight,
        `the page does not scroll: ${JSON.stringify(layout.scroll)}`);
      assert.deepEqual(layout.overlaps, [], 'nothing overlaps');
      if (c.viewport.hasTouch) {
        assert.deepEqual(layout.small, [], 'every control at least 44 x 44');
        assert.deepEqual([layout.touchHelp, layout.mouseHelp], [true, false], 'the help speaks of touch');
      }
      // The largest tile up to 16 at which the maze and one tile to spare fit
      // the board, drawn exactly as labyrinth-cli draws it at that tile.
      const board = await readBoard(page);
      const tile = (board.picture.width - 1) / desktopMaze.cols;
      assert.ok(Number.isInteger(tile) && tile <= 16, `tile ${tile}`);
      await assertBoardIs(page, { ...desktopMaze, tile });
      assert.ok(tile === 16 || (desktopMaze.cols + 1) * (tile + 1) > board.width || (desktopMaze.rows + 1) * (tile + 1) > board.height,
        `tile ${tile + 1} would not have fitted ${board.width} x ${board.height}`);
      assert.ok(board.client.left >= layout.board.left - 0.5 && board.client.top >= layout.board.top - 0.5, 'canvas inside the board');
      assert.ok(board.client.left + board.client.width <= layout.board.right + 0.5, 'canvas inside the board across');
      assert.ok(board.client.top + board.client.height <= Math.min(layout.board.bottom, c.viewport.height) + 0.5, 'and down');
      if (tile < 16) assert.match(layout.note, new RegExp(`16 .*${tile}`), 'the note says it was drawn smaller');
      else assert.equal(layout.note, '');
      assert.equal((await addressOf(page)).tile, '16', 'the address keeps the tile asked');
      await page.close();
    });
  }
});

test('a larger cell size asked on a phone still shows the whole maze', async () => {
  const page = await openPage(browser, server.origin, '?seed=4242&rows=20&cols=30', phone);
  const first = Number((await addressOf(page)).tile);
  for (let i = 0; i < 4; ++i) await page.tap('#spin-tile .spin-up');
  assert.equal((await addressOf(page)).tile, `${first + 4}`, 'the size asked');
  const board = await readBoard(page);
  const tile = (board.picture.width - 1) / desktopMaze.cols;
  assert.ok(Number.isInteger(tile) && tile <= first + 4, `drawn at ${tile}`);
  await assertBoardIs(page, { ...desktopMaze, tile });
  if (tile < first + 4) assert.match(await page.$eval('#note', (note) => note.textContent), new RegExp(`${first + 4} .*${tile}`));
  await page.close();
});

test('a maze too large even at tile 6 is panned with the walker in view', async () => {
  const page = await openPage(browser, server.origin, '?seed=77&rows=128&cols=128&tile=16', phone);
  const state = await page.evaluate(() => {
    const board = document.getElementById('P9');
    return { note: document.getElementById('note').textContent, overflow: getComputedStyle(board).overflow,
      scrollWidth: board.scrollWidth, clientWidth: board.clientWidth, pageWidth: document.documentElement.scrollWidth };
  });
  assert.match(state.note, /Zellengröße 6/);
  assert.equal(state.overflow, 'auto');
  assert.ok(state.scrollWidth > state.clientWidth, 'the board pans');
  assert.ok(state.pageWidth <= phone.width, 'the page does not');
  const board = await readBoard(page);
  assert.equal(board.picture.width, 128 * 6 + 1, 'drawn whole at tile 6');
  // The walker starts at the left edge; walking east keeps its marker on screen.
  for (let i = 0; i < 40; ++i) await page.keyboard.press('ArrowRight');
  const seen = await page.evaluate(() => {
    const marker = document.getElementById('walker').getBoundingClientRect();
    const board = document.getElementById('P9').getBoundingClientRect();
    return marker.left >= board.left && marker.right <= board.right && marker.top >= board.top && marker.bottom <= board.bottom;
  });
  assert.ok(seen, 'the marker within the visible board');
  await page.close();
});

test('the marker follows the walker at the small tiles phones get', async () => {
  for (const tile of [6, 9, 10]) {
    const page = await openPage(browser, server.origin, `?seed=321&rows=8&cols=8&tile=${tile}`, desktop);
    const { cells, start } = cliJson({ seed: 321, rows: 8, cols: 8 });
    let board = await readBoard(page);
    assert.deepEqual(await markerCell(page, board, tile), start, `tile ${tile}: on the start`);
    const way = ways.find((w) => cells[start[0]][start[1]] & w.bit);
    await page.keyboard.press(['ArrowRight', 'ArrowUp', 'ArrowLeft', 'ArrowDown'][ways.indexOf(way)]);
    board = await readBoard(page);
    assert.deepEqual(await markerCell(page, board, tile), [start[0] + way.dr, start[1] + way.dc], `tile ${tile}: one step on`);
    await page.close();
  }
});

// The corridor from a cell: every cell reached going on through cells with
// two passages, written from the rule "a swipe runs to the next junction or
// dead end" over the CLI's cells.
function corridorEnd(cells, from, first, goal) {
  let at = from;
  let way = first;
  for (;;) {
    at = [at[0] + way.dr, at[1] + way.dc];
    if (at[0] === goal[0] && at[1] === goal[1]) return at;
    const back = ways[(ways.indexOf(way) + 2) % 4];
    const onward = ways.filter((w) => w !== back && cells[at[0]][at[1]] & w.bit);
    if (onward.length !== 1) return at;
    [way] = onward;
  }
}

test('touch: a swipe runs to the next junction or dead end, a drag leads the walker along the corridors', async () => {
  const maze = { seed: 77, rows: 10, cols: 10, tile: 20 };
  const page = await openPage(browser, server.origin, '?seed=77&rows=10&cols=10&tile=20', phone);
  const { cells, start, goal } = cliJson(maze);
  let board = await readBoard(page);

  // A swipe, begun far from the walker.
  const first = ways.find((w) => cells[start[0]][start[1]] & w.bit);
  const expected = corridorEnd(cells, start, first, goal);
  const far = cellCentre(board, maze.tile, 8, 8);
  await page.touchscreen.touchStart(far.x, far.y);
  await page.touchscreen.touchMove(far.x + first.dc * 30, far.y + first.dr * 30);
  await page.touchscreen.touchMove(far.x + first.dc * 60, far.y + first.dr * 60);
  await page.touchscreen.touchEnd();
  board = await readBoard(page);
  assert.deepEqual(await markerCell(page, board, maze.tile), expected, 'the swipe stopped where the corridor ends');

  // A drag from the walker through the next cells of open passages.
  const route = [expected];
  let came = null;
  while (route.length < 5) {
    const at = route[route.length - 1];
    const next = ways.find((w) => cells[at[0]][at[1]] & w.bit && !(came && came[0] === at[0] + w.dr && came[1] === at[1] + w.dc));
    if (!next) break;
    came = at;
    route.push([at[0] + next.dr, at[1] + next.dc]);
  }
  const points = route.map(([row, col]) => cellCentre(board, maze.tile, row, col));
  await page.touchscreen.touchStart(points[0].x, points[0].y);
  for (let i = 1; i < points.length; ++i) {
    await page.touchscreen.touchMove((points[i - 1].x + points[i].x) / 2, (points[i - 1].y + points[i].y) / 2);
    await page.touchscreen.touchMove(points[i].x, points[i].y);
  }
  await page.touchscreen.touchEnd();
  board = await readBoard(page);
  assert.deepEqual(await markerCell(page, board, maze.tile), route[route.length - 1], 'the walker followed the finger');
  // The direction buttons walk too.
  const at = route[route.length - 1];
  const open = ways.find((w) => cells[at[0]][at[1]] & w.bit);
  await page.tap(['#pad-east', '#pad-north', '#pad-west', '#pad-south'][ways.indexOf(open)]);
  board = await readBoard(page);
  assert.deepEqual(await markerCell(page, board, maze.tile), [at[0] + open.dr, at[1] + open.dc], 'a direction button steps');
  await page.close();
});

test('keyboard start and goal, and reaching the goal is shown and announced', async () => {
  const maze = { seed: 321, rows: 8, cols: 8, tile: 20 };
  const page = await openPage(browser, server.origin, '?seed=321&rows=8&cols=8&tile=20', desktop);
  const { cells, start } = cliJson(maze);
  const way = ways.find((w) => cells[start[0]][start[1]] & w.bit);
  const keys = ['ArrowRight', 'ArrowUp', 'ArrowLeft', 'ArrowDown'];
  const forth = keys[ways.indexOf(way)];
  const back = keys[(ways.indexOf(way) + 2) % 4];
  // Z puts the goal on the walker's cell (the start); one step away, S the start there.
  await page.keyboard.press('z');
  assert.equal((await addressOf(page)).goal, start.join(','));
  await page.keyboard.press(forth);
  await page.keyboard.press('s');
  const moved = [start[0] + way.dr, start[1] + way.dc];
  assert.equal((await addressOf(page)).start, moved.join(','));
  await assertBoardIs(page, { ...maze, start: moved.join(','), goal: start.join(',') });
  const live = await page.$eval('#goal', (goal) => ({ role: goal.getAttribute('role'), live: goal.getAttribute('aria-live'), text: goal.textContent }));
  assert.deepEqual(live, { role: 'status', live: 'polite', text: '' });
  // One step back reaches the goal.
  await page.keyboard.press(back);
  const reached = await page.evaluate(() => ({
    text: document.getElementById('goal').textContent,
    visible: document.getElementById('goal').getBoundingClientRect().height > 0,
    label: document.getElementById('pb').getAttribute('aria-label'),
  }));
  assert.match(reached.text, /^Ziel erreicht: 1 Schritt in \d+ s\.$/);
  assert.ok(reached.visible);
  assert.match(reached.label, /Ziel erreicht$/);
  // Regression: a key against a wall cleared the message as if it were an action.
  const wall = ways.find((w) => !(cells[start[0]][start[1]] & w.bit));
  await page.keyboard.press(keys[ways.indexOf(wall)]);
  assert.equal(await page.$eval('#goal', (goal) => goal.textContent), reached.text);
  // The next action ends the message.
  await page.click('#D3');
  assert.equal(await page.$eval('#goal', (goal) => goal.textContent), '');
  assert.doesNotMatch(await page.$eval('#pb', (canvas) => canvas.getAttribute('aria-label')), /Ziel erreicht/);
  await page.close();
});

describe('German and English', () => {
  const windowText = (id) => readFileSync(join(repositoryRoot, 'render/UWindowTexts.h'), 'utf8').includes(`"${id}"`);
  const cases = [
    { name: 'a German browser gets German', browserLanguages: ['de-DE', 'de'], search: '', lang: 'de', D1: 'Neues Labyrinth' },
    { name: 'any other browser gets English', browserLanguages: ['fr-FR', 'de'], search: '', lang: 'en', D1: 'New maze' },
    { name: 'the address wins over the browser', browserLanguages: ['de-DE'], search: '?lang=en', lang: 'en', D1: 'New maze' },
  ];
  for (const c of cases) {
    test(c.name, async () => {
      const page = await browser.newPage();
      await page.evaluateOnNewDocument((languages) => {
        Object.defineProperty(navigator, 'languages', { get: () => languages });
        Object.defineProperty(navigator, 'language', { get: () => languages[0] });
      }, c.browserLanguages);
      await page.setViewport(desktop);
      await page.goto(`${server.origin}/index.html${c.search}`);
      await page.waitForFunction(() => performance.getEntriesByName('labyrinth-first-maze').length > 0);
      const shown = await page.evaluate(() => ({
        lang: document.documentElement.lang,
        D1: document.getElementById('D1').textContent,
        label: document.getElementById('pb').getAttribute('aria-label'),
        description: document.querySelector('meta[name="description"]').content,
      }));
      assert.deepEqual([shown.lang, shown.D1], [c.lang, c.D1]);
      assert.ok(windowText(shown.D1) === (c.lang === 'de'), 'German is the window text, English is not');
      assert.match(shown.label, c.lang === 'de' ? /^Labyrinth mit/ : /^Maze of/);
      assert.ok(shown.description.length > 20);
      await page.close();
    });
  }

  test('the switch changes every text and goes into the address', async () => {
    const page = await openPage(browser, server.origin, '?seed=9&rows=12&cols=16&tile=16', desktop);
    const texts = () => page.evaluate(() => [...document.querySelectorAll('[data-text]')].map((e) => e.textContent));
    const german = await texts();
    await page.click('#lang');
    const english = await texts();
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
    assert.equal((await addressOf(page)).lang, 'en');
    const same = german.filter((text, i) => text === english[i]);
    assert.deepEqual(same, [], 'no text left untranslated');
    await page.click('#lang');
    assert.deepEqual(await texts(), german);
    assert.equal((await addressOf(page)).lang, 'de');
    await assertBoardIs(page, { seed: 9, rows: 12, cols: 16, tile: 16 });
    await page.close();
  });
});

test('a value of any length leaves the layout alone, and the note clears at the next action', async () => {
  for (const viewport of [desktop, phone]) {
    const page = await openPage(browser, server.origin, `?seed=${'9'.repeat(5000)}&rows=12&cols=12&tile=16`, viewport);
    const state = await page.evaluate(() => ({
      width: document.documentElement.scrollWidth,
      note: document.getElementById('note').textContent,
    }));
    assert.ok(state.width <= viewport.width, `page ${state.width} wide`);
    assert.match(state.note, /seed=9{24}…/);
    assert.ok(state.note.length < 200, 'the note quotes a short piece');
    await page.click('#D1');
    assert.equal(await page.$eval('#note', (note) => note.textContent), '');
    await page.close();
  }
});

test('the page has a heading, a description and no axe-core violations on either layout', async () => {
  const require = createRequire(import.meta.url);
  const axe = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
  for (const [viewport, search] of [[desktop, ''], [phone, ''], [desktop, '?lang=en'], [touch(844, 390), '?lang=en']]) {
    const page = await browser.newPage();
    await page.setBypassCSP(true);
    await page.setViewport(viewport);
    await page.goto(`${server.origin}/index.html${search}`);
    await page.waitForFunction(() => performance.getEntriesByName('labyrinth-first-maze').length > 0);
    await page.evaluate(axe);
    const violations = await page.evaluate(async () =>
      (await window.axe.run(document)).violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`));
    assert.deepEqual(violations, [], `${viewport.width} x ${viewport.height} ${search}`);
    assert.equal(await page.$eval('h1', (h) => h.textContent), 'Labyrinth');
    await page.close();
  }
});

test('installable, and offline after one visit: reload and any other address work', async () => {
  const own = await serveSite();
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(desktop);
  await page.goto(`${own.origin}/index.html?seed=5&rows=10&cols=10&tile=16`);
  await page.waitForFunction(() => performance.getEntriesByName('labyrinth-first-maze').length > 0);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
  });
  const manifest = JSON.parse(await page.evaluate(async () => (await fetch('manifest.webmanifest')).text()));
  assert.ok(manifest.icons.length > 0 && manifest.start_url);
  await own.close();
  // Installability is judged outside incognito contexts: the shared server's page.
  const installed = await openPage(browser, server.origin, '', desktop);
  await installed.evaluate(async () => {
    await navigator.serviceWorker.ready;
  });
  const devtools = await installed.createCDPSession();
  assert.deepEqual((await devtools.send('Page.getInstallabilityErrors')).installabilityErrors, [], 'installable');
  await installed.close();
  for (const search of ['?seed=5&rows=10&cols=10&tile=16', '?seed=6000&rows=14&cols=9&tile=12']) {
    await page.goto(`${own.origin}/index.html${search}`);
    await page.waitForFunction(() => performance.getEntriesByName('labyrinth-first-maze').length > 0, { timeout: 5000 });
    const [, seed, rows, cols, tile] = /seed=(\d+)&rows=(\d+)&cols=(\d+)&tile=(\d+)/.exec(search).map(Number);
    await assertBoardIs(page, { seed, rows, cols, tile });
  }
  await context.close();
});

test('the single file works from file:// with no request', async () => {
  const file = pathToFileURL(join(siteDir, '..', 'labyrinth.html'));
  const page = await browser.newPage();
  const requested = [];
  page.on('request', (request) => requested.push(request.url()));
  await page.setViewport(desktop);
  await page.goto(`${file.href}?seed=9&rows=12&cols=16&tile=16`);
  await page.waitForFunction(() => performance.getEntriesByName('labyrinth-first-maze').length > 0, { timeout: 5000 });
  await assertBoardIs(page, { seed: 9, rows: 12, cols: 16, tile: 16 });
  await page.keyboard.press('ArrowDown');
  await page.click('#D1');
  const others = requested.filter((url) => !url.startsWith(file.href) && !url.startsWith('data:'));
  assert.deepEqual(others, []);
  // The site's own page, which cannot start from a file, says which file can.
  await page.goto(pathToFileURL(join(siteDir, 'index.html')).href);
  await page.waitForFunction(() => document.getElementById('note').textContent !== '', { timeout: 5000 });
  assert.match(await page.$eval('#note', (note) => note.textContent), /labyrinth\.html/);
  await page.close();
});
