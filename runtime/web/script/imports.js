// The import table, last of the browser script's modules: every name a linked module may import, the members Module
// offers the page's loader and tests, and the start; it closes the function module.js opens.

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
  irvam_js_storage_set: function (key, value) { storageSet(UTF8ToString(key), UTF8ToString(value)); },
  irvam_js_storage_get: function (key, fallback) {
    return allocateUTF8(storageGet(UTF8ToString(key), UTF8ToString(fallback)));
  },
  irvam_js_storage_remove: function (key) { storageRemove(UTF8ToString(key)); },
  irvam_js_storage_has: function (key) { return storageHas(UTF8ToString(key)); },
  irvam_js_storage_clear: function () { storageClear(); },
  // Generated page-header effects: recognised shapes only, applied through the DOM.
  emscripten_run_script: function (script) { runPageScript(UTF8ToString(script)); },
  emscripten_get_now: function () { return performance.now(); },
};

var imports = {env: env, wasi_snapshot_preview1: wasi};

// What the page's data-pack loader and the page call on Module.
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

// Node loads this script only to read it (tests); a page starts the module.
if (ENVIRONMENT_IS_WEB && !Module.irvamNoStart) start();
})(Module);
