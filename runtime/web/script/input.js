// Input: the pointer, wheel and touch listeners, the frame input written from them before each frame, and the text
// fields laid over the canvas.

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

// Byte offsets of struct irvam_frame_input, filled in from runtime/web/frame_facts.def when the tool is built.
var INPUT = {/* frame_facts.def: IRVAM_FRAME_INPUT */};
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
