// Builds a test site the way the web build does: a module object linked by the web link's exact command, the runtime script and a page.
import {execFileSync, spawnSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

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

// The page's parts that the runtime relies on, laid out as the page template lays them out.
export const PAGE = `<!doctype html>
<html lang="ta">
<head>
<meta charset="utf-8">
<title>page</title>
<link id="favicon" rel="icon" href="data:,">
<style>
:root { --app-bg: #ffffff; }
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

export function makeSite(build, folder, source, defines = []) {
  fs.mkdirSync(folder, {recursive: true});
  const object = path.join(folder, 'app.o');
  compileModuleObject(build.compiler, source, object, defines);
  const warnings = linkModule(build, object, path.join(folder, 'index.wasm'));
  fs.rmSync(object);
  const script = fs.readFileSync(build.runtimeScript, 'utf8');
  if (!script.includes(ASSET_LOADER_MARKER)) throw new Error('the runtime script lacks the asset-loader marker');
  fs.writeFileSync(path.join(folder, 'index.js'), script.replace(ASSET_LOADER_MARKER, ''));
  fs.writeFileSync(path.join(folder, 'index.html'), PAGE);
  return {folder, warnings};
}
