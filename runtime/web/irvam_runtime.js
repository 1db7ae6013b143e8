// The browser half of the web runtime: loads index.wasm, binds its imports and drives the frames.
// It never turns text found in the module's memory into code: every import is a named function below.

(function checkBrowserVersion() {
  // The oldest engines with BigInt parameters, optional chaining and Canvas 2D text metrics we rely on.
  if (typeof process == 'object' && process.versions && process.versions.node) {
    var nodeParts = process.versions.node.split('.').map(Number);
    if (nodeParts[0] < 18 || (nodeParts[0] == 18 && nodeParts[1] < 3)) {
      throw new Error('This page needs Node 18.3 or newer (running ' + process.versions.node + ')');
    }
    return;
  }
  if (typeof navigator != 'object' || !navigator.userAgent) return;
  var agent = navigator.userAgent;
  var rows = [[/Chrome\/(\d+)/, 85, 'Chrome 85'], [/Firefox\/(\d+)/, 79, 'Firefox 79'],
              [/Version\/(\d+)[\d.]* Safari/, 15, 'Safari 15']];
  for (var i = 0; i < rows.length; i++) {
    var match = agent.match(rows[i][0]);
    if (match && Number(match[1]) < rows[i][1]) throw new Error('This page needs ' + rows[i][2] + ' or newer');
  }
})();

var Module = typeof Module != 'undefined' ? Module : {};
var ENVIRONMENT_IS_WEB = typeof window == 'object';
var ENVIRONMENT_IS_WORKER = typeof importScripts == 'function';
var ENVIRONMENT_IS_NODE = !ENVIRONMENT_IS_WEB && typeof process == 'object' && !!(process.versions && process.versions.node);
// The folder of this script: index.wasm lies beside it.
var irvamScriptDirectory = (function () {
  if (typeof document == 'object' && document.currentScript && document.currentScript.src) {
    var source = document.currentScript.src;
    return source.slice(0, source.lastIndexOf('/') + 1);
  }
  return '';
})();

/* __IRVAM_ASSET_LOADER__ */

(function irvamRuntime(Module) {
  'use strict';

  // ---- Names of the module's interface ----

  // In the order the start-up checks them; a missing one stops the start.
  var REQUIRED_EXPORTS = [
    'malloc', 'irvam_ui_set_named_str', 'irvam_ui_set_named_state', 'irvam_ui_get_named_str', 'main', 'free',
    'irvam_ui_get_named_state', 'irvam_ui_toggle_named_state', 'irvam_register_anchor', 'irvam_scroll_to_anchor',
    'irvam_open_url', '__getTypeName', 'fflush', 'emscripten_stack_get_end', 'emscripten_stack_get_base', 'strerror',
    'emscripten_stack_init', 'emscripten_stack_get_free', '_emscripten_stack_restore', '_emscripten_stack_alloc',
    'emscripten_stack_get_current', 'memory', '__indirect_function_table'];
  // Exports also offered as members of Module under "_" + name.
  var MODULE_MEMBER_EXPORTS = [
    'malloc', 'main', 'free', 'irvam_ui_set_named_str', 'irvam_ui_set_named_state', 'irvam_ui_get_named_str',
    'irvam_ui_get_named_state', 'irvam_ui_toggle_named_state', 'irvam_register_anchor', 'irvam_scroll_to_anchor',
    'irvam_open_url'];
  var DEFAULT_BACKGROUND = '#0B0F1B';
  var FONT_FAMILY = "'Noto Sans Tamil', 'Lohit Tamil', 'Latha', system-ui, -apple-system, 'Segoe UI', sans-serif";
  // Our own colour names, one row each from runtime/web/colour_names.def, filled in when the tool is built:
  // [name, red, green, blue, alpha], each channel from 0 to 1, painted as 255 x channel truncated, as the page is.
  var OWN_COLOURS = [/* colour_names.def */];
  var TAMIL_COLOURS = {};
  OWN_COLOURS.forEach(function (row) {
    var byte = function (channel) { return Math.trunc(Math.fround(255 * Math.fround(channel))); };
    TAMIL_COLOURS[row[0]] = 'rgba(' + byte(row[1]) + ',' + byte(row[2]) + ',' + byte(row[3]) + ',' + row[4] + ')';
  });
  var STATUS_TEXTS = {
    200: '200 சரி (OK)', 201: '201 உருவாக்கப்பட்டது (Created)', 204: '204 உள்ளடக்கமில்லை (No Content)',
    400: '400 தவறான கோரிக்கை (Bad Request)', 401: '401 அங்கீகாரமில்லை (Unauthorized)',
    403: '403 அனுமதியில்லை (Forbidden)', 404: '404 முகவரி இல்லை (Not Found)',
    408: '408 காலாவதியானது (Request Timeout)', 500: '500 சர்வர் பிழை (Internal Server Error)',
    502: '502 தவறான நுழைவாயில் (Bad Gateway)', 503: '503 சேவை இயங்கவில்லை (Service Unavailable)'};
  // Byte offsets of struct irvam_frame_input and the press states, filled in from runtime/web/frame_facts.def when
  // the tool is built.
  var INPUT = {/* frame_facts.def: IRVAM_FRAME_INPUT */};
  var PRESS = {/* frame_facts.def: IRVAM_PRESS_STATE */};
  var WASI_ERRNO_BADF = 8, WASI_ERRNO_NOSYS = 52, WASI_ERRNO_SPIPE = 70, WASI_ERRNO_NOTCAPABLE = 76;
  var WASI_FILETYPE_CHARACTER_DEVICE = 2;

  var wasmExports = null;
  var wasmMemory = null;
  var wasmTable = null;

  // ---- Memory and texts ----

  var heapBuffer = null, heapU8 = null, heapView = null;
  // Memory grows under malloc: the views are remade when its buffer changes.
  function heap() {
    if (wasmMemory.buffer !== heapBuffer) {
      heapBuffer = wasmMemory.buffer;
      heapU8 = new Uint8Array(heapBuffer);
      heapView = new DataView(heapBuffer);
    }
    return heapU8;
  }
  function view() { heap(); return heapView; }

  var utf8Decoder = new TextDecoder('utf-8');
  var utf8Encoder = new TextEncoder();

  // Short ASCII texts (colours, alignments, weights, numbers) are read without the decoder's call cost.
  function UTF8ToString(address) {
    if (!address) return '';
    var bytes = heap();
    var end = address, ascii = true;
    while (end < bytes.length && bytes[end] !== 0) {
      if (bytes[end] >= 0x80) ascii = false;
      end++;
    }
    if (ascii && end - address <= 64) return String.fromCharCode.apply(null, bytes.subarray(address, end));
    return utf8Decoder.decode(bytes.subarray(address, end));
  }

  // A new zero-terminated copy in the module's memory, from its malloc; the caller frees it.
  function allocateUTF8(text) {
    var encoded = utf8Encoder.encode(String(text));
    var address = wasmExports.malloc(encoded.length + 1);
    if (!address) return 0;
    var bytes = heap();
    bytes.set(encoded, address);
    bytes[address + encoded.length] = 0;
    return address;
  }

  function setValue(address, value, type) {
    var data = view();
    switch (type) {
      case 'i8': data.setInt8(address, value); break;
      case 'i16': data.setInt16(address, value, true); break;
      case 'i64': data.setBigInt64(address, BigInt(value), true); break;
      case 'float': data.setFloat32(address, value, true); break;
      case 'double': data.setFloat64(address, value, true); break;
      default: data.setInt32(address, value, true);
    }
  }

  // Calls an export by name; 'string' arguments are copied in and freed after the call.
  function ccall(name, returnType, argumentTypes, args) {
    var exported = wasmExports && wasmExports[name];
    if (typeof exported != 'function') throw new Error('missing Wasm export: ' + name);
    var copies = [];
    var values = (args || []).map(function (value, i) {
      if ((argumentTypes || [])[i] != 'string') return value;
      var address = allocateUTF8(value == null ? '' : value);
      copies.push(address);
      return address;
    });
    try {
      var result = exported.apply(null, values);
      if (returnType == 'string') return UTF8ToString(result);
      if (returnType == 'boolean') return !!result;
      return result;
    } finally {
      copies.forEach(function (address) { wasmExports.free(address); });
    }
  }

  function cwrap(name, returnType, argumentTypes) {
    return function () { return ccall(name, returnType, argumentTypes, Array.prototype.slice.call(arguments)); };
  }

  function setNamedText(key, text) {
    if (!key) return;
    try {
      ccall('irvam_ui_set_named_str', null, ['string', 'string'], [key, text]);
    } catch (error) {
      console.warn('UI update warning:', error);
    }
  }

  // ---- The in-memory file system of the data pack ----

  var files = new Map();
  var folders = new Set(['/']);

  function joinPath(parent, name) {
    if (!name) return parent;
    return (parent == '/' ? '' : parent.replace(/\/+$/, '')) + '/' + name;
  }

  var FS = {
    files: files,
    createPath: function (parent, name) {
      var path = joinPath(parent || '/', name);
      folders.add(path);
      return path;
    },
    // The loader passes the whole path as parent and null as name.
    createDataFile: function (parent, name, data) {
      var path = joinPath(parent || '/', name);
      files.set(path, data instanceof Uint8Array ? data : new Uint8Array(data || []));
      return path;
    },
    readFile: function (path) { return files.get(path); },
  };

  // ---- Run dependencies and start-up ----

  var runDependencies = new Set();
  var whenDependenciesDone = null;

  function addRunDependency(id) { runDependencies.add(id); }
  function removeRunDependency(id) {
    runDependencies.delete(id);
    if (runDependencies.size == 0 && whenDependenciesDone) {
      var next = whenDependenciesDone;
      whenDependenciesDone = null;
      next();
    }
  }

  Module.FS = FS;
  Module.FS_createPath = FS.createPath;
  Module.FS_createDataFile = FS.createDataFile;
  Module.addRunDependency = addRunDependency;
  Module.removeRunDependency = removeRunDependency;
  Module.ccall = ccall;
  Module.cwrap = cwrap;
  Module.setValue = setValue;
  Module.UTF8ToString = UTF8ToString;
  Module.allocateUTF8 = allocateUTF8;

  function print(text) { (Module.print || console.log.bind(console))(text); }
  function printErr(text) { (Module.printErr || console.error.bind(console))(text); }

  // ---- The page ----

  function byId(id) { return typeof document == 'object' ? document.getElementById(id) : null; }

  // The 2D surface: the page's text canvas, else its module canvas, else one made here.
  var drawingCanvas = null, context = null;
  function drawingContext() {
    if (context) return context;
    drawingCanvas = byId('textCanvas') || Module.canvas || byId('canvas');
    if (!drawingCanvas && typeof document == 'object') {
      drawingCanvas = document.createElement('canvas');
      drawingCanvas.id = 'textCanvas';
      drawingCanvas.style.cssText = 'position:absolute;left:0;top:0;width:100%;height:100%;pointer-events:none';
      document.body.appendChild(drawingCanvas);
    }
    context = drawingCanvas ? drawingCanvas.getContext('2d') : null;
    return context;
  }

  function pixelRatio() { return (typeof window == 'object' && window.devicePixelRatio) || 1; }

  // Buffers follow the window times the pixel ratio; changed only when they differ.
  function fitCanvases(width, height, ratio) {
    var bufferWidth = Math.round(width * ratio), bufferHeight = Math.round(height * ratio);
    ['canvas', 'textCanvas'].forEach(function (id) {
      var canvas = byId(id);
      if (!canvas) return;
      if (canvas.width != bufferWidth) canvas.width = bufferWidth;
      if (canvas.height != bufferHeight) canvas.height = bufferHeight;
      if (canvas.style.width != width + 'px') canvas.style.width = width + 'px';
      if (canvas.style.height != height + 'px') canvas.style.height = height + 'px';
    });
    if (drawingCanvas && !byId(drawingCanvas.id)) {
      if (drawingCanvas.width != bufferWidth) drawingCanvas.width = bufferWidth;
      if (drawingCanvas.height != bufferHeight) drawingCanvas.height = bufferHeight;
    }
  }

  var HEX_COLOUR = /^#(?:[0-9a-f]{3,4}|[0-9a-f]{6}|[0-9a-f]{8})$/i;
  var NAMED_COLOUR = /^[a-z]{3,24}$/i;
  var FUNCTION_COLOUR = /^(?:rgb|rgba|hsl|hsla)\(\s*[-+0-9.%]+(?:\s*[,\s/]\s*[-+0-9.%]+){2,3}\s*\)$/i;

  // A CSS colour for a colour text of the program, or '' when it is none.
  function cssColour(text) {
    text = String(text || '').trim();
    if (TAMIL_COLOURS.hasOwnProperty(text)) return TAMIL_COLOURS[text];
    if (!(HEX_COLOUR.test(text) || NAMED_COLOUR.test(text) || FUNCTION_COLOUR.test(text))) return '';
    if (typeof CSS == 'object' && CSS.supports && !CSS.supports('color', text)) return '';
    return text;
  }

  // The CSS colour of a colour text, '' when it names none; remembered, for a frame asks for the same few.
  var colourCache = new Map();
  function knownColour(text) {
    var known = colourCache.get(text);
    if (known !== undefined) return known;
    var colour = cssColour(text);
    if (colourCache.size > 1000) colourCache.clear();
    colourCache.set(text, colour);
    return colour;
  }

  // A text that names no colour paints nothing: the context would otherwise keep the colour last painted.
  var NO_PAINT = 'rgba(0,0,0,0)';
  function drawColour(text) { return knownColour(text) || NO_PAINT; }

  // The text colour that reads on the page's background, for a text whose colour names none.
  var pageInkFor = {background: null, ink: '#111111'};
  function pageInk() {
    var background = typeof document == 'object' && typeof getComputedStyle == 'function' ? pageBackground() : '';
    if (background !== pageInkFor.background) {
      pageInkFor.background = background;
      pageInkFor.ink = isDarkColour(background) ? '#ffffff' : '#111111';
    }
    return pageInkFor.ink;
  }

  // Whether light text reads better on the CSS colour, as the code generator decides it; the context reads it back.
  function isDarkColour(css) {
    var ctx = drawingContext();
    if (!ctx || !css) return false;
    ctx.save();
    ctx.fillStyle = '#ffffff';
    ctx.fillStyle = css;
    var read = String(ctx.fillStyle);
    ctx.restore();
    var channels = /^#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})$/i.exec(read);
    var rgb = channels ? channels.slice(1).map(function (hex) { return parseInt(hex, 16); })
                       : (read.match(/[0-9.]+/g) || [255, 255, 255]).map(Number);
    if (!channels && rgb.length > 3 && rgb[3] < 0.5) return false;
    return (0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2]) / 255 <= 0.55;
  }

  function pageBackground() {
    return getComputedStyle(document.documentElement).getPropertyValue('--app-bg').trim();
  }

  function applyBackground(colour) {
    if (typeof document != 'object') return;
    document.documentElement.style.setProperty('--app-bg', colour);
    if (document.body) document.body.style.backgroundColor = colour;
    var container = byId('canvas-container');
    if (container) container.style.backgroundColor = colour;
  }

  // ---- Pointer and wheel ----
  // Window-level variables, as the drawing snippets read them.

  function installPointerListeners() {
    if (typeof window != 'object' || window.irvamPointerListeners) return;
    window.irvamPointerListeners = true;
    window.mouseX = window.mouseX || 0;
    window.mouseY = window.mouseY || 0;
    function place(event) {
      var canvas = byId('canvas') || drawingCanvas;
      var box = canvas ? canvas.getBoundingClientRect() : {left: 0, top: 0};
      window.mouseX = event.clientX - box.left;
      window.mouseY = event.clientY - box.top;
    }
    window.addEventListener('mousemove', place);
    window.addEventListener('mousedown', function (event) { place(event); window.mouseDownState = 1; });
    window.addEventListener('mouseup', function (event) { place(event); window.mouseDownState = 0; });
    window.addEventListener('click', function (event) { place(event); window.mouseClicked = 1; });
    window.addEventListener('wheel', function (event) {
      var scale = event.deltaMode == 1 ? 16 : event.deltaMode == 2 ? window.innerHeight : 1;
      window.wheelDelta = (window.wheelDelta || 0) + event.deltaY * scale;
      window.wheelDeltaX = (window.wheelDeltaX || 0) + event.deltaX * scale;
    }, {passive: true});
    // A touch that moves scrolls like the wheel. The click of a tap comes from the browser's own click event,
    // which it fires only for a touch that stayed put: setting it here too pressed twice, and pressed after a drag.
    window.addEventListener('touchstart', function (event) {
      if (event.touches[0]) place(event.touches[0]);
      window.mouseDownState = 1;
      window.touchLastY = event.touches[0] ? event.touches[0].clientY : 0;
    }, {passive: true});
    window.addEventListener('touchmove', function (event) {
      var touch = event.touches[0];
      if (!touch) return;
      place(touch);
      window.wheelDelta = (window.wheelDelta || 0) + (window.touchLastY - touch.clientY);
      window.touchLastY = touch.clientY;
    }, {passive: true});
    window.addEventListener('touchend', function () { window.mouseDownState = 0; });
  }

  function takeWindowValue(name) {
    var value = window[name] || 0;
    window[name] = 0;
    return value;
  }

  var inputAddress = 0;
  // Fills struct irvam_frame_input before each frame.
  function writeFrameInput() {
    if (!inputAddress || typeof window != 'object') return;
    var data = view();
    data.setFloat32(inputAddress + INPUT.screenWidth, window.innerWidth || 1280, true);
    data.setFloat32(inputAddress + INPUT.screenHeight, window.innerHeight || 720, true);
    data.setFloat32(inputAddress + INPUT.mouseX, window.mouseX || 0, true);
    data.setFloat32(inputAddress + INPUT.mouseY, window.mouseY || 0, true);
    data.setFloat32(inputAddress + INPUT.wheelY, data.getFloat32(inputAddress + INPUT.wheelY, true) + takeWindowValue('wheelDelta'), true);
    data.setFloat32(inputAddress + INPUT.wheelX, data.getFloat32(inputAddress + INPUT.wheelX, true) + takeWindowValue('wheelDeltaX'), true);
    if (takeWindowValue('mouseClicked')) data.setInt32(inputAddress + INPUT.clicked, 1, true);
    data.setInt32(inputAddress + INPUT.mouseDown, window.mouseDownState ? 1 : 0, true);
  }

  // ---- The frame loop ----

  var FRAME_SAMPLES = 300;
  var frameTimes = [];
  var frameIntervals = [];  // from one frame's start to the next: drawing by the browser included
  var frameCount = 0;
  var frameFunction = null;
  var lastFrameStart = 0;

  function startLoop(index) {
    frameFunction = wasmTable.get(index);
    if (typeof requestAnimationFrame != 'function') return;
    function tick() {
      writeFrameInput();
      var started = performance.now();
      if (lastFrameStart) frameIntervals[frameCount % FRAME_SAMPLES] = started - lastFrameStart;
      lastFrameStart = started;
      try {
        frameFunction();
      } catch (error) {
        // A program that ended itself (its exit built-in, a run-time error it reported) has said why.
        if (!(error instanceof ExitStatus)) printErr('🚨 இர்வம்: சட்டம் வரைவதில் பிழை: ' + (error && error.message ? error.message : error));
        return;  // a trapped frame would trap again every frame
      }
      frameTimes[frameCount++ % FRAME_SAMPLES] = performance.now() - started;
      requestAnimationFrame(tick);
    }
    requestAnimationFrame(tick);
  }

  // The mean time of the frame function over the last frames, and the mean time between their starts, in milliseconds.
  Module.irvamFrameStats = function () {
    var mean = function (times) {
      var present = times.filter(function (time) { return time !== undefined; });
      return present.length ? present.reduce(function (total, time) { return total + time; }, 0) / present.length : 0;
    };
    return {frames: frameCount, sampled: frameTimes.length, meanMs: mean(frameTimes), meanIntervalMs: mean(frameIntervals)};
  };

  // ---- Drawing on the text canvas (window coordinates) ----

  // Measured widths by font and text: measuring is costly, and a frame measures the same texts again.
  var widthCache = new Map(), widthCount = 0;
  function textWidth(ctx, text) {
    var byText = widthCache.get(textSettings.font);
    if (!byText) widthCache.set(textSettings.font, byText = new Map());
    var width = byText.get(text);
    if (width === undefined) {
      if (++widthCount > 4000) {
        widthCache.clear();
        widthCount = 0;
        widthCache.set(textSettings.font, byText = new Map());
      }
      width = ctx.measureText(text).width;
      byText.set(text, width);
    }
    return width;
  }

  // The text settings last given to the context: setting a font is costly, so an unchanged one is not set
  // again. A restore or a canvas resize brings back other settings, so both forget them.
  var textSettings = {font: null, align: null};
  function forgetTextSettings() { textSettings.font = textSettings.align = null; }
  function restoreContext(ctx) {
    ctx.restore();
    forgetTextSettings();
  }

  // Font texts by weight and size, made once: a frame asks for the same few hundreds of times.
  var fontTexts = new Map();
  function fontText(weight, size) {
    var bySize = fontTexts.get(weight);
    if (!bySize) fontTexts.set(weight, bySize = new Map());
    var font = bySize.get(size);
    if (font === undefined) bySize.set(size, font = weight + ' ' + size + 'px ' + FONT_FAMILY);
    return font;
  }

  // How much wider than its room a line may be and still be drawn on one line, narrower.
  var FIT_WITHIN = 1.25;
  function drawText(x, y, text, colour, size, align, weight, maxWidth) {
    var ctx = drawingContext();
    if (!ctx) return;
    var font = fontText(weight || '400', size);
    align = align || 'left';
    if (textSettings.font !== font) {
      ctx.font = font;
      ctx.textBaseline = 'middle';
      ctx.direction = 'ltr';
      textSettings.font = font;
    }
    if (textSettings.align !== align) {
      ctx.textAlign = align;
      textSettings.align = align;
    }
    ctx.fillStyle = knownColour(colour) || pageInk();
    var heading = size >= 36.0;
    var lineHeight = Math.floor(size * (heading ? 1.15 : 1.4));
    var halfLine = lineHeight / 2 + size * (heading ? 0.08 : 0.18);
    var top = y;
    text = String(text);
    // One line that needs no wrapping, the common case, is drawn without splitting.
    if (text.indexOf('\n') < 0 && (!(maxWidth > 10.0) || textWidth(ctx, text) <= maxWidth)) {
      ctx.fillText(text, x, top + halfLine);
      return;
    }
    // A line a little wider than its room was given its room by an estimate of its width: it keeps to one line, drawn
    // narrower, so that it stays in the room its layout reserved instead of spilling a second line below it.
    if (text.indexOf('\n') < 0 && textWidth(ctx, text) <= maxWidth * FIT_WITHIN) {
      ctx.fillText(text, x, top + halfLine, maxWidth);
      return;
    }
    text.split('\n').forEach(function (paragraph) {
      if (!(maxWidth > 10.0) || textWidth(ctx, paragraph) <= maxWidth) {
        ctx.fillText(paragraph, x, top + halfLine);
        top += lineHeight;
        return;
      }
      var line = '';
      paragraph.split(' ').forEach(function (word, i) {
        var candidate = line ? line + ' ' + word : word;
        if (i > 0 && textWidth(ctx, candidate) > maxWidth) {
          ctx.fillText(line, x, top + halfLine);
          top += lineHeight;
          line = word;
        } else {
          line = candidate;
        }
      });
      if (line) {
        ctx.fillText(line, x, top + halfLine);
        top += lineHeight;
      }
    });
  }

  function roundedRectangle(ctx, x, y, w, h, radius) {
    ctx.beginPath();
    radius = Math.max(0, Math.min(radius || 0, w / 2, h / 2));
    if (radius <= 0) {
      ctx.rect(x, y, w, h);
    } else if (ctx.roundRect) {
      ctx.roundRect(x, y, w, h, radius);
    } else {
      ctx.moveTo(x + radius, y);
      ctx.arc(x + w - radius, y + radius, radius, -Math.PI / 2, 0);
      ctx.arc(x + w - radius, y + h - radius, radius, 0, Math.PI / 2);
      ctx.arc(x + radius, y + h - radius, radius, Math.PI / 2, Math.PI);
      ctx.arc(x + radius, y + radius, radius, Math.PI, Math.PI * 1.5);
      ctx.closePath();
    }
  }

  function isTransparent(colour) {
    return !colour || colour == 'transparent' || colour == 'வெளிப்படை' || colour == 'none';
  }

  function drawBox(x, y, w, h, radius, fill, border, borderWidth) {
    var ctx = drawingContext();
    if (!ctx) return;
    roundedRectangle(ctx, x, y, w, h, radius);
    if (!isTransparent(fill)) {
      ctx.fillStyle = drawColour(fill);
      ctx.fill();
    }
    if (border && borderWidth > 0) {
      ctx.strokeStyle = drawColour(border);
      ctx.lineWidth = borderWidth;
      ctx.stroke();
    }
  }

  var RIPPLE_MS = 420;
  function drawButton(x, y, w, h, radius, fill, border, borderWidth, state) {
    var ctx = drawingContext();
    if (!ctx) return;
    var transparent = !fill || fill == 'transparent';
    var pressed = state == PRESS.CLICKED || state == PRESS.HELD, hover = state == PRESS.HOVER;
    if (!transparent) {
      var shadow = pressed ? [1.0, 2.0, 0.16] : hover ? [2.5, 6.0, 0.25] : [2.0, 4.0, 0.20];
      ctx.save();
      ctx.shadowColor = 'rgba(0, 0, 0, ' + shadow[2] + ')';
      ctx.shadowOffsetX = 0;
      ctx.shadowOffsetY = shadow[0];
      ctx.shadowBlur = shadow[1];
      roundedRectangle(ctx, x, y, w, h, radius);
      ctx.fillStyle = drawColour(fill);
      ctx.fill();
      restoreContext(ctx);
      roundedRectangle(ctx, x, y, w, h, radius);
      ctx.fillStyle = drawColour(fill);
      ctx.fill();
    }
    if (hover || pressed) {
      roundedRectangle(ctx, x, y, w, h, radius);
      ctx.fillStyle = hover ? 'rgba(255, 255, 255, 0.08)'
                            : transparent ? 'rgba(255, 255, 255, 0.14)' : 'rgba(0, 0, 0, 0.14)';
      ctx.fill();
    }
    if (border && borderWidth > 0) {
      roundedRectangle(ctx, x, y, w, h, radius);
      ctx.strokeStyle = drawColour(border);
      ctx.lineWidth = borderWidth;
      ctx.stroke();
    } else if (hover && !transparent) {
      roundedRectangle(ctx, x, y, w, h, radius);
      ctx.strokeStyle = 'rgba(255, 255, 255, 0.20)';
      ctx.lineWidth = 1;
      ctx.stroke();
    }
    drawRipples(ctx, x, y, w, h, radius, state);
  }

  function drawRipples(ctx, x, y, w, h, radius, state) {
    var ripples = window.irvamRipples || (window.irvamRipples = []);
    var now = performance.now();
    if (state == PRESS.CLICKED) {
      var mouseX = window.mouseX, mouseY = window.mouseY;
      ripples.push({
        cx: mouseX >= x && mouseX <= x + w ? mouseX : x + w / 2,
        cy: mouseY >= y - 10 && mouseY <= y + h + 10 ? mouseY : y + h / 2,
        maxRadius: 1.25 * Math.sqrt(w * w + h * h), start: now, duration: RIPPLE_MS, x: x, y: y, w: w, h: h,
        radius: radius});
    }
    var mine = ripples.filter(function (ripple) { return ripple.x == x && Math.abs(ripple.y - y) < 15; });
    if (mine.length) {
      ctx.save();
      roundedRectangle(ctx, x, y, w, h, radius);
      ctx.clip();
      mine.forEach(function (ripple) {
        var progress = (now - ripple.start) / ripple.duration;
        if (progress < 0 || progress > 1) return;
        ctx.beginPath();
        ctx.arc(ripple.cx, ripple.cy, ripple.maxRadius * (1 - Math.pow(1 - progress, 2.5)), 0, Math.PI * 2);
        ctx.fillStyle = 'rgba(255, 255, 255, ' + (0.35 * (1 - progress)).toFixed(3) + ')';
        ctx.fill();
      });
      restoreContext(ctx);
    }
    if (ripples.length > 25) {
      window.irvamRipples = ripples.filter(function (ripple) { return now - ripple.start <= ripple.duration; });
    }
  }

  // Images: from the data pack when it holds the path, else fetched by address; kept for the page's life.
  var SAFE_IMAGE_ADDRESS = /^(?:https?:|data:image\/|blob:|[^:]*$)/i;
  function image(path) {
    var images = window.irvamImgs || (window.irvamImgs = {});
    if (images[path]) return images[path];
    var element = new Image();
    var packed = files.get(path) || files.get('/' + path.replace(/^\.?\/+/, ''));
    if (packed) {
      element.src = URL.createObjectURL(new Blob([packed]));
    } else if (SAFE_IMAGE_ADDRESS.test(path)) {
      element.src = path;
    }
    images[path] = element;
    return element;
  }

  function loaded(element) { return element.complete && element.naturalWidth > 0; }

  function drawImage(x, y, w, h, radius, path) {
    var ctx = drawingContext();
    if (!ctx || !path) return;
    var element = image(path);
    if (!loaded(element)) return;
    ctx.save();
    roundedRectangle(ctx, x, y, w, h, radius);
    ctx.clip();
    if (/profile|avatar/.test(path) && radius > 0 && h > 0) {
      var boxRatio = w / h, width = element.naturalWidth, height = element.naturalHeight;
      var sourceWidth = width, sourceHeight = height;
      if (width / height > boxRatio) sourceWidth = height * boxRatio; else sourceHeight = width / boxRatio;
      ctx.drawImage(element, (width - sourceWidth) / 2, (height - sourceHeight) / 2, sourceWidth, sourceHeight, x, y, w, h);
    } else {
      ctx.drawImage(element, x, y, w, h);
    }
    restoreContext(ctx);
  }

  function drawCircleAvatar(x, y, diameter, fill, border, borderWidth, path, text) {
    var ctx = drawingContext();
    if (!ctx) return;
    var radius = diameter / 2, cx = x + radius, cy = y + radius;
    ctx.beginPath();
    ctx.arc(cx, cy, radius, 0, Math.PI * 2);
    ctx.fillStyle = drawColour(fill || '#334155');
    ctx.fill();
    if (path) {
      var element = image(path);
      if (loaded(element)) {
        var side = Math.min(element.naturalWidth, element.naturalHeight);
        ctx.save();
        ctx.beginPath();
        ctx.arc(cx, cy, radius, 0, Math.PI * 2);
        ctx.clip();
        ctx.drawImage(element, (element.naturalWidth - side) / 2, (element.naturalHeight - side) / 2, side, side,
                      x, y, diameter, diameter);
        restoreContext(ctx);
      }
    }
    if (text) drawText(cx, cy - Math.floor(diameter * 0.4 * 1.4) / 2, text, '#FFFFFF', diameter * 0.4, 'center', '600', 0);
    if (border && borderWidth > 0) {
      ctx.beginPath();
      ctx.arc(cx, cy, radius, 0, Math.PI * 2);
      ctx.strokeStyle = drawColour(border);
      ctx.lineWidth = borderWidth;
      ctx.stroke();
    }
  }

  function drawCircularProgress(cx, cy, radius, lineWidth, track, main, value) {
    var ctx = drawingContext();
    if (!ctx) return;
    ctx.lineCap = 'round';
    ctx.lineWidth = lineWidth;
    ctx.beginPath();
    ctx.arc(cx, cy, radius, 0, Math.PI * 2);
    ctx.strokeStyle = drawColour(track || '#1E293B');
    ctx.stroke();
    var start = -Math.PI / 2 + (value < 0 ? (Date.now() % 3600000) / 200 : 0);
    var end = value >= 0 && value <= 100 ? -Math.PI / 2 + value / 100 * Math.PI * 2 : start + 1.4 * Math.PI;
    ctx.beginPath();
    ctx.arc(cx, cy, radius, start, end);
    ctx.strokeStyle = drawColour(main || '#38BDF8');
    ctx.stroke();
  }

  function drawLinearProgress(x, y, w, h, radius, track, main, value) {
    var ctx = drawingContext();
    if (!ctx) return;
    roundedRectangle(ctx, x, y, w, h, radius);
    ctx.fillStyle = drawColour(track || '#1E293B');
    ctx.fill();
    ctx.save();
    ctx.clip();
    var barWidth = value >= 0 ? Math.max(h, w * Math.min(1, value / 100)) : 0.35 * w;
    var barX = value >= 0 ? x : x + ((Date.now() / 4) % (w + 0.35 * w)) - 0.35 * w;
    roundedRectangle(ctx, barX, y, barWidth, h, radius);
    ctx.fillStyle = drawColour(main || '#38BDF8');
    ctx.fill();
    restoreContext(ctx);
  }

  function drawRadio(x, y, diameter, selected, active, inactive, background, lineWidth) {
    var ctx = drawingContext();
    if (!ctx) return;
    active = active || '#38BDF8';
    var r = diameter / 2;
    ctx.beginPath();
    ctx.arc(x + r, y + r, r, 0, Math.PI * 2);
    if ((background || 'transparent') != 'transparent') {
      ctx.fillStyle = drawColour(background);
      ctx.fill();
    }
    ctx.lineWidth = lineWidth;
    ctx.strokeStyle = drawColour(selected ? active : inactive || '#64748B');
    ctx.stroke();
    if (selected) {
      ctx.beginPath();
      ctx.arc(x + r, y + r, r * 0.5, 0, Math.PI * 2);
      ctx.fillStyle = drawColour(active);
      ctx.fill();
    }
  }

  function drawSwitch(x, y, w, h, on, onTrack, offTrack, offBorder, thumb) {
    var ctx = drawingContext();
    if (!ctx) return;
    roundedRectangle(ctx, x, y, w, h, h / 2);
    ctx.fillStyle = drawColour(on ? onTrack || '#38BDF8' : offTrack || '#1E293B');
    ctx.fill();
    if (!on) {
      ctx.strokeStyle = drawColour(offBorder || '#475569');
      ctx.lineWidth = 1.5;
      ctx.stroke();
    }
    var diameter = h - 5;
    var left = on ? x + w - diameter - 2.5 : x + 2.5;
    ctx.save();
    ctx.shadowColor = 'rgba(0, 0, 0, 0.28)';
    ctx.shadowBlur = 4;
    ctx.shadowOffsetY = 1.5;
    ctx.beginPath();
    ctx.arc(left + diameter / 2, y + 2.5 + diameter / 2, diameter / 2, 0, Math.PI * 2);
    ctx.fillStyle = drawColour(thumb || '#ffffff');
    ctx.fill();
    restoreContext(ctx);
  }

  function drawSlider(x, y, w, h, ratio, trackHeight, thumbSize, active, inactive, thumb, thumbBorder) {
    var ctx = drawingContext();
    if (!ctx) return;
    active = active || '#38BDF8';
    var top = y + (h - trackHeight) / 2;
    roundedRectangle(ctx, x, top, w, trackHeight, trackHeight / 2);
    ctx.fillStyle = drawColour(inactive || '#334155');
    ctx.fill();
    if (w * ratio > 0) {
      roundedRectangle(ctx, x, top, w * ratio, trackHeight, trackHeight / 2);
      ctx.fillStyle = drawColour(active);
      ctx.fill();
    }
    ctx.save();
    ctx.shadowColor = 'rgba(0, 0, 0, 0.35)';
    ctx.shadowBlur = 5;
    ctx.shadowOffsetY = 2;
    ctx.beginPath();
    ctx.arc(x + w * ratio, y + h / 2, thumbSize / 2, 0, Math.PI * 2);
    ctx.fillStyle = drawColour(thumb || '#ffffff');
    ctx.fill();
    restoreContext(ctx);
    ctx.strokeStyle = drawColour(thumbBorder || active);
    ctx.lineWidth = 2.5;
    ctx.stroke();
  }

  function clipPush(x, y, w, h) {
    var ctx = drawingContext();
    if (!ctx) return;
    ctx.save();
    ctx.beginPath();
    ctx.rect(x, y, w, h);
    ctx.clip();
  }

  function clipPop() {
    var ctx = drawingContext();
    if (ctx) restoreContext(ctx);
  }

  // ---- Text fields over the canvas, kept per key ----

  // visible: the part of the field a list's viewport leaves (window coordinates); covered: a backdrop or a
  // menu is drawn over it, so it neither shows its text over them nor takes the pointer.
  function inputField(key, x, y, w, h, hint, initial, colour, radius, size, multiLine, password, visible, covered) {
    if (typeof document != 'object') return;
    var id = 'irvam_input_' + key;
    var field = document.getElementById(id);
    if (!field) {
      field = document.createElement(multiLine ? 'textarea' : 'input');
      if (!multiLine) field.type = password ? 'password' : 'text';
      field.id = id;
      field.className = 'irvam-input';
      field.placeholder = hint;
      var stored = ccall('irvam_ui_get_named_str', 'string', ['string', 'string'], [key, initial || '']);
      if (stored) field.value = stored;
      var style = field.style;
      style.position = 'absolute';
      style.background = 'transparent';
      style.border = 'none';
      style.outline = 'none';
      style.zIndex = '500';
      style.fontFamily = FONT_FAMILY;
      style.boxSizing = 'border-box';
      style.padding = '0 14px';
      if (multiLine) {
        style.resize = 'none';
        style.paddingTop = '10px';
      }
      ['keydown', 'keyup', 'keypress'].forEach(function (name) {
        field.addEventListener(name, function (event) { event.stopPropagation(); });
      });
      ['input', 'change'].forEach(function (name) {
        field.addEventListener(name, function () { setNamedText(key, field.value); });
      });
      document.body.appendChild(field);
      setNamedText(key, field.value);
    }
    var type = password ? 'password' : 'text';
    if (!multiLine && field.type != type) field.type = type;
    field.dataset.rendered = '1';
    setStyle(field, 'color', knownColour(colour) || '#ffffff');
    var windowHeight = window.innerHeight || 720;
    var shown = !(y + h < -20 || y > windowHeight + 20) && visible.w > 0 && visible.h > 0;
    setStyle(field, 'display', shown ? 'block' : 'none');
    setStyle(field, 'clipPath', clipInset(x, y, w, h, visible));
    setStyle(field, 'visibility', covered ? 'hidden' : 'visible');
    setStyle(field, 'pointerEvents', covered ? 'none' : 'auto');
    if (covered && document.activeElement === field) field.blur();
    var box = canvasBox();
    setStyle(field, 'left', box.left + x + 'px');
    setStyle(field, 'top', box.top + y + 'px');
    setStyle(field, 'width', w + 'px');
    setStyle(field, 'height', h + 'px');
    setStyle(field, 'fontSize', (size || 15) + 'px');
    setStyle(field, 'borderRadius', (radius || 8) + 'px');
  }

  // The canvas's place in the window, read once a frame: reading it forces a layout.
  var frameCanvasBox = null;
  function canvasBox() {
    if (!frameCanvasBox) {
      var canvas = byId('canvas');
      frameCanvasBox = canvas ? canvas.getBoundingClientRect() : {left: 0, top: 0};
    }
    return frameCanvasBox;
  }

  // Style writes cost a style recalculation even when equal: only changed values are written.
  function setStyle(element, name, value) {
    if (element.style[name] !== value) element.style[name] = value;
  }

  // The CSS clip that leaves the visible part of a field's box, or 'none'.
  function clipInset(x, y, w, h, visible) {
    var top = Math.max(0, visible.y - y), left = Math.max(0, visible.x - x);
    var bottom = Math.max(0, y + h - (visible.y + visible.h)), right = Math.max(0, x + w - (visible.x + visible.w));
    if (top < 0.5 && left < 0.5 && bottom < 0.5 && right < 0.5) return 'none';
    return 'inset(' + top + 'px ' + right + 'px ' + bottom + 'px ' + left + 'px)';
  }

  function eachField(action) {
    if (typeof document != 'object') return;
    var fields = document.getElementsByClassName('irvam-input');
    for (var i = 0; i < fields.length; i++) action(fields[i]);
  }

  // ---- Page-header scripts: only the fixed shapes the generator emits are applied ----

  var JS_STRING = "'((?:[^'\\\\\\n\\r]|\\\\.)*)'";
  var TITLE_SCRIPT = new RegExp('^\\s*document\\.title\\s*=\\s*' + JS_STRING + '\\s*;?\\s*$');
  var BACKGROUND_SCRIPT = /^\s*document\.body\.style\.backgroundColor\s*=\s*'(rgba\(\s*\d{1,3}\s*,\s*\d{1,3}\s*,\s*\d{1,3}\s*,\s*[0-9.]+\s*\))'\s*;?\s*$/;
  var ICON_HREF = new RegExp('\\.href\\s*=\\s*' + JS_STRING, 'g');
  var SAFE_ICON_ADDRESS = /^(?:https?:|data:image\/|[^:]*$)/i;

  // The text of a single-quoted JavaScript string literal, read without running it.
  function unescapeJsString(body) {
    return body.replace(/\\(u\{[0-9a-fA-F]+\}|u[0-9a-fA-F]{4}|x[0-9a-fA-F]{2}|[\s\S])/g, function (all, escape) {
      switch (escape[0]) {
        case 'n': return '\n';
        case 'r': return '\r';
        case 't': return '\t';
        case 'b': return '\b';
        case 'f': return '\f';
        case 'v': return '\v';
        case '0': return '\0';
        case 'x': return String.fromCharCode(parseInt(escape.slice(1), 16));
        case 'u':
          return escape.length > 1 && escape[1] == '{' ? String.fromCodePoint(parseInt(escape.slice(2, -1), 16))
                 : escape.length == 5 ? String.fromCharCode(parseInt(escape.slice(1), 16)) : escape;
        default: return escape;
      }
    });
  }

  function setIcon(address) {
    var link = document.querySelector("link[rel*='icon']") || document.createElement('link');
    link.type = 'image/x-icon';
    link.rel = 'shortcut icon';
    link.href = address;
    document.getElementsByTagName('head')[0].appendChild(link);
  }

  var warnedScripts = new Set();
  function runPageScript(text) {
    if (typeof document != 'object') return;
    var match = TITLE_SCRIPT.exec(text);
    if (match) {
      document.title = unescapeJsString(match[1]);
      return;
    }
    match = BACKGROUND_SCRIPT.exec(text);
    if (match) {
      applyBackground(match[1]);
      return;
    }
    var hrefs = text.indexOf('icon') >= 0 ? Array.from(text.matchAll(ICON_HREF)) : [];
    if (hrefs.length == 1) {
      var address = unescapeJsString(hrefs[0][1]);
      if (SAFE_ICON_ADDRESS.test(address)) {
        setIcon(address);
        return;
      }
    }
    if (!warnedScripts.has(text)) {
      warnedScripts.add(text);
      console.warn('இர்வம்: அறியாத பக்க நிரல் இயக்கப்படவில்லை (unrecognised page script ignored):', text.slice(0, 80));
    }
  }

  // ---- Browser services ----

  // An address without its query and fragment: queries often carry keys.
  function addressForLog(url) { return String(url).replace(/[?#].*$/, ''); }

  var OPENABLE_PROTOCOLS = ['http:', 'https:', 'mailto:'];
  function openUrl(text, newTab) {
    if (!text) return;
    try {
      var base = typeof location == 'object' ? location.href : undefined;
      var address = new URL(text, base);
      if (OPENABLE_PROTOCOLS.indexOf(address.protocol) < 0) {
        console.warn('இர்வம்: http, https, mailto முகவரிகள் மட்டுமே திறக்கப்படும்:', address.protocol);
        return;
      }
      if (newTab) window.open(address.href, '_blank', 'noopener'); else window.open(address.href, '_self');
    } catch (error) {
      console.error('❌ [இர்வம் URL திறத்தல் பிழை]:', error);
    }
  }

  function statusText(status) {
    if (STATUS_TEXTS[status]) return STATUS_TEXTS[status];
    return status + (status >= 200 && status <= 299 ? ' வெற்றி' : ' பிழை');
  }

  function requestHeaders(headersText, token, body) {
    var headers = {'Accept': 'application/json, text/plain, */*'};
    if (headersText) {
      var parsed = null;
      try { parsed = JSON.parse(headersText); } catch (error) { parsed = null; }
      if (parsed && typeof parsed == 'object') {
        Object.keys(parsed).forEach(function (name) { headers[name] = String(parsed[name]); });
      } else {
        headersText.split('\n').forEach(function (line) {
          var colon = line.indexOf(':');
          if (colon > 0) headers[line.slice(0, colon).trim()] = line.slice(colon + 1).trim();
        });
      }
    }
    if (token) headers['Authorization'] = token;
    if (body && !headers.hasOwnProperty('Content-Type')) headers['Content-Type'] = 'application/json';
    return headers;
  }

  // Starts the request and returns; the reply and a status text arrive as named texts.
  // The console gets the method, the status and the address without its query, never the token.
  function fetchAdvanced(method, url, headersText, token, body, timeoutMs, targetKey, statusKey) {
    method = (method || 'GET').toUpperCase();
    var timeout = timeoutMs > 0 ? timeoutMs : 0;
    var options = {method: method, headers: requestHeaders(headersText, token, body)};
    if (body) options.body = body;
    var controller = null, timer = null;
    if (timeout > 0 && typeof AbortController == 'function') {
      controller = new AbortController();
      options.signal = controller.signal;
      timer = setTimeout(function () { controller.abort(); }, timeout);
    }
    fetch(url, options).then(function (response) {
      return response.text().then(function (text) {
        if (timer) clearTimeout(timer);
        try { text = JSON.stringify(JSON.parse(text), null, 2); } catch (error) { /* not JSON: kept as read */ }
        var status = statusText(response.status);
        setNamedText(targetKey, text);
        setNamedText(statusKey, status);
        console.log('✅ [இர்வம் REST API] ' + method + ' (' + status + '):', addressForLog(url));
      });
    }).catch(function (error) {
      if (timer) clearTimeout(timer);
      var aborted = error && error.name == 'AbortError';
      var description = aborted ? 'காலாவதியானது (Request Timeout: >' + timeout + 'ms)'
                                : 'பிழை: ' + (error && error.message ? error.message : error);
      setNamedText(targetKey, description);
      setNamedText(statusKey, aborted ? '408 காலாவதி' : 'இணைப்பு பிழை');
      console.error('❌ [இர்வம் REST API] ' + method + ' பிழை:', description);
    });
  }

  // The value at a dotted path (items[0].name) of a JSON text, as a text; '' when missing.
  function jsonGet(json, path) {
    if (!json || !path) return '';
    try {
      var value = JSON.parse(json);
      var keys = path.replace(/\[([A-Za-z0-9_]+)\]/g, '.$1').replace(/^\./, '').split('.');
      for (var i = 0; i < keys.length; i++) {
        if (value && keys[i] in Object(value)) value = value[keys[i]]; else return '';
      }
      if (value === null || value === undefined) return '';
      return typeof value == 'object' ? JSON.stringify(value) : String(value);
    } catch (error) {
      return '';
    }
  }

  function copyText(text) {
    if (typeof navigator == 'object' && navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).catch(function () {});
      return;
    }
    var area = document.createElement('textarea');
    area.value = text;
    document.body.appendChild(area);
    area.select();
    try { document.execCommand('copy'); } catch (error) { /* no clipboard: nothing to do */ }
    document.body.removeChild(area);
  }

  function storageGet(key, fallback) {
    try {
      var value = localStorage.getItem(key);
      return value === null ? fallback : value;
    } catch (error) {
      console.error('LocalStorage Get Error:', error);
      return fallback;
    }
  }

  function storageCall(label, action) {
    try { return action(); } catch (error) { console.error(label, error); return 0; }
  }

  // ---- WASI: the console and the clock for the C library ----

  function ExitStatus(status) {
    this.name = 'ExitStatus';
    this.message = 'Program terminated with exit(' + status + ')';
    this.status = status;
  }

  var outputs = {1: {decoder: new TextDecoder('utf-8'), line: '', show: print},
                 2: {decoder: new TextDecoder('utf-8'), line: '', show: printErr}};

  // Whole lines go to the console; a character split over two writes is joined first.
  function writeOutput(fd, bytes) {
    var output = outputs[fd];
    output.line += output.decoder.decode(bytes, {stream: true});
    var end;
    while ((end = output.line.indexOf('\n')) >= 0) {
      output.show(output.line.slice(0, end));
      output.line = output.line.slice(end + 1);
    }
  }

  var wasi = {
    fd_write: function (fd, iovs, count, writtenAddress) {
      if (!outputs[fd]) return WASI_ERRNO_BADF;
      var data = view(), written = 0;
      for (var i = 0; i < count; i++) {
        var base = data.getUint32(iovs + i * 8, true), length = data.getUint32(iovs + i * 8 + 4, true);
        writeOutput(fd, heap().slice(base, base + length));
        written += length;
      }
      view().setUint32(writtenAddress, written, true);
      return 0;
    },
    fd_read: function (fd, iovs, count, readAddress) {
      view().setUint32(readAddress, 0, true);  // no input: end of file at once
      return fd == 0 ? 0 : WASI_ERRNO_BADF;
    },
    fd_seek: function () { return WASI_ERRNO_SPIPE; },
    fd_close: function () { return 0; },
    // The console is a character device without seeking, so stdio buffers it by line.
    fd_fdstat_get: function (fd, address) {
      if (fd > 2) return WASI_ERRNO_BADF;
      var data = view();
      for (var i = 0; i < 24; i++) data.setUint8(address + i, 0);
      data.setUint8(address, WASI_FILETYPE_CHARACTER_DEVICE);
      return 0;
    },
    fd_fdstat_set_flags: function (fd) { return fd > 2 ? WASI_ERRNO_BADF : 0; },
    fd_filestat_get: function (fd, address) {
      if (fd > 2) return WASI_ERRNO_BADF;
      var data = view();
      for (var i = 0; i < 64; i++) data.setUint8(address + i, 0);
      data.setUint8(address + 16, WASI_FILETYPE_CHARACTER_DEVICE);
      return 0;
    },
    // A page has no folders of the machine: no folder is opened to the module,
    // so the file built-ins fail as they do for a missing file.
    fd_prestat_get: function () { return WASI_ERRNO_BADF; },
    fd_prestat_dir_name: function () { return WASI_ERRNO_BADF; },
    path_open: function () { return WASI_ERRNO_NOTCAPABLE; },
    path_filestat_get: function () { return WASI_ERRNO_NOTCAPABLE; },
    path_create_directory: function () { return WASI_ERRNO_NOTCAPABLE; },
    path_remove_directory: function () { return WASI_ERRNO_NOTCAPABLE; },
    path_rename: function () { return WASI_ERRNO_NOTCAPABLE; },
    path_unlink_file: function () { return WASI_ERRNO_NOTCAPABLE; },
    // A frame cannot block: a sleep returns at once.
    poll_oneoff: function () { return WASI_ERRNO_NOSYS; },
    clock_time_get: function (id, precision, address) {
      var now = id == 0 ? Date.now() * 1e6 : performance.now() * 1e6;
      view().setBigUint64(address, BigInt(Math.round(now)), true);
      return 0;
    },
    random_get: function (address, length) {
      crypto.getRandomValues(heap().subarray(address, address + length));
      return 0;
    },
    proc_exit: function (status) { throw new ExitStatus(status); },
    environ_sizes_get: function (countAddress, sizeAddress) {
      view().setUint32(countAddress, 0, true);
      view().setUint32(sizeAddress, 0, true);
      return 0;
    },
    environ_get: function () { return 0; },
    args_sizes_get: function (countAddress, sizeAddress) {
      view().setUint32(countAddress, 0, true);
      view().setUint32(sizeAddress, 0, true);
      return 0;
    },
    args_get: function () { return 0; },
  };

  // ---- The import table: every name a linked module may import ----

  var env = {
    irvam_js_init: function (title, background, width, height, input) {
      inputAddress = input;
      installPointerListeners();
      if (typeof document != 'object') return;
      document.title = UTF8ToString(title);
      // The page assembly already gave the page the header's colour (a hex colour included, which the
      // module's start passes on as its default); only a page without one takes the module's.
      if (!pageBackground()) applyBackground(cssColour(UTF8ToString(background)) || DEFAULT_BACKGROUND);
    },
    irvam_js_start_loop: function (index) { startLoop(index); },
    // Generated code draws in window coordinates: a scrolling column subtracts the page scroll itself.
    irvam_js_begin_frame: function () {
      var ctx = drawingContext();
      if (!ctx) return;
      var ratio = pixelRatio();
      fitCanvases(window.innerWidth || 1280, window.innerHeight || 720, ratio);
      forgetTextSettings();
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.clearRect(0, 0, drawingCanvas.width, drawingCanvas.height);
      ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
      frameCanvasBox = null;
      eachField(function (field) { field.dataset.rendered = '0'; });
    },
    irvam_js_end_frame: function (cursor) {
      eachField(function (field) { if (field.dataset.rendered != '1') setStyle(field, 'display', 'none'); });
      var shape = ['default', 'pointer', 'text', 'ew-resize', 'not-allowed'][cursor] || 'default';
      var canvas = byId('canvas');
      if (canvas && canvas.style.cursor != shape) canvas.style.cursor = shape;
      if (document.body && document.body.style.cursor != shape) document.body.style.cursor = shape;
    },
    irvam_js_set_responsive: function (on) { Module.irvamResponsive = !!on; },
    irvam_js_draw_text: function (x, y, text, colour, size, align, weight, maxWidth) {
      drawText(x, y, UTF8ToString(text), UTF8ToString(colour), size, UTF8ToString(align), UTF8ToString(weight), maxWidth);
    },
    irvam_js_draw_box: function (x, y, w, h, radius, fill, border, borderWidth) {
      drawBox(x, y, w, h, radius, UTF8ToString(fill), UTF8ToString(border), borderWidth);
    },
    irvam_js_draw_button: function (x, y, w, h, radius, fill, border, borderWidth, state) {
      drawButton(x, y, w, h, radius, UTF8ToString(fill), UTF8ToString(border), borderWidth, state);
    },
    irvam_js_draw_image: function (x, y, w, h, radius, path) { drawImage(x, y, w, h, radius, UTF8ToString(path)); },
    irvam_js_draw_circle_avatar: function (x, y, diameter, fill, border, borderWidth, path, text) {
      drawCircleAvatar(x, y, diameter, UTF8ToString(fill), UTF8ToString(border), borderWidth, UTF8ToString(path),
                       UTF8ToString(text));
    },
    irvam_js_draw_circular_progress: function (cx, cy, radius, lineWidth, track, main, value) {
      drawCircularProgress(cx, cy, radius, lineWidth, UTF8ToString(track), UTF8ToString(main), value);
    },
    irvam_js_draw_linear_progress: function (x, y, w, h, radius, track, main, value) {
      drawLinearProgress(x, y, w, h, radius, UTF8ToString(track), UTF8ToString(main), value);
    },
    irvam_js_draw_radio: function (x, y, diameter, selected, active, inactive, background, lineWidth) {
      drawRadio(x, y, diameter, selected, UTF8ToString(active), UTF8ToString(inactive), UTF8ToString(background),
                lineWidth);
    },
    irvam_js_draw_switch: function (x, y, w, h, on, onTrack, offTrack, offBorder, thumb) {
      drawSwitch(x, y, w, h, on, UTF8ToString(onTrack), UTF8ToString(offTrack), UTF8ToString(offBorder),
                 UTF8ToString(thumb));
    },
    irvam_js_draw_slider: function (x, y, w, h, ratio, trackHeight, thumbSize, active, inactive, thumb, thumbBorder) {
      drawSlider(x, y, w, h, ratio, trackHeight, thumbSize, UTF8ToString(active), UTF8ToString(inactive),
                 UTF8ToString(thumb), UTF8ToString(thumbBorder));
    },
    irvam_js_clip_push: clipPush,
    irvam_js_clip_pop: clipPop,
    irvam_js_input_field: function (key, x, y, w, h, hint, initial, colour, radius, size, multiLine, password,
                                    visibleX, visibleY, visibleW, visibleH, covered) {
      inputField(UTF8ToString(key), x, y, w, h, UTF8ToString(hint), UTF8ToString(initial), UTF8ToString(colour),
                 radius, size, multiLine, password, {x: visibleX, y: visibleY, w: visibleW, h: visibleH}, covered);
    },
    irvam_js_open_url: function (url, newTab) { openUrl(UTF8ToString(url), newTab); },
    irvam_js_fetch_advanced: function (method, url, headers, token, body, timeoutMs, targetKey, statusKey) {
      fetchAdvanced(UTF8ToString(method), UTF8ToString(url), UTF8ToString(headers), UTF8ToString(token),
                    UTF8ToString(body), timeoutMs, UTF8ToString(targetKey), UTF8ToString(statusKey));
    },
    irvam_js_json_get: function (json, path) { return allocateUTF8(jsonGet(UTF8ToString(json), UTF8ToString(path))); },
    irvam_js_copy_text: function (text) { copyText(UTF8ToString(text)); },
    irvam_js_storage_set: function (key, value) {
      storageCall('LocalStorage Set Error:', function () { localStorage.setItem(UTF8ToString(key), UTF8ToString(value)); });
    },
    irvam_js_storage_get: function (key, fallback) {
      return allocateUTF8(storageGet(UTF8ToString(key), UTF8ToString(fallback)));
    },
    irvam_js_storage_remove: function (key) {
      storageCall('LocalStorage Remove Error:', function () { localStorage.removeItem(UTF8ToString(key)); });
    },
    irvam_js_storage_has: function (key) {
      try { return localStorage.getItem(UTF8ToString(key)) !== null ? 1 : 0; } catch (error) { return 0; }
    },
    irvam_js_storage_clear: function () {
      storageCall('LocalStorage Clear Error:', function () { localStorage.clear(); });
    },
    // Generated page-header effects: recognised shapes only, applied through the DOM.
    emscripten_run_script: function (script) { runPageScript(UTF8ToString(script)); },
    emscripten_get_now: function () { return performance.now(); },
  };

  var imports = {env: env, wasi_snapshot_preview1: wasi};
  // The names offered, for tests that compare them with a module's imports.
  Module.irvamImportNames = function () {
    var names = [];
    Object.keys(imports).forEach(function (module) {
      Object.keys(imports[module]).forEach(function (name) { names.push(module + '.' + name); });
    });
    return names;
  };
  // The functions offered and the exports called back, for the test that holds them to the interface description.
  Module.irvamInterface = function () {
    return {env: env, requiredExports: REQUIRED_EXPORTS.slice(), memberExports: MODULE_MEMBER_EXPORTS.slice()};
  };
  Module.irvamRunPageScript = runPageScript;
  // The canvas snippets by name, for tests that draw on a recording context.
  Module.irvamDraw = {text: drawText, box: drawBox, button: drawButton};
  Module.irvamJsonGet = jsonGet;

  // ---- Start-up ----

  function wasmAddress() {
    return Module.locateFile ? Module.locateFile('index.wasm', irvamScriptDirectory) : irvamScriptDirectory + 'index.wasm';
  }

  function instantiate() {
    var address = wasmAddress();
    if (WebAssembly.instantiateStreaming) {
      return WebAssembly.instantiateStreaming(fetch(address), imports).catch(function () {
        // A server that does not send application/wasm: read the bytes instead.
        return fetch(address).then(function (response) { return response.arrayBuffer(); })
          .then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
      });
    }
    return fetch(address).then(function (response) { return response.arrayBuffer(); })
      .then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
  }

  function bindExports(instance) {
    wasmExports = instance.exports;
    REQUIRED_EXPORTS.forEach(function (name) {
      if (!(name in wasmExports)) throw new Error('Assertion failed: missing Wasm export: ' + name);
    });
    wasmMemory = wasmExports.memory;
    wasmTable = wasmExports.__indirect_function_table;
    MODULE_MEMBER_EXPORTS.forEach(function (name) { Module['_' + name] = wasmExports[name]; });
    Module.asm = wasmExports;
  }

  function runList(list) {
    if (!list) return;
    if (typeof list == 'function') list = [list];
    while (list.length) list.shift()(Module);
  }

  function runMain() {
    wasmExports.emscripten_stack_init();
    wasmExports.__wasm_call_ctors();
    try {
      wasmExports.main(0, 0);
    } catch (error) {
      if (!(error instanceof ExitStatus)) throw error;
    }
    runList(Module.postRun);
  }

  function start() {
    instantiate().then(function (result) {
      bindExports(result.instance);
      runList(Module.preRun);
      if (runDependencies.size == 0) runMain(); else whenDependenciesDone = runMain;
    }).catch(function (error) {
      printErr('🚨 இர்வம்: index.wasm தொடங்கவில்லை: ' + (error && error.message ? error.message : error));
    });
  }

  // Node loads this script only to read it (tests); a page starts the module.
  if (ENVIRONMENT_IS_WEB && !Module.irvamNoStart) start();
})(Module);
