#!/usr/bin/env node
// Plays the web build in headless Chromium at a phone's viewport (412x915 CSS pixels, touch,
// device pixel ratio 2.625) and checks what a player would see, step by step.
//   node tests/web/browser_test.js [BUILD_DIR]      (default build/web)
//   SPLODGE_WEB_STEPS=REGEX runs only the steps whose names match (later steps lean on earlier ones).
// A failed step leaves its screenshot in the artifacts folder it names.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { launch, serve, decodePng } = require('./cdp');

const ROOT = path.resolve(__dirname, '..', '..');
const SITE = path.resolve(process.argv[2] || path.join(ROOT, 'build', 'web'));
const PHONE = { width: 412, height: 915, deviceScaleFactor: 2.625, mobile: true };
const ARTIFACTS = fs.mkdtempSync(path.join(os.tmpdir(), 'splodge-web-test-'));
// SwiftShader draws on the CPU and this machine is shared: waits are generous, never timings.
const FIRST_FRAME_MS = 60000, EVENT_MS = 60000, AUTOPLAY_MS = 300000;

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The game's colours, loosely: a test of what is on screen, not of exact shading.
const isPurple = (r, g, b) => b > r && r > g && b < 140 && g < 40;
const isGreen = (r, g, b) => g > 150 && r < 140 && b < 140 && g > r + 40;
const isYellow = (r, g, b) => r > 200 && g > 170 && b < 110;
const isPink = (r, g, b) => r > 200 && g < 140 && b > 120;
const isSky = (r, g, b) => b > 200 && g > 170 && r > 110 && r < 215;  // the open world's tile

class Run {
  constructor(page, server) {
    this.page = page;
    this.server = server;
    this.console = [];
    this.errors = [];
    page.on((method, p) => {
      if (method === 'Runtime.consoleAPICalled') {
        const text = p.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || '')).join(' ');
        this.console.push(text);
        if (p.type === 'error' || p.type === 'assert') this.errors.push('console.' + p.type + ': ' + text);
      } else if (method === 'Runtime.exceptionThrown') {
        const d = p.exceptionDetails;
        this.errors.push('exception: ' + ((d.exception && d.exception.description) || d.text));
      } else if (method === 'Log.entryAdded' && p.entry.level === 'error' && !/favicon/.test(p.entry.url || '')) {
        this.errors.push('log: ' + p.entry.text + (p.entry.url ? ' (' + p.entry.url + ')' : ''));
      }
    });
  }

  async open(query = '', site = this.server.url) {
    this.console = [];
    // The page being left must not pass for the new one's first frame (a step would then act on it).
    await this.page.eval("(document.documentElement && document.documentElement.removeAttribute('data-first-frame'), true)").catch(() => {});
    await this.page.send('Page.navigate', { url: site + query });
    await this.waitFor("document.documentElement && document.documentElement.getAttribute('data-first-frame') === '1'",
      FIRST_FRAME_MS, 'the first game frame');
    // The loading screen fades out over the first frames: a screenshot is of the game once it has.
    await this.waitFor("getComputedStyle(document.getElementById('loading')).opacity === '0'", EVENT_MS, 'the loading screen to fade');
  }

  async waitFor(expression, ms, what) {
    const end = Date.now() + ms;
    for (;;) {
      let ok = false;
      try { ok = await this.page.eval(expression); } catch (e) { ok = false; }  // the page may be navigating
      if (ok) return ok;
      if (Date.now() > end) throw new Error('timed out waiting for ' + what);
      await sleep(100);
    }
  }

  // Waits for an event line of the game's --events stream, e.g. {"ev":"panel","name":"death"}.
  async waitForEvent(match, ms = EVENT_MS) {
    const end = Date.now() + ms;
    for (;;) {
      const line = this.console.find((l) => l.startsWith('{"f":') && Object.entries(match).every(([k, v]) => {
        try { const e = JSON.parse(l); return typeof v === 'function' ? v(e[k]) : e[k] === v; } catch (x) { return false; }
      }));
      if (line) return JSON.parse(line);
      if (Date.now() > end) throw new Error('timed out waiting for the event ' + JSON.stringify(match));
      await sleep(100);
    }
  }

  async screenshot(name) {
    const shot = await this.page.send('Page.captureScreenshot', { format: 'png' });
    const buf = Buffer.from(shot.data, 'base64');
    fs.writeFileSync(path.join(ARTIFACTS, name + '.png'), buf);
    return decodePng(buf);
  }

  // A finger down and up at (x, y) CSS pixels: the gesture a phone reports as a tap.
  async tap(x, y) {
    await this.page.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
    await sleep(80);
    await this.page.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  async key(key, code, keyCode) {
    for (const type of ['keyDown', 'keyUp'])
      await this.page.send('Input.dispatchKeyEvent', { type, key, code, windowsVirtualKeyCode: keyCode });
  }

  audioState() { return this.page.eval("(Module.SDL2 && Module.SDL2.audioContext) ? Module.SDL2.audioContext.state : 'none'"); }
  canvasBox() { return this.page.eval('(() => { const r = Module.canvas.getBoundingClientRect(); return {x: r.left, y: r.top, w: r.width, h: r.height, pw: Module.canvas.width, ph: Module.canvas.height}; })()'); }
}

// Pixels of `img` (a screenshot) in the band of rows [y0, y1) and columns [x0, x1) (fractions)
// that pass `test`: how many, and their centre in CSS pixels.
function region(img, test, y0 = 0, y1 = 1, x0 = 0, x1 = 1) {
  let n = 0, sx = 0, sy = 0, top = Infinity;
  for (let y = Math.floor(y0 * img.height); y < Math.floor(y1 * img.height); y += 2)
    for (let x = Math.floor(x0 * img.width); x < Math.floor(x1 * img.width); x += 2) {
      const i = (y * img.width + x) * 4;
      if (test(img.rgba[i], img.rgba[i + 1], img.rgba[i + 2])) { ++n; sx += x; sy += y; top = Math.min(top, y); }
    }
  const s = img.width / PHONE.width;
  return { n, x: n ? sx / n / s : 0, y: n ? sy / n / s : 0, top: top / s };
}

function expect(cond, message) { if (!cond) throw new Error(message); }

// Page-side: the canvas is laid out at w x h CSS pixels and its backing store is that at the
// pixel ratio the page chose, as SDL sizes it (truncated), read in one go so that a change of the
// ratio cannot fall between the readings.
const backingFollowsBox = `(w, h) => {
  const r = Module.canvas.getBoundingClientRect(), k = Module.pixelRatio;
  return Math.abs(r.width - w) < 1 && Math.abs(r.height - h) < 1 &&
    Module.canvas.width === Math.floor(r.width * k) && Module.canvas.height === Math.floor(r.height * k);
}`;

// Installed before the page's own scripts on every load: new tabs, shares and buzzes are recorded,
// not made. The stand-in share sheet takes files, as a phone's does (headless Chromium has none).
const RECORDERS = `(() => {
  window.recorded = [];
  const record = (what, answer) => function() { window.recorded.push([what, ...arguments]); return answer; };
  const stand = (name, value) => Object.defineProperty(navigator, name, { configurable: true, value });
  window.open = record('open', null);
  stand('canShare', (d) => !!(d && d.files));
  stand('share', record('share', Promise.resolve()));
  stand('vibrate', record('vibrate', true));
})()`;
const recorded = (t, what) => t.page.eval(`window.recorded.filter((c) => c[0] === '${what}')`);
const framesPlayed = (t) => t.page.eval('Module._splodge_web_frames_played()');

// Taps the Share button at `at` and returns what the page offered the share sheet: the text and
// link, and the attached file's type, PNG signature and picture size if there is one.
async function tapShare(t, at) {
  await t.page.eval("(() => { window.recorded = window.recorded.filter((c) => c[0] !== 'share'); return true; })()");
  t.console = [];
  await t.tap(at.x, at.y);
  const event = await t.waitForEvent({ ev: 'share' });
  await t.waitFor("window.recorded.some((c) => c[0] === 'share')", EVENT_MS, 'the page to call navigator.share');
  const got = await t.page.eval(`(async () => {
    const d = window.recorded.find((c) => c[0] === 'share')[1], f = d.files && d.files[0];
    if (!f) return { text: d.text, url: d.url || '' };
    const head = new Uint8Array(await f.slice(0, 24).arrayBuffer()), v = new DataView(head.buffer);
    return { text: d.text, url: d.url || '', file: f instanceof File, type: f.type,
      png: String.fromCharCode(...head.slice(1, 4)) === 'PNG', w: v.getUint32(16), h: v.getUint32(20) };
  })()`);
  return { ...got, event };
}

// Runs `during` with another tab in front of the game's, as switching apps on a phone hides the
// page, then brings the game's tab back. The game comes back paused, as after any loss of focus:
// a key resumes it.
async function inBackground(t, during) {
  const other = await t.page.send('Target.createTarget', { url: 'about:blank' });
  try {
    await during();
  } finally {
    await t.page.send('Target.closeTarget', { targetId: other.targetId });
    await t.page.send('Target.activateTarget', { targetId: t.page.targetId });
  }
  await t.key('Shift', 'ShiftLeft', 16);
}

const steps = [
  ['the first frame shows the main menu', async (t) => {
    await t.open('?events');
    await sleep(1000);
    expect(await t.page.eval("document.getElementById('loading').classList.contains('gone')"), 'the loading screen is still up');
    const img = await t.screenshot('main-menu');
    const sky = region(img, isPurple, 0, 0.15), play = region(img, isGreen, 0.4, 0.8), title = region(img, isYellow, 0.3, 0.6);
    expect(sky.n > 1000, 'no purple backdrop at the top of the menu');
    expect(play.n > 2000, 'no green PLAY button');
    expect(title.n > 2000, 'no yellow title');
    expect(Math.abs(play.x - PHONE.width / 2) < 30, 'the PLAY button is not centred (at x=' + play.x.toFixed(0) + ')');
    t.play = play;
  }],
  ['the canvas is the phone screen, drawn at the ratio the page picked, not multisampled on a software rasteriser', async (t) => {
    const box = await t.canvasBox();
    expect(box.w === PHONE.width && box.h === PHONE.height, `canvas is ${box.w}x${box.h} CSS pixels`);
    // The page draws as many pixels as the frame times allow; SwiftShader pays for each of them
    // on the CPU, so it starts at one canvas pixel per CSS pixel.
    const ratios = await t.page.eval('Module.pixelRatios.map((c) => c.ratio)');
    expect(ratios[0] === 1 && ratios.every((r) => r >= 0.75 && r <= 2), 'the page drew at ' + JSON.stringify(ratios) + ' canvas pixels per CSS pixel');
    expect(await t.page.eval(`(${backingFollowsBox})(${PHONE.width}, ${PHONE.height})`), `canvas backing store is ${box.pw}x${box.ph}`);
    // Multisampling on a software rasteriser would double the cost of every frame.
    const gl = await t.page.eval(`(() => { const gl = Module.ctx, e = gl.getExtension('WEBGL_debug_renderer_info');
      return { renderer: e ? gl.getParameter(e.UNMASKED_RENDERER_WEBGL) : '', antialias: gl.getContextAttributes().antialias }; })()`);
    expect(/swiftshader/i.test(gl.renderer) && !gl.antialias, `the canvas is ${gl.antialias ? '' : 'not '}multisampled on ${gl.renderer}`);
  }],
  ['sound waits for a tap', async (t) => {
    expect(await t.audioState() === 'suspended', 'the audio context is ' + await t.audioState() + ' before any tap');
  }],
  ['Share on a fresh menu offers the challenge and the store link', async (t) => {
    const share = region(await t.screenshot('share-fresh'), isPink, 0.6, 0.8);
    expect(share.n > 500, 'no pink Share button');
    t.share = share;
    const got = await tapShare(t, share);
    expect(!got.type, 'a screenshot was shared before any burst took one');
    expect(got.text.length > 20 && /^https?:\/\//.test(got.url), 'shared ' + JSON.stringify(got));
  }],
  ['without Web Share, Share copies the challenge and says so', async (t) => {
    await t.page.send('Browser.grantPermissions', { origin: new URL(t.server.url).origin,
      permissions: ['clipboardReadWrite', 'clipboardSanitizedWrite'] }).catch(() => {});
    await t.page.eval(`(() => {
      Object.defineProperty(navigator, 'share', { configurable: true, value: undefined });
      Object.defineProperty(navigator, 'canShare', { configurable: true, value: undefined });
      return true; })()`);
    t.console = [];
    await t.tap(t.share.x, t.share.y);
    await t.waitForEvent({ ev: 'share' });
    await t.waitFor("document.getElementById('note').classList.contains('shown') && document.getElementById('note').textContent === 'Copied'",
      EVENT_MS, 'the "Copied" note');
  }],
  ['Rate opens the store page in a new tab that cannot reach back', async (t) => {
    // The round buttons sit 280 reference units apart; the canvas is 1080 units wide.
    const box = await t.canvasBox();
    await t.tap(t.share.x + 280 * box.w / 1080, t.share.y);
    await t.waitFor("window.recorded.some((c) => c[0] === 'open')", EVENT_MS, 'the page to open the store page');
    const opened = await recorded(t, 'open');
    expect(opened.length === 1, 'opened ' + JSON.stringify(opened));
    const [, url, target, features] = opened[0];
    expect(/^https?:\/\/./.test(url) && target === '_blank' && features === 'noopener', 'opened ' + JSON.stringify(opened[0]));
  }],
  ['a tap on PLAY opens the level select and unlocks sound', async (t) => {
    await t.tap(t.play.x, t.play.y);
    await t.waitForEvent({ ev: 'panel', name: 'level_select' });
    await t.waitFor("Module.SDL2.audioContext.state === 'running'", EVENT_MS, 'the audio context to run after the tap');
    await sleep(800);
    t.levelSelect = await t.screenshot('level-select');
  }],
  ['a hidden tab stops the game and its sound, and coming back resumes both', async (t) => {
    let hiddenAt = 0;
    await inBackground(t, async () => {
      await t.waitFor("document.hidden && Module.SDL2.audioContext.state === 'suspended'", EVENT_MS, 'the sound to stop in a hidden tab');
      hiddenAt = await framesPlayed(t);
      await sleep(1000);
      expect(await framesPlayed(t) === hiddenAt, 'the game played on in a hidden tab');
    });
    await t.waitFor("!document.hidden && Module.SDL2.audioContext.state === 'running'", EVENT_MS, 'the sound to come back');
    await t.waitFor(`Module._splodge_web_frames_played() > ${hiddenAt + 5}`, EVENT_MS, 'the game to play again');
  }],
  ['a tap on the open world starts a drop', async (t) => {
    const tile = region(t.levelSelect, isSky, 0.15, 0.85);
    expect(tile.n > 500, 'no world tile on the level select');
    await t.tap(tile.x, tile.y);
    await sleep(1500);
    await t.tap(PHONE.width / 2, PHONE.height * 0.6);
    // Untouched after the drop, the ball falls past the target and the level fails.
    await t.waitForEvent({ ev: 'panel', name: 'death' });
  }],
  ['a forced top inset moves the top UI below it, at any pixel ratio', async (t) => {
    const plain = region(t.levelSelect, isYellow, 0, 0.3).top;
    // Pinned above the screen's own ratio: the backing store stops at 2 device pixels per CSS
    // pixel, and the UI's place on the page (inset or not) is the one it had at the page's own ratio.
    await t.open('?events&insets=80,0,0,0&test-pixel-ratio=3');
    const box = await t.canvasBox();
    expect(box.pw === PHONE.width * 2 && box.ph === PHONE.height * 2, `canvas backing store is ${box.pw}x${box.ph}`);
    await sleep(1000);
    const play = region(await t.screenshot('menu-top-inset'), isGreen, 0.4, 0.85);
    await t.tap(play.x, play.y);
    await t.waitForEvent({ ev: 'panel', name: 'level_select' });
    await sleep(800);
    const inset = region(await t.screenshot('level-select-top-inset'), isYellow, 0, 0.3).top;
    expect(inset >= 80 && inset > plain + 40,
      `the title starts ${plain.toFixed(0)} px from the top, and ${inset.toFixed(0)} px under an 80 px inset`);
  }],
  ['landscape keeps the game portrait and centred, and portrait comes back', async (t) => {
    await t.page.send('Emulation.setDeviceMetricsOverride', { ...PHONE, width: PHONE.height, height: PHONE.width,
      screenOrientation: { type: 'landscapePrimary', angle: 90 } });
    await t.waitFor(`(${backingFollowsBox})(${PHONE.width * 0.5625}, ${PHONE.width})`, EVENT_MS, 'the canvas to re-lay out in landscape');
    const wide = await t.canvasBox();
    expect(Math.abs(wide.x + wide.w / 2 - PHONE.height / 2) < 2 && wide.h === PHONE.width, `landscape canvas at ${JSON.stringify(wide)}`);
    await sleep(500);
    await t.screenshot('landscape');
    await t.page.send('Emulation.setDeviceMetricsOverride', { ...PHONE, screenOrientation: { type: 'portraitPrimary', angle: 0 } });
    await t.waitFor(`(${backingFollowsBox})(${PHONE.width}, ${PHONE.height})`, EVENT_MS, 'the canvas to come back to portrait');
    await sleep(500);
    const img = await t.screenshot('portrait-again');
    expect(region(img, isPurple, 0, 0.15).n > 1000, 'the game is not drawn after turning back');
  }],
  ['a perfect burst buzzes, and Share on the panel after it sends the screenshot as a file', async (t) => {
    // A run of its own on another origin (a fresh data folder): seeded, one 1/30 s frame per
    // animation frame, so autoplay's bursts land on the frames a headless run of seed 1 shows, and
    // autoplay hands the game over at the first panel offering Share. Drawn small: this run is
    // about the game's path, and a small canvas keeps the software renderer at the display's rate.
    await t.page.send('Emulation.setDeviceMetricsOverride', { ...PHONE, deviceScaleFactor: 0.5 });
    try {
      await t.open('?seed=1&autoplay&events&test-fixed-step&test-hand-over', t.server.url.replace('127.0.0.1', 'localhost'));
      // Browsers let a page buzz only after the player's first gesture (a modifier key is none):
      // a letter is one the game ignores.
      await t.key('a', 'KeyA', 65);
      expect(await t.page.eval('navigator.userActivation.hasBeenActive'), 'a key press gave the page no user activation');
      const keyAt = await framesPlayed(t);
      const perfect = await t.waitForEvent({ ev: 'burst', perfect: true });
      expect(keyAt < perfect.f, `the first gesture came at frame ${keyAt}, after the perfect burst at ${perfect.f}`);
      // The burst is reported by the frame that stops the ball; the buzz comes with the next one,
      // which a slow machine may not have drawn yet.
      await t.waitFor(`Module._splodge_web_frames_played() > ${perfect.f + 3}`, EVENT_MS, 'the frames after the perfect burst');
      const buzzes = await recorded(t, 'vibrate');
      const bursts = t.console.filter((l) => l.includes('"ev":"burst"')).map((l) => JSON.parse(l)).filter((e) => e.f <= perfect.f);
      expect(bursts.length > 1 && buzzes.length === 1 && buzzes[0][1] > 0,
        `${bursts.length} bursts up to the first perfect one buzzed ${JSON.stringify(buzzes)}`);
      const panel = await t.waitForEvent({ ev: 'panel', name: (n) => n === 'level_complete' || n === 'death' });
      await t.waitFor(`Module._splodge_web_frames_played() > ${panel.f + 30}`, EVENT_MS, 'the panel to settle');
      // The level-complete panel's Share sits on the card's right, below the level's pink number.
      const share = region(await t.screenshot('panel-share'), isPink, 0.48, 0.66, 0.6, 0.95);
      expect(share.n > 30, 'no pink Share button on the ' + panel.name + ' panel');
      const got = await tapShare(t, share);
      expect(got.event.file && got.file && got.type === 'image/png' && got.png, 'shared ' + JSON.stringify(got));
      expect(got.w >= 100 && Math.max(got.w, got.h) <= 960, `the shared screenshot is ${got.w}x${got.h}`);
    } finally {
      await t.page.send('Emulation.setDeviceMetricsOverride', PHONE);
    }
  }],
  ['autoplay reaches level 3', async (t) => {
    // About the progress it saves, not the pictures: one frame per animation frame on a tiny
    // canvas (103x228) plays the two levels in a fraction of their real time.
    await t.open('?seed=1&autoplay&events&test-fixed-step&test-pixel-ratio=0.25');
    await t.waitForEvent({ ev: 'burst', level: (l) => l >= 3 }, AUTOPLAY_MS);
  }],
  ['the first burst leaves a modest screenshot in the data folder', async (t) => {
    // A canvas taller than the screenshot may be: 515x1143.
    await t.open('?autoplay&events&test-fixed-step&test-pixel-ratio=1.25');
    await t.page.eval("(() => { try { Module.FS.unlink('/data/screenshot.png'); } catch (e) { /* none yet */ } return true; })()");
    // The saved level is wherever the step before stopped, and a busy machine draws this canvas
    // slowly: the first burst may be a few failed drops away.
    await t.waitForEvent({ ev: 'burst' }, AUTOPLAY_MS);
    const header = `(() => {
      try {
        const d = Module.FS.readFile('/data/screenshot.png'), v = new DataView(d.buffer, d.byteOffset);
        return { png: d[1] === 0x50 && d[2] === 0x4e && d[3] === 0x47, w: v.getUint32(16), h: v.getUint32(20) };
      } catch (e) { return null; }
    })()`;
    await t.waitFor(header, EVENT_MS, 'the screenshot to be written');
    const shot = await t.page.eval(header);
    expect(shot.png, 'screenshot.png is no PNG');
    expect(Math.max(shot.w, shot.h) === 960 && shot.w >= 100, `the screenshot of a ${await t.page.eval('Module.canvas.width + "x" + Module.canvas.height')} canvas is ${shot.w}x${shot.h}`);
  }],
  ['a reload keeps the progress', async (t) => {
    await t.open('?events');
    const start = await t.waitForEvent({ ev: 'progress', status: 'start' });
    expect(start.level >= 3, 'after the reload the game starts at level ' + start.level);
  }],
  ['a new build replaces the service worker and drops the old cache', async (t) => {
    await t.waitFor('navigator.serviceWorker.ready.then(() => caches.keys()).then((k) => k.length === 1)', EVENT_MS, "the first build's cache");
    const worker = path.join(t.site, 'service-worker.js');
    const text = fs.readFileSync(worker, 'utf8');
    const old = /const VERSION = '([0-9a-f]+)'/.exec(text)[1];
    const next = old === 'f'.repeat(old.length) ? '0'.repeat(old.length) : 'f'.repeat(old.length);
    fs.writeFileSync(worker, text.replace(old, next));
    fs.rmSync(worker + '.gz', { force: true });
    // A browser looks for a new worker on the next visit; the test asks at once, with the game in
    // the background (a software renderer drawing it starves the browser's own work for a while).
    await inBackground(t, async () => {
      await t.page.eval('navigator.serviceWorker.getRegistration().then((r) => r.update()).then(() => true)');
      await t.waitFor(`caches.keys().then((k) => k.join() === 'splodge-pop-${next}')`, EVENT_MS, "the new build's cache alone");
    });
  }],
  ['with the server stopped, a reload starts the game from the service worker', async (t) => {
    await t.waitFor('navigator.serviceWorker.ready.then(() => !!navigator.serviceWorker.controller)', EVENT_MS, 'the service worker to control the page');
    await t.server.stop();
    await t.open('?events');
    const img = await t.screenshot('offline');
    expect(region(img, isGreen, 0.4, 0.8).n > 2000, 'the offline page does not show the menu');
  }],
];

async function main() {
  if (!fs.existsSync(path.join(SITE, 'index.html'))) throw new Error('no web build in ' + SITE + ' (make web)');
  // A copy is served, so that a step can put a new build in its place.
  const site = path.join(ARTIFACTS, 'site');
  fs.cpSync(SITE, site, { recursive: true });
  const server = await serve(ROOT, site);
  const { page, close } = await launch(['--autoplay-policy=document-user-activation-required']);
  const t = new Run(page, server);
  t.site = site;
  let failed = 0;
  try {
    for (const domain of ['Runtime', 'Log', 'Page', 'Network']) await page.send(domain + '.enable');
    await page.send('Emulation.setDeviceMetricsOverride', PHONE);
    await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    await page.send('Page.addScriptToEvaluateOnNewDocument', { source: RECORDERS });
    const only = new RegExp(process.env.SPLODGE_WEB_STEPS || '');  // to rerun a few steps while debugging
    for (const [name, run] of steps) {
      if (!only.test(name)) continue;
      const began = Date.now();
      try {
        await run(t);
        if (t.errors.length) throw new Error('console errors:\n  ' + t.errors.join('\n  '));
        console.log(`ok    ${name} (${((Date.now() - began) / 1000).toFixed(1)} s)`);
      } catch (e) {
        ++failed;
        process.exitCode = 1;  // whatever happens next, the run has failed
        console.log(`FAIL  ${name}: ${e.message}`);
        t.errors = [];
        try { await t.screenshot('failed-' + name.replace(/\W+/g, '-')); } catch (x) { /* page gone */ }
        if (/first game frame/.test(e.message)) break;  // nothing after this can pass
      }
    }
  } finally {
    await close();
    await server.stop();
  }
  if (failed) {
    console.log(`${failed} step(s) failed; screenshots in ${ARTIFACTS}`);
    process.exit(1);
  }
  fs.rmSync(ARTIFACTS, { recursive: true, force: true });
}

main().catch((e) => { console.error(e.stack || e); process.exit(1); });
