// SPDX-License-Identifier: GPL-3.0-or-later
// The web page's figures for make bench: what the page loads (gzipped), the
// time from navigation to the first painted maze, and a 1024 x 1024 maze
// built in the page, each beside labyrinth-cli making the same maze in the
// same run. The browser's own part of a first visit is measured too: the
// navigation to a static document of the same server, loaded with nothing to
// run (the page's icon), which no page can undercut; the two visits take
// turns, at least 9 of each, so a slow spell of the machine falls on both.
// And the single file labyrinth.html, gzipped; what the style section's
// first opening loads, and each shape of 128 x 128 built and painted. Prints the figures; with an
// argument, writes them there as JSON.
// Usage: node tests/web/bench.mjs [OUT.json]   (BENCH_REPETITIONS=N, at least 9)

import { spawnSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { performance } from 'node:perf_hooks';
import { gzipSync } from 'node:zlib';

import { cliPath, launchBrowser, serveSite, siteDir } from './support.mjs';

const repetitions = Math.max(9, Number(process.env.BENCH_REPETITIONS ?? 9));
const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];

// Wall time of one labyrinth-cli process, output to /dev/null.
function cliMs(args) {
  const start = performance.now();
  const run = spawnSync(cliPath, [...args, '-o', '/dev/null']);
  const ms = performance.now() - start;
  if (run.status !== 0) throw new Error(`labyrinth-cli ${args.join(' ')}: ${run.stderr}`);
  return ms;
}

const server = await serveSite();
const browser = await launchBrowser();
try {
  const firstMaze = { seed: 4242, rows: 36, cols: 36, tile: 16 };
  const search = `?seed=${firstMaze.seed}&rows=${firstMaze.rows}&cols=${firstMaze.cols}&tile=${firstMaze.tile}`;
  const firstMazeCli = ['--seed', `${firstMaze.seed}`, '--rows', `${firstMaze.rows}`, '--cols', `${firstMaze.cols}`,
    '--tile', `${firstMaze.tile}`, '--walker', '--format', 'png'];
  const largeCli = ['--seed', '4242', '--rows', '1024', '--cols', '1024', '--format', 'json'];

  const loaded = new Map();
  const firstPaint = [];
  const firstPaintCli = [];
  const browserFloor = [];
  const build = [];
  const buildCli = [];
  for (let i = 0; i < repetitions; ++i) {
    // A fresh context each time: nothing cached, as on a first visit.
    const floorContext = await browser.createBrowserContext();
    const floorPage = await floorContext.newPage();
    await floorPage.goto(`${server.origin}/labyrinth.svg`);
    browserFloor.push(await floorPage.evaluate(() => performance.getEntriesByType('navigation')[0].loadEventEnd));
    await floorContext.close();

    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 1280, height: 800 });
    page.on('response', async (response) => {
      if (response.ok()) loaded.set(new URL(response.url()).pathname, await response.buffer());
    });
    await page.goto(`${server.origin}/index.html${search}`);
    await page.waitForFunction(() => performance.getEntriesByName('labyrinth-first-maze').length > 0);
    firstPaint.push(await page.evaluate(() => performance.getEntriesByName('labyrinth-first-maze')[0].startTime));
    firstPaintCli.push(cliMs(firstMazeCli));

    // The large maze in a fresh instance of the page's module, as the
    // command line builds it in a fresh process: the maze and its JSON text.
    build.push(
      await page.evaluate(async () => {
        const { loadMazeModule } = await import('./maze-module.js');
        const maze = await loadMazeModule(new URL('labyrinth.wasm', location.href));
        const start = performance.now();
        maze.newMazeFromSeed(4242, 1024, 1024);
        const json = maze.json();
        const ms = performance.now() - start;
        if (!json.endsWith(']]}\n')) throw new Error('no JSON');
        return ms;
      }),
    );
    buildCli.push(cliMs(largeCli));
    await context.close();
  }

  // The style section's first opening loads its script and module; then
  // each shape at 128 x 128 (polar: 128 rings) built and painted as the
  // board shows it, at the smallest cell size, the median of the runs.
  const styleFiles = ['styles.js', 'styled-module.js', 'labyrinth-styles.wasm'].map((name) => {
    const body = readFileSync(join(siteDir, name));
    return { path: `/${name}`, bytes: body.length, gzipped: gzipSync(body, { level: 9 }).length };
  });
  const stylePage = await browser.newPage();
  await stylePage.goto(`${server.origin}/index.html`);
  await stylePage.waitForFunction(() => performance.getEntriesByName('labyrinth-first-maze').length > 0);
  const styleBuildMs = await stylePage.evaluate(async (runs) => {
    const { loadStyledModule } = await import('./styled-module.js');
    const module = await loadStyledModule(new URL('labyrinth-styles.wasm', location.href));
    const colours = [0xffffff, 0xffff80, 0x0000ff, 0xff0000, 0x000000];
    const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];
    const times = {};
    const frames = {};
    for (const shape of module.shapes) {
      const one = [];
      for (let i = 0; i < runs; ++i) {
        const start = performance.now();
        const refusal = module.build({ shape, algorithm: 'classic', mix: 50, braid: 0, seed: 4242 + i, rows: 128, cols: 128 });
        if (refusal) throw new Error(refusal);
        module.setLook(6, colours, true);
        module.paint(true);
        one.push(performance.now() - start);
      }
      times[shape] = median(one);
      // A replay's frames at the fastest speed (256 steps a frame), from
      // the middle of the growth on: the steps taken and the picture made.
      module.paintReplay(0);
      const frame = [];
      for (let step = module.replayGrowthSteps >> 1, i = 0; i < 3 * runs; ++i, step += 256) {
        const start = performance.now();
        module.paintReplay(step);
        frame.push(performance.now() - start);
      }
      frames[shape] = median(frame);
    }
    return { times, frames };
  }, repetitions);
  await stylePage.close();

  // The replay on the page at its fastest speed, on the largest picture (a
  // polar maze of 128 rings at the smallest cell size): the frames the
  // browser drew in two seconds, against its frame rate.
  const replayPage = await browser.newPage();
  await replayPage.setViewport({ width: 1920, height: 1080 });
  await replayPage.goto(`${server.origin}/index.html?shape=polar&seed=4242&rows=128&tile=6`);
  await replayPage.waitForFunction(() => performance.getEntriesByName('labyrinth-styled-maze').length > 0);
  const replayRate = await replayPage.evaluate(async () => {
    const speed = document.getElementById('style-replay-speed');
    speed.value = speed.max;
    speed.dispatchEvent(new Event('input'));
    const frames = [];
    let counting = true;
    const count = (time) => {
      frames.push(time);
      if (counting) requestAnimationFrame(count);
    };
    requestAnimationFrame(count);
    document.getElementById('style-replay').click();
    await new Promise((resolve) => setTimeout(resolve, 2000));
    counting = false;
    document.getElementById('style-replay').click();
    const seconds = (frames.at(-1) - frames[0]) / 1000;
    const gaps = frames.slice(1).map((time, i) => time - frames[i]).sort((a, b) => a - b);
    return { perSecond: (frames.length - 1) / seconds, screenMs: gaps[gaps.length >> 1] };
  });
  await replayPage.close();

  const singleFile = readFileSync(join(siteDir, '..', 'labyrinth.html'));
  const files = [...loaded].map(([path, body]) => ({ path, bytes: body.length, gzipped: gzipSync(body, { level: 9 }).length }));
  const figures = {
    files,
    gzippedTotal: files.reduce((sum, file) => sum + file.gzipped, 0),
    firstPaintMs: median(firstPaint),
    firstPaintCliMs: median(firstPaintCli),
    browserFloorMs: median(browserFloor),
    firstPaintOverFloor: median(firstPaint) / median(browserFloor),
    singleFileBytes: singleFile.length,
    singleFileGzipped: gzipSync(singleFile, { level: 9 }).length,
    build1024Ms: median(build),
    build1024CliMs: median(buildCli),
    styleFiles,
    styleFilesGzipped: styleFiles.reduce((sum, file) => sum + file.gzipped, 0),
    styleBuild128Ms: styleBuildMs.times,
    replayFrame128Ms: styleBuildMs.frames,
    replayPolar128FramesPerSecond: replayRate.perSecond,
  };

  for (const file of files) console.log(`web ${file.path}: ${file.bytes} bytes, ${file.gzipped} gzipped`);
  console.log(`web page, everything it loads: ${figures.gzippedTotal} bytes gzipped`);
  console.log(`web navigation to first painted maze (36 x 36, tile 16): ${figures.firstPaintMs.toFixed(1)} ms;` +
    ` labyrinth-cli PNG of that maze: ${figures.firstPaintCliMs.toFixed(1)} ms`);
  console.log(`web navigation to a loaded static document (the page's icon): ${figures.browserFloorMs.toFixed(1)} ms;` +
    ` first painted maze / static document: ${figures.firstPaintOverFloor.toFixed(2)} x (medians of ${repetitions} runs)`);
  console.log(`web single file labyrinth.html: ${figures.singleFileBytes} bytes, ${figures.singleFileGzipped} gzipped`);
  console.log(`web 1024 x 1024 maze and its JSON in the page: ${figures.build1024Ms.toFixed(1)} ms;` +
    ` labyrinth-cli --format json of that maze: ${figures.build1024CliMs.toFixed(1)} ms`);
  for (const file of styleFiles) console.log(`web styles ${file.path}: ${file.bytes} bytes, ${file.gzipped} gzipped`);
  console.log(`web style section's first opening loads: ${figures.styleFilesGzipped} bytes gzipped`);
  for (const [shape, ms] of Object.entries(styleBuildMs.times))
    console.log(`web ${shape} 128 x 128 (polar 128 rings) built and painted: ${ms.toFixed(1)} ms (median of ${repetitions});` +
      ` a replay frame of 256 steps: ${styleBuildMs.frames[shape].toFixed(1)} ms (median of ${3 * repetitions})`);
  console.log(`web replay of a polar maze of 128 rings at cell size 6, fastest speed: ${replayRate.perSecond.toFixed(1)} frames a second` +
    ` (the screen's: ${(1000 / replayRate.screenMs).toFixed(1)})`);
  if (process.argv[2]) writeFileSync(process.argv[2], JSON.stringify(figures, null, 2));
} finally {
  await browser.close();
  await server.close();
}
