// Builds a test site the way the web build does: a module object linked by the web link's exact command, the runtime script and a page.
import {execFileSync, spawnSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

// The linker arguments in the web link's order, for the module path, the objects and the library folder.
export function webLinkArguments(modulePath, objects, libraryFolder) {
  return [
    '-o', modulePath,
    '--allow-undefined', '--no-entry', '--strip-debug',
    '--export=emscripten_stack_get_end', '--export=emscripten_stack_get_free', '--export=emscripten_stack_get_base',
    '--export=emscripten_stack_get_current', '--export=emscripten_stack_init', '--export=_emscripten_stack_alloc',
    '--export=__wasm_call_ctors', '--export=_emscripten_stack_restore',
    '--export-if-defined=__start_em_asm', '--export-if-defined=__stop_em_asm', '--export-if-defined=__start_em_js',
    '--export-if-defined=__stop_em_js', '--export-if-defined=fflush', '--export-if-defined=strerror',
    '--export-table',
    '-z', 'stack-size=65536', '--initial-memory=16777216', '--stack-first',
    '--export=main', '--export=malloc', '--export=free', '--export=__getTypeName', '--export=irvam_ui_set_named_str',
    '--export=irvam_ui_get_named_str', '--export=irvam_ui_set_named_state', '--export=irvam_ui_get_named_state',
    '--export=irvam_ui_toggle_named_state', '--export=irvam_register_anchor', '--export=irvam_scroll_to_anchor',
    '--export=irvam_open_url',
    ...objects,
    '-L' + libraryFolder,
    '-lembind-rtti', '-lGL-getprocaddr', '-lal', '-lhtml5', '-lstubs-debug', '-lnoexit', '-lc-debug',
    '-ldlmalloc-debug', '-lclang_rt.builtins', '-lc++-debug-noexcept', '-lc++abi-debug-noexcept', '-lsockets',
  ];
}

// Every name the link exports or the script requires; wasm-ld drops an --export whose symbol is missing.
export const REQUIRED_EXPORTS = [
  'emscripten_stack_get_end', 'emscripten_stack_get_free', 'emscripten_stack_get_base',
  'emscripten_stack_get_current', 'emscripten_stack_init', '_emscripten_stack_alloc', '__wasm_call_ctors',
  '_emscripten_stack_restore', 'main', 'malloc', 'free', '__getTypeName', 'irvam_ui_set_named_str',
  'irvam_ui_get_named_str', 'irvam_ui_set_named_state', 'irvam_ui_get_named_state', 'irvam_ui_toggle_named_state',
  'irvam_register_anchor', 'irvam_scroll_to_anchor', 'irvam_open_url', 'fflush', 'strerror', 'memory',
  '__indirect_function_table',
];

export const ASSET_LOADER_MARKER = '/* __IRVAM_ASSET_LOADER__ */';

// The page's parts that the runtime relies on, laid out as the page template lays them out; the page
// assembly gives it the header's background, or none.
export const page = background => `<!doctype html>
<html lang="ta">
<head>
<meta charset="utf-8">
<title>page</title>
<link id="favicon" rel="icon" href="data:,">
<style>
${background ? ':root { --app-bg: ' + background + '; }' : ''}
body, html { margin: 0; padding: 0; background-color: var(--app-bg); overflow: hidden; height: 100%; width: 100%; }
#canvas-container { position: relative; width: 100vw; height: 100vh; background-color: var(--app-bg); overflow: hidden; }
#canvas { position: absolute; left: 0; top: 0; width: 100%; height: 100%; display: block; z-index: 1; }
#textCanvas { position: absolute; left: 0; top: 0; width: 100%; height: 100%; display: block; z-index: 2; pointer-events: none; }
</style>
</head>
<body>
<div id="canvas-container"><canvas id="canvas" oncontextmenu="event.preventDefault()"></canvas><canvas id="textCanvas"></canvas></div>
<script type="text/javascript">
var Module = { preRun: [], postRun: [], print: (function () { return function (text) { console.log(text); }; })(),
               canvas: (function () { return document.getElementById('canvas'); })() };
</script>
<script async type="text/javascript" src="index.js"></script>
</body>
</html>
`;

export function compileModuleObject(compiler, source, object, defines = []) {
  // Freestanding: like generated code, the stand-ins use no C library headers.
  execFileSync(compiler, ['--target=wasm32-unknown-emscripten', '-ffreestanding', '-fPIC', '-O2', '-c', ...defines, source, '-o', object],
               {stdio: 'inherit'});
}

// Links like the web build: the application object first, then the three runtime objects.
// Returns the linker's warnings (a signature mismatch is only a warning, and a trap at run time).
export function linkModule(build, object, modulePath) {
  const objects = [object, ...['web_impl', 'hostdiag_web', 'nanovg_web'].map(name => path.join(build.objectDir, name + '.o'))];
  const run = spawnSync(build.linker, webLinkArguments(modulePath, objects, build.libraryDir), {encoding: 'utf8'});
  if (run.status !== 0) throw new Error('the web link failed:\n' + run.stdout + run.stderr);
  return run.stderr;
}

// A solid-colour PNG of the given size, for a packed image.
export function solidPng(width, height, colour) { return pixelPng(width, height, () => colour); }

// A PNG whose pixel at (x, y) has the colour colourAt(x, y) gives, as [r, g, b].
export function pixelPng(width, height, colourAt) {
  const crcTable = Array.from({length: 256}, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = bytes => {
    let c = 0xffffffff;
    for (const byte of bytes) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const chunk = (type, body) => {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(body.length, 0);
    head.write(type, 4, 'latin1');
    const tail = Buffer.alloc(4);
    tail.writeUInt32BE(crc(Buffer.concat([head.subarray(4), body])), 0);
    return Buffer.concat([head, body, tail]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;  // bits per channel
  header[9] = 2;  // RGB
  const row = y => Buffer.concat([Buffer.from([0]), Buffer.from(Array.from({length: width}, (_, x) => colourAt(x, y)).flat())]);
  const pixels = zlib.deflateSync(Buffer.concat(Array.from({length: height}, (_, y) => row(y))));
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header), chunk('IDAT', pixels),
                        chunk('IEND', Buffer.alloc(0))]);
}

// Writes index.data from {name: bytes} and returns the loader text the web build puts at the marker.
export function dataPack(folder, packed) {
  const entries = [];
  const parts = [];
  let offset = 0;
  for (const [name, bytes] of Object.entries(packed)) {
    entries.push({name, start: offset, end: offset + bytes.length});
    parts.push(bytes);
    offset += bytes.length;
  }
  fs.writeFileSync(path.join(folder, 'index.data'), Buffer.concat(parts));
  const folders = new Set();
  for (const {name} of entries) {
    for (let parent = path.posix.dirname(name); parent && parent != '/' && parent != '.'; parent = path.posix.dirname(parent)) {
      folders.add(parent);
    }
  }
  const folderLines = [...folders].sort().map(item => {
    const parent = path.posix.dirname(item);
    return '        try { Module[\'FS_createPath\'](' + JSON.stringify(parent == '.' || !parent ? '/' : parent) + ', ' +
           JSON.stringify(path.posix.basename(item)) + ', true, true); } catch(e){}';
  });
  const entryLines = entries.map((entry, i) => '      { "filename": ' + JSON.stringify(entry.name) + ', "start": ' +
                                               entry.start + ', "end": ' + entry.end + ' }' + (i + 1 < entries.length ? ',' : ''));
  return [
    "  if (!Module['expectedDataFileDownloads']) Module['expectedDataFileDownloads'] = 0;",
    "  Module['expectedDataFileDownloads']++;",
    '  (() => {',
    "    var isPthread = typeof ENVIRONMENT_IS_PTHREAD != 'undefined' && ENVIRONMENT_IS_PTHREAD;",
    "    var isWasmWorker = typeof ENVIRONMENT_IS_WASM_WORKER != 'undefined' && ENVIRONMENT_IS_WASM_WORKER;",
    '    if (isPthread || isWasmWorker) return;',
    '    async function loadPackage(metadata) {',
    "      var REMOTE_PACKAGE_NAME = 'index.data';",
    '      async function fetchRemotePackage() {',
    '        var response = await fetch(REMOTE_PACKAGE_NAME);',
    '        return await response.arrayBuffer();',
    '      }',
    '      var fetchPromise = fetchRemotePackage();',
    '      async function runWithFS(Module) {',
    ...folderLines,
    '        async function processPackageData(arrayBuffer) {',
    '          var byteArray = new Uint8Array(arrayBuffer);',
    "          for (var file of metadata['files']) {",
    "            var name = file['filename'];",
    "            var data = byteArray.subarray(file['start'], file['end']);",
    "            try { Module['FS_createDataFile'](name, null, data, true, true, true); } catch(e){}",
    '          }',
    "          if (typeof Module['removeRunDependency'] === 'function') {",
    "            try { Module['removeRunDependency']('datafile_index.data'); } catch(e){}",
    '          }',
    '        }',
    "        if (typeof Module['addRunDependency'] === 'function') {",
    "          try { Module['addRunDependency']('datafile_index.data'); } catch(e){}",
    '        }',
    '        var fetched = await fetchPromise;',
    '        await processPackageData(fetched);',
    '      }',
    "      if (Module['FS_createPath']) { runWithFS(Module); }",
    "      else { if (!Module['preRun']) Module['preRun'] = []; Module['preRun'].push(runWithFS); }",
    '    }',
    '    loadPackage({ "remote_package_size": ' + offset + ', "files": [',
    ...entryLines,
    '    ]});',
    '  })();',
  ].map(line => line + '\n').join('');
}

export function makeSite(build, folder, source, {defines = [], packed = null, background = null} = {}) {
  fs.mkdirSync(folder, {recursive: true});
  const object = path.join(folder, 'app.o');
  // The stand-ins declare the runtime's functions from the interface description, as the generator does.
  compileModuleObject(build.compiler, source, object, [...defines, '-I' + build.sourceDir]);
  const warnings = linkModule(build, object, path.join(folder, 'index.wasm'));
  fs.rmSync(object);
  const script = fs.readFileSync(build.runtimeScript, 'utf8');
  if (!script.includes(ASSET_LOADER_MARKER)) throw new Error('the runtime script lacks the asset-loader marker');
  const loader = packed ? dataPack(folder, packed) : '';
  fs.writeFileSync(path.join(folder, 'index.js'), script.replace(ASSET_LOADER_MARKER, () => loader));
  fs.writeFileSync(path.join(folder, 'index.html'), page(background));
  return {folder, warnings};
}
