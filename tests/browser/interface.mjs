// The web interface description (runtime/web/web_interface.def) read in node, and the script's side of it checked against it.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';

// Splits at the commas outside parentheses.
function topLevelParts(text) {
  const parts = [];
  let depth = 0, start = 0;
  for (let i = 0; i < text.length; i++) {
    if (text[i] == '(') depth++;
    else if (text[i] == ')') depth--;
    else if (text[i] == ',' && depth == 0) {
      parts.push(text.slice(start, i).trim());
      start = i + 1;
    }
  }
  parts.push(text.slice(start).trim());
  return parts.filter(part => part.length > 0);
}

// The signature letter of a C type as the generator uses it; a parameter's name is dropped.
function letterOf(declaration) {
  if (declaration.includes('*')) return 'p';
  const type = declaration.replace(/\s+\w+$/, '').trim() || declaration.trim();
  const letters = {void: 'v', float: 'f', double: 'd', int32_t: 'i', int: 'i', int64_t: 'l'};
  assert.ok(type in letters, 'a type the interface description may not use: ' + declaration);
  return letters[type];
}

// Every row: {kind, name, result, parameters} with letters, or {kind: 'EXPORT', name}.
export function interfaceRows(sourceDir) {
  const text = fs.readFileSync(path.join(sourceDir, 'runtime/web/web_interface.def'), 'utf8')
                   .replace(/\/\/.*$/gm, '').replace(/#[^\n]*/g, '');
  const rows = [];
  const rowStart = /IRVAM_WEB_(\w+)\(/g;
  for (let match; (match = rowStart.exec(text));) {
    let depth = 1, i = rowStart.lastIndex;
    for (; depth > 0; i++) depth += text[i] == '(' ? 1 : text[i] == ')' ? -1 : 0;
    const inner = text.slice(rowStart.lastIndex, i - 1);
    rowStart.lastIndex = i;
    if (match[1] == 'EXPORT') {
      rows.push({kind: 'EXPORT', name: inner.trim()});
      continue;
    }
    const [result, name, parameterList] = topLevelParts(inner);
    const parameters = topLevelParts(parameterList.slice(1, -1)).filter(part => part != 'void');
    rows.push({kind: match[1], name, result: letterOf(result), parameters: parameters.map(letterOf).join('')});
  }
  assert.ok(rows.length > 100, 'the interface description was read (' + rows.length + ' rows)');
  return rows;
}

// What the generator may declare: every row but the script's own imports and the exports.
export const GENERATOR_KINDS = ['SCRIPT_CALL', 'STUB', 'DECLARED', 'ON_DEMAND'];

// The script's "env" object against the rows it must offer (name and arity, both ways), and the exports it
// calls back against the rows the link exports.
export function checkScriptSide(rows, runtime, scriptText) {
  const {env, requiredExports, memberExports} = runtime.irvamInterface();
  const offered = rows.filter(row => row.kind == 'SCRIPT_CALL' || row.kind == 'SCRIPT_IMPORT');
  assert.deepEqual(Object.keys(env).sort(), offered.map(row => row.name).sort(),
                   'the script\'s env functions and the description\'s script functions');
  for (const row of offered)
    assert.equal(env[row.name].length, row.parameters.length, row.name + ': arity in the script');

  const exported = rows.filter(row => row.kind == 'EXPORT').map(row => row.name);
  assert.deepEqual(exported.filter(name => !requiredExports.includes(name)), [],
                   'exports of the description the script does not require');
  const runtimeName = name => name.startsWith('irvam_');
  assert.deepEqual([...requiredExports, ...memberExports].filter(name => runtimeName(name) && !exported.includes(name)),
                   [], 'runtime functions the script calls back that the description does not export');
  assert.deepEqual(exported.filter(name => runtimeName(name) && !memberExports.includes(name)), [],
                   'exported runtime functions the script does not offer as Module members');
  const called = [...scriptText.matchAll(/ccall\('(\w+)'/g)].map(match => match[1]);
  assert.deepEqual(called.filter(name => !exported.includes(name)), [], 'functions the script calls that are not exported');
}
