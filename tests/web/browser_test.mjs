// The browser build played in headless Chromium (software WebGL2) through the DevTools protocol:
// serve build-web/ on 127.0.0.1, open it as a phone would, tap to play, drag a piece from the
// shop onto the farm with touch events (a second finger meanwhile changes nothing; a touch the
// system cancels sends the piece home; a pinch changes nothing), read the state dump the page
// exposes, take a screenshot, reload the page and find the piece still there; hide the page
// through the lifecycle emulation (it pauses and saves, and shown after a long absence offers
// the offline earnings), reload it with the network off (the service worker serves it, the
// saved game is there), and open it at every size of the device table, checking the layout
// from the state dump. Reports the time to the first frame and the game's own work a frame,
// also with the CPU slowed four times as on a phone. Nothing may be reported as an error in the
// page's console. Each step has a generous time limit, and the whole run one of its own.
//
// Usage: node --experimental-websocket tests/web/browser_test.mjs [BUILD_FOLDER]
// Writes its screenshots and the page's console into BUILD_FOLDER/browser-test/.
import { spawnSync } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { Cdp, sleep, startAndMatch, waitFor } from './cdp.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const build = resolve(process.argv[2] || join(root, 'build-web'));
const out = join(build, 'browser-test');
const kWholeRunMs = 12 * 60 * 1000;
const started = Date.now();
// A phone held upright (TESSEL_WEB_VIEWPORT=WxH for another size, e.g. to compare frame times).
const [kWidth, kHeight] = (process.env.TESSEL_WEB_VIEWPORT || '390x844').split('x').map(Number);
const kPhone = { width: kWidth, height: kHeight, deviceScaleFactor: 1, mobile: true };
// Phones and a tablet held upright, and a desktop window.
const kDevices = [
  { name: 'phone-360x640', width: 360, height: 640, mobile: true },
  { name: 'phone-390x844', width: 390, height: 844, mobile: true },
  { name: 'phone-412x915', width: 412, height: 915, mobile: true },
  { name: 'tablet-768x1024', width: 768, height: 1024, mobile: true },
  { name: 'desktop-1280x800', width: 1280, height: 800, mobile: false },
];
// A notched phone's safe area (the notch above, the home bar below).
const kNotch = { top: 47, bottom: 34, left: 0, right: 0 };

const children = [];
const profile = mkdtempSync(join(tmpdir(), 'tessel-browser-'));
// The page is served from a copy of the build's files, so that a new build can be put in their
// place while the page is open.
const served = mkdtempSync(join(tmpdir(), 'tessel-served-'));
const kServedFiles = ['index.html', 'tessel-isles.js', 'tessel-isles.wasm', 'tessel-isles.data',
                      'manifest.webmanifest', 'sw.js', 'version.txt', 'icon-192.png',
                      'icon-512.png', 'apple-touch-icon.png'];
const consoleLines = [];
const problems = [];
let checks = 0;
let failures = 0;

function check(ok, what) {
  checks += 1;
  if (ok) {
    console.log(`ok: ${what}`);
  } else {
    failures += 1;
    console.log(`FAILED: ${what}`);
  }
  return ok;
}

async function cleanUp() {
  const ended = children.filter((child) => child.exitCode === null && child.signalCode === null)
      .map((child) => new Promise((done) => { child.on('exit', done); child.kill('SIGKILL'); }));
  await Promise.race([Promise.all(ended), sleep(10000)]);
  rmSync(profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 });
  rmSync(served, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 });
}

async function finish(code) {
  writeFileSync(join(out, 'console.txt'), consoleLines.join('\n') + '\n');
  await cleanUp();
  const passed = checks - failures;
  console.log(`${passed} passed, ${failures + (code !== 0 && failures === 0 ? 1 : 0)} failed ` +
              `in ${Math.round((Date.now() - started) / 1000)} s`);
  process.exit(code);
}

const wholeRun = setTimeout(() => {
  console.log(`FAILED: the browser test took longer than ${kWholeRunMs / 60000} minutes`);
  failures += 1;
  finish(1);
}, kWholeRunMs);

async function startServer() {
  for (const file of kServedFiles) copyFileSync(join(build, file), join(served, file));
  const { child, found } = startAndMatch('python3', [join(root, 'scripts/web/serve.py'), served, '0'],
                                         /at (http:\/\/127\.0\.0\.1:\d+\/)/, 20000);
  children.push(child);
  return (await found)[1];
}

async function startBrowser() {
  const chromium = process.env.CHROMIUM || 'chromium';
  const args = ['--headless=new', '--no-sandbox', '--use-angle=swiftshader',
                '--enable-unsafe-swiftshader', '--remote-debugging-address=127.0.0.1',
                '--remote-debugging-port=0', `--user-data-dir=${profile}`, '--no-first-run',
                '--no-default-browser-check', '--disable-extensions', '--mute-audio',
                '--autoplay-policy=user-gesture-required', `--window-size=${kWidth},${kHeight}`,
                'about:blank'];
  const { child, found } = startAndMatch(chromium, args, /DevTools listening on (ws:\/\/\S+)/,
                                         60000);
  children.push(child);
  const browserUrl = (await found)[1];
  const port = new URL(browserUrl).port;
  const page = await waitFor('the browser\'s blank page', async () => {
    const targets = await (await fetch(`http://127.0.0.1:${port}/json/list`)).json();
    return targets.find((t) => t.type === 'page');
  }, 30000);
  return Cdp.connect(page.webSocketDebuggerUrl);
}

function listenToConsole(cdp) {
  cdp.on((method, params) => {
    if (method === 'Runtime.consoleAPICalled') {
      const text = params.args.map((a) => a.value ?? a.description ?? '').join(' ');
      consoleLines.push(`${params.type}: ${text}`);
      if (params.type === 'error' || params.type === 'assert') problems.push(`console: ${text}`);
    } else if (method === 'Runtime.exceptionThrown') {
      const d = params.exceptionDetails;
      const text = d.exception?.description || d.text;
      consoleLines.push(`exception: ${text}`);
      problems.push(`exception: ${text}`);
    } else if (method === 'Log.entryAdded') {
      const e = params.entry;
      consoleLines.push(`${e.level} (${e.source}): ${e.text} ${e.url || ''}`);
      // SDL asks the browser not to act on every touch it ends, a cancelled one too, which
      // the browser declines and says so: that is no fault of the game.
      const sdlCancel = e.source === 'intervention' && /touchcancel/.test(e.text);
      if (e.level === 'error' && !sdlCancel) problems.push(`${e.source}: ${e.text} ${e.url || ''}`);
    }
  });
}

// The page as the game sees it: the state dump, the canvas's place and its pixel size.
async function state(cdp) {
  return JSON.parse(await cdp.evaluate('Module.tesselQuery("state")'));
}

async function waitForGame(cdp) {
  return waitFor('the game to start in the page', async () => {
    const ready = await cdp.evaluate(
        'typeof Module !== "undefined" && !!Module.calledRun && !!Module.tesselQuery');
    if (!ready) return null;
    const dump = await state(cdp);
    return dump.ui && dump.ui.PlayButton ? dump : null;
  }, 120000, 250);
}

// Reloads the page and waits until the old one is gone (the mark left on it goes with it).
async function reload(cdp, params = {}) {
  await cdp.evaluate('window.tesselOldPage = true');
  await cdp.send('Page.reload', params);
  await waitFor('the page to load again', () => cdp.evaluate('window.tesselOldPage !== true'),
                60000, 50);
}

// Screen points of the dump (drawing-buffer pixels, origin top left) to the page's CSS pixels.
async function toPage(cdp, point) {
  const c = await cdp.evaluate(`(() => { const c = Module.canvas, r = c.getBoundingClientRect();
      return { left: r.left, top: r.top, sx: r.width / c.width, sy: r.height / c.height }; })()`);
  return { x: c.left + point[0] * c.sx, y: c.top + point[1] * c.sy };
}

async function touch(cdp, type, point) {
  const touchPoints = type === 'touchEnd' || type === 'touchCancel'
    ? [] : [{ ...(await toPage(cdp, point)), id: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
}

// Several fingers at once: `points` holds [id, screen point] of every finger still down.
async function fingers(cdp, type, points) {
  const touchPoints = [];
  for (const [id, point] of points) touchPoints.push({ ...(await toPage(cdp, point)), id });
  await cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
}

async function tap(cdp, point) {
  await touch(cdp, 'touchStart', point);
  await sleep(120);
  await touch(cdp, 'touchEnd', point);
}

// Moves a held finger in small steps, as a hand would.
async function slide(cdp, from, to, steps = 12) {
  for (let i = 1; i <= steps; i += 1) {
    const t = i / steps;
    await touch(cdp, 'touchMove', [from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t]);
    await sleep(40);
  }
}

async function screenshot(cdp, name) {
  const shot = await cdp.send('Page.captureScreenshot', { format: 'png' }, 60000);
  const file = join(out, name);
  writeFileSync(file, Buffer.from(shot.data, 'base64'));
  return file;
}

function activeIsland(dump) {
  return dump.islands.find((island) => island.active) || dump.islands[0];
}

function cellAt(island, x, y) {
  return island.cells.find((c) => c.coords[0] === x && c.coords[1] === y);
}

// Picks up the first piece in the shop and drops it on the first free cell it fits on: the
// finger aims at the cell just above the one it is over. Returns the piece as the dump shows
// it while held, with where it went, or null.
async function dragPieceOntoFarm(cdp, slotIndex, whileHeld = null) {
  const before = await state(cdp);
  const slot = (before.shop || []).find((s) => s.slot === slotIndex && s.shape !== null && s.screen);
  if (!slot) return null;
  const island = activeIsland(before);
  const candidates = island.cells.filter((c) => c.open && c.empty && !c.start && c.screen)
      .map((c) => ({ target: c.coords, aim: cellAt(island, c.coords[0], c.coords[1] - 1) }))
      .filter((c) => c.aim && c.aim.screen);
  await touch(cdp, 'touchStart', slot.screen);
  await sleep(150);
  let from = slot.screen;
  let placed = null;
  for (const candidate of candidates.slice(0, 80)) {
    await slide(cdp, from, candidate.aim.screen, from === slot.screen ? 12 : 3);
    from = candidate.aim.screen;
    await sleep(80);
    const held = (await state(cdp)).held;
    if (process.env.TESSEL_WEB_DEBUG) console.log(`  aim ${candidate.target}: ${JSON.stringify(held)}`);
    if (held && held.fits) {
      placed = { shape: held.shape, plant: held.plant, coords: held.target };
      break;
    }
  }
  if (placed && whileHeld) {
    const how = await whileHeld(from);
    if (how === 'cancelled') return { ...placed, cancelled: true };
  }
  await touch(cdp, 'touchEnd', from);
  return placed;
}

function hasPiece(dump, piece) {
  return dump.islands.some((island) => (island.pieces || []).some((p) =>
      p.shape === piece.shape && p.plant === piece.plant &&
      p.coords[0] === piece.coords[0] && p.coords[1] === piece.coords[1]));
}

// Makes the page's player one past the first-run lessons with 1000 coins: a preference store
// written with Python's SQLite replaces the page's own in its data folder, which the browser
// keeps, while the game is paused, and the page is reloaded to read it.
async function becomePlayerWithCoins(cdp) {
  const file = join(profile, 'prefs.db');
  const made = spawnSync('python3', ['-c', `import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)")
db.executemany("INSERT INTO prefs VALUES (?, 0, ?)", [("Money", 1000), ("Tutorial", 0)])
db.commit()`, file], { encoding: 'utf8' });
  if (made.status !== 0) throw new Error(`cannot make a preference store: ${made.stderr}`);
  const bytes = readFileSync(file).toString('base64');
  // The game is first put out of sight, as a tab left: it keeps what it holds and stops, so
  // that nothing of its own lands on the store put in its place.
  await cdp.evaluate('Module.tesselPageHidden(true)');
  await cdp.evaluate(`(() => {
      const folder = '/persistent/tessel-isles';
      for (const name of ['prefs.db-wal', 'prefs.db-shm', 'prefs.db-journal']) {
        try { Module.FS.unlink(folder + '/' + name); } catch (missing) {}
      }
      const text = atob('${bytes}');
      const data = new Uint8Array(text.length);
      for (let i = 0; i < text.length; i += 1) data[i] = text.charCodeAt(i);
      Module.FS.writeFile(folder + '/prefs.db', data);
      Module.tesselPersist();
    })()`);
  await waitFor('the preference store to reach IndexedDB', () =>
      cdp.evaluate('Module.tesselPersisted()'), 30000);
  await reload(cdp, { ignoreCache: true });
  return waitForGame(cdp);
}

function piecesInShop(dump) {
  return (dump.shop || []).filter((s) => s.shape !== null).length;
}

// Fills the shop's free slots with wheat pieces, one tap on the wheat button each.
async function fillShop(cdp, dump) {
  const button = dump.ui.FieldBuyButton_Wheat;
  while (button && button.screen && piecesInShop(dump) < (dump.shop || []).length) {
    const had = piecesInShop(dump);
    await tap(cdp, button.screen);
    const now = await waitFor('a bought piece in a shop slot', async () => {
      const d = await state(cdp);
      return piecesInShop(d) > had ? d : null;
    }, 20000).catch(() => null);
    if (!now) break;
    dump = now;
    await sleep(300);
  }
  return dump;
}

// Opens the island's next area (a tap on its price tag), for more room to place pieces on.
async function openNextArea(cdp, dump) {
  const area = activeIsland(dump).areas.find((a) => a.state === 'purchasable' && a.screen);
  if (!area) return dump;
  await tap(cdp, area.screen);
  // Its cells rise out of the ground: done once they stand still where they are on screen.
  let last = null;
  return waitFor('the opened area\'s cells to stand still', async () => {
    const now = await state(cdp);
    const opened = activeIsland(now).areas.find((a) => a.type === area.type);
    const cells = JSON.stringify(activeIsland(now).cells.map((c) => [c.open, c.screen]));
    const still = opened && opened.state !== 'purchasable' && cells === last;
    last = cells;
    return still ? now : null;
  }, 20000, 250).catch(() => state(cdp));
}

async function startPlaying(cdp, dump) {
  await tap(cdp, dump.ui.PlayButton.screen);
  return waitFor('play to start after the tap', async () => {
    const now = await state(cdp);
    return now.gameStarted ? now : null;
  }, 30000);
}

// Frames on the farm: the game's own time for each (update and draw calls, measured by the
// engine) and the time between the page's displayed frames.
async function measureFrames(cdp, seconds) {
  await cdp.evaluate('Module.tesselQuery("frameTimes:reset")');
  const shown = await cdp.evaluate(`new Promise((done) => {
      const times = []; const end = performance.now() + ${seconds * 1000};
      function frame(t) { times.push(t);
        if (t < end) requestAnimationFrame(frame); else done(times); }
      requestAnimationFrame(frame); })`);
  const game = JSON.parse(await cdp.evaluate('Module.tesselQuery("frameTimes")'));
  const gaps = shown.slice(1).map((t, i) => t - shown[i]).sort((a, b) => a - b);
  const median = gaps[Math.floor(gaps.length / 2)] || 0;
  const mean = gaps.length > 0 ? (shown[shown.length - 1] - shown[0]) / gaps.length : 0;
  return { game, shownFrames: gaps.length, shownMeanMs: mean, shownMedianMs: median };
}

// Frames on the farm, reported and kept in frame-times.json under `label`.
async function reportFrames(cdp, label, report) {
  const frames = await measureFrames(cdp, 5);
  console.log(`frame times on the farm (${label}): the game's own ` +
              `${frames.game.averageMs.toFixed(2)} ms a frame over ${frames.game.frames} frames; ` +
              `shown every ${frames.shownMeanMs.toFixed(1)} ms on average ` +
              `(median ${frames.shownMedianMs.toFixed(1)} ms, ${frames.shownFrames} frames)`);
  report[label] = frames;
  return frames;
}

function near(a, b, tolerance = 0.05) {
  return a.length === b.length && a.every((v, i) => Math.abs(v - b[i]) <= tolerance);
}

// Waits until the camera has stopped gliding; gives the dump then.
function cameraAtRest(cdp) {
  return waitFor('the camera to come to rest', async () => {
    const now = await state(cdp);
    return now.camera && !now.camera.moving ? now : null;
  }, 20000);
}

// A second finger that goes down on the farm, slides and lifts while a piece is held changes
// neither the piece's place nor the camera.
async function secondFingerWhileHeld(cdp, held) {
  const before = await state(cdp);
  const island = activeIsland(before);
  const other = island.cells.find((c) => c.screen && Math.hypot(c.screen[0] - held[0],
                                                                c.screen[1] - held[1]) > 120);
  if (!other) return;
  const to = [other.screen[0] + 60, other.screen[1] - 40];
  await fingers(cdp, 'touchStart', [[1, held], [2, other.screen]]);
  for (let i = 1; i <= 6; i += 1) {
    const t = i / 6;
    await fingers(cdp, 'touchMove', [[1, held], [2, [other.screen[0] + (to[0] - other.screen[0]) * t,
                                                     other.screen[1] + (to[1] - other.screen[1]) * t]]]);
    await sleep(40);
  }
  await fingers(cdp, 'touchMove', [[1, held]]);  // the second finger lifts
  await sleep(300);
  const after = await state(cdp);
  check(after.held !== null && before.held !== null &&
        JSON.stringify(after.held.target) === JSON.stringify(before.held.target),
        'a second finger going down, sliding and lifting during a drag leaves the piece where it was');
  check(near(after.camera.position, before.camera.position),
        `the second finger does not move the camera (${before.camera.position} -> ${after.camera.position})`);
}

// Two fingers spread apart on the farm: nothing is bought, placed or moved.
async function pinch(cdp) {
  const before = await cameraAtRest(cdp);
  const centre = activeIsland(before).screen;
  const at = (spread) => [[1, [centre[0] - spread, centre[1] + 20]], [2, [centre[0] + spread, centre[1] - 20]]];
  await fingers(cdp, 'touchStart', at(30));
  for (let spread = 40; spread <= 150; spread += 10) {
    await fingers(cdp, 'touchMove', at(spread));
    await sleep(30);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await sleep(800);
  const after = await cameraAtRest(cdp);
  // The crops grow and the mill brings coins in meanwhile: the pieces are compared by kind and
  // place, and the coins may only have grown (nothing was bought).
  const placed = (dump) => JSON.stringify((activeIsland(dump).pieces || []).map((p) =>
      [p.shape, p.plant, p.coords]));
  const shop = (dump) => JSON.stringify((dump.shop || []).map((s) => [s.slot, s.shape, s.plant]));
  check(near(after.camera.position, before.camera.position, 0.3) &&
        after.money >= before.money && after.held === null && placed(after) === placed(before) &&
        shop(after) === shop(before),
        `a pinch on the farm changes nothing (camera ${before.camera.position} -> ` +
        `${after.camera.position}, coins ${before.money} -> ${after.money}, pieces ` +
        `${placed(before)} -> ${placed(after)}, shop ${shop(before)} -> ${shop(after)})`);
}

// The page out of sight (frozen, then resumed in the background) and brought to the front
// again 45 minutes later by the page's clock.
async function hideAndShow(cdp) {
  const pieces = (await state(cdp)).islands.reduce((n, i) => n + (i.pieces || []).length, 0);
  await cdp.send('Page.setWebLifecycleState', { state: 'frozen' });
  await sleep(500);
  await cdp.send('Page.setWebLifecycleState', { state: 'active' });
  check(await cdp.evaluate('document.visibilityState === "hidden" && Module.tesselHidden === true ' +
                           '&& Module.tesselPauses === 1'),
        'the page going out of sight pauses the game');
  await cdp.evaluate('Module.tesselQuery("frameTimes:reset")');
  await sleep(1000);
  const drawn = JSON.parse(await cdp.evaluate('Module.tesselQuery("frameTimes")')).frames;
  check(drawn === 0, `nothing is drawn while the page is hidden (${drawn} frames in 1 s)`);
  const kept = await waitFor('the saved game to reach IndexedDB while hidden', () =>
      cdp.evaluate('Module.tesselPersisted()'), 30000).catch(() => false);
  const saved = JSON.parse(await cdp.evaluate(
      'new TextDecoder().decode(Module.FS.readFile("/persistent/tessel-isles/GameData.json"))'));
  const savedPieces = saved.name[0].islands.reduce((n, i) => n + i.locatedFields.length, 0);
  check(kept && savedPieces === pieces,
        `while hidden the saved game holds every placed piece (${savedPieces} of ${pieces}) and is kept`);
  // The page's clock goes 45 minutes on (the frame clock, performance.now, does not).
  await cdp.evaluate(`(() => { const real = Date.now.bind(Date);
      Date.now = () => real() + 45 * 60 * 1000; })()`);
  // Back in sight: headless Chromium shows a resumed page again once it is told the page has
  // the focus.
  await cdp.send('Page.bringToFront');
  await cdp.send('Emulation.setFocusEmulationEnabled', { enabled: true });
  const offered = await waitFor('the offline earnings after the absence', async () => {
    const now = await state(cdp);
    const panel = now.ui.OfferPanelState;
    return panel && panel.open && panel.offer === 2 ? now : null;
  }, 20000).catch(() => null);
  if (!offered) {
    console.log('  after the show: ' + JSON.stringify(await cdp.evaluate(
        '[document.visibilityState, Module.tesselHidden, Date.now() - new Date().getTime()]')) +
        ' ' + JSON.stringify((await state(cdp)).ui.OfferPanelState));
  }
  check(offered !== null, 'shown again 45 minutes later, the game offers the offline earnings');
  await cdp.evaluate('Module.tesselQuery("frameTimes:reset")');
  await sleep(500);
  const again = JSON.parse(await cdp.evaluate('Module.tesselQuery("frameTimes")')).frames;
  check(again > 0, `shown again, the game draws again (${again} frames in 0.5 s)`);
  if (offered) {
    const money = offered.money;
    const decline = await waitFor('the decline button', async () => {
      const ui = (await state(cdp)).ui.NoThanksButton;
      return ui && ui.interactable && ui.screen ? ui : null;
    }, 20000);
    await tap(cdp, decline.screen);
    const paid = await waitFor('the offline earnings to be paid', async () => {
      const now = await state(cdp);
      return !now.ui.OfferPanelState.open && now.money > money ? now : null;
    }, 20000).catch(() => null);
    check(paid !== null, `the offline earnings are paid (${money} -> ${paid && paid.money})`);
  }
}

// Two boxes [left, top, width, height] that share more than a pixel's width both ways.
function overlap(a, b) {
  const w = Math.min(a[0] + a[2], b[0] + b[2]) - Math.max(a[0], b[0]);
  const h = Math.min(a[1] + a[3], b[1] + b[3]) - Math.max(a[1], b[1]);
  return w > 1 && h > 1;
}

// What a player past the first-run lessons sees on the farm: the money counter, the settings,
// the upgrade button, the shop's table (bin, triangle tile, slots) with the plant buttons and the
// dig button below it, and the banner.
const kGrownLayout = ['LevelText', 'MoneyText', 'SettingsButton', 'UpgradePanelButton', 'ShopPanel',
                      'TrashButton', 'TriangleButton', 'PlantPanel', 'DigButton', 'AdBanner'];
// Read-outs that take no taps but must not sit under one that does.
const kReadOuts = ['LevelText', 'MoneyText'];

// One size of the device table: loaded, played to the farm (the player is past the lessons,
// with pieces in the shop and on the farm), screenshotted, and its layout checked from the
// state dump.
async function tryDevice(cdp, device) {
  await cdp.send('Emulation.setDeviceMetricsOverride',
                 { width: device.width, height: device.height, deviceScaleFactor: 1,
                   mobile: device.mobile });
  await reload(cdp);
  let dump = await waitForGame(cdp);
  dump = await startPlaying(cdp, dump);
  dump = await cameraAtRest(cdp);
  // The banner comes in and the counters settle once play starts.
  dump = await waitFor(`the farm's whole layout on the ${device.name}`, async () => {
    const now = await state(cdp);
    return kGrownLayout.every((name) => now.ui[name] && now.ui[name].visible) &&
        now.ads && now.ads.banner ? now : null;
  }, 20000).catch(() => state(cdp));
  const [w, h] = await cdp.evaluate('[Module.canvas.width, Module.canvas.height]');
  const file = await screenshot(cdp, `device-${device.name}.png`);
  const missing = kGrownLayout.filter((name) => !(dump.ui[name] && dump.ui[name].visible));
  const plants = Object.keys(dump.ui).filter((n) => n.startsWith('FieldBuyButton_') &&
                                                   dump.ui[n].visible);
  const piecesInSlots = piecesInShop(dump);
  check(missing.length === 0 && plants.length > 0 && piecesInSlots > 0 &&
        ['done', 'off'].includes(dump.tutorial && dump.tutorial.step),
        `${device.name}: the farm past the lessons shows its whole layout (${plants.length} plant ` +
        `buttons, ${piecesInSlots} pieces in the shop, lessons ${dump.tutorial && dump.tutorial.step}` +
        (missing.length ? `; not shown: ${missing.join(', ')}` : '') + ')');
  const elements = Object.entries(dump.ui).filter(([name, e]) =>
      e.visible && e.rect && (e.interactable || kReadOuts.includes(name)));
  const outside = elements.filter(([, e]) => e.rect[0] < -0.5 || e.rect[1] < -0.5 ||
                                            e.rect[0] + e.rect[2] > w + 0.5 || e.rect[1] + e.rect[3] > h + 0.5);
  check(outside.length === 0, `${device.name}: every interactable element is inside the ` +
        `${w}x${h} canvas` + (outside.length ? ` (not: ${outside.map(([n, e]) => `${n} ${e.rect}`).join('; ')})` : ''));
  const clashes = [];
  for (let i = 0; i < elements.length; i += 1) {
    for (let j = i + 1; j < elements.length; j += 1) {
      const [a, b] = [elements[i], elements[j]];
      if (overlap(a[1].rect, b[1].rect)) clashes.push(`${a[0]} ${a[1].rect} / ${b[0]} ${b[1].rect}`);
    }
  }
  check(clashes.length === 0, `${device.name}: no two of its ${elements.length} interactable ` +
        `elements and read-outs overlap (${elements.map(([n]) => n).join(', ')})` +
        (clashes.length ? `; overlapping: ${clashes.join('; ')}` : ''));
  const banner = dump.ads && dump.ads.banner;
  check(banner && banner[0] >= -0.5 && banner[0] + banner[2] <= w + 0.5,
        `${device.name}: the banner's advertisement is shown within the width (${banner})`);
  return { device, file };
}

// The device table's screenshots side by side on one sheet, drawn by the page itself.
async function contactSheet(cdp, shots) {
  const images = shots.map((s) => ({ name: s.device.name,
                                    data: readFileSync(s.file).toString('base64') }));
  const png = await cdp.evaluate(`(async () => {
      const images = ${JSON.stringify(images)};
      const loaded = await Promise.all(images.map((i) => new Promise((done) => {
        const img = new Image(); img.onload = () => done({ img, name: i.name });
        img.src = 'data:image/png;base64,' + i.data; })));
      const height = 520, gap = 16, label = 28;
      const widths = loaded.map((l) => Math.round(l.img.width * height / l.img.height));
      const sheet = document.createElement('canvas');
      sheet.width = widths.reduce((a, b) => a + b, 0) + gap * (loaded.length + 1);
      sheet.height = height + label + gap * 2;
      const g = sheet.getContext('2d');
      g.fillStyle = '#2b3a42'; g.fillRect(0, 0, sheet.width, sheet.height);
      g.fillStyle = '#fff'; g.font = '18px sans-serif'; g.textAlign = 'center';
      let x = gap;
      loaded.forEach((l, i) => {
        g.drawImage(l.img, x, gap, widths[i], height);
        g.fillText(l.name.replace('-', ' '), x + widths[i] / 2, gap + height + 22);
        x += widths[i] + gap; });
      return sheet.toDataURL('image/png').split(',')[1]; })()`);
  const file = join(out, 'devices.png');
  writeFileSync(file, Buffer.from(png, 'base64'));
  return file;
}

async function main() {
  mkdirSync(out, { recursive: true });
  const address = await startServer();
  console.log(`serving ${build} at ${address}`);
  const cdp = await startBrowser();
  listenToConsole(cdp);
  await cdp.send('Runtime.enable');
  await cdp.send('Log.enable');
  await cdp.send('Page.enable');
  await cdp.send('Emulation.setDeviceMetricsOverride', kPhone);
  await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  const report = {};

  await cdp.send('Page.navigate', { url: address });
  let dump = await waitForGame(cdp);
  check(dump.gameStarted === false, 'the page opens on the title screen with the play button');
  report.firstFrameMs = await waitFor('the first frame', () =>
      cdp.evaluate('Module.tesselFirstFrameMs || 0'), 30000);
  console.log(`time to the first frame: ${Math.round(report.firstFrameMs)} ms from the start ` +
              'of the page\'s load (served from this machine)');
  const size = await cdp.evaluate('[Module.canvas.width, Module.canvas.height]');
  check(size[0] === kPhone.width && size[1] === kPhone.height,
        `the canvas fills the phone's screen (${size[0]}x${size[1]})`);
  const version = (await (await fetch(new URL('version.txt', address))).text()).trim();
  const caches = await waitFor('the service worker to keep the build', async () => {
    const names = await cdp.evaluate(`navigator.serviceWorker.ready.then(() => caches.keys())`);
    return names.length > 0 ? names : null;
  }, 60000).catch(() => []);
  check(caches.length === 1 && caches[0] === `tessel-isles-${version}`,
        `the service worker keeps this build under its version's cache (${caches})`);

  dump = await becomePlayerWithCoins(cdp);
  dump = await startPlaying(cdp, dump);
  check(dump.gameStarted, 'a tap on the play button starts the game');
  check(dump.money === 1000, `the player's coins came back from the browser's store (${dump.money})`);
  check(await cdp.evaluate('Module.tesselInteracted === true'),
        'the tap lets sound start (the page saw a user gesture)');
  await cameraAtRest(cdp);  // the camera settles on the farm

  let piece = null;
  if (!dump.shop || !('held' in dump)) {
    console.log('skipped: dragging a piece (this build has no shop pieces in its state dump)');
  } else {
    dump = await openNextArea(cdp, dump);
    dump = await fillShop(cdp, dump);
    check(piecesInShop(dump) > 0, `taps on the wheat button buy pieces (${piecesInShop(dump)})`);
    // Pieces come in random shapes: each is tried where it might fit until one does. The first
    // that fits is taken away by the system (touchcancel) and must go home; the next is placed,
    // with a second finger on the screen meanwhile.
    let cancelled = false;
    for (const slot of dump.shop) {
      const before = await state(cdp);
      const tried = await dragPieceOntoFarm(cdp, slot.slot, async (held) => {
        if (!cancelled) {
          await touch(cdp, 'touchCancel', held);
          return 'cancelled';
        }
        await secondFingerWhileHeld(cdp, held);
        return 'let go';
      });
      if (tried && tried.cancelled) {
        cancelled = true;
        // It flies back to its slot.
        const home = await waitFor('the cancelled piece to go home', async () => {
          const now = await state(cdp);
          return now.held === null && !hasPiece(now, tried) &&
              piecesInShop(now) === piecesInShop(before) ? now : null;
        }, 20000).catch(() => null);
        const after = await state(cdp);
        check(home !== null && piecesInShop(after) === piecesInShop(before) && !hasPiece(after, tried),
              'a touch the system cancels sends the piece from a fitting place back to the shop');
        continue;
      }
      piece = tried;
      if (piece) break;
      await waitFor('the piece to fly back to its slot', async () => {
        const now = await state(cdp);
        return now.held === null && piecesInShop(now) === piecesInShop(before);
      }, 20000).catch(() => null);
    }
    check(piece !== null, 'a piece from the shop was dragged over the farm to a cell it fits');
    if (piece) {
      const placed = await waitFor('the piece to be placed', async () => {
        const now = await state(cdp);
        return hasPiece(now, piece) && now.held === null ? now : null;
      }, 20000).catch(() => null);
      check(placed !== null, `the piece was placed at (${piece.coords}) when the finger let go`);
    }
    await pinch(cdp);
  }
  console.log(`screenshot: ${await screenshot(cdp, 'farm.png')}`);

  await reportFrames(cdp, `${kPhone.width}x${kPhone.height}`, report);
  // A phone's speed: the CPU slowed four times.
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  const slow = await reportFrames(cdp, `${kPhone.width}x${kPhone.height}, CPU slowed 4x`, report);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  console.log(`the game's own work a frame with the CPU slowed 4x: ${slow.game.averageMs.toFixed(2)} ms ` +
              `(goal: under 4 ms)`);

  await waitFor('the saved game to reach IndexedDB', () =>
      cdp.evaluate('Module.tesselPersisted()'), 30000);
  await reload(cdp, { ignoreCache: true });
  dump = await waitForGame(cdp);
  check(dump.gameStarted === false, 'after a reload the title screen shows again');
  if (piece) {
    dump = await startPlaying(cdp, dump);
    const kept = await waitFor('the saved piece after the reload', async () => {
      const now = await state(cdp);
      return hasPiece(now, piece) ? now : null;
    }, 20000).catch(() => null);
    check(kept !== null, 'after the reload the placed piece is still on the farm');
  }
  console.log(`screenshot: ${await screenshot(cdp, 'after-reload.png')}`);

  // Offline: the network off, the page reloads from the service worker's cache.
  await waitFor('the saved game to reach IndexedDB', () =>
      cdp.evaluate('Module.tesselPersisted()'), 30000);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions',
                 { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await reload(cdp);
  dump = await waitForGame(cdp);
  check(await cdp.evaluate('navigator.onLine === false && navigator.serviceWorker.controller !== null'),
        'with the network off the page loads from the service worker');
  if (piece) {
    dump = await startPlaying(cdp, dump);
    const kept = await waitFor('the saved piece offline', async () => {
      const now = await state(cdp);
      return hasPiece(now, piece) ? now : null;
    }, 20000).catch(() => null);
    check(kept !== null, 'offline the saved game is there (the placed piece is on the farm)');
  }
  console.log(`screenshot: ${await screenshot(cdp, 'offline.png')}`);
  await cdp.send('Network.emulateNetworkConditions',
                 { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });

  // A new build in the old one's place (its page marked, its worker under a new version): its
  // worker keeps it under the new version's cache and waits while the old build's page is open,
  // which the old build's cache goes on serving. A page loaded then asks it to take over and
  // loads again, whole, from the new build; the old build's cache is gone after that.
  const next = `${version}-next`;
  const kMark = '<!-- the next build -->';
  writeFileSync(join(served, 'index.html'),
                readFileSync(join(build, 'index.html'), 'utf8').replace('</body>', `${kMark}\n</body>`));
  writeFileSync(join(served, 'sw.js'), readFileSync(join(build, 'sw.js'), 'utf8').replace(version, next));
  const waiting = await waitFor('the new build\'s worker to wait with its files', async () => {
    await cdp.evaluate('navigator.serviceWorker.getRegistration().then((r) => r && r.update())');
    const names = await cdp.evaluate('caches.keys()');
    const ready = await cdp.evaluate(
        'navigator.serviceWorker.getRegistration().then((r) => !!(r && r.waiting))');
    return ready && names.includes(`tessel-isles-${next}`) ? names : null;
  }, 60000, 1000).catch(() => null);
  const oldPage = await cdp.evaluate(`fetch('index.html').then((r) => r.text())`);
  const newPage = await cdp.evaluate(`caches.open('tessel-isles-${next}')
      .then((c) => c.match('index.html')).then((r) => r ? r.text() : '')`);
  check(waiting !== null && waiting.includes(`tessel-isles-${version}`) &&
        !oldPage.includes(kMark) && newPage.includes(kMark),
        `while the old build's page is open the new build waits with its own cache, and the old ` +
        `build's cache serves the page (${waiting})`);
  await reload(cdp);
  await waitFor('the page to load again from the new build', async () =>
      await cdp.evaluate(`document.documentElement.outerHTML.includes(${JSON.stringify(kMark)}) &&
                          typeof Module !== 'undefined' && !!Module.calledRun`), 60000, 250)
      .catch(async (error) => {
        console.log('  the page then: ' + JSON.stringify(await cdp.evaluate(`(async () => {
            const r = await navigator.serviceWorker.getRegistration();
            const c = navigator.serviceWorker.controller;
            return { controller: c && c.scriptURL, active: r && r.active && r.active.state,
                     waiting: r && r.waiting && r.waiting.state, caches: await caches.keys(),
                     marked: document.documentElement.outerHTML.includes(${JSON.stringify(kMark)}),
                     started: typeof Module !== 'undefined' && !!Module.calledRun }; })()`)));
        throw error;
      });
  dump = await waitForGame(cdp);
  const after = await cdp.evaluate('caches.keys()');
  check(after.length === 1 && after[0] === `tessel-isles-${next}` &&
        await cdp.evaluate('navigator.serviceWorker.controller !== null'),
        `a page loaded while the new build waits is served the new build whole, and its worker ` +
        `replaced the old build's cache with its own (${after})`);

  // A notched phone: the canvas keeps inside the safe area.
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: kNotch });
  const insideSafeArea = (b) => b[0] >= kNotch.top - 0.5 && b[1] <= b[2] - kNotch.bottom + 0.5;
  const canvasBox = () => cdp.evaluate(`(() => { const r = Module.canvas.getBoundingClientRect();
      return [r.top, r.bottom, innerHeight]; })()`);
  const box = await waitFor('the canvas to keep clear of the notch', async () => {
    const b = await canvasBox();
    return insideSafeArea(b) ? b : null;
  }, 5000, 100).catch(canvasBox);
  check(insideSafeArea(box),
        `on a notched phone the canvas keeps inside the safe area (top ${box[0]}, bottom ${box[1]} of ${box[2]})`);
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: {} });

  const shots = [];
  for (const device of kDevices) shots.push(await tryDevice(cdp, device));
  console.log(`contact sheet: ${await contactSheet(cdp, shots)}`);

  // Last, as it moves the page's clock on: out of sight and back.
  await hideAndShow(cdp);
  writeFileSync(join(out, 'frame-times.json'), JSON.stringify(report, null, 2) + '\n');

  await sleep(500);
  for (const problem of problems) console.log(`  ${problem}`);
  check(problems.length === 0, `the page's console shows no errors (${problems.length})`);
  cdp.close();
  clearTimeout(wholeRun);
  finish(failures === 0 ? 0 : 1);
}

main().catch((error) => {
  console.log(`FAILED: ${error.message}`);
  failures += 1;
  finish(1);
});
