// Loading and the module interface, first of the browser script's modules: loads index.wasm, checks its exports,
// starts it and drives its frames. It opens the one function every module lives in; imports.js, the last, closes it.
// The script never turns text found in the module's memory into code: every import is a named function.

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

// The modules share this function's scope; only Module's members reach the page.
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

var wasmExports = null;
var wasmMemory = null;
var wasmTable = null;

// ---- Run dependencies ----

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

function print(text) { (Module.print || console.log.bind(console))(text); }
function printErr(text) { (Module.printErr || console.error.bind(console))(text); }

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
