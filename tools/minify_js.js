#!/usr/bin/env node
// Shrinks the web build's emitted JavaScript in place: emcc without a closure compiler only strips
// whitespace, so every name of its runtime (file system, GL, input, main loop) is shipped in full.
// Top-level names are renamed too; `Module` is the one the page and the tests reach the game by.
//   node tools/minify_js.js FILE.js
'use strict';
const fs = require('fs');
const { minify } = require('terser');

async function main() {
  const file = process.argv[2];
  if (!file) {
    console.error('usage: minify_js.js FILE.js');
    process.exit(2);
  }
  const source = fs.readFileSync(file, 'utf8');
  const result = await minify(source, {
    ecma: 2018,
    toplevel: true,
    compress: { passes: 2 },
    mangle: { toplevel: true, reserved: ['Module'] },
  });
  fs.writeFileSync(file, result.code);
}

main().catch((e) => {
  console.error('minify_js: ' + (e.stack || e));
  process.exit(1);
});
