// Browser tests of the web front-end's platform services on the demo scene (vorn.html?demo), in
// headless Chromium with a touch screen (no autoplay exemption: the page must start its sound from
// the player's tap):
//  - saves: a tap on a mesh saves the demo's tap total through Prefs (the crash-safe write, then
//    a sync to IndexedDB); after a page reload the game boots with that total;
//  - sound: the audio context is suspended until the tap, then runs and carries the click;
//  - the browser's back arrives as the game's back key; the page does not scroll.
//
//   node tests/web/platform.mjs [WEB_FOLDER]
import { webFolder, withBrowser, waitForFrames } from './harness.mjs';

const root = webFolder(process.argv[2]);
let failures = 0;

function check(ok, message) {
  if (!ok) {
    console.error(`[web platform] FAIL: ${message}`);
    failures++;
  }
}

// Taps the middle mesh until the game counts a tap (the scene turns, so one tap may miss).
async function tapMesh(page) {
  const before = await page.evaluate(() => Module._vorn_tap_count());
  for (const [x, y] of [[400, 330], [400, 300], [400, 350]]) {
    await page.touchscreen.tap(x, y);
    const hit = await page.waitForFunction((n) => Module._vorn_tap_count() > n, before, { timeout: 3000 })
      .then(() => true, () => false);
    if (hit) return true;
  }
  return false;
}

const storage = () => ({ ...Module.vornStorage, request: undefined });

await withBrowser(root, async (page, url, errors) => {
  // Playwright's page.evaluate counts as a user gesture: the test asks nothing of the page until
  // the audio context has been made (the content download delays that), or the context would be
  // allowed to start without the player's tap.
  const audioOpened = page.waitForEvent('console', { predicate: (m) => m.text().includes('[Audio] '), timeout: 60000 });
  await page.goto(`${url}vorn.html?demo`);
  await audioOpened;
  await waitForFrames(page);
  const first = await page.evaluate(() => ({
    total: Module._vorn_tap_total(), audio: Module.vornAudio.state(), loaded: Module.vornStorage.loaded,
  }));
  check(first.loaded, 'the data folder was not loaded before the game started');
  check(first.total === 0, `a fresh profile starts with ${first.total} saved taps`);
  check(first.audio === 'suspended', `before any gesture the audio context is "${first.audio}", not suspended`);

  check(await tapMesh(page), 'no tap reached the middle mesh');
  await page.waitForFunction(() => Module._vorn_tap_total() >= 1 && Module.vornStorage.syncs >= 1 && !Module.vornStorage.busy,
    null, { timeout: 10000 }).catch(() => {});
  const saved = await page.evaluate(() => Module._vorn_tap_total());
  const synced = await page.evaluate(storage);
  check(saved >= 1, 'the tap total did not go up');
  check(synced.syncs >= 1 && synced.failures === 0, `no clean sync after the save: ${JSON.stringify(synced)}`);

  // The tap resumed the context; the mix then carries the chime and the click.
  await page.waitForFunction(() => Module.vornAudio.state() === 'running' && Module.vornAudio.mixedFrames > 4096 &&
    Module.vornAudio.peak > 0.01, null, { timeout: 10000 }).catch(() => {});
  const audio = await page.evaluate(() => ({ state: Module.vornAudio.state(), frames: Module.vornAudio.mixedFrames, peak: Module.vornAudio.peak }));
  check(audio.state === 'running', `after a tap the audio context is "${audio.state}"`);
  check(audio.frames > 4096 && audio.peak > 0.01, `the context pulled ${audio.frames} frames, peak ${audio.peak}: no sound reached it`);

  const backs = await page.evaluate(() => Module._vorn_back_presses());
  await page.evaluate(() => history.back());
  await page.waitForFunction((n) => Module._vorn_back_presses() > n, backs, { timeout: 5000 })
    .catch(() => check(false, 'the browser\'s back did not reach the game'));
  check(page.url().startsWith(url), `the back left the page for ${page.url()}`);
  const scroll = await page.evaluate(() => ({ height: document.scrollingElement.scrollHeight, width: document.scrollingElement.scrollWidth }));
  check(scroll.height <= 600 && scroll.width <= 800, `the page scrolls: ${JSON.stringify(scroll)}`);

  await page.reload();
  await waitForFrames(page);
  const after = await page.evaluate(() => Module._vorn_tap_total());
  check(after === saved, `after a reload the saved tap total is ${after}, not ${saved}`);
  console.log(`[web platform] saved ${saved} taps, ${after} after the reload; audio ${audio.state}, ${audio.frames} frames, peak ${audio.peak.toFixed(3)}`);
  check(errors.length === 0, `page errors: ${errors.join(' | ')}`);
});

if (failures > 0) process.exit(1);
console.log('[web platform] passed');
