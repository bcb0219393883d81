#!/usr/bin/env node
// The web build's start-up and frame rate in headless Chromium (SwiftShader WebGL) at a phone's
// size, beside the native build's time to its first frame on the same machine in the same run.
// Reports, asserts nothing:
//   - bytes transferred for everything the page loads on a first visit (gzip, as web-serve sends it)
//   - navigation to the first game frame, and the native binary's start to its first frame
//   - frames per second during autoplay at 412x915, device pixel ratio 2.625, once the page's
//     dynamic resolution has had SETTLE_SECONDS to pick the canvas's backing store (reported with
//     the ratios it went through), beside bench/floor/web/: a bare WebGL 2 page drawing one
//     full-screen textured quad at the device's ratio capped at 2 (824x1830)
//   node bench/web_bench.js NATIVE_BINARY [BUILD_DIR]
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { launch, serve } = require('../tests/web/cdp');

const ROOT = path.resolve(__dirname, '..');
const RUNS = 3, FPS_SECONDS = 10, SETTLE_SECONDS = 10;
const GOAL_BYTES = 512 * 1024;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

function nativeFirstFrameMs(binary) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'splodge-bench-'));
  const began = process.hrtime.bigint();
  execFileSync(binary, ['--offscreen', '--frames', '1', '--data-dir', dir], { env: { ...process.env, SDL_AUDIODRIVER: 'dummy' } });
  const ms = Number(process.hrtime.bigint() - began) / 1e6;
  fs.rmSync(dir, { recursive: true, force: true });
  return ms;
}

async function waitFor(page, expression, ms) {
  const end = Date.now() + ms;
  for (;;) {
    try { if (await page.eval(expression)) return; } catch (e) { /* navigating */ }
    if (Date.now() > end) throw new Error('timed out waiting for ' + expression);
    await sleep(50);
  }
}

async function webRun(url, measureFps) {
  const { page, close } = await launch();
  try {
    const sizes = new Map();
    page.on((method, p) => { if (method === 'Network.loadingFinished') sizes.set(p.requestId, p.encodedDataLength); });
    for (const d of ['Network', 'Page', 'Runtime']) await page.send(d + '.enable');
    await page.send('Network.setCacheDisabled', { cacheDisabled: true });
    await page.send('Emulation.setDeviceMetricsOverride', { width: 412, height: 915, deviceScaleFactor: 2.625, mobile: true });
    await page.send('Page.navigate', { url: url + (measureFps ? '?autoplay' : '') });
    await waitFor(page, "document.documentElement && document.documentElement.getAttribute('data-first-frame') === '1'", 120000);
    const firstFrame = await page.eval('Module.firstFrameAt');
    await sleep(1500);  // let the service worker's install and the icons land
    const bytes = [...sizes.values()].reduce((a, b) => a + b, 0);
    let fps = null, canvas = '', ratios = [], changedWhileMeasured = false;
    if (measureFps) {
      await sleep(SETTLE_SECONDS * 1000);
      const changes = () => page.eval('Module.pixelRatios.length');
      const c0 = await changes();
      const f0 = await page.eval('Module._splodge_web_frames_played()'), t0 = Date.now();
      await sleep(FPS_SECONDS * 1000);
      fps = (await page.eval('Module._splodge_web_frames_played()') - f0) / ((Date.now() - t0) / 1000);
      changedWhileMeasured = (await changes()) !== c0;
      canvas = await page.eval('Module.canvas.width + "x" + Module.canvas.height');
      ratios = await page.eval('Module.pixelRatios.map((c) => c.ratio + "@" + (c.at / 1000).toFixed(1) + "s")');
    }
    return { firstFrame, bytes, fps, canvas, ratios, changedWhileMeasured };
  } finally {
    await close();
  }
}

// Frames per second of `url` over FPS_SECONDS, counted by the page expression `frames`.
async function frameRate(url, frames) {
  const { page, close } = await launch();
  try {
    for (const d of ['Page', 'Runtime']) await page.send(d + '.enable');
    await page.send('Emulation.setDeviceMetricsOverride', { width: 412, height: 915, deviceScaleFactor: 2.625, mobile: true });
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
  try {
    const nat = [], web = [];
    let bytes = 0;
    for (let i = 0; i < RUNS; ++i) {
      nat.push(nativeFirstFrameMs(native));
      const r = await webRun(server.url, false);
      web.push(r.firstFrame);
      bytes = r.bytes;
    }
    const { fps, canvas, ratios, changedWhileMeasured } = await webRun(server.url, true);
    const floorServer = await serve(ROOT, path.join(ROOT, 'bench', 'floor', 'web'));
    let floorFps = 0;
    try { floorFps = await frameRate(floorServer.url, 'window.framesDrawn'); } finally { await floorServer.stop(); }
    const kb = (n) => (n / 1024).toFixed(0) + ' KB';
    console.log('web build bench (headless Chromium, SwiftShader WebGL 2, 412x915 at DPR 2.625; the floor page at 824x1830)');
    console.log(`  first visit transfers    ${kb(bytes)} gzip   (goal <= ${kb(GOAL_BYTES)}${bytes <= GOAL_BYTES ? ', met' : ', NOT met'})`);
    console.log(`  navigation->first frame  ${median(web).toFixed(0)} ms   (median of ${RUNS})`);
    console.log(`  native start->1st frame  ${median(nat).toFixed(0)} ms   (offscreen run of one frame, median of ${RUNS})`);
    console.log(`  ratio web/native         ${(median(web) / median(nat)).toFixed(2)}   (goal <= 2)`);
    console.log(`  autoplay frame rate      ${fps.toFixed(1)} fps   (goal 30, over ${FPS_SECONDS} s after ${SETTLE_SECONDS} s of play)`);
    console.log(`  canvas backing store     ${canvas}${changedWhileMeasured ? ' (changed while measured)' : ''}   (pixel ratios: ${ratios.join(', ')})`);
    console.log(`  floor frame rate         ${floorFps.toFixed(1)} fps   (one full-screen quad at the same size: what this renderer allows)`);
  } finally {
    await server.stop();
  }
}

main().catch((e) => { console.error(e.stack || e); process.exit(1); });
