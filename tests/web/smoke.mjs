// Browser smoke test of the web build: serves build/web/app/web on 127.0.0.1, opens the demo scene
// (vorn.html?demo) in Debian's headless Chromium with a touch screen, waits for frames, taps the
// middle mesh, and checks the page is not blank and the tap reached the program.
//
//   node tests/web/smoke.mjs [WEB_FOLDER] [SCREENSHOT.png]
import { writeFile } from 'node:fs/promises';
import { webFolder, withBrowser, waitForFrames, decodePng, coverage } from './harness.mjs';

const root = webFolder(process.argv[2]);
const shotPath = process.argv[3] ?? null;

function fail(message) {
  console.error(`[web smoke] FAIL: ${message}`);
  process.exitCode = 1;
}

await withBrowser(root, async (page, url, errors) => {
  await page.goto(`${url}vorn.html?demo`);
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
