#!/usr/bin/env node
// The web build's start-up and frame rate in headless Chromium (SwiftShader WebGL) at a phone's
// size, beside the native build's time to its first frame on the same machine in the same run.
// Reports, asserts nothing:
//   - bytes transferred for everything the page loads on a first visit (gzip, as web-serve sends it)
//   - navigation to the first game frame, cold (a fresh browser profile: nothing cached) and warm
//     (the same browser opening it again: the service worker hands out the game, the compiled code
//     is cached), each a median of several loads, with where the time goes (the page's
//     "splodge:" performance marks); beside the native binary's launch to its first frame
//   - frames per second during autoplay at 412x915, device pixel ratio 2.625, once the page's
//     dynamic resolution has had SETTLE_SECONDS to pick the canvas's backing store (reported with
//     the ratios it went through), beside bench/floor/web/: a bare WebGL 2 page drawing one
//     full-screen quad at the device's ratio capped at 2 (824x1830) and at the settled canvas
// "First frame" is the same point on both sides: the window loop has drawn the first frame,
// presented it and waited for the GL work to finish (glFinish); natively the log line "first frame
// presented", on the page the mark the game sets at that moment (the loading screen then fades).
//   node bench/web_bench.js NATIVE_BINARY [BUILD_DIR]
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { launch, serve } = require('../tests/web/cdp');

const ROOT = path.resolve(__dirname, '..');
const RUNS = 7, FPS_SECONDS = 10, SETTLE_SECONDS = 10;
const GOAL_BYTES = 512 * 1024;
const PHONE = { width: 412, height: 915, deviceScaleFactor: 2.625, mobile: true };
const FIRST_FRAME = "document.documentElement && document.documentElement.getAttribute('data-first-frame') === '1'";
// The page's start-up marks, in the order the load usually reaches them.
const PHASES = ['wasm-compiled', 'js-run', 'renderer-known', 'wasm-instantiated', 'data-loaded',
  'main', 'session', 'window', 'first-frame'];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// Launch to the line "first frame presented" (the window loop's, after the first frame is drawn
// and finished), a fresh data folder each run; `shaderCache` empty: Mesa compiles every shader.
function nativeFirstFrameMs(binary, shaderCache) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'splodge-bench-'));
  const env = { ...process.env, SDL_AUDIODRIVER: 'dummy', SPLODGE_LOG_STDERR: '1' };
  if (shaderCache) env.MESA_SHADER_CACHE_DIR = shaderCache;
  return new Promise((resolve, reject) => {
    const began = process.hrtime.bigint();
    const proc = spawn(binary, ['--offscreen', '--frames', '2', '--data-dir', path.join(dir, 'data')],
      { env, stdio: ['ignore', 'ignore', 'pipe'] });
    let seen = '', ms = null;
    proc.stderr.on('data', (c) => {
      seen += c;
      if (ms === null && seen.includes('first frame presented')) ms = Number(process.hrtime.bigint() - began) / 1e6;
    });
    proc.on('error', reject);
    proc.on('exit', () => {
      fs.rmSync(dir, { recursive: true, force: true });
      if (ms === null) reject(new Error(binary + ' never said "first frame presented":\n' + seen.slice(-2000)));
      else resolve(ms);
    });
  });
}

async function waitFor(page, expression, ms) {
  const end = Date.now() + ms;
  for (;;) {
    try { if (await page.eval(expression)) return; } catch (e) { /* navigating */ }
    if (Date.now() > end) throw new Error('timed out waiting for ' + expression);
    await sleep(50);
  }
}

// One load of the page: its first frame and start-up marks (ms from navigation), what it fetched
// and whether the service worker answered for the game.
async function load(page, url) {
  const sizes = new Map();
  const listener = (method, p) => { if (method === 'Network.loadingFinished') sizes.set(p.requestId, p.encodedDataLength); };
  page.listeners.push(listener);
  try {
    // From a blank page, as a player opens the game: a reload would also time the running game's
    // own unloading (its last save to IndexedDB, its WebGL context and memory let go).
    await page.send('Page.navigate', { url: 'about:blank' });
    await waitFor(page, "location.href === 'about:blank' && document.readyState === 'complete'", 20000);
    await sleep(300);
    await page.send('Page.navigate', { url });
    await waitFor(page, FIRST_FRAME, 120000);
    const r = await page.eval(`({
      marks: Object.fromEntries(performance.getEntriesByType('mark').filter((m) => m.name.startsWith('splodge:'))
        .map((m) => [m.name.slice(8), m.startTime])),
      firstFrameAt: Module.firstFrameAt,
      fromWorker: !!(navigator.serviceWorker && navigator.serviceWorker.controller),
    })`);
    if (r.marks['first-frame'] === undefined) r.marks['first-frame'] = r.firstFrameAt;  // a build from before the marks
    return { ...r, bytes: [...sizes.values()].reduce((a, b) => a + b, 0) };
  } finally {
    page.listeners.splice(page.listeners.indexOf(listener), 1);
  }
}

// A first visit in a fresh browser, then visits again once its service worker has the game.
async function webRuns(url, warmLoads) {
  const { page, close } = await launch();
  try {
    for (const d of ['Network', 'Page', 'Runtime']) await page.send(d + '.enable');
    await page.send('Network.setCacheDisabled', { cacheDisabled: true });
    await page.send('Emulation.setDeviceMetricsOverride', PHONE);
    const cold = await load(page, url);
    await page.eval('navigator.serviceWorker.ready.then(() => true)');
    await sleep(1500);  // the worker's install and the icons land
    const warm = [];
    for (let i = 0; i < warmLoads; ++i) {
      const w = await load(page, url);
      if (!w.fromWorker) throw new Error('a second visit was not answered by the service worker');
      warm.push(w);
      await sleep(500);
    }
    return { cold, warm };
  } finally {
    await close();
  }
}

// Autoplay's frame rate once the dynamic resolution has settled, and the canvas it settled on.
async function autoplayRun(url) {
  const { page, close } = await launch();
  try {
    for (const d of ['Page', 'Runtime']) await page.send(d + '.enable');
    await page.send('Emulation.setDeviceMetricsOverride', PHONE);
    await page.send('Page.navigate', { url: url + '?autoplay' });
    await waitFor(page, FIRST_FRAME, 120000);
    await sleep(1500 + SETTLE_SECONDS * 1000);
    const changes = () => page.eval('(Module.pixelRatios || []).length');
    const c0 = await changes();
    const f0 = await page.eval('Module._splodge_web_frames_played()'), t0 = Date.now();
    await sleep(FPS_SECONDS * 1000);
    const fps = (await page.eval('Module._splodge_web_frames_played()') - f0) / ((Date.now() - t0) / 1000);
    const changedWhileMeasured = (await changes()) !== c0;
    const canvas = await page.eval('Module.canvas.width + "x" + Module.canvas.height');
    const ratios = await page.eval('(Module.pixelRatios || []).map((c) => c.ratio + "@" + (c.at / 1000).toFixed(1) + "s")');
    const ratio = await page.eval('Module.pixelRatio');
    return { fps, canvas, ratio, ratios, changedWhileMeasured };
  } finally {
    await close();
  }
}

// Median of each mark over the loads, in the order reached, with the step from the one before.
function phaseLine(loads) {
  const at = PHASES.map((name) => [name, median(loads.map((l) => l.marks[name]).filter((v) => v !== undefined))])
    .filter(([, v]) => v !== undefined).sort((a, b) => a[1] - b[1]);
  let before = 0;
  return at.map(([name, v]) => { const s = `${name} ${v.toFixed(0)} (+${(v - before).toFixed(0)})`; before = v; return s; });
}

// Frames per second of `url` over FPS_SECONDS, counted by the page expression `frames`, at the
// phone's size with `deviceScaleFactor` device pixels per CSS pixel.
async function frameRate(url, frames, deviceScaleFactor = PHONE.deviceScaleFactor) {
  const { page, close } = await launch();
  try {
    for (const d of ['Page', 'Runtime']) await page.send(d + '.enable');
    await page.send('Emulation.setDeviceMetricsOverride', { ...PHONE, deviceScaleFactor });
    await page.send('Page.navigate', { url });
    await waitFor(page, `typeof (${frames}) === 'number' && (${frames}) > 0`, 120000);
    await sleep(1500);
    const f0 = await page.eval(frames), t0 = Date.now();
    await sleep(FPS_SECONDS * 1000);
    return (await page.eval(frames) - f0) / ((Date.now() - t0) / 1000);
  } finally {
    await close();
  }
}

async function main() {
  const native = process.argv[2];
  const site = path.resolve(process.argv[3] || path.join(ROOT, 'build', 'web'));
  if (!native) { console.error('usage: web_bench.js NATIVE_BINARY [BUILD_DIR]'); process.exit(2); }
  const server = await serve(ROOT, site);
  const emptyCache = fs.mkdtempSync(path.join(os.tmpdir(), 'splodge-bench-shaders-'));
  try {
    await nativeFirstFrameMs(native);  // the user's shader cache holds the game's shaders from here on
    const natWarm = [], natCold = [], cold = [], warm = [];
    let bytes = 0;
    // Interleaved, so that the machine's load weighs on both sides alike.
    for (let i = 0; i < RUNS; ++i) {
      natWarm.push(await nativeFirstFrameMs(native));
      fs.rmSync(emptyCache, { recursive: true, force: true });
      natCold.push(await nativeFirstFrameMs(native, emptyCache));
      const r = await webRuns(server.url, 1);
      cold.push(r.cold);
      warm.push(...r.warm);
      bytes = r.cold.bytes;
    }
    const { fps, canvas, ratio, ratios, changedWhileMeasured } = await autoplayRun(server.url);
    const floorServer = await serve(ROOT, path.join(ROOT, 'bench', 'floor', 'web'));
    let floorFps = 0, floorSettledFps = 0;
    try {
      floorFps = await frameRate(floorServer.url, 'window.framesDrawn');
      floorSettledFps = await frameRate(floorServer.url, 'window.framesDrawn', ratio);
    } finally { await floorServer.stop(); }
    const kb = (n) => (n / 1024).toFixed(0) + ' KB';
    const ff = (loads) => median(loads.map((l) => l.marks['first-frame']));
    const nw = median(natWarm), nc = median(natCold), wc = ff(cold), ww = ff(warm);
    console.log('web build bench (headless Chromium, SwiftShader WebGL 2, 412x915 at DPR 2.625; the floor page at 824x1830)');
    console.log(`  first visit transfers      ${kb(bytes)} gzip   (goal <= ${kb(GOAL_BYTES)}${bytes <= GOAL_BYTES ? ', met' : ', NOT met'})`);
    console.log(`  first frame, medians of ${RUNS}  web: navigation -> first frame   native: launch -> first frame`);
    console.log(`    cold (nothing cached)    web ${wc.toFixed(0)} ms   native, empty shader cache ${nc.toFixed(0)} ms   ratio ${(wc / nc).toFixed(2)}`);
    console.log(`    warm (service worker)    web ${ww.toFixed(0)} ms   native, warm shader cache  ${nw.toFixed(0)} ms   ratio ${(ww / nw).toFixed(2)}   (goal <= 2)`);
    console.log('  where a cold load goes (ms from navigation, median of each mark)\n    ' + phaseLine(cold).join(', '));
    console.log('  where a warm load goes\n    ' + phaseLine(warm).join(', '));
    console.log(`  autoplay frame rate        ${fps.toFixed(1)} fps   (goal 30, over ${FPS_SECONDS} s after ${SETTLE_SECONDS} s of play)`);
    console.log(`  canvas backing store       ${canvas}${changedWhileMeasured ? ' (changed while measured)' : ''}   (pixel ratios: ${ratios.join(', ')})`);
    console.log(`  floor frame rate           ${floorFps.toFixed(1)} fps   (one full-screen quad at 824x1830: what this renderer allows)`);
    console.log(`  floor at the settled size  ${floorSettledFps.toFixed(1)} fps   (the same quad at ${canvas})`);
  } finally {
    fs.rmSync(emptyCache, { recursive: true, force: true });
    await server.stop();
  }
}

main().catch((e) => { console.error(e.stack || e); process.exit(1); });
