// The frame loop: the next frame on the browser's animation frame, at once or after the sleep the game
// asked for; input, a decoded picture or the page shown again ends the sleep.
(function () {
  var timer = null, asked = false;
  function frame() { asked = false; Module._sz_web_frame(); }
  function ask() { if (!asked) { asked = true; requestAnimationFrame(frame); } }
  Module.szNext = function (wait) {
    if (wait <= 0) ask(); else timer = setTimeout(function () { timer = null; ask(); }, wait * 1000);
  };
  Module.szWake = function () {
    if (timer === null) return;
    clearTimeout(timer); timer = null; ask();
  };
})();

// The page's side of the browser game: the canvas, pictures and texts the C++ renderer names by id,
// the pointer, wheel and keys, page visibility, and the data folder kept in IndexedDB.
Module.szCanvas = (function () {
  var canvas = null, ctx = null;
  var pictures = [null];  // id -> {img, aspect, r, g, b, raster, rw, rh}
  var layouts = [null], layoutIds = new Map();
  var clipDepth = 0;
  var changed = false;  // a picture decoded since the last frame drawn

  function viewBoxAspect(svg) {
    var m = /viewBox\s*=\s*["']\s*[-\d.]+[\s,]+[-\d.]+[\s,]+([\d.]+)[\s,]+([\d.]+)/.exec(svg);
    return m && +m[2] > 0 ? +m[1] / +m[2] : 1;
  }
  function readSvg(file) {
    for (var name of [file + '.svg', file + '-default.svg']) {
      try { return FS.readFile('/assets/svg/' + name, {encoding: 'utf8'}); } catch (e) {}
    }
    return null;
  }
  function load(p, svg) {
    p.aspect = viewBoxAspect(svg);
    // Sized so the browser decodes it sharp: it scales the vector picture to the size it is drawn.
    var sized = svg.replace(/<svg\b[^>]*>/, function (tag) {
      return tag.replace(/\s(width|height)\s*=\s*("[^"]*"|'[^']*')/g, '')
                .replace(/^<svg/, '<svg width="' + Math.round(512 * p.aspect) + '" height="512"');
    });
    var url = URL.createObjectURL(new Blob([sized], {type: 'image/svg+xml'}));
    var img = new Image();
    img.onload = function () { p.img = img; changed = true; URL.revokeObjectURL(url); Module.szWake(); };
    img.onerror = function () { console.warn('sizzlora: picture does not decode: ' + p.key); p.broken = true; };
    img.src = url;
  }
  // A tinted picture is made once at the size it is drawn; colours multiplied, alpha kept.
  function raster(p, w, h) {
    if (p.white) return p.img;
    w = Math.max(1, Math.ceil(w)); h = Math.max(1, Math.ceil(h));
    if (p.raster && w <= p.rw * 1.25 && w >= p.rw * 0.6 && h <= p.rh * 1.25 && h >= p.rh * 0.6) return p.raster;
    var c = p.raster || document.createElement('canvas');
    c.width = w; c.height = h;
    var g = c.getContext('2d');
    g.drawImage(p.img, 0, 0, w, h);
    g.globalCompositeOperation = 'multiply';
    g.fillStyle = 'rgb(' + p.r + ',' + p.g + ',' + p.b + ')';
    g.fillRect(0, 0, w, h);
    g.globalCompositeOperation = 'destination-in';
    g.drawImage(p.img, 0, 0, w, h);
    p.raster = c; p.rw = w; p.rh = h;
    return c;
  }
  function place(cx, cy, angle, flip) {
    ctx.setTransform(1, 0, 0, 1, cx, cy);
    if (angle) ctx.rotate(angle * Math.PI / 180);
    if (flip) ctx.scale(flip & 1 ? -1 : 1, flip & 2 ? -1 : 1);
  }
  function font(px, bold) { return (bold ? '700 ' : '500 ') + px + 'px Quicksand'; }
  function measure(s) { return Math.ceil(ctx.measureText(s).width); }

  return {
    attach: function (c) { canvas = c; ctx = c.getContext('2d', {alpha: false}); },
    takeChanged: function () { var c = changed; changed = false; return c ? 1 : 0; },
    pending: function () {
      for (var i = 1; i < pictures.length; ++i) if (!pictures[i].img && !pictures[i].broken) return true;
      return false;
    },
    picture: function (key, file, svg, r, g, b) {
      if (file !== null) svg = readSvg(file);
      if (svg === null) return 0;
      var p = {key: key, img: null, r: r, g: g, b: b, white: r === 255 && g === 255 && b === 255};
      load(p, svg);
      pictures.push(p);
      return pictures.length - 1;
    },
    begin: function (w, h, r, g, b) {
      if (canvas.width !== w || canvas.height !== h) { canvas.width = w; canvas.height = h; clipDepth = 0; }
      while (clipDepth > 0) { ctx.restore(); --clipDepth; }
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = 1;
      ctx.fillStyle = 'rgb(' + r + ',' + g + ',' + b + ')';
      ctx.fillRect(0, 0, w, h);
    },
    clip: function (x, y, w, h) {
      while (clipDepth > 0) { ctx.restore(); --clipDepth; }
      ctx.save(); ++clipDepth;
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.beginPath(); ctx.rect(x, y, w, h); ctx.clip();
    },
    fill: function (cx, cy, w, h, angle, r, g, b, a) {
      place(cx, cy, angle, 0);
      ctx.globalAlpha = a;
      ctx.fillStyle = 'rgb(' + r + ',' + g + ',' + b + ')';
      ctx.fillRect(-w / 2, -h / 2, w, h);
    },
    blit: function (id, cx, cy, w, h, angle, flip, alpha, keepAspect, amount, method) {
      var p = pictures[id];
      if (!p || !p.img) return;  // still decoding: it shows a frame later
      if (keepAspect) {
        if (w / h > p.aspect) w = h * p.aspect; else h = w / p.aspect;
      }
      var src = raster(p, w, h), sw = src.width, sh = src.height;
      place(cx, cy, angle, flip);
      ctx.globalAlpha = alpha;
      if (method === 1) {  // from the left edge
        ctx.drawImage(src, 0, 0, Math.max(1, sw * amount), sh, -w / 2, -h / 2, w * amount, h);
      } else if (method === 2) {  // from the bottom edge
        var sy = sh * (1 - amount);
        ctx.drawImage(src, 0, sy, sw, Math.max(1, sh - sy), -w / 2, h / 2 - h * amount, w, h * amount);
      } else if (method === 3) {  // a fan from the centre, from the top, clockwise
        ctx.save();
        ctx.beginPath(); ctx.moveTo(0, 0);
        ctx.arc(0, 0, w + h, -Math.PI / 2, -Math.PI / 2 + amount * 2 * Math.PI, false);
        ctx.closePath(); ctx.clip();
        ctx.drawImage(src, -w / 2, -h / 2, w, h);
        ctx.restore();
      } else {
        ctx.drawImage(src, -w / 2, -h / 2, w, h);
      }
    },
    // Words wrap where the box is tall enough and the size shrinks until the text fits, never below
    // 6 px; the block is cut to the box. Returns [id, width, height].
    layout: function (text, px, boxW, boxH, bold, align, r, g, b) {
      var key = text + '\x1f' + px + ',' + boxW + ',' + boxH + ',' + bold + align + ',' + r + ',' + g + ',' + b;
      var known = layoutIds.get(key);
      if (known) return [known, layouts[known].w, layouts[known].h];
      ctx.save();
      var size = Math.max(px, 6), lines, width, height, skip, ascent;
      for (;;) {
        ctx.font = font(size, bold);
        var m = ctx.measureText('Hg');
        ascent = Math.ceil(m.fontBoundingBoxAscent); skip = ascent + Math.ceil(m.fontBoundingBoxDescent);
        var space = measure(' ');
        lines = [];
        for (var para of text.split('\n')) {
          if (boxW <= 0) { lines.push(para); continue; }
          var line = '', lineW = 0;
          for (var word of para.split(' ')) {
            if (!word) continue;
            var ww = measure(word);
            if (line && lineW + space + ww > boxW) { lines.push(line); line = ''; lineW = 0; }
            if (line) { line += ' '; lineW += space; }
            line += word; lineW += ww;
          }
          lines.push(line);
        }
        width = 0;
        for (var l of lines) width = Math.max(width, measure(l));
        height = skip * lines.length;
        var wide = boxW > 0 && width > boxW, tall = boxH > 0 && height > boxH;
        if ((!wide && !tall) || size <= 6) break;
        var ratio = 0.95;
        if (wide) ratio = Math.min(ratio, boxW / width);
        if (tall) ratio = Math.min(ratio, Math.sqrt(boxH / height));
        size = Math.max(6, Math.min(size - 1, Math.floor(size * ratio)));
      }
      ctx.restore();
      var w = Math.max(1, boxW > 0 ? Math.min(width, boxW) : width);
      var h = Math.max(1, boxH > 0 ? Math.min(height, boxH) : height);
      if (layouts.length > 4096) { layouts = [null]; layoutIds.clear(); }  // sizes come and go with the window
      layouts.push({lines: lines, size: size, bold: bold, align: align, w: w, h: h, skip: skip, ascent: ascent,
                    colour: 'rgb(' + r + ',' + g + ',' + b + ')'});
      layoutIds.set(key, layouts.length - 1);
      return [layouts.length - 1, w, h];
    },
    text: function (id, cx, cy, w, h, angle, flip, alpha) {
      var t = layouts[id];
      if (!t) return;
      place(cx, cy, angle, flip);
      if (w !== t.w || h !== t.h) ctx.scale(w / t.w, h / t.h);
      ctx.save();
      ctx.beginPath(); ctx.rect(-t.w / 2, -t.h / 2, t.w, t.h); ctx.clip();
      ctx.globalAlpha = alpha;
      ctx.font = font(t.size, t.bold);
      ctx.fillStyle = t.colour;
      ctx.textBaseline = 'alphabetic';
      ctx.textAlign = t.align === 0 ? 'left' : t.align === 2 ? 'right' : 'center';
      var x = t.align === 0 ? -t.w / 2 : t.align === 2 ? t.w / 2 : 0;
      for (var i = 0; i < t.lines.length; ++i)
        if (t.lines[i]) ctx.fillText(t.lines[i], x, -t.h / 2 + i * t.skip + t.ascent);
      ctx.restore();
    },
  };
})();

// The sounds: a voice plays its clip's buffer through its own gain. Time is kept on the page's clock, so
// a voice ends after its clip's length even while the browser has not let the sound start yet.
Module.szAudio = (function () {
  var ctx = null, buffers = new Map(), voices = new Map(), pausedAll = false, started = 0;
  function context() {
    if (!ctx && (window.AudioContext || window.webkitAudioContext))
      ctx = new (window.AudioContext || window.webkitAudioContext)();
    return ctx;
  }
  function now() { return performance.now() / 1000; }
  function start(v) {
    var c = context(), buffer = buffers.get(v.name);
    if (!c || !buffer || c.state !== 'running') return;
    v.source = c.createBufferSource();
    v.source.buffer = buffer;
    v.source.loop = v.loop;
    v.gain = c.createGain();
    v.gain.gain.value = v.volume;
    v.source.connect(v.gain).connect(c.destination);
    v.source.start(0, v.loop ? v.offset % buffer.duration : Math.min(v.offset, buffer.duration));
    ++started;
  }
  function halt(v) {
    if (v.source) { try { v.source.stop(); } catch (e) {} v.source.disconnect(); v.source = null; }
  }
  function elapsed(v) { return v.offset + (v.running && !pausedAll ? now() - v.since : 0); }
  return {
    stats: function () { return {state: ctx ? ctx.state : 'none', clips: buffers.size, started: started}; },
    // The first tap lets the page's sound start.
    unlock: function () { var c = context(); if (c && c.state !== 'running' && !pausedAll) c.resume(); },
    clip: function (name, samples, rate) {
      var c = context();
      if (!c) return;
      var buffer = c.createBuffer(1, samples.length, rate), data = buffer.getChannelData(0);
      for (var i = 0; i < samples.length; ++i) data[i] = samples[i] / 32768;
      buffers.set(name, buffer);
    },
    play: function (id, name, length, volume, loop) {
      var v = {name: name, length: length, volume: volume, loop: !!loop, offset: 0, since: now(), running: true};
      voices.set(id, v);
      if (!pausedAll) start(v);
    },
    voice: function (id, what, value) {
      var v = voices.get(id);
      if (!v) return;
      if (what === 0) { halt(v); voices.delete(id); }
      else if (what === 1 && v.running) { v.offset = elapsed(v); v.running = false; halt(v); }
      else if (what === 2 && !v.running) { v.since = now(); v.running = true; if (!pausedAll) start(v); }
      else if (what === 3) { v.volume = value; if (v.gain) v.gain.gain.value = value; }
    },
    playing: function (id) {
      var v = voices.get(id);
      if (!v) return false;
      if (!v.loop && elapsed(v) >= v.length) { halt(v); voices.delete(id); return false; }
      return v.running;
    },
    pauseAll: function (paused) {
      if (paused === !!pausedAll) return;
      voices.forEach(function (v) { if (v.running) { if (paused) v.offset = elapsed(v); else v.since = now(); } });
      pausedAll = !!paused;
      voices.forEach(function (v) { if (paused) halt(v); else if (v.running) start(v); });
    },
  };
})();
