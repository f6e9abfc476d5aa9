// The asset packs in the browser, in headless Chromium on a fresh profile:
//  1. cold: the game played to its first room (profile named, Start, introduction closed) fetches
//     the packs that room needs (the interface's, the menu's, the foyer's) and no other;
//  2. warm: the page reloaded in the same profile reaches the room again with every pack taken
//     from IndexedDB (not one pack requested);
//  3. a cut-short pack: on another fresh profile the foyer's pack arrives truncated once; the page
//     refuses it, fetches it again, reaches the room, and IndexedDB keeps the whole pack only.
// Prints, for cold and warm, the bytes that came over the network (and gzipped, as a server would
// send them) and the milliseconds from navigation to the first room being interactive.
//
//   node tests/web/packs.mjs [WEB_FOLDER]
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { webFolder, withBrowser } from './harness.mjs';

const root = webFolder(process.argv[2]);
const manifest = JSON.parse(await readFile(join(root, 'packs', 'manifest.json'), 'utf8'));
// The packs the first room needs: the bar's stays on the server until the player goes there.
const firstRoomPacks = ['foyer', 'menu', 'ui'];

const Menu = {
  scene: 'MainMenu',
  firstSlot: 'MenuCanvas/Panel_ProfileSelection/Card/Face/Slot0',
  start: 'MenuCanvas/Panel_MainMenu/Start',
  introClose: 'MenuCanvas/Panel_Intro/Paper/Face/CheckIn',
};

class Failure extends Error {}
let failures = 0;
function check(ok, message) {
  if (!ok) {
    console.error(`[web packs] FAIL: ${message}`);
    failures++;
  }
}

async function until(page, what, fn, arg, timeout = 60000) {
  const wrapped = `(() => { try { return (${fn})(${JSON.stringify(arg ?? null)}); } catch (e) { return false; } })()`;
  try {
    return await (await page.waitForFunction(wrapped, null, { timeout, polling: 50 })).jsonValue();
  } catch {
    const state = await page.evaluate(() => Module.vornTest?.describe() ?? 'no test hook').catch((e) => String(e));
    throw new Failure(`no ${what} within ${timeout / 1000} s (${state})`);
  }
}

async function tap(page, scene, path, what) {
  const point = await until(page, `${what} to tap`, ({ scene, path }) => {
    const p = Module.vornTest.screenPoint(scene, path);
    return p && p.tappable ? p : false;
  }, { scene, path });
  await page.touchscreen.tap(point.x, point.y);
}

// From the page's start to the first room interactive; names a profile when the game asks.
async function toFirstRoom(page) {
  await until(page, 'main menu', () => Module.vornTest.activeScene() === 'MainMenu' && Module.vornTest.loaderIdle(), null, 120000);
  const naming = await page.evaluate(() => Module.vornTest.openPanels().some((p) => p.id === 'ProfileSelection'));
  if (naming) {
    await tap(page, Menu.scene, Menu.firstSlot, 'the first empty slot');
    await until(page, 'the name field', () => document.activeElement?.id === 'vorn-text');
    await page.keyboard.type('Ada');
    await page.keyboard.press('Enter');
    await until(page, 'main menu after the name', () => !Module.vornTest.openPanels().some((p) => p.id === 'ProfileSelection'));
  }
  await tap(page, Menu.scene, Menu.start, 'Start');
  const deadline = Date.now() + 120000;
  while (Date.now() < deadline) {
    const state = await page.evaluate(({ scene, path }) => ({
      leaving: !Module.vornTest.loaderIdle() || Module.vornTest.activeScene() !== 'MainMenu',
      close: Module.vornTest.screenPoint(scene, path),
    }), { scene: Menu.scene, path: Menu.introClose });
    if (state.leaving) break;
    if (state.close?.tappable) {
      await page.touchscreen.tap(state.close.x, state.close.y);
      await page.waitForTimeout(500);
    } else {
      await page.waitForTimeout(100);
    }
  }
  await until(page, 'Room_Foyer shown', (room) => Module.vornTest.roomReady(room), 'Room_Foyer', 120000);
  return page.evaluate(() => performance.now());
}

// Every response the page received: its path and body bytes.
function recordTraffic(page) {
  const traffic = [];
  page.on('requestfinished', async (request) => {
    const response = await request.response();
    const body = response ? await response.body().catch(() => Buffer.alloc(0)) : Buffer.alloc(0);
    traffic.push({ path: new URL(request.url()).pathname, bytes: body.length, gzip: gzipSync(body, { level: 9 }).length, body });
  });
  return traffic;
}

const packName = (path) => (path.match(/\/packs\/([^/]+)\.vpak$/) ?? [])[1];
const sum = (list, key) => list.reduce((n, t) => n + t[key], 0);
const report = (what, traffic, ms) =>
  console.log(`[web packs] ${what}: ${traffic.length} responses, ${sum(traffic, 'bytes')} bytes (${sum(traffic, 'gzip')} gzipped), ` +
    `packs fetched [${traffic.map((t) => packName(t.path)).filter(Boolean).sort().join(', ')}], first room interactive after ${Math.round(ms)} ms`);

await withBrowser(root, async (page, url, errors) => {
  try {
    let traffic = recordTraffic(page);
    await page.goto(`${url}vorn.html?test`);
    const cold = await toFirstRoom(page);
    await page.waitForTimeout(500);
    const fetched = traffic.map((t) => packName(t.path)).filter(Boolean).sort();
    check(JSON.stringify(fetched) === JSON.stringify([...firstRoomPacks].sort()),
      `the first room fetched the packs [${fetched}], not [${[...firstRoomPacks].sort()}]`);
    report('cold', traffic, cold);
    const first = traffic.filter((t) => !t.path.endsWith('.html'));
    check(sum(first, 'gzip') < 4 * 1024 * 1024, `the first download is ${sum(first, 'gzip')} bytes gzipped, not under 4 MB`);

    page.removeAllListeners('requestfinished');
    traffic = recordTraffic(page);
    await page.reload();
    const warm = await toFirstRoom(page);
    await page.waitForTimeout(500);
    const again = traffic.map((t) => packName(t.path)).filter(Boolean);
    check(again.length === 0, `after a reload the packs [${again}] were fetched again`);
    const cached = await page.evaluate(() => Module.vornPacks.cached.slice().sort());
    check(JSON.stringify(cached) === JSON.stringify([...firstRoomPacks].sort()), `after a reload IndexedDB served [${cached}]`);
    report('warm', traffic, warm);
  } catch (e) {
    if (!(e instanceof Failure)) throw e;
    check(false, e.message);
  }
  check(errors.length === 0, `page errors: ${errors.join(' | ')}`);
});

// The foyer's pack cut short once: refused by its size and hash, fetched again, kept whole.
await withBrowser(root, async (page, url, errors) => {
  try {
    let cut = 0;
    const whole = await readFile(join(root, 'packs', manifest.packs.foyer.file));
    await page.route('**/packs/foyer.vpak*', async (route) => {
      if (cut++ === 0) {
        await route.fulfill({ status: 200, contentType: 'application/octet-stream', body: whole.subarray(0, whole.length >> 1) });
      } else {
        await route.fulfill({ status: 200, contentType: 'application/octet-stream', body: whole });
      }
    });
    await page.goto(`${url}vorn.html?test`);
    await toFirstRoom(page);
    const packs = await page.evaluate(() => ({ retries: Module.vornPacks.retries, failures: Module.vornPacks.failures }));
    check(cut === 2, `the foyer's pack was asked for ${cut} times, not twice (once cut short, once whole)`);
    check(packs.retries === 1 && packs.failures === 0, `retries ${packs.retries}, failures ${packs.failures}`);
    const kept = await page.evaluate(() => new Promise((done) => {
      const open = indexedDB.open('vorn-packs', 1);
      open.onsuccess = () => {
        const get = open.result.transaction('packs').objectStore('packs').get('foyer');
        get.onsuccess = () => done(get.result ? { hash: get.result.hash, bytes: get.result.bytes.byteLength } : null);
        get.onerror = () => done(null);
      };
      open.onerror = () => done(null);
    }));
    check(kept && kept.bytes === whole.length && kept.hash === manifest.packs.foyer.hash,
      `IndexedDB keeps ${JSON.stringify(kept)} for the foyer, not the whole pack (${whole.length} bytes)`);
  } catch (e) {
    if (!(e instanceof Failure)) throw e;
    check(false, e.message);
  }
  // The refused pack is reported on the console as a warning, not an error.
  check(errors.length === 0, `page errors: ${errors.join(' | ')}`);
});

if (failures > 0) process.exit(1);
console.log('[web packs] passed');
