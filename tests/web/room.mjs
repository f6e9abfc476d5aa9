// The game in a phone's browser, to its first room: headless Chromium as a phone held in landscape
// (844 x 390 CSS pixels at 3 device pixels each, touch only), fresh storage. It plays what the
// walkthrough's first steps play (app/autoplay/GameWalkthrough.cpp), through the page's touch
// and text events only: the first-start profile screen, a tap on an empty slot, a name typed on
// the keyboard the page opens (the name field shows it before Enter, and a letter taken back with
// Backspace is gone from the name), the main menu's Start, the introduction closed, Room_Foyer, the
// check-in key tapped, its popup closed, the key in the inventory; then the bag opened, the key
// put on the workbench, turned over with a drag (and looked at closer with two fingers), and the
// bag closed. Where to tap and when the game is ready come from the page's read-only
// Module.vornTest (app/web/WebTestHook.h), which only a page opened for testing (vorn.html?test)
// has: a player's vorn.html must show none.
//
// Held upright (390 x 844), a second phone, set to German, sees only the card asking to turn the phone and no profile
// screen; turned sideways, it names its profile with a keyboard that composes words (Chromium's
// IME emulation): the field shows the word while it is still being composed.
//
// Then the page is reloaded on the game's own save in IndexedDB: the profile must be remembered
// (no profile screen), the save read back must hold what the game had saved (before the main
// tutorial is done only the profile's first file is written, so no room or items yet), and Start
// must lead back into the saved room (with nothing saved, the new game's first room).
//
// Back in the room, the phone is turned upright and back: upright, the page's canvas takes the new
// shape at once and the game covers everything with the card asking to turn the phone; turned back,
// the canvas is the landscape size again and the room fills the screen (not a small picture in a
// corner), with at least 200 colours (room-rotated.png beside the screenshot). Upright, turned back
// and then in a window resized to 1280 x 720 (room-1280x720.png), the game's own screen check
// (Module.vornTest.screenProblems(), game/exploration/ScreenCheck.h) must find nothing: the room's
// focus points inside the safe area and under no remark window, every text inside its box. The
// upright phone is a German one: its card must read the German string table's text.
//
// Prints the milliseconds from the page's navigation to the game's boot (data folder read), to
// the main menu being interactive and to the first room shown; saves screenshots of the room and
// of the profile being named (naming-landscape.png, naming-turned.png beside it).
//
//   node tests/web/room.mjs [WEB_FOLDER] [SCREENSHOT.png]
// The screenshot goes to the build folder (build/web/room.png for build/web/app/web) by default.
import { readFile, writeFile } from 'node:fs/promises';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { webFolder, withBrowser, decodePng, coverage, waitForFrames } from './harness.mjs';

const root = webFolder(process.argv[2]);
const shotPath = process.argv[3] ?? join(dirname(dirname(root)), 'room.png');
const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const upright = { ...phone, viewport: { width: 390, height: 844 } };
const window720 = { width: 1280, height: 720 };
const shotBeside = (name) => join(dirname(shotPath), name);

// Paths as in the scene files (content/scenes), the same as the walkthrough's.
const Menu = {
  scene: 'MainMenu',
  firstSlot: 'MenuCanvas/Panel_ProfileSelection/Card/Face/Slot0',
  start: 'MenuCanvas/Panel_MainMenu/Start',
  introClose: 'MenuCanvas/Panel_Intro/Paper/Face/CheckIn',
};
const Foyer = { scene: 'Room_Foyer', key: 'Foyer/Room_Foyer/Item_CheckInKey' };
const Ui = {
  scene: 'UI', popupBlocker: 'MainUI/ItemPopup/Blocker', bag: 'MainUI/Inventory/Bag',
  inventoryClose: 'MainUI/InventoryPanel/SafeArea/CloseArrow',
};

class Failure extends Error {}

const TurnCard = { scene: 'Loading', path: 'PortraitPrompt/Card/Backdrop', text: 'PortraitPrompt/Card/Text' };

// What the card says in a language, from the game's own string table.
async function turnCardSays(language) {
  const table = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'content', 'strings', 'ui', `${language}.json`);
  const { keys, values } = JSON.parse(await readFile(table, 'utf8')).fields;
  return values[keys.indexOf('Screen_TurnPhone')];
}

// The game's own screen check (the focus points inside the safe area and under no remark window,
// every text inside its box; upright, only the card asking to turn the phone, in the player's
// language) must come out clean once the screen has settled; else every line it found fails.
async function screenClean(page, where) {
  try {
    await until(page, `a clean screen check ${where}`, () => Module.vornTest.screenProblems().length === 0, null, 10000);
  } catch (e) {
    if (!(e instanceof Failure)) throw e;
    const problems = await page.evaluate(() => Module.vornTest.screenProblems());
    for (const problem of problems) check(false, `${where}: ${problem}`);
  }
}

// Turns the phone: the page's viewport takes the other shape; waits for the canvas's drawing
// buffer to follow (device pixels) and for the turn card to be shown (upright) or gone.
async function turn(page, viewport) {
  await page.setViewportSize(viewport);
  const pixels = { width: viewport.width * phone.deviceScaleFactor, height: viewport.height * phone.deviceScaleFactor };
  await until(page, `a canvas of ${pixels.width} x ${pixels.height} device pixels`, ({ width, height }) => {
    const c = document.getElementById('canvas');
    return c.width === width && c.height === height;
  }, pixels, 10000);
  const upright = viewport.height > viewport.width;
  await until(page, upright ? 'the card asking to turn the phone' : 'the turn card gone', ({ card, upright, x, y }) =>
    Module.vornTest.tapReaches(card.scene, card.path, x, y) === upright,
  { card: TurnCard, upright, x: viewport.width / 2, y: viewport.height / 2 }, 10000);
}

// The share of pixels off the background in each quarter of a screenshot: a room drawn small in a
// corner leaves three quarters blank.
function quarters(png) {
  const { width, height, channels, pixels } = png;
  const half = (x0, y0) => {
    const w = Math.floor(width / 2), h = Math.floor(height / 2);
    const part = new Uint8Array(w * h * channels);
    for (let y = 0; y < h; ++y) {
      const from = ((y0 + y) * width + x0) * channels;
      part.set(pixels.subarray(from, from + w * channels), y * w * channels);
    }
    return coverage({ width: w, height: h, channels, pixels: part });
  };
  return [half(0, 0), half(Math.floor(width / 2), 0), half(0, Math.floor(height / 2)),
    half(Math.floor(width / 2), Math.floor(height / 2))];
}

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

// The name field as the player sees it: shown, inside the viewport, and what it reads.
const nameField = () => {
  const field = document.getElementById('vorn-text');
  if (!field) return null;
  const r = field.getBoundingClientRect();
  const shown = getComputedStyle(field).display !== 'none' && r.width > 40 && r.height > 20 &&
    r.left >= 0 && r.top >= 0 && r.right <= innerWidth && r.bottom <= innerHeight;
  return { shown, focused: document.activeElement === field, value: field.value };
};

// A tap on the first empty slot: the game asks for a name, and the page has focused its field by
// the time the tap's touch handler returns (so a phone opens its keyboard).
async function tapEmptySlot(page) {
  await until(page, 'profile screen', `(id) => (${panelOpen})(id)`, 'ProfileSelection');
  const point = await until(page, 'the first empty slot to tap', ({ scene, path }) => {
    const p = Module.vornTest.screenPoint(scene, path);
    return p && p.tappable ? p : false;
  }, { scene: Menu.scene, path: Menu.firstSlot });
  await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    window.vornFocusedInTouchEnd = null;
    // Runs after the page's own touchend handler (registered earlier, on the canvas).
    canvas.addEventListener('touchend', () => {
      window.vornFocusedInTouchEnd = document.activeElement?.id === 'vorn-text';
    }, { once: true });
  });
  await page.touchscreen.tap(point.x, point.y);
  await until(page, 'the name field shown and focused', `() => { const f = (${nameField})(); return f && f.shown && f.focused; }`);
  check(await page.evaluate(() => window.vornFocusedInTouchEnd) === true,
    'the name field was focused only after the tap\'s touch handler (a phone would open no keyboard)');
}

async function newProfile(page) {
  await tapEmptySlot(page);
  await page.keyboard.type('Adx');
  await page.keyboard.press('Backspace');
  await page.keyboard.type('a');
  const before = await page.evaluate(nameField);
  check(before.value === 'Ada', `before Enter the name field reads "${before.value}", not "Ada"`);
  await page.screenshot({ path: shotBeside('naming-landscape.png') });
  await page.keyboard.press('Enter');
  await until(page, 'main menu after the name', `(id) => (${panelOpen})(id) && !(${panelOpen})('ProfileSelection')`, 'MainMenu_UI');
  const name = await page.evaluate(() => Module.vornTest.profileName());
  check(name === 'Ada', `the profile is named "${name}", not "Ada"`);
  check(!(await page.evaluate(nameField)).shown, 'the name field still shows after the name was given');
}

// One finger (CDP touch events: Playwright's touchscreen only taps) from one point to another.
async function drag(cdp, from, to, steps = 12) {
  const point = (t) => [{ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t, id: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(0) });
  for (let i = 1; i <= steps; ++i) {
    await new Promise((done) => setTimeout(done, 40));
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(i / steps) });
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// Two fingers spreading apart around the centre.
async function spread(cdp, centre, from, to, steps = 12) {
  const points = (t) => {
    const d = from + (to - from) * t;
    return [{ x: centre.x - d, y: centre.y, id: 1 }, { x: centre.x + d, y: centre.y, id: 2 }];
  };
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points(0) });
  for (let i = 1; i <= steps; ++i) {
    await new Promise((done) => setTimeout(done, 40));
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: points(i / steps) });
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

const tutorialAt = (step) => Module.vornTest.tutorialAt(step);

// Repeats a gesture until the tutorial leaves its step (one gesture should do).
async function gestureUntil(page, what, gesture, left) {
  for (let tries = 0; tries < 5; ++tries) {
    await gesture();
    try {
      return await until(page, what, left, null, 3000);
    } catch (e) {
      if (!(e instanceof Failure)) throw e;
    }
  }
  const state = await page.evaluate(() => Module.vornTest.describe()).catch((e) => String(e));
  throw new Failure(`not ${what} after 5 gestures (${state})`);
}

// The bag, the key onto the workbench, turned over with a drag, a closer look, the bag closed.
async function workbench(page) {
  const cdp = await page.context().newCDPSession(page);
  const { width, height } = page.viewportSize();
  await until(page, 'the tutorial asking to open the bag', `${tutorialAt}`, 'OpenInventory');
  await tapObject(page, Ui.scene, Ui.bag, 'the bag');
  await until(page, 'the tutorial asking to pick the key', `${tutorialAt}`, 'SelectItem');
  const slot = await until(page, 'the key\'s slot to tap', (item) => {
    const p = Module.vornTest.slotPoint(item);
    return p && p.tappable ? p : false;
  }, 'Item_CheckInKey');
  await page.touchscreen.tap(slot.x, slot.y);
  await until(page, 'the key on the workbench, the tutorial asking to turn it',
    (step) => Module.vornTest.onWorkbench('Item_CheckInKey') && Module.vornTest.tutorialAt(step), 'RotateItem');
  await gestureUntil(page, 'the key turned over by a drag',
    () => drag(cdp, { x: width * 0.35, y: height * 0.5 }, { x: width * 0.75, y: height * 0.5 }),
    () => Module.vornTest.tutorialAt('ZoomItem') || Module.vornTest.tutorialAt('CloseInventory'));
  if (await page.evaluate(`(${tutorialAt})('ZoomItem')`)) {
    await gestureUntil(page, 'a closer look with two fingers',
      () => spread(cdp, { x: width * 0.5, y: height * 0.5 }, width * 0.05, width * 0.25),
      () => Module.vornTest.tutorialAt('CloseInventory'));
  }
  await tapObject(page, Ui.scene, Ui.inventoryClose, 'the bag\'s closing arrow');
  await until(page, 'the bag closed, the tutorial past it',
    () => !Module.vornTest.tutorialAt('CloseInventory') && !Module.vornTest.openPanels().some((p) => p.id === 'InventoryPanel' || p.id === 'Inventory'),
    null, 10000);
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
    await workbench(page);

    // The game's own save, written through to IndexedDB, then a reload on it.
    const held = await page.evaluate(() => ({ save: Module.vornTest.savedGame(), room: Module.vornTest.activeScene() }));
    check(held.save !== null, 'no save for the new profile');
    await until(page, 'the save synced to IndexedDB', () => Module.vornStorage.syncs >= 1 && !Module.vornStorage.busy, null, 20000);
    // The tutorial keeps its progress across a reload: the key taken is already in the save.
    check((held.save?.items ?? []).includes('Item_CheckInKey'), `the save before the reload does not hold the key: ${JSON.stringify(held.save)}`);
    const expected = held.save;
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

    // Turned upright and back.
    await turn(page, upright.viewport);
    await screenClean(page, 'upright in the room');
    await turn(page, phone.viewport);
    await waitForFrames(page, (await page.evaluate(() => Module._vorn_frame_count())) + 90);
    const turned = await page.screenshot();
    await writeFile(shotBeside('room-rotated.png'), turned);
    const rotated = coverage(decodePng(turned));
    check(rotated.colours >= 200, `after a rotation the room shows only ${rotated.colours} colours`);
    const parts = quarters(decodePng(turned));
    check(parts.every((q) => q.colours >= 40),
      `after a rotation a quarter of the screen is blank: ${parts.map((q) => q.colours).join(', ')} colours`);
    await screenClean(page, 'after a rotation (844 x 390)');

    // The same page in a window resized to 1280 x 720 (a desktop browser's).
    await turn(page, window720);
    await screenClean(page, 'in a window of 1280 x 720');
    await page.screenshot({ path: shotBeside('room-1280x720.png'), scale: 'css' });

    const ms = (t) => `${Math.round(t)} ms`;
    console.log(`[web room] page load to boot ${ms(started.boot)}, main menu interactive ${ms(started.menuReady)}, ` +
      `Room_Foyer shown ${ms(roomShown)}; resumed in ${held.room} after a reload; room ${colours} colours, ${(covered * 100).toFixed(1)}% off the background, ${shotPath}`);
  } catch (e) {
    if (!(e instanceof Failure)) throw e;
    check(false, e.message);
  }
  check(errors.length === 0, `page errors: ${errors.join(' | ')}`);
}, { device: phone });

// Upright, only the card asking to turn the phone; turned, with a keyboard that composes its
// words: the field shows the word being composed, and the committed word is the name.
await withBrowser(root, async (page, url, errors) => {
  try {
    await page.goto(`${url}vorn.html?test`);
    await until(page, 'main menu (MainMenu active, loader idle)',
      () => Module.vornTest.activeScene() === 'MainMenu' && Module.vornTest.loaderIdle(), null, 120000);
    await until(page, 'the card asking to turn the phone over the profile screen', ({ card }) =>
      Module.vornTest.tapReaches(card.scene, card.path, 195, 422), { card: TurnCard });
    await screenClean(page, 'upright on a German phone');
    const says = await page.evaluate((card) => Module.vornTest.shownText('Loading', card.text), TurnCard);
    const german = await turnCardSays('de');
    check(says === german, `on a German phone the card reads "${says}", not "${german}"`);
    await page.screenshot({ path: shotBeside('turn-the-phone.png') });
    await turn(page, phone.viewport);
    await tapEmptySlot(page);
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Input.imeSetComposition', { text: 'Bo', selectionStart: 2, selectionEnd: 2 });
    await cdp.send('Input.imeSetComposition', { text: 'Bob', selectionStart: 3, selectionEnd: 3 });
    const composing = await page.evaluate(nameField);
    check(composing.shown && composing.value === 'Bob', `while composing the name field reads "${composing.value}" (shown: ${composing.shown})`);
    await page.screenshot({ path: shotBeside('naming-turned.png') });
    await cdp.send('Input.insertText', { text: 'Bob' });
    await page.keyboard.press('Enter');
    await until(page, 'main menu after the name', `(id) => (${panelOpen})(id) && !(${panelOpen})('ProfileSelection')`, 'MainMenu_UI');
    const name = await page.evaluate(() => Module.vornTest.profileName());
    check(name === 'Bob', `the composed profile name is "${name}", not "Bob"`);
  } catch (e) {
    if (!(e instanceof Failure)) throw e;
    check(false, e.message);
  }
  check(errors.length === 0, `page errors: ${errors.join(' | ')}`);
}, { device: { ...upright, locale: 'de-DE' } });

if (failures > 0) process.exit(1);
console.log('[web room] passed');
