// The browser build played in headless Chromium (software WebGL2) through the DevTools protocol:
// serve build-web/ on 127.0.0.1, open it as a phone would, tap to play, drag a piece from the
// shop onto the farm with touch events, read the state dump the page exposes, take a screenshot,
// reload the page and find the piece still there. Nothing may be reported as an error in the
// page's console. Each step has a generous time limit, and the whole run one of its own.
//
// Usage: node --experimental-websocket tests/web/browser_test.mjs [BUILD_FOLDER]
// Writes its screenshots and the page's console into BUILD_FOLDER/browser-test/.
import { spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { Cdp, sleep, startAndMatch, waitFor } from './cdp.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const build = resolve(process.argv[2] || join(root, 'build-web'));
const out = join(build, 'browser-test');
const kWholeRunMs = 8 * 60 * 1000;
// A phone held upright (TESSEL_WEB_VIEWPORT=WxH for another size, e.g. to compare frame times).
const [kWidth, kHeight] = (process.env.TESSEL_WEB_VIEWPORT || '390x844').split('x').map(Number);
const kPhone = { width: kWidth, height: kHeight, deviceScaleFactor: 1, mobile: true };

const children = [];
const profile = mkdtempSync(join(tmpdir(), 'tessel-browser-'));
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
}

async function finish(code) {
  writeFileSync(join(out, 'console.txt'), consoleLines.join('\n') + '\n');
  await cleanUp();
  const passed = checks - failures;
  console.log(`${passed} passed, ${failures + (code !== 0 && failures === 0 ? 1 : 0)} failed`);
  process.exit(code);
}

const wholeRun = setTimeout(() => {
  console.log(`FAILED: the browser test took longer than ${kWholeRunMs / 60000} minutes`);
  failures += 1;
  finish(1);
}, kWholeRunMs);

async function startServer() {
  const { child, found } = startAndMatch('python3', [join(root, 'scripts/web/serve.py'), build, '0'],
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
      if (e.level === 'error') problems.push(`${e.source}: ${e.text} ${e.url || ''}`);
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

// Screen points of the dump (drawing-buffer pixels, origin top left) to the page's CSS pixels.
async function toPage(cdp, point) {
  const c = await cdp.evaluate(`(() => { const c = Module.canvas, r = c.getBoundingClientRect();
      return { left: r.left, top: r.top, sx: r.width / c.width, sy: r.height / c.height }; })()`);
  return { x: c.left + point[0] * c.sx, y: c.top + point[1] * c.sy };
}

async function touch(cdp, type, point) {
  const touchPoints = type === 'touchEnd' ? [] : [{ ...(await toPage(cdp, point)), id: 1 }];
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
async function dragPieceOntoFarm(cdp, slotIndex) {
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
// keeps, and the page is reloaded to read it.
async function becomePlayerWithCoins(cdp) {
  const file = join(profile, 'prefs.db');
  const made = spawnSync('python3', ['-c', `import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)")
db.executemany("INSERT INTO prefs VALUES (?, 0, ?)", [("Money", 1000), ("Tutorial", 0)])
db.commit()`, file], { encoding: 'utf8' });
  if (made.status !== 0) throw new Error(`cannot make a preference store: ${made.stderr}`);
  const bytes = readFileSync(file).toString('base64');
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
  await cdp.send('Page.reload', { ignoreCache: true });
  await sleep(500);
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
  await sleep(2000);  // its cells rise out of the ground
  return state(cdp);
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

  await cdp.send('Page.navigate', { url: address });
  let dump = await waitForGame(cdp);
  check(dump.gameStarted === false, 'the page opens on the title screen with the play button');
  const size = await cdp.evaluate('[Module.canvas.width, Module.canvas.height]');
  check(size[0] === kPhone.width && size[1] === kPhone.height,
        `the canvas fills the phone's screen (${size[0]}x${size[1]})`);

  dump = await becomePlayerWithCoins(cdp);
  dump = await startPlaying(cdp, dump);
  check(dump.gameStarted, 'a tap on the play button starts the game');
  check(dump.money === 1000, `the player's coins came back from the browser's store (${dump.money})`);
  check(await cdp.evaluate('Module.tesselInteracted === true'),
        'the tap lets sound start (the page saw a user gesture)');
  await sleep(1500);  // the camera settles on the farm

  let piece = null;
  if (!dump.shop || !('held' in dump)) {
    console.log('skipped: dragging a piece (this build has no shop pieces in its state dump)');
  } else {
    dump = await openNextArea(cdp, dump);
    dump = await fillShop(cdp, dump);
    check(piecesInShop(dump) > 0, `taps on the wheat button buy pieces (${piecesInShop(dump)})`);
    // Pieces come in random shapes: each is tried where it might fit until one does.
    for (const slot of dump.shop) {
      piece = await dragPieceOntoFarm(cdp, slot.slot);
      if (piece) break;
      await sleep(800);  // the piece flies back to its slot
    }
    check(piece !== null, 'a piece from the shop was dragged over the farm to a cell it fits');
    if (piece) {
      const placed = await waitFor('the piece to be placed', async () => {
        const now = await state(cdp);
        return hasPiece(now, piece) && now.held === null ? now : null;
      }, 20000).catch(() => null);
      check(placed !== null, `the piece was placed at (${piece.coords}) when the finger let go`);
    }
  }
  console.log(`screenshot: ${await screenshot(cdp, 'farm.png')}`);

  const frames = await measureFrames(cdp, 5);
  console.log(`frame times on the farm (${kPhone.width}x${kPhone.height}): the game's own ` +
              `${frames.game.averageMs.toFixed(2)} ms a frame over ${frames.game.frames} frames; ` +
              `shown every ${frames.shownMeanMs.toFixed(1)} ms on average ` +
              `(median ${frames.shownMedianMs.toFixed(1)} ms, ${frames.shownFrames} frames)`);
  writeFileSync(join(out, 'frame-times.json'), JSON.stringify(frames, null, 2) + '\n');

  await waitFor('the saved game to reach IndexedDB', () =>
      cdp.evaluate('Module.tesselPersisted()'), 30000);
  await cdp.send('Page.reload', { ignoreCache: true });
  await sleep(500);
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
