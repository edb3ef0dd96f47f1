// SPDX-License-Identifier: GPL-3.0-or-later
// The page's board as the tests read it: the canvas's pixels against
// labyrinth-cli's PNG, cells on the screen, the address, and the viewports.

import assert from 'node:assert/strict';

import { pngPixels, runCli } from './support.mjs';

export const desktop = { width: 1280, height: 800 };
export const phone = { width: 390, height: 844, isMobile: true, hasTouch: true };
export const pathColour = [255, 255, 128];

// The random source's rule, written here from its description: a draw below
// n advances seed := seed * 134775813 + 1 and takes the high half of seed * n.
export const nextSeed = (randomSeed) => ((Math.imul(randomSeed, 134775813) + 1) >>> 0) >>> 16;

export const cliArgs = (maze) => {
  const args = ['--seed', `${maze.seed}`, '--rows', `${maze.rows}`, '--cols', `${maze.cols}`];
  if (maze.start) args.push('--start', maze.start);
  if (maze.goal) args.push('--goal', maze.goal);
  if (maze.solve) args.push('--solve');
  return args;
};
export const cliPng = (maze) =>
  runCli([...cliArgs(maze), '--tile', `${maze.tile ?? 16}`, '--walker', '--format', 'png',
    ...(maze.colors ? ['--colors', maze.colors] : [])]);
export const cliJson = (maze) => JSON.parse(runCli([...cliArgs(maze), '--format', 'json']).toString());

// The board as the canvas holds it, read in the page: each s x s block of
// device pixels (s the pixel ratio rounded) must be one colour; the picture
// is where the blocks are not white, everything else white.
export async function readBoard(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('pb');
    const s = Math.max(1, Math.round(devicePixelRatio));
    const all = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const w = Math.floor(canvas.width / s);
    const h = Math.floor(canvas.height / s);
    const pixels = new Uint8Array(w * h * 4);
    let blocksUniform = canvas.width % s === 0 && canvas.height % s === 0;
    let left = w;
    let top = h;
    let right = -1;
    let bottom = -1;
    for (let y = 0; y < h; ++y) {
      for (let x = 0; x < w; ++x) {
        const first = ((y * s) * canvas.width + x * s) * 4;
        for (let dy = 0; dy < s; ++dy)
          for (let dx = 0; dx < s; ++dx)
            for (let k = 0; k < 4; ++k)
              if (all[((y * s + dy) * canvas.width + x * s + dx) * 4 + k] !== all[first + k]) blocksUniform = false;
        pixels.set(all.subarray(first, first + 4), (y * w + x) * 4);
        if (all[first] !== 255 || all[first + 1] !== 255 || all[first + 2] !== 255) {
          left = Math.min(left, x);
          right = Math.max(right, x);
          top = Math.min(top, y);
          bottom = Math.max(bottom, y);
        }
      }
    }
    const box = canvas.getBoundingClientRect();
    window.boardPixels = { w, pixels };
    return {
      scale: s,
      width: w,
      height: h,
      blocksUniform,
      picture: { left, top, width: right - left + 1, height: bottom - top + 1 },
      client: { left: box.left, top: box.top, width: box.width, height: box.height },
    };
  });
}

// Compares the picture part of the board (last read) with a PNG.
export async function pictureMismatches(page, board, png) {
  const expected = await pngPixels(page, png);
  assert.deepEqual([board.picture.width, board.picture.height], [expected.width, expected.height], 'picture size');
  return page.evaluate((picture, data) => {
    const { w, pixels } = window.boardPixels;
    let mismatches = 0;
    for (let y = 0; y < picture.height; ++y)
      for (let x = 0; x < picture.width; ++x)
        for (let k = 0; k < 4; ++k)
          if (pixels[((picture.top + y) * w + picture.left + x) * 4 + k] !== data[(y * picture.width + x) * 4 + k]) {
            ++mismatches;
            break;
          }
    return mismatches;
  }, board.picture, expected.data);
}

export async function assertBoardIs(page, maze) {
  const board = await readBoard(page);
  assert.ok(board.blocksUniform, `every ${board.scale} x ${board.scale} block of the canvas is one pixel`);
  assert.equal(await pictureMismatches(page, board, cliPng(maze)), 0, 'pixels that differ from labyrinth-cli');
  // Centred as the window centres it: equal margins, give or take the odd pixel.
  assert.ok(Math.abs(board.width - board.picture.width - 2 * board.picture.left) <= 2, 'centred across');
  assert.ok(Math.abs(board.height - board.picture.height - 2 * board.picture.top) <= 2, 'centred down');
  return board;
}

// The colour of logical pixel (x, y) inside the tile of cell (row, col).
export async function tilePixel(page, board, tile, row, col, x = 1, y = 1) {
  const at = { x: board.picture.left + col * tile + x, y: board.picture.top + row * tile + y };
  return page.evaluate(({ x: px, y: py }) => {
    const { w, pixels } = window.boardPixels;
    return Array.from(pixels.subarray((py * w + px) * 4, (py * w + px) * 4 + 3));
  }, at);
}

// Where the centre of a cell is on the screen, in CSS pixels.
export function cellCentre(board, tile, row, col) {
  const perPixel = board.client.width / board.width;
  return {
    x: board.client.left + (board.picture.left + col * tile + tile / 2) * perPixel,
    y: board.client.top + (board.picture.top + row * tile + tile / 2) * perPixel,
  };
}

export const addressOf = (page) => page.evaluate(() => Object.fromEntries(new URLSearchParams(location.search)));
