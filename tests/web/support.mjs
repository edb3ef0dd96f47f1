// SPDX-License-Identifier: GPL-3.0-or-later
// What the web page's tests and benchmarks share: where the site and
// labyrinth-cli are, a static server for the site on 127.0.0.1 that records
// every request, Debian's chromium started headless with the network left
// alone, and the CLI run as a child process.

import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { dirname, extname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import puppeteer from 'puppeteer-core';

const here = dirname(fileURLToPath(import.meta.url));
export const repositoryRoot = resolve(here, '../..');
export const siteDir = process.env.LABYRINTH_SITE ?? join(repositoryRoot, 'build-web/site');
export const cliPath = process.env.LABYRINTH_CLI ?? join(repositoryRoot, 'build/cli/labyrinth-cli');
export const chromiumPath = process.env.LABYRINTH_CHROMIUM ?? '/usr/bin/chromium';

const mediaTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
};

// Serves the site's files as a static host does; `requests` lists every path
// asked for.
export async function serveSite() {
  const requests = [];
  const server = createServer((request, response) => {
    const path = new URL(request.url, 'http://127.0.0.1').pathname;
    requests.push(path);
    const file = join(siteDir, path === '/' ? 'index.html' : path);
    let body;
    try {
      if (!file.startsWith(siteDir)) throw new Error('outside the site');
      body = readFileSync(file);
    } catch {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': mediaTypes[extname(file)] ?? 'application/octet-stream' });
    response.end(body);
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  const origin = `http://127.0.0.1:${server.address().port}`;
  return { origin, requests, close: () => new Promise((done) => server.close(done)) };
}

// Headless chromium that leaves the (closed) network alone, with a profile
// of its own that goes away with it.
export async function launchBrowser() {
  const profile = mkdtempSync(join(tmpdir(), 'labyrinth-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: chromiumPath,
    headless: true,
    userDataDir: profile,
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--accept-lang=de-DE,de', // the window's language; tests of English ask for it
    ],
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// A page of the given viewport on the site, opened at `search`, once its
// first maze is on the canvas.
export async function openPage(browser, origin, search, viewport = { width: 1280, height: 800 }) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  await page.goto(`${origin}/index.html${search}`);
  await page.waitForFunction(() => performance.getEntriesByName('labyrinth-first-maze').length > 0);
  return page;
}

export function runCli(args) {
  return execFileSync(cliPath, args, { maxBuffer: 1 << 30 });
}

// The pixels of a PNG as the browser decodes it (RGBA rows, no colour
// conversion), to compare with a canvas.
export async function pngPixels(page, bytes) {
  return page.evaluate(async (base64) => {
    const png = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const image = await createImageBitmap(new Blob([png], { type: 'image/png' }), {
      colorSpaceConversion: 'none',
      premultiplyAlpha: 'none',
    });
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const { data } = context.getImageData(0, 0, image.width, image.height);
    return { width: image.width, height: image.height, data: Array.from(data) };
  }, Buffer.from(bytes).toString('base64'));
}
