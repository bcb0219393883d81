if (typeof performance === 'object' && performance.mark && typeof window === 'object') performance.mark('splodge:js-run');
// Runs before the game's module starts. Under node: the .wasm is read from beside the .js (node's
// own fetch cannot load a file path). In a page: the URL's query becomes the command line
// (?seed=7&autoplay&events is --seed 7 --autoplay --events), and ?insets=T,R,B,L forces safe-area
// insets in CSS pixels, as a notched phone would report them. The `test-` parameters are the
// browser test's hooks (see TestHooks in app/web/main.cpp), never a player's.
if (typeof process === 'object' && process.versions && process.versions.node && typeof window === 'undefined') {
  if (!Module['wasmBinary']) {
    Module['wasmBinary'] = require('fs').readFileSync(require('path').join(__dirname, 'splodge-pop.wasm'));
  }
} else if (typeof location === 'object' && !Module['arguments']) {
  var splodgeArgs = [];
  new URLSearchParams(location.search).forEach(function(value, key) {
    if (key === 'insets') {
      var v = value.split(',').map(Number);
      if (v.length === 4 && v.every(function(n) { return isFinite(n) && n >= 0; })) {
        Module['forcedInsets'] = {top: v[0], right: v[1], bottom: v[2], left: v[3]};
      }
      return;
    }
    if (!/^[a-z][a-z-]*$/.test(key)) return;
    splodgeArgs.push('--' + key);
    if (value !== '') splodgeArgs.push(value);
  });
  Module['arguments'] = splodgeArgs;
}
