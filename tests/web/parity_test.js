#!/usr/bin/env node
// The web build under node plays the native build's game: for each seed of a table, the headless
// autoplay event stream of `node splodge-pop.js` equals the native binary's, byte for byte.
//   node tests/web/parity_test.js NATIVE_BINARY WEB_JS
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

// Seeds that reach different levels, patterns, stars and failures; frames enough for a few levels.
const SEEDS = [1, 2, 5, 7, 12, 31337, 9007199254740991];
const FRAMES = 4000;

const [native, web] = process.argv.slice(2);
if (!native || !web) {
  console.error('usage: parity_test.js NATIVE_BINARY WEB_JS');
  process.exit(2);
}
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'splodge-parity-'));
let failed = 0;
for (const seed of SEEDS) {
  const args = ['--headless', '--autoplay', '--events', '--seed', String(seed), '--frames', String(FRAMES)];
  const dir = path.join(scratch, String(seed));
  fs.mkdirSync(dir);
  const want = execFileSync(native, [...args, '--data-dir', dir], { maxBuffer: 64 << 20 });
  // The web build's data folder is its own in-memory one: the same fresh start.
  const got = execFileSync(process.execPath, [web, ...args, '--data-dir', '/parity'], { maxBuffer: 64 << 20 });
  if (Buffer.compare(want, got) === 0 && want.includes('"ev":"burst"')) {
    console.log(`ok    seed ${seed}: ${want.toString().split('\n').length - 1} event lines alike`);
    continue;
  }
  ++failed;
  const w = want.toString().split('\n'), g = got.toString().split('\n');
  const at = w.findIndex((line, i) => line !== g[i]);
  console.log(`FAIL  seed ${seed}: first difference at line ${at + 1}\n  native: ${w[at]}\n  web:    ${g[at]}`);
}
fs.rmSync(scratch, { recursive: true, force: true });
process.exit(failed ? 1 : 0);
