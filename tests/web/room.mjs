// The game in a phone's browser, to its first room: headless Chromium as a phone held in landscape
// (844 x 390 CSS pixels at 3 device pixels each, touch only), fresh storage. It plays what the
// walkthrough's first steps play (app/autoplay/GameWalkthrough.cpp), through the page's touch
// and text events only: the first-start profile screen, a tap on an empty slot, a name typed on
// the keyboard the page opens, the main menu's Start, the introduction closed, Room_Foyer, the
// check-in key tapped, its popup closed, and the key in the inventory. Where to tap and when the
// game is ready come from the page's read-only Module.vornTest (app/web/WebTestHook.h), which only
// a page opened for testing (vorn.html?test) has: a player's vorn.html must show none.
//
// Then the page is reloaded on the game's own save in IndexedDB: the profile must be remembered
// (no profile screen), the save read back must hold what the game had saved (before the main
// tutorial is done only the profile's first file is written, so no room or items yet), and Start
// must lead back into the saved room (with nothing saved, the new game's first room).
//
// Prints the milliseconds from the page's navigation to the game's boot (data folder read), to
// the main menu being interactive and to the first room shown; saves a screenshot of the room.
//
//   node tests/web/room.mjs [WEB_FOLDER] [SCREENSHOT.png]
// The screenshot goes to the build folder (build/web/room.png for build/web/app/web) by default.
import { writeFile } from 'node:fs/promises';
import { dirname, join } from 'node:path';
import { webFolder, withBrowser, decodePng, coverage, waitForFrames } from './harness.mjs';

const root = webFolder(process.argv[2]);
const shotPath = process.argv[3] ?? join(dirname(dirname(root)), 'room.png');
const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// Paths as in the scene files (content/scenes), the same as the walkthrough's.
const Menu = {
  scene: 'MainMenu',
  firstSlot: 'MenuCanvas/Panel_ProfileSelection/Card/Face/Slot0',
  start: 'MenuCanvas/Panel_MainMenu/Start',
  introClose: 'MenuCanvas/Panel_Intro/Paper/Face/CheckIn',
};
const Foyer = { scene: 'Room_Foyer', key: 'Foyer/Room_Foyer/Item_CheckInKey' };
const Ui = { scene: 'UI', popupBlocker: 'MainUI/ItemPopup/Blocker' };

class Failure extends Error {}

// Waits until `fn(arg)` (run in the page) is truthy; on a timeout fails with `what` and the game's
// state. Before the runtime is up Module.vornTest does not exist: a throw counts as "not yet".
async function until(page, what, fn, arg, timeout = 30000) {
  const wrapped = `(() => { try { return (${fn})(${JSON.stringify(arg ?? null)}); } catch (e) { return false; } })()`;
  try {
    return await (await page.waitForFunction(wrapped, null, { timeout, polling: 50 })).jsonValue();
  } catch {
    const state = await page.evaluate(() => Module.vornTest?.describe() ?? 'no test hook').catch((e) => String(e));
    throw new Failure(`no ${what} within ${timeout / 1000} s (${state})`);
  }
}

// Taps the object's screen point once a touch there reaches it.
async function tapObject(page, scene, path, what, timeout = 30000) {
  const point = await until(page, `${what} to tap`, ({ scene, path }) => {
    const p = Module.vornTest.screenPoint(scene, path);
    return p && p.tappable ? p : false;
  }, { scene, path }, timeout);
  await page.touchscreen.tap(point.x, point.y);
  return point;
}

const panelOpen = (id) => Module.vornTest.openPanels().some((p) => p.id === id && !p.moving);

async function newProfile(page) {
  await until(page, 'profile screen', `(id) => (${panelOpen})(id)`, 'ProfileSelection');
  await tapObject(page, Menu.scene, Menu.firstSlot, 'the first empty slot');
  // The game asks for a name: the page focuses its hidden field, so a phone shows its keyboard.
  await until(page, 'focused text field', () => document.activeElement?.id === 'vorn-text');
  await page.keyboard.type('Ada');
  await page.keyboard.press('Enter');
  await until(page, 'main menu after the name', `(id) => (${panelOpen})(id) && !(${panelOpen})('ProfileSelection')`, 'MainMenu_UI');
}

// Taps the introduction's closing control until the game is on its way to the first room.
async function playThroughIntroduction(page) {
  const deadline = Date.now() + 120000;
  while (Date.now() < deadline) {
    const state = await page.evaluate(({ scene, path }) => ({
      leaving: !Module.vornTest.loaderIdle() || Module.vornTest.activeScene() !== 'MainMenu',
      close: Module.vornTest.screenPoint(scene, path),
    }), { scene: Menu.scene, path: Menu.introClose });
    if (state.leaving) return;
    if (state.close?.tappable) {
      await page.touchscreen.tap(state.close.x, state.close.y);
      await page.waitForTimeout(1000);
    } else {
      await page.waitForTimeout(100);
    }
  }
  throw new Failure('the introduction never let the game go on to a room');
}

let failures = 0;
function check(ok, message) {
  if (!ok) {
    console.error(`[web room] FAIL: ${message}`);
    failures++;
  }
}

// A player's page: the game boots to its menu and no test hook answers.
await withBrowser(root, async (page, url, errors) => {
  await page.goto(`${url}vorn.html`);
  await waitForFrames(page, 240);
  const hook = await page.evaluate(() => ({ installed: typeof Module.vornTest, idle: Module._vorn_loader_idle() }));
  check(hook.installed === 'undefined', `a player's page has Module.vornTest (${hook.installed})`);
  check(hook.idle === 0, 'the test hook answers on a player\'s page');
  check(errors.length === 0, `page errors: ${errors.join(' | ')}`);
});

await withBrowser(root, async (page, url, errors) => {
  try {
    await page.goto(`${url}vorn.html?test`);
    await until(page, 'boot', () => Module._vorn_booted() === 1, null, 120000);
    check(await page.evaluate(() => Module.vornStorage.loaded), 'the game started before the data folder was read');
    await until(page, 'main menu (MainMenu active, loader idle)',
      () => Module.vornTest.activeScene() === 'MainMenu' && Module.vornTest.loaderIdle(), null, 60000);
    const started = await page.evaluate(() => Module.vornTest.milestones());

    await newProfile(page);
    await tapObject(page, Menu.scene, Menu.start, 'Start');
    await playThroughIntroduction(page);
    await until(page, 'Room_Foyer shown', (room) => Module.vornTest.roomReady(room), Foyer.scene, 120000);
    const roomShown = await page.evaluate(() => performance.now());

    const shot = await page.screenshot();
    await writeFile(shotPath, shot);
    const { colours, covered } = coverage(decodePng(shot));
    check(colours >= 16 && covered >= 0.05, `the first room looks blank (${colours} colours, ${(covered * 100).toFixed(1)}% off the background)`);

    // The main tutorial's first step waits for exactly this key.
    await tapObject(page, Foyer.scene, Foyer.key, 'the check-in key');
    await until(page, 'item popup', `(id) => (${panelOpen})(id)`, 'ItemPopup');
    // Closed with a tap beside its window, on the blocker's left edge.
    const beside = await until(page, 'a point beside the popup', ({ scene, path }) => {
      const r = Module.vornTest.screenRect(scene, path);
      if (!r) return false;
      const p = { x: r.left + r.width * 0.08, y: r.top + r.height * 0.5 };
      return Module.vornTest.tapReaches(scene, path, p.x, p.y) && Module.vornTest.inputBlocker() === '' ? p : false;
    }, { scene: Ui.scene, path: Ui.popupBlocker });
    await page.touchscreen.tap(beside.x, beside.y);
    await until(page, 'Item_CheckInKey in the inventory', (item) => Module.vornTest.holding(item), 'Item_CheckInKey');
    await until(page, 'popup closed', `(id) => !Module.vornTest.openPanels().some((p) => p.id === id)`, 'ItemPopup');

    // The game's own save, written through to IndexedDB, then a reload on it.
    const held = await page.evaluate(() => ({ save: Module.vornTest.savedGame(), room: Module.vornTest.activeScene() }));
    check(held.save !== null, 'no save for the new profile');
    await until(page, 'the save synced to IndexedDB', () => Module.vornStorage.syncs >= 1 && !Module.vornStorage.busy, null, 20000);
    const expected = held.save?.tutorialDone ? held.save : { room: '', closeUp: '', items: [], tutorialDone: false };
    await page.reload();
    await until(page, 'boot after the reload', () => Module._vorn_booted() === 1, null, 120000);
    await until(page, 'main menu after the reload', `(id) => (${panelOpen})(id)`, 'MainMenu_UI', 60000);
    check(!(await page.evaluate(`(${panelOpen})('ProfileSelection')`)), 'after the reload the profile screen shows: the profile was not kept');
    const back = await page.evaluate(() => Module.vornTest.savedGame());
    const fields = ['room', 'closeUp', 'items', 'tutorialDone'];
    check(back !== null && fields.every((k) => JSON.stringify(back[k]) === JSON.stringify(expected[k])),
      `after the reload the save holds ${JSON.stringify(back)}, not ${JSON.stringify(expected)}`);
    await tapObject(page, Menu.scene, Menu.start, 'Start or Continue');
    await playThroughIntroduction(page);
    const resumeRoom = expected.room || Foyer.scene;
    await until(page, `${resumeRoom} shown after the reload`, (room) => Module.vornTest.roomReady(room), resumeRoom, 120000);
    check(held.room === resumeRoom, `the game was in ${held.room} and resumed in ${resumeRoom}`);

    const ms = (t) => `${Math.round(t)} ms`;
    console.log(`[web room] page load to boot ${ms(started.boot)}, main menu interactive ${ms(started.menuReady)}, ` +
      `Room_Foyer shown ${ms(roomShown)}; resumed in ${held.room} after a reload; room ${colours} colours, ${(covered * 100).toFixed(1)}% off the background, ${shotPath}`);
  } catch (e) {
    if (!(e instanceof Failure)) throw e;
    check(false, e.message);
  }
  check(errors.length === 0, `page errors: ${errors.join(' | ')}`);
}, { device: phone });

if (failures > 0) process.exit(1);
console.log('[web room] passed');
