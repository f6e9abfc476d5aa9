// Browser smoke test of the web build: serves build/web/app/web on 127.0.0.1, opens it in
// Debian's headless Chromium with a touch screen, waits for frames, taps the middle mesh of the
// demo scene, and checks the page is not blank and the tap reached the program.
//
//   node tests/web/smoke.mjs [WEB_FOLDER] [SCREENSHOT.png]
import { writeFile } from 'node:fs/promises';
import { inflateSync } from 'node:zlib';
import { webFolder, withBrowser, waitForFrames } from './harness.mjs';

const root = webFolder(process.argv[2]);
const shotPath = process.argv[3] ?? null;

function fail(message) {
  console.error(`[web smoke] FAIL: ${message}`);
  process.exitCode = 1;
}

// Decodes an 8-bit RGB or RGBA PNG (what Chromium's screenshots are) into pixels.
function decodePng(buffer) {
  let at = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString('ascii', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = { 2: 3, 6: 4 }[body[9]];
      if (body[8] !== 8 || !channels || body[12] !== 0) throw new Error('unexpected PNG format');
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += length + 12;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      const p = a + b - c;
      const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const paeth = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      const predictor = [0, a, b, (a + b) >> 1, paeth][filter];
      pixels[y * stride + x] = (line[x] + predictor) & 0xff;
    }
  }
  return { width, height, channels, pixels };
}

// The share of pixels off the most common colour, and how many colours there are (4 bits each).
function coverage({ width, height, channels, pixels }) {
  const counts = new Map();
  for (let i = 0; i < width * height * channels; i += channels) {
    const key = ((pixels[i] >> 4) << 8) | ((pixels[i + 1] >> 4) << 4) | (pixels[i + 2] >> 4);
    counts.set(key, (counts.get(key) ?? 0) + 1);
  }
  const background = Math.max(...counts.values());
  return { colours: counts.size, covered: 1 - background / (width * height) };
}

await withBrowser(root, async (page, url, errors) => {
  await page.goto(url);
  await waitForFrames(page, 10);

  // The cylinder stands in the middle of the demo scene, a little below the centre.
  const before = await page.evaluate(() => Module._vorn_tap_count());
  await page.touchscreen.tap(400, 330);
  await page.waitForFunction((n) => Module._vorn_tap_count() > n, before, { timeout: 10000 })
    .catch(() => fail('the tap on the middle mesh did not register'));
  const taps = await page.evaluate(() => Module._vorn_tap_count());
  const title = await page.title();
  if (!title.includes(`taps: ${taps}`)) fail(`title "${title}" does not show ${taps} taps`);

  const shot = await page.screenshot();
  if (shotPath) await writeFile(shotPath, shot);
  const { colours, covered } = coverage(decodePng(shot));
  console.log(`[web smoke] taps ${taps}, ${colours} colours, ${(covered * 100).toFixed(1)}% off the background`);
  if (colours < 16 || covered < 0.05) fail('the page looks blank');
  if (errors.length > 0) fail(`page errors: ${errors.join(' | ')}`);
});
if (!process.exitCode) console.log('[web smoke] passed');
