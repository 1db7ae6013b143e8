// The page around the module: its canvases, the colours painted on them, its background, and the page-header scripts.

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

// ---- Colours, the background and the font ----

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
