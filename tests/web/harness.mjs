// What the browser tests share: a static server for the web build on 127.0.0.1 and Debian's
// headless Chromium with a touch screen, on a fresh profile (so IndexedDB starts empty).
import { chromium } from 'playwright-core';
import { createServer } from 'node:http';
import { readFile, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { extname, join, normalize, resolve, sep, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };

export function webFolder(argument) {
  return resolve(argument ?? join(here, '..', '..', 'build', 'web', 'app', 'web'));
}

// Serves files under root only; anything else is a 404.
export function serve(root) {
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    if (path === '/favicon.ico') {
      response.writeHead(204).end();
      return;
    }
    const file = normalize(join(root, path === '/' ? 'index.html' : path));
    if (!file.startsWith(root + sep)) {
      response.writeHead(404).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, { 'Content-Type': types[extname(file)] ?? 'application/octet-stream' }).end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () => done(server)));
}

// Runs `body(page, url, errors)` against the build in `root`; closes everything afterwards.
export async function withBrowser(root, body, { extraArgs = [] } = {}) {
  const server = await serve(root);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = await mkdtemp(join(tmpdir(), 'vorn-chromium-'));
  const args = ['--disable-gpu', '--enable-unsafe-swiftshader', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic', ...extraArgs];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium', headless: true, args,
    hasTouch: true, viewport: { width: 800, height: 600 }, deviceScaleFactor: 1,
  });
  try {
    const page = browser.pages()[0] ?? await browser.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    await body(page, url, errors);
  } finally {
    await browser.close();
    server.close();
    await rm(profile, { recursive: true, force: true });
  }
}

// Waits until the game has booted (its data folder loaded) and drawn `frames` frames. The
// exported functions exist before the runtime is ready and throw if called then (after a reload
// too), so a throw counts as "not yet".
export async function waitForFrames(page, frames = 10) {
  await page.waitForFunction((n) => {
    try {
      return typeof Module !== 'undefined' && Module._vorn_booted() === 1 && Module._vorn_frame_count() >= n;
    } catch (e) {
      return false;
    }
  }, frames, { timeout: 30000 });
}
