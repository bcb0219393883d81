// The page side of the web build: storage flushed to IndexedDB, safe-area insets, audio unlock,
// pausing in a hidden tab, screenshots, sharing, links and vibration. Linked with --js-library;
// everything here is inert under node, where the same build runs the headless command line.
mergeInto(LibraryManager.library, {
  // SDL's audio reaches for two of the toolchain's helpers from its inline JavaScript, where the
  // linker cannot see them: asking for them here keeps them in.
  $SplodgeWeb__deps: ['$FS', '$IDBFS', '$autoResumeAudioContext', '$dynCall'],
  $SplodgeWeb__postset: 'SplodgeWeb.boot();',
  $SplodgeWeb: {
    dataDir: '/data',
    syncing: false,
    syncAgain: false,
    flushTimer: 0,
    insetsDirty: true,
    lastCanvasSize: '',
    audioUnlocked: false,
    pixelRatio: 0,  // canvas pixels per CSS pixel as the game chose them; 0: the device's

    // Above 2 a phone pays for pixels nobody can tell apart, at the cost of frame rate.
    deviceRatio: function() {
      return (typeof devicePixelRatio === 'number') ? Math.min(devicePixelRatio || 1, 2) : 1;
    },

    boot: function() {
      if (!ENVIRONMENT_IS_WEB) return;
      // While the game's code is still being fetched and compiled, the page does what main() would
      // otherwise wait for: the saved data's load and the renderer's name (the page's worker asks
      // for it; main() asks itself when the worker could not say). The audio context comes after
      // the first frame: see WindowOptions::soundAfterFirstFrame.
      SplodgeWeb.mountData();
      var asked = Module['rendererName'];
      if (asked && asked.then) {
        addRunDependency('splodge-renderer');
        asked.then(function(name) {
          if (name) {
            SplodgeWeb.renderer = name;
            performance.mark('splodge:renderer-known');
          }
          removeRunDependency('splodge-renderer');
        });
      }
      var resumeAudio = function() { SplodgeWeb.resumeAudio(); };
      // A tap only counts as a gesture for audio when it ends (touchend / pointerup), not at touchstart.
      ['pointerup', 'touchend', 'keydown'].forEach(function(type) {
        window.addEventListener(type, resumeAudio, {capture: true, passive: true});
      });
      var dirty = function() { SplodgeWeb.insetsDirty = true; };
      window.addEventListener('resize', dirty);
      window.addEventListener('orientationchange', dirty);
      if (window.screen && screen.orientation) screen.orientation.addEventListener('change', dirty);
      document.addEventListener('visibilitychange', function() {
        var ctx = SplodgeWeb.audioContext();
        if (document.hidden) {
          if (ctx && ctx.state === 'running') ctx.suspend();
          SplodgeWeb.flush();
        } else if (ctx && SplodgeWeb.audioUnlocked) {
          ctx.resume();
        }
      });
      window.addEventListener('pagehide', function() { SplodgeWeb.flush(); });
    },

    // The data folder lives in IndexedDB: loaded before main() runs, so the first read of the
    // progress file sees the saved one.
    mountData: function() {
      FS.mkdir(SplodgeWeb.dataDir);
      FS.mount(IDBFS, {}, SplodgeWeb.dataDir);
      addRunDependency('splodge-data');
      SplodgeWeb.loadData(function(err) {
        performance.mark('splodge:data-loaded');
        if (err) console.warn('Storage: could not load saved data (' + err + '), starting fresh');
        SplodgeWeb.watchWrites();
        removeRunDependency('splodge-data');
      });
    },

    // The toolchain's own load (FS.syncfs(true)) walks the keys one cursor step at a time and reads
    // through a read-write transaction, then waits for it to be committed: tens of ms on a busy
    // machine for a handful of small files. Read-only, keys and entries in one request each, it
    // is done sooner; the page's head starts that read as the page loads (Module.savedData), and
    // what it read is used when it is the store IDBFS itself would open (same version and store).
    loadData: function(callback) {
      var early = Module['savedData'];
      if (!early || !early.then) return SplodgeWeb.readData(callback);
      early.then(function(saved) {
        var db = saved && saved.db;
        if (!db || db.version !== IDBFS.DB_VERSION || !db.objectStoreNames.contains(IDBFS.DB_STORE_NAME)) {
          if (db) db.close();  // IDBFS opens (and upgrades) its own
          return SplodgeWeb.readData(callback);
        }
        if (IDBFS.dbs[SplodgeWeb.dataDir]) db.close();
        else IDBFS.dbs[SplodgeWeb.dataDir] = db;  // the later saves go through the same connection
        SplodgeWeb.storeEntries(saved.keys, saved.entries, callback);
      });
    },

    readData: function(callback) {
      IDBFS.getDB(SplodgeWeb.dataDir, function(err, db) {
        if (err) return callback(err);
        var keys = null, entries = null, failed = false;
        var fail = function(e) { if (!failed) { failed = true; callback(e || new Error('IndexedDB read failed')); } };
        var both = function() {
          if (!failed && keys && entries) SplodgeWeb.storeEntries(keys, entries, callback);
        };
        try {
          var transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readonly');
          transaction.onerror = function(e) { fail(transaction.error); e.preventDefault(); };
          var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
          store.getAllKeys().onsuccess = function(e) { keys = e.target.result; both(); };
          store.getAll().onsuccess = function(e) { entries = e.target.result; both(); };
        } catch (e) {
          fail(e);
        }
      });
    },

    // Each entry goes into the folder just as the toolchain's load puts it (same mode and times),
    // so the later saves (FS.syncfs(false)) see what came from storage as unchanged.
    storeEntries: function(keys, entries, callback) {
      // Sorted paths put every folder before what it holds.
      for (var i = 0; i < keys.length; ++i) {
        var error = null;
        IDBFS.storeLocalEntry(keys[i], entries[i], function(e) { error = e; });
        if (error) return callback(error);
      }
      callback(null);
    },

    // Every file written or renamed into the data folder reaches IndexedDB within a moment, so a
    // save made just before the tab closes survives.
    watchWrites: function() {
      var inData = function(path) { return typeof path === 'string' && path.indexOf(SplodgeWeb.dataDir + '/') === 0; };
      var close = FS.close;
      FS.close = function(stream) {
        var wrote = stream && (stream.flags & 3) !== 0 && inData(stream.path);
        var result = close.apply(this, arguments);
        if (wrote) SplodgeWeb.flushSoon();
        return result;
      };
      var rename = FS.rename;
      FS.rename = function(from, to) {
        var result = rename.apply(this, arguments);
        if (inData(to)) SplodgeWeb.flushSoon();
        return result;
      };
      var unlink = FS.unlink;
      FS.unlink = function(path) {
        var result = unlink.apply(this, arguments);
        if (inData(path)) SplodgeWeb.flushSoon();
        return result;
      };
    },

    flushSoon: function() {
      if (SplodgeWeb.flushTimer) return;
      SplodgeWeb.flushTimer = setTimeout(function() { SplodgeWeb.flushTimer = 0; SplodgeWeb.flush(); }, 0);
    },

    flush: function() {
      if (SplodgeWeb.syncing) { SplodgeWeb.syncAgain = true; return; }
      SplodgeWeb.syncing = true;
      FS.syncfs(false, function(err) {
        SplodgeWeb.syncing = false;
        if (err) console.warn('Storage: could not save to IndexedDB (' + err + ')');
        else if (Module['onDataSaved']) Module['onDataSaved']();
        if (SplodgeWeb.syncAgain) { SplodgeWeb.syncAgain = false; SplodgeWeb.flush(); }
      });
    },

    askRenderer: function() {
      var name = '';
      var gl = document.createElement('canvas').getContext('webgl2');
      if (gl) {
        var info = gl.getExtension('WEBGL_debug_renderer_info');
        name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER) || '');
        var lose = gl.getExtension('WEBGL_lose_context');
        if (lose) lose.loseContext();  // browsers keep only a few contexts alive
      }
      performance.mark('splodge:renderer-known');
      return name;
    },

    audioContext: function() {
      return Module['SDL2'] && Module['SDL2'].audioContext;
    },

    resumeAudio: function() {
      var ctx = SplodgeWeb.audioContext();
      if (!ctx || document.hidden) return;
      if (ctx.state === 'running') { SplodgeWeb.audioUnlocked = true; return; }
      ctx.resume().then(function() { SplodgeWeb.audioUnlocked = ctx.state === 'running'; }, function() {});
    },

    // Insets in CSS pixels: the browser's env(safe-area-inset-*), or larger ones forced by the page.
    insets: function() {
      var probe = document.getElementById('safe-area-probe');
      var s = probe ? getComputedStyle(probe) : null;
      var px = function(v) { var n = parseFloat(v); return isFinite(n) ? n : 0; };
      var found = s ? {top: px(s.paddingTop), right: px(s.paddingRight), bottom: px(s.paddingBottom), left: px(s.paddingLeft)}
                    : {top: 0, right: 0, bottom: 0, left: 0};
      var forced = Module['forcedInsets'];
      if (forced) for (var k in found) found[k] = Math.max(found[k], forced[k] || 0);
      return found;
    },

    showNote: function(text) {
      var note = document.getElementById('note');
      if (!note) return;
      note.textContent = text;
      note.classList.add('shown');
      clearTimeout(SplodgeWeb.noteTimer);
      SplodgeWeb.noteTimer = setTimeout(function() { note.classList.remove('shown'); }, 2000);
    },

    copyText: function(text) {
      var done = function() { SplodgeWeb.showNote('Copied'); };
      var fallback = function() {
        var area = document.createElement('textarea');
        area.value = text;
        area.setAttribute('readonly', '');
        area.style.position = 'fixed';
        area.style.opacity = '0';
        document.body.appendChild(area);
        area.select();
        var ok = false;
        try { ok = document.execCommand('copy'); } catch (e) { ok = false; }
        document.body.removeChild(area);
        if (ok) done(); else console.warn('Share: the clipboard is not available');
      };
      if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(text).then(done, fallback);
      else fallback();
    },
  },

  // SDL sizes the canvas's backing store by the device pixel ratio it reads here: the one the game
  // chose (its dynamic resolution), never above the device's own.
  emscripten_get_device_pixel_ratio__deps: ['$SplodgeWeb'],
  emscripten_get_device_pixel_ratio: function() {
    var device = SplodgeWeb.deviceRatio();
    return SplodgeWeb.pixelRatio > 0 ? Math.min(SplodgeWeb.pixelRatio, device) : device;
  },

  splodge_web_device_ratio__deps: ['$SplodgeWeb'],
  splodge_web_device_ratio: function() { return SplodgeWeb.deviceRatio(); },

  // A new backing store goes the way of a resize: SDL sizes the canvas and tells the game, which
  // lays itself out again and reads the safe area anew, all before the next frame is drawn.
  splodge_web_set_pixel_ratio__deps: ['$SplodgeWeb'],
  splodge_web_set_pixel_ratio: function(ratio) {
    SplodgeWeb.pixelRatio = ratio;
    // For the page's tests and benchmark: the ratio now, and the recent changes.
    var now = Math.min(ratio, SplodgeWeb.deviceRatio());
    Module['pixelRatio'] = now;
    var changes = Module['pixelRatios'] = Module['pixelRatios'] || [];
    changes.push({at: typeof performance === 'object' ? performance.now() : 0, ratio: now});
    if (changes.length > 50) changes.shift();
    if (ENVIRONMENT_IS_WEB) window.dispatchEvent(new Event('resize'));
  },

  splodge_web_is_node__deps: ['$SplodgeWeb'],
  splodge_web_is_node: function() { return ENVIRONMENT_IS_NODE ? 1 : 0; },

  splodge_web_page_hidden: function() {
    return (typeof document !== 'undefined' && document.hidden) ? 1 : 0;
  },

  splodge_web_first_frame: function() {
    if (typeof document === 'undefined') return;
    performance.mark('splodge:first-frame');
    Module['firstFrameAt'] = performance.now();
    document.documentElement.setAttribute('data-first-frame', '1');
    var loading = document.getElementById('loading');
    if (loading) loading.classList.add('gone');
    window.dispatchEvent(new Event('splodge-first-frame'));
  },

  splodge_web_failure: function(whyPtr) {
    var why = UTF8ToString(whyPtr);
    console.warn('The game cannot start: ' + why);
    var text = typeof document !== 'undefined' && document.getElementById('loading-text');
    if (text) text.textContent = 'Sorry, the game cannot start here: ' + why;
  },

  splodge_web_safe_area__deps: ['$SplodgeWeb'],
  splodge_web_safe_area: function(out) {
    if (!ENVIRONMENT_IS_WEB || !Module['canvas']) return 0;
    var canvas = Module['canvas'];
    var size = canvas.width + 'x' + canvas.height;
    if (!SplodgeWeb.insetsDirty && size === SplodgeWeb.lastCanvasSize) return 0;
    SplodgeWeb.insetsDirty = false;
    SplodgeWeb.lastCanvasSize = size;
    var r = canvas.getBoundingClientRect();
    if (r.width <= 0 || r.height <= 0) return 0;
    var i = SplodgeWeb.insets();
    var vw = document.documentElement.clientWidth, vh = document.documentElement.clientHeight;
    var left = Math.max(r.left, i.left), right = Math.min(r.right, vw - i.right);
    var top = Math.max(r.top, i.top), bottom = Math.min(r.bottom, vh - i.bottom);
    var sx = canvas.width / r.width, sy = canvas.height / r.height;
    HEAPF32[(out >> 2) + 0] = Math.max(0, left - r.left) * sx;
    HEAPF32[(out >> 2) + 1] = Math.max(0, r.bottom - bottom) * sy;
    HEAPF32[(out >> 2) + 2] = Math.max(0, right - left) * sx;
    HEAPF32[(out >> 2) + 3] = Math.max(0, bottom - top) * sy;
    return 1;
  },

  // The picture is taken now, while the frame is still on the canvas; scaling, encoding and the
  // write happen off the frame.
  splodge_web_capture__deps: ['$SplodgeWeb'],
  splodge_web_capture: function(pathPtr, maxSide) {
    var path = UTF8ToString(pathPtr);
    var canvas = Module['canvas'];
    if (!ENVIRONMENT_IS_WEB || !canvas || !canvas.width) return;
    var scale = Math.min(1, maxSide / Math.max(canvas.width, canvas.height));
    var shot = document.createElement('canvas');
    shot.width = Math.max(1, Math.round(canvas.width * scale));
    shot.height = Math.max(1, Math.round(canvas.height * scale));
    shot.getContext('2d').drawImage(canvas, 0, 0, shot.width, shot.height);
    shot.toBlob(function(blob) {
      if (!blob) { console.warn('Capture: the browser gave no picture for ' + path); return; }
      blob.arrayBuffer().then(function(buffer) {
        try { FS.writeFile(path, new Uint8Array(buffer)); } catch (e) { console.warn('Capture: could not write ' + path); }
      });
    }, 'image/png');
  },

  splodge_web_share__deps: ['$SplodgeWeb'],
  splodge_web_share: function(subjectPtr, textPtr, pathPtr) {
    if (!ENVIRONMENT_IS_WEB) return;
    var subject = UTF8ToString(subjectPtr), text = UTF8ToString(textPtr), path = UTF8ToString(pathPtr);
    // The challenge text ends with the store link: shared on its own, it goes as the URL.
    var m = /\s*(https?:\/\/\S+)\s*$/.exec(text);
    var url = m ? m[1] : '';
    var bare = m ? text.slice(0, m.index) : text;
    var files = [];
    try {
      if (path && FS.analyzePath(path).exists) {
        files = [new File([FS.readFile(path)], 'screenshot.png', {type: 'image/png'})];
      }
    } catch (e) { files = []; }
    var aborted = function(e) { return e && e.name === 'AbortError'; };
    var withText = function() {
      if (!navigator.share) return Promise.reject(new Error('no Web Share'));
      var data = {title: subject, text: bare};
      if (url) data.url = url;
      return navigator.share(data);
    };
    var attempt;
    if (files.length && navigator.canShare && navigator.canShare({files: files})) {
      attempt = navigator.share({files: files, title: subject, text: text})
        .catch(function(e) { if (aborted(e)) throw e; return withText(); });
    } else {
      attempt = withText();
    }
    attempt.catch(function(e) { if (!aborted(e)) SplodgeWeb.copyText(text); });
  },

  splodge_web_webgl_renderer__deps: ['$SplodgeWeb'],
  splodge_web_webgl_renderer: function(out, size) {
    var name = '';
    if (ENVIRONMENT_IS_WEB) {
      if (SplodgeWeb.renderer === undefined) SplodgeWeb.renderer = SplodgeWeb.askRenderer();
      name = SplodgeWeb.renderer;
    }
    stringToUTF8(name, out, size);
  },

  splodge_web_open_url: function(urlPtr) {
    if (!ENVIRONMENT_IS_WEB) return;
    var url = UTF8ToString(urlPtr);
    if (!/^https?:\/\/./i.test(url)) { console.warn('OpenURL: refused ' + url); return; }
    window.open(url, '_blank', 'noopener');
  },

  splodge_web_mark: function(phasePtr) {
    if (ENVIRONMENT_IS_WEB && performance.mark) performance.mark('splodge:' + UTF8ToString(phasePtr));
  },

  splodge_web_vibrate: function(ms) {
    // Browsers refuse (and complain on the console) before the player's first tap; an autoplay
    // run from the address bar has none, and a buzz then would not be felt as feedback anyway.
    if (!ENVIRONMENT_IS_WEB || !navigator.vibrate) return;
    if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return;
    navigator.vibrate(ms);
  },
});
