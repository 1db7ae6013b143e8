// The module's memory as the other modules read it: its views, texts in and out, calls of exports by name, and the
// in-memory file system of the data pack.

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
