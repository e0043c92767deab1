// The page side of the browser backend, put in front of the game's script (--pre-js). It owns the
// canvas and everything the browser hands the game: the pointer, the keys, the back gesture, the
// tab going to the background, the phone turned upright, the web font, the sounds. The C++ side
// (platform/web) reaches it only through the small EM_JS functions there; it calls the game
// through the exported tarneeb_* functions. The loop's rules are at the top of WebLoop.h.
var TarneebPage = (function () {
  'use strict';
  var page = {
    canvas: null,
    ctx: null,
    cssWidth: 0, cssHeight: 0, ratio: 1,
    pictures: new Map(),       // painted picture id -> canvas holding its pixels
    tinted: new Map(),         // "id:rrggbb" -> canvas with the picture multiplied by the colour
    pointerId: null,           // the one contact followed (the others are ignored until it ends)
    pointerIsMouse: false,
    started: false,
    quit: false,
    rafPending: false,
    timer: 0,
    lineRatio: [1.164, 1.164], // line height per pixel of font size: regular, bold (measured)
    ascentRatio: [0.928, 0.928],
    fontsReady: false,
    audio: null,
    buffers: new Map(),
    overlay: null,
    firstFrameMs: -1,
    // What the frames cost the page's script (the game's frame and the canvas calls it makes;
    // the browser paints the canvas afterwards): all frames run, and those that drew.
    stats: { frames: 0, ms: 0, drawn: 0, drawnMs: 0 },
  };

  // ---- what the game is waiting on

  function paused() { return document.hidden || page.portrait(); }

  page.portrait = function () { return window.innerHeight > window.innerWidth; };

  // ---- the canvas: CSS size the window's, pixels the device's

  page.fit = function () {
    var ratio = window.devicePixelRatio || 1;
    var w = window.innerWidth, h = window.innerHeight;
    page.cssWidth = w;
    page.cssHeight = h;
    page.ratio = ratio;
    var canvas = page.canvas;
    canvas.style.width = w + 'px';
    canvas.style.height = h + 'px';
    var pw = Math.max(1, Math.round(w * ratio)), ph = Math.max(1, Math.round(h * ratio));
    if (canvas.width !== pw || canvas.height !== ph) {
      canvas.width = pw;
      canvas.height = ph;
    }
    page.overlay.style.display = page.portrait() ? 'flex' : 'none';
  };

  // Where a pointer event lies on the canvas, in its pixels (the engine's screen pixels).
  function at(e) {
    var r = page.canvas.getBoundingClientRect();
    var sx = r.width > 0 ? page.canvas.width / r.width : 1;
    var sy = r.height > 0 ? page.canvas.height / r.height : 1;
    return [(e.clientX - r.left) * sx, (e.clientY - r.top) * sy];
  }

  // ---- input: one contact at a time, the mouse as the mouse, a finger or a pen as a touch

  var DOWN = 0, MOVE = 1, UP = 2, BACK = 3, MOUSE_MOVE = 4, KEY = 5;

  // Hands one event to the game's input (WebInput), which gives it to the next frame.
  function send(kind, x, y, mouse) {
    if (!page.started) return;
    Module._tarneeb_event(kind, x, y, mouse ? 1 : 0);
  }

  // Browsers let a page's sound start only from the player's touch, click or key: the audio is
  // made (or resumed) then, and the sounds before the first one are silent.
  function allowSound() {
    if (document.hidden) return;
    if (!page.audio) {
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      try { page.audio = new Context(); } catch (err) { page.audio = null; }
    } else if (page.audio.state === 'suspended') {
      page.audio.resume();
    }
  }

  function onPointerDown(e) {
    allowSound();
    if (page.pointerId !== null) return;
    if (e.pointerType === 'mouse' && e.button !== 0) return;
    page.pointerId = e.pointerId;
    page.pointerIsMouse = e.pointerType === 'mouse';
    try { page.canvas.setPointerCapture(e.pointerId); } catch (err) { /* released already */ }
    var p = at(e);
    send(DOWN, p[0], p[1], page.pointerIsMouse);
    e.preventDefault();
    page.wake();
  }

  function onPointerMove(e) {
    if (page.pointerId === null) {
      if (e.pointerType === 'mouse') {
        var m = at(e);
        send(MOUSE_MOVE, m[0], m[1], true);
      }
      return;
    }
    if (e.pointerId !== page.pointerId) return;
    var p = at(e);
    send(MOVE, p[0], p[1], page.pointerIsMouse);
    e.preventDefault();
    page.wake();
  }

  function onPointerUp(e) {
    if (e.pointerId !== page.pointerId) return;
    var p = at(e);
    send(UP, p[0], p[1], page.pointerIsMouse);
    page.pointerId = null;
    e.preventDefault();
    page.wake();
  }

  function onKeyUp(e) {
    allowSound();
    if (e.key === 'Escape' || e.key === 'GoBack' || e.key === 'BrowserBack') {
      send(BACK, 0, 0, false);
      e.preventDefault();
      page.wake();
    }
  }

  // The keys the game plays with, as the game numbers them (platform/InputState.h, Keys): the
  // arrows, Enter, Space, Backspace, the digits, the letters (lowercase) and '?'. A key held down
  // repeats only for the arrows. Keys pressed with Ctrl, Alt or Meta stay the browser's.
  var NAMED_KEYS = {
    ArrowLeft: 0x101, ArrowRight: 0x102, ArrowUp: 0x103, ArrowDown: 0x104, Enter: 0x105, Backspace: 0x106, ' ': 32
  };

  function gameKey(e) {
    if (e.ctrlKey || e.altKey || e.metaKey) return 0;
    if (Object.prototype.hasOwnProperty.call(NAMED_KEYS, e.key)) return NAMED_KEYS[e.key];
    // The top row's digits are digits on every layout (AZERTY types '&' for 1 there).
    if (/^Digit[0-9]$/.test(e.code || '')) return e.code.charCodeAt(5);
    if (e.key.length !== 1) return 0;
    var c = e.key.toLowerCase();
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || c === '?') return c.charCodeAt(0);
    return 0;
  }

  function onKeyDown(e) {
    var key = gameKey(e);
    if (!key) return;
    allowSound();
    e.preventDefault();  // Space would scroll, Enter would press what has the focus
    if (e.repeat && key !== 0x101 && key !== 0x102) return;
    send(KEY, key, 0, false);
    page.wake();
  }

  // The browser's back gesture is the game's back key: the page keeps one entry of its own on
  // the history, and each time the player goes back past it, it is put back and the game hears
  // the back key.
  function onPopState() {
    history.pushState({ tarneeb: true }, '');
    send(BACK, 0, 0, false);
    page.wake();
  }

  function onVisibility() {
    if (document.hidden) {
      if (page.audio && page.audio.state === 'running') page.audio.suspend();
      page.stop();
    } else {
      if (page.audio && page.audio.state === 'suspended' && !page.portrait()) page.audio.resume();
      if (page.wantAwake) page.keepAwake(true);
      page.wake();
    }
  }

  // Upright, the game waits behind the turn-your-phone overlay, silent.
  function onResize() {
    page.fit();
    if (page.portrait()) {
      if (page.audio && page.audio.state === 'running') page.audio.suspend();
      page.stop();
    } else {
      if (page.audio && page.audio.state === 'suspended' && !document.hidden) page.audio.resume();
      page.wake();
    }
  }

  // ---- the loop (WebLoop.h): a frame per animation frame while something moves, none while
  // nothing is due, none at all while the tab is hidden or the phone stands upright

  page.stop = function () {
    if (page.timer) clearTimeout(page.timer);
    page.timer = 0;
    if (page.started) Module._tarneeb_pause();
  };

  page.wake = function () {
    if (!page.started || page.quit || paused()) return;
    if (page.timer) clearTimeout(page.timer);
    page.timer = 0;
    if (!page.rafPending) {
      page.rafPending = true;
      requestAnimationFrame(tick);
    }
  };

  function tick(now) {
    page.rafPending = false;
    if (page.quit) return;
    if (paused()) { page.stop(); return; }
    page.fit();
    var drawnBefore = Module._tarneeb_frames_drawn();
    var t0 = performance.now();
    var due = Module._tarneeb_tick(now, page.canvas.width, page.canvas.height);
    var spent = performance.now() - t0;
    var st = page.stats;
    st.frames += 1;
    st.ms += spent;
    if (Module._tarneeb_frames_drawn() !== drawnBefore) { st.drawn += 1; st.drawnMs += spent; }
    if (due === -2) { page.ended(); return; }
    if (due === 0) {
      page.rafPending = true;
      requestAnimationFrame(tick);
    } else if (due > 0) {
      page.timer = setTimeout(function () { page.timer = 0; page.wake(); }, Math.min(due * 1000, 3600e3));
    }
    // due < 0: only input moves the game on; an event wakes the loop
  }

  page.ended = function () {
    page.quit = true;
    if (page.audio) page.audio.suspend();
    var done = document.getElementById('ended');
    if (done) done.style.display = 'flex';
  };

  page.firstFrame = function () {
    if (page.firstFrameMs >= 0) return;
    page.firstFrameMs = performance.now();
    window.tarneebFirstFrameMs = page.firstFrameMs;
    console.log('tarneeb: first frame at ' + page.firstFrameMs.toFixed(0) + ' ms');
  };

  // ---- drawing (WebRenderer): pictures uploaded once, tinted copies kept, texts drawn each time

  page.upload = function (id, rgba, width, height) {
    var c = document.createElement('canvas');
    c.width = width;
    c.height = height;
    var cx = c.getContext('2d');
    var img = cx.createImageData(width, height);
    img.data.set(rgba);
    cx.putImageData(img, 0, 0);
    page.pictures.set(id, c);
  };

  function tintedPicture(id, r, g, b) {
    var src = page.pictures.get(id);
    if (!src || (r === 255 && g === 255 && b === 255)) return src;
    var key = id + ':' + r + ',' + g + ',' + b;
    var t = page.tinted.get(key);
    if (t) return t;
    // A colour that changes from frame to frame (a fade of the tint itself) would leave a copy at
    // every step: past a few hundred copies they are all made afresh as needed.
    if (page.tinted.size >= 256) page.tinted.clear();
    t = document.createElement('canvas');
    t.width = src.width;
    t.height = src.height;
    var cx = t.getContext('2d');
    cx.drawImage(src, 0, 0);
    cx.globalCompositeOperation = 'multiply';
    cx.fillStyle = 'rgb(' + r + ',' + g + ',' + b + ')';
    cx.fillRect(0, 0, t.width, t.height);
    cx.globalCompositeOperation = 'destination-in';
    cx.drawImage(src, 0, 0);
    page.tinted.set(key, t);
    return t;
  }

  page.begin = function (width, height) {
    var cx = page.ctx;
    cx.setTransform(1, 0, 0, 1, 0, 0);
    cx.globalAlpha = 1;
    cx.globalCompositeOperation = 'copy';
    cx.fillStyle = '#000';
    cx.fillRect(0, 0, width, height);
    cx.globalCompositeOperation = 'source-over';
    cx.imageSmoothingEnabled = true;
    cx.imageSmoothingQuality = 'high';
    page.clipped = false;
  };

  page.clip = function (x, y, w, h) {
    var cx = page.ctx;
    if (page.clipped) cx.restore();
    cx.save();
    cx.beginPath();
    cx.rect(x, y, w, h);
    cx.clip();
    page.clipped = true;
  };

  page.end = function () {
    if (page.clipped) page.ctx.restore();
    page.clipped = false;
  };

  // The quad's frame: its pivot at the origin, turned clockwise by `angle` degrees, mirrored.
  function place(cx, x, y, pivotX, pivotY, angle, flipX, flipY) {
    cx.setTransform(1, 0, 0, 1, x + pivotX, y + pivotY);
    if (angle !== 0) cx.rotate(angle * Math.PI / 180);
    if (flipX || flipY) cx.scale(flipX ? -1 : 1, flipY ? -1 : 1);
  }

  page.sprite = function (id, x, y, w, h, angle, flipX, flipY, r, g, b, a) {
    var pic = tintedPicture(id, r, g, b);
    if (!pic) return;
    var cx = page.ctx;
    place(cx, x, y, w / 2, h / 2, angle, flipX, flipY);
    cx.globalAlpha = a / 255;
    cx.drawImage(pic, -w / 2, -h / 2, w, h);
  };

  function fontOf(px, bold) { return (bold ? 'bold ' : '') + px.toFixed(2) + 'px "DejaVu Sans"'; }

  // A line holds right-to-left letters (Hebrew, Arabic and their presentation forms).
  var rtl = /[\u0590-\u08FF\uFB1D-\uFDFF\uFE70-\uFEFF]/;

  // A block of text: lines of `lineHeight` pixels, each aligned (0 left, 1 centre, 2 right) on
  // the anchor, the block's middle on the anchor's height, stretched `stretch` times along.
  page.text = function (text, lineHeight, bold, align, x, y, angle, flipX, flipY, stretch, r, g, b, a) {
    var cx = page.ctx;
    var k = bold ? 1 : 0;
    var lines = text.split('\n');
    place(cx, x, y, 0, 0, angle, flipX, flipY);
    if (stretch !== 1) cx.scale(stretch, 1);
    cx.globalAlpha = a / 255;
    cx.fillStyle = 'rgb(' + r + ',' + g + ',' + b + ')';
    cx.font = fontOf(lineHeight / page.lineRatio[k], bold);
    cx.textBaseline = 'alphabetic';
    cx.textAlign = align === 0 ? 'left' : align === 2 ? 'right' : 'center';
    var ascent = lineHeight / page.lineRatio[k] * page.ascentRatio[k];
    var top = -lines.length * lineHeight / 2;
    for (var i = 0; i < lines.length; ++i) {
      if (!lines[i]) continue;
      cx.direction = rtl.test(lines[i]) ? 'rtl' : 'ltr';
      cx.fillText(lines[i], 0, top + i * lineHeight + ascent);
    }
    cx.direction = 'ltr';
  };

  // The width of the widest line of a block, pixels.
  page.measure = function (text, lineHeight, bold) {
    var cx = page.scratch;
    var k = bold ? 1 : 0;
    cx.font = fontOf(lineHeight / page.lineRatio[k], bold);
    var lines = text.split('\n'), width = 0;
    for (var i = 0; i < lines.length; ++i) {
      cx.direction = rtl.test(lines[i]) ? 'rtl' : 'ltr';
      width = Math.max(width, cx.measureText(lines[i]).width);
    }
    cx.direction = 'ltr';
    return width;
  };

  // Paints a block of text for the art (TextRasterizer): left-aligned lines in the colour on a
  // clear background, into the picture's pixels (0xRRGGBBAA words) in the game's memory.
  page.rasterize = function (text, lineHeight, bold, r, g, b, a, width, height, into) {
    var c = page.scratchCanvas;
    if (c.width < width) c.width = width;
    if (c.height < height) c.height = height;
    var cx = page.scratch;
    cx.setTransform(1, 0, 0, 1, 0, 0);
    cx.clearRect(0, 0, width, height);
    var k = bold ? 1 : 0;
    cx.font = fontOf(lineHeight / page.lineRatio[k], bold);
    cx.textBaseline = 'alphabetic';
    cx.textAlign = 'left';
    cx.fillStyle = 'rgba(' + r + ',' + g + ',' + b + ',' + (a / 255) + ')';
    var ascent = lineHeight / page.lineRatio[k] * page.ascentRatio[k];
    var lines = text.split('\n');
    for (var i = 0; i < lines.length; ++i) {
      if (!lines[i]) continue;
      cx.direction = rtl.test(lines[i]) ? 'rtl' : 'ltr';
      cx.textAlign = cx.direction === 'rtl' ? 'right' : 'left';
      cx.fillText(lines[i], cx.direction === 'rtl' ? width : 0, i * lineHeight + ascent);
    }
    cx.direction = 'ltr';
    var data = cx.getImageData(0, 0, width, height).data;
    var heap = HEAPU8;
    for (var p = 0, n = width * height * 4; p < n; p += 4) {
      // 0xRRGGBBAA as a little-endian word: AA BB GG RR
      heap[into + p] = data[p + 3];
      heap[into + p + 1] = data[p + 2];
      heap[into + p + 2] = data[p + 1];
      heap[into + p + 3] = data[p];
    }
  };

  // ---- sound (WebAudio): each clip made into a buffer once, played over whatever plays

  page.play = function (key, samples, count, rate, volume) {
    if (paused() || !page.audio || page.audio.state === 'closed') return;
    var ctx = page.audio;
    var buffer = page.buffers.get(key);
    if (!buffer) {
      buffer = ctx.createBuffer(1, Math.max(1, count), rate);
      var out = buffer.getChannelData(0);
      for (var i = 0; i < count; ++i) out[i] = HEAP16[(samples >> 1) + i] / 32768;
      page.buffers.set(key, buffer);
    }
    var source = ctx.createBufferSource();
    source.buffer = buffer;
    var gain = ctx.createGain();
    gain.gain.value = volume;
    source.connect(gain);
    gain.connect(ctx.destination);
    source.start();
  };

  page.forgetSound = function (key) { page.buffers.delete(key); };

  // ---- the device

  // The browser lets the lock go whenever the tab is hidden: it is asked for again on return.
  page.keepAwake = function (on) {
    page.wantAwake = on;
    if (!navigator.wakeLock) return;
    if (on) {
      navigator.wakeLock.request('screen').then(function (lock) { page.wakeLock = lock; }, function () {});
    } else if (page.wakeLock) {
      page.wakeLock.release();
      page.wakeLock = null;
    }
  };

  page.open = function (url) {
    // With noopener the browser answers null even when the tab opened: there is nothing to check.
    window.open(url, '_blank', 'noopener,noreferrer');
    return true;
  };

  page.isIOS = function () {
    return /iPad|iPhone|iPod/.test(navigator.userAgent) ||
      (navigator.platform === 'MacIntel' && navigator.maxTouchPoints > 1);
  };

  // ---- start-up: the canvas and the listeners at once, the game once the font is there

  page.measureFont = function () {
    var cx = page.scratch;
    for (var k = 0; k < 2; ++k) {
      cx.font = fontOf(100, k === 1);
      var m = cx.measureText('Hg');
      var ascent = m.fontBoundingBoxAscent, descent = m.fontBoundingBoxDescent;
      if (ascent > 0 && descent > 0) {
        page.lineRatio[k] = (ascent + descent) / 100;
        page.ascentRatio[k] = ascent / 100;
      }
    }
  };

  page.setUp = function () {
    page.canvas = document.getElementById('game');
    page.ctx = page.canvas.getContext('2d', { alpha: false });
    page.overlay = document.getElementById('turn');
    page.scratchCanvas = document.createElement('canvas');
    page.scratchCanvas.width = 256;
    page.scratchCanvas.height = 64;
    page.scratch = page.scratchCanvas.getContext('2d', { willReadFrequently: true });
    page.fit();
    page.canvas.addEventListener('pointerdown', onPointerDown);
    page.canvas.addEventListener('pointermove', onPointerMove);
    page.canvas.addEventListener('pointerup', onPointerUp);
    page.canvas.addEventListener('pointercancel', onPointerUp);
    page.canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    window.addEventListener('keydown', onKeyDown);
    window.addEventListener('keyup', onKeyUp);
    window.addEventListener('resize', onResize);
    window.addEventListener('orientationchange', onResize);
    document.addEventListener('visibilitychange', onVisibility);
    history.pushState({ tarneeb: true }, '');
    window.addEventListener('popstate', onPopState);
    window.tarneebFramesDrawn = function () { return Module._tarneeb_frames_drawn(); };
    window.tarneebFrameStats = function (reset) {
      var st = page.stats;
      var out = { frames: st.frames, ms: st.ms, drawn: st.drawn, drawnMs: st.drawnMs };
      if (reset) page.stats = { frames: 0, ms: 0, drawn: 0, drawnMs: 0 };
      return out;
    };
    window.tarneebProbe = function () { return UTF8ToString(Module._tarneeb_probe()); };
  };

  // Called by main() once the game is set up: waits for the two faces of the web font (the art
  // is painted with it in the first frame), then runs the first frame.
  page.start = function () {
    var faces = ['16px "DejaVu Sans"', 'bold 16px "DejaVu Sans"'];
    var loads = faces.map(function (f) { return document.fonts.load(f); });
    Promise.all(loads).then(function (found) {
      var missing = found.some(function (list) { return list.length === 0; });
      if (missing) console.error('tarneeb: the web font DejaVu Sans did not load; text falls back on another font');
      page.measureFont();
      page.started = true;
      page.wake();
    }, function (err) {
      console.error('tarneeb: the web font could not be loaded: ' + err);
      page.started = true;
      page.wake();
    });
  };

  return page;
})();

Module.preRun = Module.preRun || [];
Module.preRun.push(function () { TarneebPage.setUp(); });
