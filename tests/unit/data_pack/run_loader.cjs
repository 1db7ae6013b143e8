// Runs a data pack's loader as a page does, against a stand-in of the runtime's file system, and writes every file
// it makes under an output folder. node run_loader.cjs <loader.js> <output folder>, in the folder of the pack.
'use strict';
const fs = require('fs');
const path = require('path');

const [loaderFile, outputFolder] = process.argv.slice(2);
const loaderText = fs.readFileSync(loaderFile, 'utf8');

// The pack is fetched by its name from the page's folder.
globalThis.fetch = async name => {
  const bytes = fs.readFileSync(name);
  return {arrayBuffer: async () => bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length)};
};

// Two ways the loader meets the module: the script's top runs it before the runtime's file system exists (it waits
// in preRun), or the file system is already there.
async function load(fileSystemFirst, folder) {
  const folders = new Set(['/']);
  const files = new Map();
  const pending = new Set();
  let settle;
  const done = new Promise(resolve => { settle = resolve; });
  const fileSystem = {
    FS_createPath(parent, name) { folders.add(path.posix.join(parent, name)); },
    // The loader passes the whole path as parent and null as name; a file outside a made folder is lost.
    FS_createDataFile(parent, name, data) {
      const whole = name ? path.posix.join(parent, name) : parent;
      if (!folders.has(path.posix.dirname(whole))) throw new Error('no folder for ' + whole);
      files.set(whole, Buffer.from(data));
    },
    addRunDependency(id) { pending.add(id); },
    removeRunDependency(id) {
      pending.delete(id);
      if (pending.size == 0) settle();
    },
  };
  const Module = fileSystemFirst ? {...fileSystem} : {};
  new Function('Module', loaderText)(Module);
  if (!fileSystemFirst) {
    Object.assign(Module, fileSystem);
    for (const run of Module.preRun || []) run(Module);
  }
  await done;
  for (const [name, data] of files) {
    const target = path.join(folder, name);
    fs.mkdirSync(path.dirname(target), {recursive: true});
    fs.writeFileSync(target, data);
  }
}

// A loader that never gives its run dependency back would leave the page waiting: that fails too.
let finished = false;
process.on('exit', () => {
  if (!finished) {
    console.error('the loader never gave back its run dependency');
    process.exitCode = 1;
  }
});
(async () => {
  await load(false, path.join(outputFolder, 'late'));
  await load(true, path.join(outputFolder, 'early'));
  finished = true;
})().catch(error => {
  console.error(error);
  process.exit(1);
});
