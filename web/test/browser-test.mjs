// Plays the browser build on an emulated phone in headless Chromium, by touch only:
//   node web/test/browser-test.mjs SITE_DIR
// The page loads and draws; a tap on the start prompt starts the run; a swipe steers the ship;
// level 1 is flown to its end on the phone's full 3x screen; the win banks the level's money;
// after a reload in the same browser profile the level and the money are still there. Then a
// damaged saved store still starts the game from defaults, and a browser without WebGL 2 gets a
// plain message. Along the way: a hidden tab pauses the game and saves, the download stays
// within its budget, and the frame rate of the software-rendered phone screen is reported.
// The game's state is read through the page's orbit_query (a console line, as in scripts).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';

const site = process.argv[2];
if (!site || !fs.existsSync(path.join(site, 'index.html'))) {
  console.error('usage: node browser-test.mjs SITE_DIR (a folder holding index.html)');
  process.exit(2);
}
const out = fs.mkdtempSync(path.join(os.tmpdir(), 'orbitrun-web-'));
const phone = { width: 390, height: 844 };
const phoneScale = 3;

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error('no Chromium found on PATH; install it or set CHROMIUM');
}

async function openPhone(profile, extraArgs = []) {
  return chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    headless: true,
    args: ['--disable-gpu', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', ...extraArgs],
    viewport: phone, deviceScaleFactor: phoneScale, isMobile: true, hasTouch: true,
  });
}

// One page of the game with its log collected and its console reachable.
async function openGame(context, url) {
  const page = context.pages()[0] ?? (await context.newPage());
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('pageerror: ' + e.message));
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.calledRun, null, { timeout: 30000 });
  const query = (line) =>
    page.evaluate((l) => Module.ccall('orbit_query', 'string', ['string'], [l]).trim(), line);
  // The first frame is on screen once the page has timed it (web/pre.js), and the scene has a
  // state to report.
  await page.waitForFunction(() => Module.orbitFirstFrameMs &&
    /= \w+/.test(Module.ccall('orbit_query', 'string', ['string'], ['get EX_GameManager.state'])));
  const loadMs = Math.round(await page.evaluate(() => Module.orbitFirstFrameMs));
  return { page, log, query, loadMs };
}

const value = (answer) => answer.slice(answer.indexOf(' = ') + 3);
// A stored number; an absent key reads as its default, 0.
const stored = async (query, key) => {
  const answer = value(await query(`store get ${key}`));
  return answer === '(absent)' ? 0 : Number(answer);
};
const shipX = async (query) =>
  Number(value(await query('get PlayerController.position')).replace(/[()]/g, '').split(',')[0]);

// A point of the screen (0..1, origin bottom left, as the console takes it) in page pixels.
const at = (x, y) => ({ x: x * phone.width, y: (1 - y) * phone.height });
// Where a control is, asked of the game the way a script asks it ("screenpos PATH = X Y").
const control = async (query, path) => {
  const [x, y] = value(await query(`screenpos ${path}`)).split(' ').map(Number);
  return at(x, y);
};
const shown = async (query, path) => value(await query(`get ${path}.activeInHierarchy`)) === 'true';
async function tap(page, point) {
  await touch(page, 'touchStart', [point]);
  await page.waitForTimeout(80);
  await touch(page, 'touchEnd', []);
}

// Touches go through one DevTools session per page: a touch begun in one ends in the same.
const sessions = new WeakMap();
async function touch(page, type, points) {
  if (!sessions.has(page)) sessions.set(page, await page.context().newCDPSession(page));
  await sessions.get(page).send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: 0 })),
  });
}

async function swipe(page, from, to, ms = 400) {
  await touch(page, 'touchStart', [from]);
  const steps = 12;
  for (let i = 1; i <= steps; ++i) {
    await page.waitForTimeout(ms / steps);
    await touch(page, 'touchMove', [{ x: from.x + ((to.x - from.x) * i) / steps,
                                      y: from.y + ((to.y - from.y) * i) / steps }]);
  }
  await touch(page, 'touchEnd', []);
}

// Distinct colours in a region of a PNG screenshot, through the page's own canvas decoding.
async function coloursIn(page, file, region) {
  const data = fs.readFileSync(file).toString('base64');
  return page.evaluate(async ({ data, region }) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const [x0, y0, x1, y1] = region.map((v, i) => Math.round(v * (i % 2 ? img.height : img.width)));
    const px = g.getImageData(x0, y0, x1 - x0, y1 - y0).data;
    const seen = new Set();
    for (let i = 0; i < px.length; i += 4 * 7) seen.add((px[i] >> 3) << 10 | (px[i + 1] >> 3) << 5 | px[i + 2] >> 3);
    return seen.size;
  }, { data, region });
}

async function until(what, check, timeoutMs, step = 250) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const result = await check();
    if (result) return result;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what);
    await new Promise((r) => setTimeout(r, step));
  }
}

// What a player downloads, gzipped as a web server would send it.
const budgetBytes = 2 * 1024 * 1024;
let downloadBytes = 0;
for (const name of fs.readdirSync(site).filter((n) => /\.(wasm|js|data|html)$/.test(n)))
  downloadBytes += zlib.gzipSync(fs.readFileSync(path.join(site, name)), { level: 9 }).length;
console.log(`download, gzipped: ${(downloadBytes / 1048576).toFixed(2)} MiB (budget 2 MiB)`);
assert.ok(downloadBytes <= budgetBytes, 'the page, code and data fit in 2 MiB gzipped');

// Frames the page draws per second over `ms`, counted with the browser's own frame callback.
const frameRate = (page, ms) => page.evaluate((ms) => new Promise((resolve) => {
  let frames = 0;
  const start = performance.now();
  const tick = (now) => {
    ++frames;
    if (now - start < ms) requestAnimationFrame(tick);
    else resolve((frames * 1000) / (now - start));
  };
  requestAnimationFrame(tick);
}), ms);

// Starts counting the frames the page draws; the returned function stops and reports them.
async function startFrameCount(page) {
  await page.evaluate(() => {
    const count = { frames: 0, start: performance.now(), running: true };
    window.orbitTestFrames = count;
    const tick = () => {
      if (!count.running) return;
      ++count.frames;
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
  return () => page.evaluate(() => {
    const count = window.orbitTestFrames;
    count.running = false;
    const ms = performance.now() - count.start;
    return { ms, fps: (count.frames * 1000) / ms };
  });
}

// Hides or shows the tab as a phone does when the player switches apps.
const setHidden = (page, hidden) => page.evaluate((hidden) => {
  Object.defineProperty(document, 'hidden', { value: hidden, configurable: true });
  Object.defineProperty(document, 'visibilityState', { value: hidden ? 'hidden' : 'visible',
                                                      configurable: true });
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);
const shipZ = async (query) =>
  Number(value(await query('get PlayerController.position')).replace(/[()]/g, '').split(',')[2]);

const server = await serve(site, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'orbitrun-profile-'));
let failed = false;
try {
  let context = await openPhone(profile);
  let game = await openGame(context, url);
  console.log(`page load to first frame: ${game.loadMs} ms`);
  assert.equal(await stored(game.query, 'level'), 0, 'a fresh profile starts at level 1');

  // The page draws: the picture has detail at the top (HUD), the middle (track and ship) and
  // the bottom (start prompt), not one flat colour.
  const first = path.join(out, 'web-start.png');
  await game.page.screenshot({ path: first });
  for (const region of [[0, 0, 1, 0.2], [0.2, 0.35, 0.8, 0.65], [0.1, 0.65, 0.9, 0.85]])
    assert.ok((await coloursIn(game.page, first, region)) > 8, `region ${region} is drawn`);

  // A tap on the start prompt starts the run.
  await tap(game.page, await control(game.query, 'Canvas/PlayUI/RunUI/StartButton'));
  await until('the run to start', async () => value(await game.query('get EX_GameManager.state')) === 'Play', 5000);

  // A swipe to the right steers the ship to the right.
  const before = await shipX(game.query);
  await swipe(game.page, at(0.4, 0.3), at(0.8, 0.3));
  const after = await shipX(game.query);
  console.log(`swipe moved the ship from x=${before} to x=${after}`);
  assert.ok(after > before + 0.5, 'the swipe steered the ship');
  console.log(`frame rate at ${phone.width}x${phone.height} @${phoneScale}x (software GL): ` +
              `${(await frameRate(game.page, 3000)).toFixed(1)} fps`);

  // A hidden tab pauses the game as a lost focus does, and saves; showing it again leaves the
  // pause overlay up until a tap.
  let saves = 0;
  await game.page.exposeFunction('orbitTestSaved', () => ++saves);
  await game.page.evaluate(() => {
    const sync = Module.orbitSyncSave;
    Module.orbitSyncSave = () => { window.orbitTestSaved(); sync(); };
  });
  await setHidden(game.page, true);
  await until('the hidden tab to pause the game',
              async () => value(await game.query('get AppLifecycle.paused')) === 'true', 3000);
  const zHidden = await shipZ(game.query);
  await game.page.waitForTimeout(1000);
  assert.equal(await shipZ(game.query), zHidden, 'the ship holds still while the tab is hidden');
  assert.ok(saves > 0, 'hiding the tab saves the progress');
  await setHidden(game.page, false);
  await game.page.waitForTimeout(500);
  assert.equal(await shipZ(game.query), zHidden, 'the game waits for a tap after the tab returns');
  await tap(game.page, at(0.5, 0.5));
  await until('the tap to resume the run', async () => (await shipZ(game.query)) > zHidden, 3000);

  // The flight to the level's end starts afresh on a reloaded page: the run above was steered
  // off its line and paused.
  await context.close();
  context = await openPhone(profile);
  game = await openGame(context, url);
  await tap(game.page, await control(game.query, 'Canvas/PlayUI/RunUI/StartButton'));
  await until('the run to start again', async () => value(await game.query('get EX_GameManager.state')) === 'Play', 5000);

  // Fly the level to its end down the middle of the track, where level 1 has a gate in most
  // rows, its fuel gate and the finish walls with their coins: a swipe brings the ship back
  // whenever it is off the middle (a swipe across two thirds of the screen crosses the 8-unit
  // lane, so a unit is a twelfth of the width).
  // At the level end hold to climb, and go on through any panel that asks for a tap until the
  // level is won.
  // Software GL draws the phone's full screen a few times a second, and the game's clock slows
  // with it (a frame counts at most a tenth of a second), so every wait is on the game's state,
  // never on a fixed time: the flight fails when the run is lost or stops moving, not when it is
  // slow.
  const moneyBefore = await stored(game.query, 'Currency');
  const flight = await startFrameCount(game.page);
  let progress = '', progressAt = Date.now();
  await until('level 1 to be won', async () => {
    const state = value(await game.query('get EX_GameManager.state'));
    if (state === 'Win') return true;
    assert.notEqual(state, 'Lose', `the run was lost at z=${await shipZ(game.query)}`);
    const now = `${state} ${value(await game.query('get PlayerController.position'))}`;
    if (now !== progress) {
      progress = now;
      progressAt = Date.now();
    }
    assert.ok(Date.now() - progressAt < 30000, `the run stopped moving (${progress})`);
    if (state === 'Play') {
      const x = await shipX(game.query);
      if (Math.abs(x) > 0.75)
        await swipe(game.page, at(0.5, 0.3), at(0.5 - x / 12, 0.3), 300);
    } else if (await shown(game.query, 'Canvas/PlanetUnlockedPanel/ContinueButton')) {
      await tap(game.page, await control(game.query, 'Canvas/PlanetUnlockedPanel/ContinueButton'));
    } else if (await shown(game.query, 'Canvas/PlayUI/LevelEndUI/LaunchButton')) {
      await tap(game.page, await control(game.query, 'Canvas/PlayUI/LevelEndUI/LaunchButton'));
    } else {
      // The climb: a held finger boosts, until the level ends or a panel asks for a tap.
      await touch(game.page, 'touchStart', [at(0.5, 0.6)]);
      try {
        await until('the climb to end', async () =>
          value(await game.query('get EX_GameManager.state')) !== state ||
          (await shown(game.query, 'Canvas/PlanetUnlockedPanel/ContinueButton')) ||
          (await shown(game.query, 'Canvas/PlayUI/LevelEndUI/LaunchButton')), 60000);
      } finally {
        await touch(game.page, 'touchEnd', []);
      }
    }
    return false;
  }, 360000, 250);
  const flown = await flight();
  console.log(`level 1 flown by touch at ${phone.width}x${phone.height} @${phoneScale}x in ` +
              `${(flown.ms / 1000).toFixed(1)} s, ${flown.fps.toFixed(1)} fps`);
  await game.page.waitForTimeout(1500);
  await game.page.screenshot({ path: path.join(out, 'web-win.png') });
  const level = await stored(game.query, 'level');
  const money = await stored(game.query, 'Currency');
  console.log(`won: level ${level}, money ${moneyBefore} -> ${money}`);
  assert.equal(level, 1, 'the win stores the next level');
  assert.ok(money > moneyBefore, 'the win banks the level money');

  // The saved progress survives a reload in the same profile.
  await game.page.waitForTimeout(1000);
  await context.close();
  context = await openPhone(profile);
  game = await openGame(context, url);
  console.log(`page load to first frame, reloaded: ${game.loadMs} ms`);
  assert.equal(await stored(game.query, 'level'), level, 'level kept across a reload');
  assert.equal(await stored(game.query, 'Currency'), money, 'money kept across a reload');
  await context.close();

  // A damaged saved store: the game still starts, from defaults, and says why in its log.
  const damaged = fs.mkdtempSync(path.join(os.tmpdir(), 'orbitrun-profile-'));
  context = await openPhone(damaged);
  game = await openGame(context, url);
  await game.page.evaluate(() => new Promise((resolve) => {
    FS.writeFile('/save/settings.db', 'this is not a database');
    FS.syncfs(false, resolve);
  }));
  await context.close();
  context = await openPhone(damaged);
  game = await openGame(context, url);
  assert.equal(value(await game.query('store get level')), '(absent)', 'defaults after a damaged store');
  assert.ok(game.log.some((l) => l.includes('[store]') && /corrupt|damaged|moved aside|not a database/i.test(l)),
            'the log names the damaged store:\n' + game.log.join('\n'));
  await context.close();

  // A browser without WebGL 2 shows a plain message instead of a blank canvas.
  context = await openPhone(fs.mkdtempSync(path.join(os.tmpdir(), 'orbitrun-profile-')),
                            ['--disable-webgl', '--disable-webgl2']);
  const page = context.pages()[0] ?? (await context.newPage());
  await page.goto(url);
  const message = await page.locator('#status').innerText();
  assert.match(message, /WebGL 2/, 'a message explains what is missing');
  await context.close();
  console.log(`browser test passed; pictures in ${out}`);
} catch (e) {
  failed = true;
  console.error('browser test failed:', e.message);
} finally {
  server.close();
}
process.exit(failed ? 1 : 0);
