// The web runtime's tests in node and headless Chromium: node run.mjs <interface|page|services|widgets|application|app|frame-time> --build <folder> ...
import assert from 'node:assert/strict';
import {spawn, spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import vm from 'node:vm';
import {fileURLToPath} from 'node:url';

import {appFixtures, APP_TESTS, buildApp, pageStubs, serveSite} from './apps.mjs';
import {testDynamicValues} from './dynamic_values.mjs';
import {decodePng} from './png.mjs';
import {checkScriptSide, GENERATOR_KINDS, interfaceRows} from './interface.mjs';
import {checkDrawn, WIDGET_CASES, widgetApp} from './widget_table.mjs';
import {makeSite, pixelPng, REQUIRED_EXPORTS, solidPng} from './site.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const SKIP = 77;  // ctest's SKIP_RETURN_CODE
const CHROMIUM = process.env.IRVAM_CHROMIUM || '/usr/bin/chromium';
// The longest wait for anything a page or the tool should do: far beyond a loaded machine's delays, met at once
// when all is well.
const PATIENCE = 60000;

function options() {
  const [mode, ...rest] = process.argv.slice(2);
  const named = {};
  for (let i = 0; i < rest.length; i += 2) named[rest[i].replace(/^--/, '')] = rest[i + 1];
  return {
    mode,
    build: {
      compiler: named.compiler, linker: named.linker, objectDir: named.objects, libraryDir: named.libraries,
      runtimeScript: named.script, sourceDir: named.source, tool: named.tool, app: named.app,
    },
  };
}

function temporaryFolder(label) {
  return fs.mkdtempSync(path.join(process.env.TMPDIR || os.tmpdir(), 'irvam-' + label + '-'));
}

// The runtime script read in node without a page: it offers its import names and helpers, and starts nothing.
function loadRuntimeScript(scriptPath, page = {}) {
  const sandbox = {Module: {irvamNoStart: true}, console, TextDecoder, TextEncoder, URL, ...page};
  vm.runInNewContext(fs.readFileSync(scriptPath, 'utf8'), sandbox, {filename: scriptPath});
  return sandbox.Module;
}

function moduleInterface(wasmPath) {
  const compiled = new WebAssembly.Module(fs.readFileSync(wasmPath));
  return {
    exports: WebAssembly.Module.exports(compiled).map(entry => entry.name),
    imports: WebAssembly.Module.imports(compiled).map(entry => entry.module + '.' + entry.name),
  };
}

// ---- interface: the linked module's exports and imports against the link and the script ----

function testInterface(build) {
  const runtime = loadRuntimeScript(build.runtimeScript);
  const offered = new Set(runtime.irvamImportNames());
  const root = temporaryFolder('interface');
  for (const source of ['app.c', 'all_calls.c', 'services.c']) {
    const site = makeSite(build, path.join(root, source), path.join(here, 'fake_module', source));
    assert.doesNotMatch(site.warnings, /signature mismatch/, source + ': the runtime defines a function with another type');
    const {exports, imports} = moduleInterface(path.join(site.folder, 'index.wasm'));
    const missingExports = REQUIRED_EXPORTS.filter(name => !exports.includes(name));
    assert.deepEqual(missingExports, [], source + ': exports the link asks for are missing');
    const unknownImports = imports.filter(name => !offered.has(name));
    assert.deepEqual(unknownImports, [], source + ': imports the runtime script does not offer');
  }

  checkGeneratorDeclarations(build, root, offered);
  checkScriptSide(interfaceRows(build.sourceDir), runtime, fs.readFileSync(build.runtimeScript, 'utf8'));

  // The JSON path reader, with the cases its contract lists.
  const json = JSON.stringify({a: {b: [10, {c: 'x'}]}});
  const cases = [[json, 'a.b[1].c', 'x'], [json, 'a.b[0]', '10'], [json, 'a.b', '[10,{"c":"x"}]'], [json, 'a.z', ''],
                 ['[5,6]', '[0]', '5'], ['{not json', 'a', ''], [json, '', ''], ['{"a":null}', 'a', ''],
                 ['{"a":true}', 'a', 'true'], ['{"a":"s"}', 'a.length', '1']];
  for (const [text, jsonPath, expected] of cases) {
    assert.equal(runtime.irvamJsonGet(text, jsonPath), expected, 'JSON path ' + jsonPath + ' of ' + text);
  }
  fs.rmSync(root, {recursive: true, force: true});
  testCanvasSnippets(build);
  console.log('interface: exports, imports, JSON paths and canvas snippets as expected');
}

// The generator's web runtime functions (the interface description) and its tables of run-time helpers, read
// from its sources: a module calling each of them with the declared types links without a signature mismatch
// (which wasm-ld only warns about, and turns into a trap) and without an import the script lacks. The C
// library's table is not read: its functions come from wasi-libc.
const DECLARATION_TABLES = [['codegen/library_declarations.cpp', 'kLibraryFunctions'],
                            ['codegen/library_declarations.cpp', 'kRuntimeFunctions']];
// A web module calls the C functions whose rows end in "true}" (word-sized) through the runtime's shims.
const WEB_LIBC_SHIM_PREFIX = 'irvam_libc_';
const C_TYPES = {v: 'void', i: 'int', l: 'long long', f: 'float', d: 'double', p: 'void*'};
const C_ZEROES = {i: '0', l: '0', f: '0.0f', d: '0.0', p: '0'};

function declaredFunctions(sourceDir) {
  const rows = interfaceRows(sourceDir).filter(row => GENERATOR_KINDS.includes(row.kind))
                                       .map(({name, result, parameters}) => ({name, result, parameters, variadic: false}));
  for (const [file, table] of DECLARATION_TABLES) {
    const text = fs.readFileSync(path.join(sourceDir, file), 'utf8');
    const start = text.indexOf(table + '[]');
    assert.ok(start >= 0, table + ' not found in ' + file);
    const body = text.slice(start, text.indexOf('};', start));
    const rowPattern = /\{"(\w+)", '(\w)', "(\w*)"(?:, (true|false))?(, true)?\}/g;
    for (const [, name, result, parameters, variadic, wordSized] of body.matchAll(rowPattern))
      rows.push({name: wordSized ? WEB_LIBC_SHIM_PREFIX + name : name, result, parameters, variadic: variadic === 'true'});
  }
  return rows;
}

function checkGeneratorDeclarations(build, root, offered) {
  const rows = declaredFunctions(build.sourceDir);
  assert.ok(rows.length > 100, 'the declaration tables were read (' + rows.length + ' rows)');
  const declarations = rows.map(row => C_TYPES[row.result] + ' ' + row.name + '(' +
                                       ([...row.parameters].map(kind => C_TYPES[kind]).join(', ') || 'void') +
                                       (row.variadic ? ', ...' : '') + ');');
  const calls = rows.map(row => row.name + '(' + [...row.parameters].map(kind => C_ZEROES[kind]).join(', ') + ');');
  const source = path.join(root, 'declared.c');
  fs.writeFileSync(source, '// Generated by run.mjs: every declared function, called once.\n' + declarations.join('\n') +
                   '\nvolatile int g_never;\nint main(void) {\n  if (g_never) {\n    ' + calls.join('\n    ') +
                   '\n  }\n  return 0;\n}\n');
  const site = makeSite(build, path.join(root, 'declared'), source);
  const mismatches = site.warnings.split('\n').filter(line => /signature mismatch/.test(line));
  assert.deepEqual(mismatches, [], 'declared and defined types differ');
  const {imports} = moduleInterface(path.join(site.folder, 'index.wasm'));
  assert.deepEqual(imports.filter(name => !offered.has(name)), [], 'declared functions the runtime lacks');
}

// A 2D context that records the calls the snippets make; every character is 10 px wide.
function recordingContext() {
  const calls = [];
  const record = name => (...args) => calls.push([name, ...args]);
  const context = {calls, measureText: text => ({width: 10 * [...text].length})};
  for (const name of ['fillText', 'fill', 'stroke', 'beginPath', 'rect', 'roundRect', 'save', 'restore', 'clip',
                      'arc', 'moveTo', 'closePath']) {
    context[name] = record(name);
  }
  return context;
}

// The text and box snippets' rules, drawn on a recording context in node.
function testCanvasSnippets(build) {
  const context = recordingContext();
  const canvas = {id: 'textCanvas', getContext: () => context};
  const runtime = loadRuntimeScript(build.runtimeScript, {
    window: {}, document: {getElementById: id => (id == 'textCanvas' ? canvas : null)},
  });
  const lines = draw => {
    context.calls.length = 0;
    draw(runtime.irvamDraw);
    return context.calls.filter(call => call[0] == 'fillText').map(([, text, x, y]) => [text, x, Math.round(y * 100) / 100]);
  };
  // size 16: line height floor(16 × 1.4) = 22, half line 11 + 2.88; size 36: floor(36 × 1.15) = 41, half line 20.5 + 2.88.
  assert.deepEqual(lines(d => d.text(5, 100, 'aa bb cc', '#fff', 16, 'left', '400', 0)), [['aa bb cc', 5, 113.88]],
                   'no wrapping without a maximum width');
  assert.deepEqual(lines(d => d.text(0, 0, 'aa bb cc', '#fff', 16, 'left', '400', 50)),
                   [['aa bb', 0, 13.88], ['cc', 0, 35.88]], 'wrapped at blanks, 22 px apart');
  assert.deepEqual(lines(d => d.text(0, 0, 'abcdefghijkl xy', '#fff', 16, 'left', '400', 100)),
                   [['abcdefghijkl', 0, 13.88], ['xy', 0, 35.88]], 'a first word wider than the room is not split');
  assert.deepEqual(lines(d => d.text(0, 0, 'a\n\nb', '#fff', 36, 'left', '400', 0)),
                   [['a', 0, 23.38], ['', 0, 64.38], ['b', 0, 105.38]], 'a heading: 41 px lines, an empty paragraph kept');
  context.calls.length = 0;
  runtime.irvamDraw.box(0, 0, 10, 10, 2, 'வெளிப்படை', '#f00', 1);
  const drawn = context.calls.map(call => call[0]);
  assert.ok(drawn.includes('stroke') && !drawn.includes('fill'), 'a transparent box draws only its border: ' + drawn);
}

// ---- page: the stand-in app served and drawn in headless Chromium ----

// In this process: a failed or killed test leaves no server behind.
async function serve(folder) {
  return serveSite(folder);
}

async function launchChromium() {
  let playwright;
  try {
    playwright = await import('playwright-core');
  } catch (error) {
    throw new Error('playwright-core is missing: run "npm ci" in tests/browser (scripts/install-deps.sh does)');
  }
  return playwright.chromium.launch({
    executablePath: CHROMIUM, headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
}

// Loads the site in the page and waits until it has drawn a few frames.
async function showApp(page, address) {
  await page.goto(address);
  await page.waitForFunction(() => window.Module && Module.irvamFrameStats && Module.irvamFrameStats().frames > 5,
                             null, {timeout: PATIENCE});
}

async function openApp(browser, address, beforePage = null, pageOptions = {}) {
  const page = await browser.newPage({viewport: {width: 1280, height: 720}, deviceScaleFactor: 1, ...pageOptions});
  if (beforePage) await page.addInitScript(beforePage);
  const messages = [];
  page.on('console', message => messages.push({type: message.type(), text: message.text()}));
  page.on('pageerror', error => messages.push({type: 'pageerror', text: String(error)}));
  await showApp(page, address);
  return {page, messages};
}

function near(actual, expected, tolerance = 3) {
  return expected.every((value, i) => Math.abs(actual[i] - value) <= tolerance);
}

function countPixels(image, box, test) {
  let count = 0;
  for (let y = box.y; y < box.y + box.h; y++) {
    for (let x = box.x; x < box.x + box.w; x++) if (test(image.pixel(x, y))) count++;
  }
  return count;
}

async function testPage(build) {
  const site = makeSite(build, path.join(temporaryFolder('page'), 'site'), path.join(here, 'fake_module', 'app.c'),
                        {background: '#1E88E5'});
  const server = await serve(site.folder);
  const browser = await launchChromium();
  try {
    const {page, messages} = await openApp(browser, server.address);
    assert.equal(await page.title(), 'இர்வம் சோதனை <b>&</b>', 'the title is set as text');

    const image = decodePng(await page.screenshot({type: 'png'}));
    const background = [30, 136, 229];
    assert.ok(near(image.pixel(1200, 650), background), 'the page keeps its own background: ' + image.pixel(1200, 650));
    assert.ok(near(image.pixel(190, 260), [229, 57, 53]), 'box pixel ' + image.pixel(190, 260));
    const whiteText = countPixels(image, {x: 40, y: 40, w: 420, h: 60}, p => p[0] > 200 && p[1] > 200 && p[2] > 200);
    assert.ok(whiteText > 200, 'the heading draws white pixels (' + whiteText + ')');
    const greenText = countPixels(image, {x: 40, y: 360, w: 300, h: 30}, p => p[1] > 180 && p[0] < 90 && p[2] < 90);
    assert.ok(greenText > 30, 'a Tamil colour name draws its colour (' + greenText + ')');
    assert.ok(near(image.pixel(40 + 150, 30), background), 'nothing above the heading');

    const logged = messages.filter(message => message.type == 'log').map(message => message.text);
    assert.ok(logged.includes('நிரல் தொடங்கியது'), 'puts reaches the console: ' + JSON.stringify(logged));
    assert.ok(logged.includes('கூட்டல்: 42'), 'printf reaches the console: ' + JSON.stringify(logged));
    const errors = messages.filter(message => message.type == 'error' || message.type == 'pageerror');
    assert.deepEqual(errors, [], 'no errors on the console');

    // Page-header scripts: the fixed shapes are applied; anything else is not run.
    const effects = await page.evaluate(() => {
      Module.irvamRunPageScript("document.title = 'அ\\'b\\\\c\\nd';");
      const title = document.title;
      Module.irvamRunPageScript("document.body.style.backgroundColor = 'rgba(255,0,0,1.000000)';");
      const background = getComputedStyle(document.getElementById('canvas-container')).backgroundColor;
      Module.irvamRunPageScript("window.irvamInjected = 1; document.title = 'x';");
      Module.irvamRunPageScript("document.title = 'a'; window.irvamInjected = 1; //';");
      Module.irvamRunPageScript("var l = document.querySelector(\"link[rel*='icon']\") || document.createElement('link');" +
                                " l.type = 'image/x-icon'; l.rel = 'shortcut icon'; l.href = 'icon.png';" +
                                " document.getElementsByTagName('head')[0].appendChild(l);");
      const icon = document.querySelector("link[rel*='icon']").getAttribute('href');
      return {title, background, injected: window.irvamInjected, titleAfter: document.title, icon};
    });
    assert.equal(effects.title, "அ'b\\c d", 'a line break in a title reads as a blank');
    assert.equal(effects.background, 'rgb(255, 0, 0)');
    assert.equal(effects.injected, undefined, 'an unknown script must not run');
    assert.equal(effects.titleAfter, effects.title, 'an unknown script changes nothing');
    assert.equal(effects.icon, 'icon.png');
    console.log('page: title, background, drawing, console and header scripts as expected');
  } finally {
    await browser.close();
    server.stop();
    fs.rmSync(path.dirname(site.folder), {recursive: true, force: true});
  }
}

// ---- services: fetch, storage, JSON, opening addresses, a packed image and a text field ----

async function testServices(build) {
  // A wide profile picture: red quarters at both sides, blue between.
  const packed = {'/images/dot.png': solidPng(8, 8, [0, 200, 0]),
                  '/images/profile.png': pixelPng(400, 200, x => (x < 100 || x >= 300 ? [255, 0, 0] : [0, 0, 255]))};
  const site = makeSite(build, path.join(temporaryFolder('services'), 'site'),
                        path.join(here, 'fake_module', 'services.c'), {packed});
  fs.writeFileSync(path.join(site.folder, 'reply.json'), '{"ok":true}');
  // A route that never answers (its connection ends with the server): only the request's time-out ends it, however
  // late the page's timer fires.
  const server = await serveSite(site.folder, {'/slow': () => {}});
  const browser = await launchChromium();
  try {
    const {page, messages} = await openApp(browser, server.address, () => {
      // Record instead of leaving the page: which addresses the runtime agreed to open.
      window.open = (address, target) => { (window.irvamOpened = window.irvamOpened || []).push([address, target]); };
    });
    await page.waitForFunction(() => Module.ccall('irvam_ui_get_named_str', 'string', ['string', 'string'],
                                                  ['missing_status', '']) != '', null, {timeout: PATIENCE});
    const named = await page.evaluate(() => {
      const read = key => Module.ccall('irvam_ui_get_named_str', 'string', ['string', 'string'], [key, '?']);
      return Object.fromEntries(['reply', 'status', 'missing_status', 'stored', 'absent', 'json'].map(key => [key, read(key)]));
    });
    assert.deepEqual(named, {
      reply: '{\n  "ok": true\n}', status: '200 சரி (OK)', missing_status: '404 முகவரி இல்லை (Not Found)',
      stored: 'நீலம்', absent: 'இல்லை', json: 'x',
    });
    const texts = messages.map(message => message.text);
    assert.ok(texts.some(text => text.startsWith('✅ [இர்வம் REST API] GET (200 சரி (OK)):') && text.includes('reply.json')),
              'the fetch is logged: ' + JSON.stringify(texts));
    assert.ok(!texts.some(text => /SECRETKEY|TOPSECRET/.test(text)), 'no query or token on the console: ' + JSON.stringify(texts));
    assert.ok(texts.includes('சேமிப்பு உள்ளது'));
    assert.deepEqual(await page.evaluate(() => window.irvamOpened), [['https://example.org/page', '_blank']],
                     'only http, https and mailto addresses are opened');
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('canvas-container')).backgroundColor),
                 'rgb(11, 15, 27)', 'a background that is no CSS colour gives the default');
    assert.deepEqual(messages.filter(message => message.type == 'pageerror'), []);

    await page.waitForFunction(() => Module.ccall('irvam_ui_get_named_str', 'string', ['string', 'string'],
                                                  ['slow_status', '']) != '', null, {timeout: PATIENCE});
    assert.equal(await page.evaluate(() => Module.ccall('irvam_ui_get_named_str', 'string', ['string', 'string'],
                                                        ['slow_status', ''])), '408 காலாவதி', 'a time-out ends the request');
    assert.equal(await page.evaluate(() => Module.ccall('irvam_ui_get_named_str', 'string', ['string', 'string'],
                                                        ['slow_reply', ''])), 'காலாவதியானது (Request Timeout: >200ms)');

    const image = decodePng(await page.screenshot({type: 'png'}));
    assert.ok(near(image.pixel(132, 132), [0, 200, 0]), 'the packed image is drawn: ' + image.pixel(132, 132));
    // The profile picture in its 200 × 200 box of radius 100: cut to its middle square, then to the circle.
    const blue = p => p[2] > 200 && p[0] < 60 && p[1] < 60, red = p => p[0] > 200 && p[1] < 60 && p[2] < 60;
    assert.equal(countPixels(image, {x: 400, y: 100, w: 200, h: 200}, red), 0, 'the wide picture is cut, not squeezed');
    assert.ok(blue(image.pixel(500, 200)) && blue(image.pixel(403, 200)), 'the middle fills the box from its left edge');
    assert.ok(!blue(image.pixel(406, 106)) && !blue(image.pixel(594, 294)), 'the corners are cut by the radius');

    const field = page.locator('#irvam_input_name');
    assert.equal(await field.inputValue(), 'முதல்', 'a field starts with its key\'s named text');
    await field.fill('புதிய பெயர்');
    assert.equal(await page.evaluate(() => Module.ccall('irvam_ui_get_named_str', 'string', ['string', 'string'],
                                                        ['name', ''])), 'புதிய பெயர்', 'typing stores the named text');
    console.log('services: fetch, storage, JSON, addresses, packed image and text field as expected');
  } finally {
    await browser.close();
    server.stop();
    fs.rmSync(path.dirname(site.folder), {recursive: true, force: true});
  }
}

// ---- widgets: presses and hit-testing, a list's wheel, the page's wheel and an anchor ----

async function testWidgets(build) {
  const site = makeSite(build, path.join(temporaryFolder('widgets'), 'site'), path.join(here, 'fake_module', 'widgets.c'));
  const server = await serve(site.folder);
  const browser = await launchChromium();
  try {
    const {page} = await openApp(browser, server.address);
    // Read with the default 0 the module's own widgets use: the runtime toggles a
    // state that has none from the default it was last read with.
    const state = name => page.evaluate(key => Module.ccall('irvam_ui_get_named_state', 'number', ['string', 'number'],
                                                            [key, 0]), name);
    // Frames come and go on their own: wait a while for the named state to show the effect.
    const settles = async (name, test, what) => {
      let value;
      for (let attempt = 0; attempt < 300 && !test(value = await state(name)); attempt++) {
        await new Promise(resolve => setTimeout(resolve, 100));
      }
      assert.ok(test(value), what + ' (' + name + ' = ' + value + ')');
    };

    assert.equal(await page.evaluate(() => getComputedStyle(document.body).backgroundColor), 'rgb(16, 16, 16)',
                 'a page without a background of its own takes the module\'s');
    await page.mouse.click(200, 125);
    await settles('pressed', value => value == 1, 'a click on the button reaches its press handler once');
    await page.mouse.click(200, 125);
    await settles('pressed', value => value == 0, 'a second click toggles back');

    // Hit-testing: the topmost rectangle under the pointer takes the click, cut by its list's viewport.
    await page.mouse.click(450, 350);
    await settles('below_list', value => value == 1, 'a button of the list scrolled out of its viewport takes no click');
    assert.equal(await state('in_list'), 0, 'the hidden button of the list was not pressed');

    const setState = (name, value) => page.evaluate(([key, number]) => Module.ccall('irvam_ui_set_named_state', null,
                                                      ['string', 'number'], [key, number]), [name, value]);
    const frames = async count => {
      const start = await page.evaluate(() => Module.irvamFrameStats().frames);
      await page.waitForFunction(until => Module.irvamFrameStats().frames >= until, start + count);
    };
    const fieldStyle = () => page.evaluate(() => {
      const field = document.getElementById('irvam_input_covered_field');
      return field.style.pointerEvents + ' ' + field.style.visibility;
    });
    assert.equal(await fieldStyle(), 'auto visible', 'a text field nothing covers takes the pointer');
    await setState('modal', 1);
    await frames(3);
    assert.equal(await fieldStyle(), 'none hidden', 'a text field under an open backdrop takes no pointer');
    await page.mouse.click(150, 125);
    await settles('dialog_pressed', value => value == 1, 'the dialog\'s button takes the click');
    await page.mouse.click(250, 125);
    await frames(3);
    assert.equal(await state('pressed'), 0, 'neither click on the dialog\'s button nor on the backdrop pressed the button beneath');
    assert.equal(await state('dialog_pressed'), 1, 'a click on the backdrop presses nothing');
    await page.mouse.move(550, 200);
    await page.mouse.wheel(0, 100);
    await settles('page_scroll', value => value == 100, 'under a backdrop the wheel scrolls the page, where the dialog is');
    assert.equal(await state('list_offset'), 0, 'the backdrop keeps the wheel from the list beneath it');
    await page.mouse.wheel(0, -100);
    await settles('page_scroll', value => value == 0, 'the page scrolls back');
    await setState('modal', 0);
    await frames(3);
    assert.equal(await fieldStyle(), 'auto visible', 'the field takes the pointer again once the dialog is closed');

    await page.mouse.move(550, 200);
    await page.mouse.wheel(0, 100);
    await settles('list_offset', value => value == 100, 'the wheel over the list scrolls the list');
    await page.mouse.click(450, 250);
    await settles('in_list', value => value == 1, 'a button scrolled into the list\'s viewport takes the click');
    assert.equal(await state('below_list'), 1, 'the button below the list was not pressed again');
    await page.mouse.move(550, 200);
    await page.mouse.wheel(0, 200);
    await settles('list_offset', value => value == 300, 'the wheel over the list scrolls the list');
    assert.equal(await state('page_scroll'), 0, 'the list took the wheel, not the page');
    await page.mouse.wheel(0, 5000);
    await settles('list_offset', value => value == 800, 'the list stops at its content height');

    await page.mouse.move(900, 600);
    await page.mouse.wheel(0, 100);
    await settles('page_scroll', value => value == 100, 'the wheel elsewhere scrolls the page');

    await page.mouse.click(200, 125);  // the second button (page y 200 to 250), 100 px up with the page
    await settles('page_scroll', value => value == 2000, 'an anchor brings its place to the top');

    // A tap on a touch screen presses once.
    const touch = (await openApp(browser, server.address, null, {hasTouch: true})).page;
    await touch.touchscreen.tap(200, 125);
    const pressedOnTouch = () => touch.evaluate(() => Module.ccall('irvam_ui_get_named_state', 'number',
                                                                    ['string', 'number'], ['pressed', 0]));
    for (let attempt = 0; attempt < 300 && await pressedOnTouch() != 1; attempt++) {
      await new Promise(resolve => setTimeout(resolve, 100));
    }
    // A second press would toggle it back within the next frames.
    const tapped = await touch.evaluate(() => Module.irvamFrameStats().frames);
    await touch.waitForFunction(until => Module.irvamFrameStats().frames >= until, tapped + 10, {timeout: PATIENCE});
    assert.equal(await pressedOnTouch(), 1, 'a tap presses the button once');
    console.log('widgets: press, topmost rule, list clip, list wheel, page wheel, anchor and tap as expected');
  } finally {
    await browser.close();
    server.stop();
    fs.rmSync(path.dirname(site.folder), {recursive: true, force: true});
  }
}

// ---- frame-time: the mean time of a frame (a benchmark, not a test) ----

// The benchmark page built by ஞவ --வலை -b in `work`: 500 widgets, three columns of 100 boxes, texts and
// buttons in turn, and one list view of 200 lines. Its site folder.
function buildBenchmarkApp(tool, work) {
  const indent = depth => ' '.repeat(4 * depth);
  const widget = (column, i) => {
    const label = `${column + 1}.${i + 1}`;
    switch (i % 3) {
      case 0: return `பெட்டி(அகலம்: 180, உயரம்: 24, பெட்டி_பாணி(பெட்டிபின்னணி: "#1E293B", வளைவு: 6))`;
      case 1: return `உரை("உரை ${label}", உரைபாணி(நிறம்: "#E2E8F0", அளவு: 14))`;
      default: return `பொத்தான்("பொத்தான் ${label}", பின்னணி: "#2563EB", அழுத்தினால்: நிலை_மாற்று("b${label}"))`;
    }
  };
  const columns = [0, 1, 2].map(column => `${indent(3)}நெடுவரிசை(\n` +
    Array.from({length: 100}, (_, i) => indent(4) + widget(column, i)).join('\n') + `\n${indent(3)})`);
  const lines = Array.from({length: 200}, (_, i) => `${indent(4)}உரை("வரி ${i + 1}", உரைபாணி(நிறம்: "#FFFFFF", அளவு: 14))`);
  const source = 'வலைதளம் அளவீடு(\n    தலைமை(இணைய_தலைப்பு: "அளவீடு", பின்னணி: "#0B0F1B")\n    குமரி(\n' +
                 `${indent(2)}நெடுவரிசை(\n${indent(3)}பட்டியல்_காட்சி(அகலம்: 400, உயரம்: 300,\n${lines.join('\n')}\n` +
                 `${indent(3)})\n${columns.join('\n')}\n${indent(2)})\n    )\n    வரையறை(\n        தொடக்கம் = 1\n    )\n)\n`;
  fs.writeFileSync(path.join(work, 'app.இர்வம்'), source);
  const result = spawnSync(tool, ['--வலை', '-b', 'app.இர்வம்'], {cwd: work, encoding: 'utf8'});
  assert.equal(result.status, 0, 'the 500-widget application builds: ' + result.stdout + result.stderr);
  return {folder: path.join(work, 'வெளியீடு')};
}

async function measureFrameTime(build) {
  // With --tool the page is a real application of 500 widgets built by ஞவ; without, the runtime's stand-in module.
  const site = build.tool ? buildBenchmarkApp(build.tool, temporaryFolder('frames'))
                          : makeSite(build, path.join(temporaryFolder('frames'), 'site'),
                                     path.join(here, 'fake_module', 'app.c'),
                                     {defines: ['-DAPP_EXTRA_TEXTS=200'], background: '#1E88E5'});
  const server = await serve(site.folder);
  const browser = await launchChromium();
  try {
    const {page} = await openApp(browser, server.address);
    // The pointer over the list, as a reader's would be: hover and hit-testing do their work every frame.
    await page.mouse.move(200, 150);
    await page.waitForFunction(() => Module.irvamFrameStats().frames >= 310, null, {timeout: 60000});
    const stats = await page.evaluate(() => Module.irvamFrameStats());
    console.log('frame time: ' + stats.meanMs.toFixed(3) + ' ms mean over the last ' + stats.sampled + ' frames (' +
                stats.frames + ' drawn, ' + stats.meanIntervalMs.toFixed(1) + ' ms apart), ' +
                (build.tool ? '500 widgets built by ஞவ' : '203 widgets of the stand-in module'));
  } finally {
    await browser.close();
    server.stop();
    fs.rmSync(path.dirname(site.folder), {recursive: true, force: true});
  }
}

// ---- application: a source file through ஞவ --வலை -b, served and drawn ----

async function testApplication(build) {
  assert.ok(build.tool, 'the application test needs --tool');
  const work = temporaryFolder('application');
  fs.copyFileSync(path.join(here, 'apps', 'header_column.இர்வம்'), path.join(work, 'app.இர்வம்'));
  const built = await new Promise(resolve => {
    const child = spawn(build.tool, ['--வலை', '-b', 'app.இர்வம்'], {cwd: work, stdio: ['ignore', 'pipe', 'pipe']});
    let output = '';
    child.stdout.on('data', data => output += data);
    child.stderr.on('data', data => output += data);
    child.on('close', status => resolve({status, output}));
  });
  assert.equal(built.status, 0, 'the web build succeeds: ' + built.output);
  const folder = path.join(work, 'வெளியீடு');
  for (const name of ['index.html', 'index.js', 'index.wasm']) assert.ok(fs.existsSync(path.join(folder, name)), name);
  // The generated module links with every export the page needs and imports only what the script offers.
  const {exports, imports} = moduleInterface(path.join(folder, 'index.wasm'));
  assert.deepEqual(REQUIRED_EXPORTS.filter(name => !exports.includes(name)), [], 'exports of the link');
  const offered = new Set(loadRuntimeScript(build.runtimeScript).irvamImportNames());
  assert.deepEqual(imports.filter(name => !offered.has(name)), [], 'imports the script does not offer');
  const server = await serve(folder);
  const browser = await launchChromium();
  try {
    const {page, messages} = await openApp(browser, server.address);
    assert.equal(await page.title(), 'என் தளம்', 'the header title is the tab title');
    const image = decodePng(await page.screenshot({type: 'png'}));
    if (process.env.IRVAM_KEEP_SCREENSHOT) fs.writeFileSync(process.env.IRVAM_KEEP_SCREENSHOT, await page.screenshot({type: 'png'}));
    const background = [32, 48, 64];
    assert.ok(near(image.pixel(1200, 650), background), 'the header background fills the page: ' + image.pixel(1200, 650));
        // The column stacks its texts from the top left: the literal first, the logic part's variable below it.
    const light = p => p[0] > 150 && p[1] > 150 && p[2] > 150;
    const firstRow = countPixels(image, {x: 0, y: 0, w: 200, h: 22}, light);
    const secondRow = countPixels(image, {x: 0, y: 24, w: 200, h: 20}, light);
    assert.ok(firstRow > 50, 'the first text is drawn at the top (' + firstRow + ')');
    assert.ok(secondRow > 30, 'the variable\'s text is drawn below it (' + secondRow + ')');
    assert.equal(countPixels(image, {x: 300, y: 0, w: 900, h: 600}, light), 0, 'nothing else is drawn');
    const logged = messages.filter(message => message.type == 'log').map(message => message.text);
    assert.ok(logged.includes('தர்க்கம் ஓடியது'), 'the logic part prints to the console: ' + JSON.stringify(logged));
    // Text built-ins reach the C library through the runtime's 64-bit-size shims (malloc, strlen).
    assert.ok(logged.includes('ABC 3'), 'built-ins work in the page: ' + JSON.stringify(logged));
    const errors = messages.filter(message => message.type == 'error' || message.type == 'pageerror');
    assert.deepEqual(errors.filter(message => !/404|Failed to load resource/.test(message.text)), [],
                     'no errors on the console');
    console.log('application: title, background, texts and console as expected');
  } finally {
    await browser.close();
    server.stop();
    fs.rmSync(work, {recursive: true, force: true});
  }
}

// ---- live-reload: ஞவ's development mode rebuilds on a save and the open page reloads itself ----

async function testLiveReload(build) {
  assert.ok(build.tool, 'the live-reload test needs --tool');
  const work = temporaryFolder('live');
  const source = path.join(work, 'app.இர்வம்');
  const app = title => `வலைதளம் நேரடி(\n    தலைமை(இணைய_தலைப்பு: "${title}")\n    குமரி(\n        உரை("${title}")\n    )\n` +
                       `    வரையறை(\n        எண் = 1\n    )\n)\n`;
  let saves = 0;
  // Each save carries a modification time of its own, so that two saves within one clock tick still differ.
  const save = text => {
    fs.writeFileSync(source, text);
    const stamp = new Date(Date.now() + 1000 * ++saves);
    fs.utimesSync(source, stamp, stamp);
  };
  save(app('முதல்'));
  // The development mode starts a browser with xdg-open: here a stand-in that does nothing.
  const bin = path.join(work, 'bin');
  fs.mkdirSync(bin);
  fs.writeFileSync(path.join(bin, 'xdg-open'), '#!/bin/sh\nexit 0\n', {mode: 0o755});
  // Launched first: a browser that cannot start leaves no development server running.
  const browser = await launchChromium();
  const tool = spawn(build.tool, ['app.இர்வம்'], {cwd: work, stdio: ['pipe', 'pipe', 'pipe'],
                                                  env: {...process.env, PATH: bin + ':' + process.env.PATH}});
  let output = '';
  let versionPolls = 0;
  tool.stdout.on('data', chunk => { output += chunk.toString(); });
  tool.stderr.on('data', chunk => { output += chunk.toString(); });
  const until = async (condition, what, milliseconds = PATIENCE) => {
    const deadline = Date.now() + milliseconds;
    while (!condition()) {
      if (Date.now() > deadline) throw new Error('waited in vain for ' + what + '\n' + output);
      await new Promise(resolve => setTimeout(resolve, 20));
    }
  };
  try {
    await until(() => /http:\/\/localhost:\d+\//.test(output), 'the dashboard address');
    const address = output.match(/http:\/\/localhost:\d+\//)[0];
    const page = await browser.newPage();
    page.on('request', request => { if (request.url().startsWith(address + 'version')) versionPolls++; });
    await page.goto(address);
    assert.equal(await page.title(), 'முதல்');
    const times = [];
    for (const word of ['இரண்டு', 'மூன்று', 'நான்கு']) {
      const before = Date.now();
      save(app(word));
      await page.waitForFunction(text => document.title === text, word, {timeout: PATIENCE});
      times.push(Date.now() - before);
    }
    // A save that does not build keeps the page; the next good save reloads it.
    const version = await (await fetch(address + 'version')).text();
    const failures = output.split('[தோல்வி]').length;
    save('வலைதளம் உடைந்தது(\n');
    await until(() => output.split('[தோல்வி]').length > failures, 'the failed rebuild');
    // Two of the page's version polls after it: a reload would have started by then.
    const polls = versionPolls;
    await until(() => versionPolls >= polls + 2, 'two version polls');
    assert.equal(await page.title(), 'நான்கு', 'a failed rebuild keeps the last site');
    assert.equal(await (await fetch(address + 'version')).text(), version, 'a failed rebuild keeps the version');
    save(app('ஐந்து'));
    await page.waitForFunction(() => document.title === 'ஐந்து', null, {timeout: PATIENCE});
    console.log('live reload: save to new title (ms): ' + times.join(' '));
    tool.stdin.write('q');
    const status = await new Promise(resolve => tool.on('exit', code => resolve(code)));
    assert.equal(status, 0, 'q ends the development mode with status 0');
  } finally {
    await browser.close();
    tool.kill('SIGKILL');
    fs.rmSync(work, {recursive: true, force: true});
  }
}

// ---- app: one application of apps/ built by ஞவ --வலை -b and driven in Chromium (apps.mjs) ----

async function testApp(build) {
  assert.ok(build.tool && APP_TESTS[build.app], 'the app test needs --tool and --app, one of ' + Object.keys(APP_TESTS));
  const work = temporaryFolder('app-' + build.app);
  const requests = {};
  const {files, routes} = appFixtures(build.app, requests);
  const folder = await buildApp(build.tool, work, build.app, files);
  const server = await serveSite(folder, routes);
  const browser = await launchChromium();
  try {
    const {page, messages} = await openApp(browser, server.address, pageStubs);
    // For looking at a failing application: its first screen.
    if (process.env.IRVAM_KEEP_SCREENSHOT) fs.writeFileSync(process.env.IRVAM_KEEP_SCREENSHOT, await page.screenshot({type: 'png'}));
    try {
      await APP_TESTS[build.app]({page, messages, requests});
    } catch (error) {
      if (process.env.IRVAM_KEEP_SCREENSHOT) {
        fs.writeFileSync(process.env.IRVAM_KEEP_SCREENSHOT + '.failed.png', await page.screenshot({type: 'png'}));
      }
      throw error;
    }
    const errors = messages.filter(message => message.type == 'pageerror' || /🚨/.test(message.text));
    assert.deepEqual(errors, [], 'no page errors');
    console.log('app ' + build.app + ': as expected');
  } finally {
    await browser.close();
    server.stop();
    fs.rmSync(work, {recursive: true, force: true});
  }
}

// ---- widget-table: one application per widget word and alias, each drawn in its own room ----

async function buildSource(tool, folder, source) {
  fs.mkdirSync(folder, {recursive: true});
  fs.writeFileSync(path.join(folder, 'app.இர்வம்'), source);
  const built = await new Promise(resolve => {
    const child = spawn(tool, ['--வலை', '-b', 'app.இர்வம்'], {cwd: folder, stdio: ['ignore', 'pipe', 'pipe']});
    let output = '';
    child.stdout.on('data', data => output += data);
    child.stderr.on('data', data => output += data);
    child.on('close', status => resolve({status, output}));
  });
  return built.status == 0 ? path.join(folder, 'வெளியீடு') : null;
}

// Runs `work` on every item, at most `width` at a time; resolves when all are done.
async function eachAtOnce(items, width, work) {
  let next = 0;
  const worker = async () => {
    while (next < items.length) {
      const index = next++;
      await work(items[index], index);
    }
  };
  await Promise.all(Array.from({length: Math.min(width, items.length)}, worker));
}

// Builds and pages at once: enough to overlap one's waiting with another's work, few enough for a shared machine.
const WIDGET_TABLE_WIDTH = Math.max(2, Math.min(4, Math.floor(os.availableParallelism() / 2)));

async function testWidgetTable(build) {
  assert.ok(build.tool, 'the widget table needs --tool');
  const work = temporaryFolder('widget-table');
  const failures = [];
  const sites = [];
  const started = Date.now();
  // Every application is built first, a few builds at once.
  await eachAtOnce(WIDGET_CASES, WIDGET_TABLE_WIDTH, async ([word, widget], index) => {
    sites[index] = await buildSource(build.tool, path.join(work, String(index)), widgetApp(widget));
    if (!sites[index]) failures.push(word + ': the web build fails');
  });
  const built = Date.now();
  // One server for every site, each under its folder's name: the pages stay on one origin from site to site.
  const server = await serveSite(work);
  const browser = await launchChromium();
  try {
    // A few pages, each made once and taken from site to site: a new page costs more than the drawing checked.
    const pages = [];
    const drawable = WIDGET_CASES.map((widgetCase, index) => [widgetCase, index]).filter(([, index]) => sites[index]);
    await eachAtOnce(drawable, WIDGET_TABLE_WIDTH, async ([[word, , holdsChild], index]) => {
      const page = pages.pop() || await browser.newPage({viewport: {width: 1280, height: 720}, deviceScaleFactor: 1});
      try {
        await showApp(page, server.address + encodeURI(path.relative(work, sites[index]) + '/index.html'));
        const png = await page.screenshot({type: 'png'});
        if (process.env.IRVAM_KEEP_SCREENSHOT) fs.writeFileSync(process.env.IRVAM_KEEP_SCREENSHOT + '.' + index + '.png', png);
        checkDrawn(decodePng(png), word, holdsChild);
        if (word == 'கடவுமறை')
          assert.equal(await page.locator('input[type=password]').count(), 1, word + ': what is typed is hidden');
      } catch (error) {
        failures.push(error.message);
      } finally {
        pages.push(page);
      }
    });
  } finally {
    await browser.close();
    server.stop();
    fs.rmSync(work, {recursive: true, force: true});
  }
  assert.deepEqual(failures, [], 'every widget word draws in its own room');
  console.log('widget-table: ' + WIDGET_CASES.length + ' widget words and aliases draw in their own room (built in ' +
              (built - started) / 1000 + ' s, drawn in ' + (Date.now() - built) / 1000 + ' s, ' + WIDGET_TABLE_WIDTH +
              ' at once)');
}

// ---- dynamic-values: values keep their kind in a web application's logic (dynamic_values.mjs) ----

async function testDynamicValuesInPage(build) {
  assert.ok(build.tool, 'the dynamic values test needs --tool');
  const work = temporaryFolder('dynamic-values');
  const browser = await launchChromium();
  try {
    await testDynamicValues({tool: build.tool, work, browser, buildSource, openApp});
    console.log('dynamic-values: every case as expected; the uncaught error and deep recursion reported');
  } finally {
    await browser.close();
    fs.rmSync(work, {recursive: true, force: true});
  }
}

const {mode, build} = options();
const needsBrowser = mode != 'interface';
if (needsBrowser && !fs.existsSync(CHROMIUM)) {
  console.log('skipped: no Chromium at ' + CHROMIUM);
  process.exit(SKIP);
}
const run = {interface: testInterface, page: testPage, services: testServices, widgets: testWidgets,
             application: testApplication, 'live-reload': testLiveReload, app: testApp,
             'frame-time': measureFrameTime, 'widget-table': testWidgetTable, 'dynamic-values': testDynamicValuesInPage}[mode];
if (!run) {
  console.error('usage: node run.mjs <interface|page|services|widgets|frame-time> --compiler C --linker L --objects DIR --libraries DIR --script JS');
  process.exit(2);
}
try {
  await run(build);
} catch (error) {
  console.error(error);
  process.exit(1);
}
