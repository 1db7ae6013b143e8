// The WASI functions the C library imports: the console, the clocks and random bytes; a page opens no file or folder.

var WASI_ERRNO_BADF = 8, WASI_ERRNO_NOSYS = 52, WASI_ERRNO_SPIPE = 70, WASI_ERRNO_NOTCAPABLE = 76;
var WASI_FILETYPE_CHARACTER_DEVICE = 2;

function ExitStatus(status) {
  this.name = 'ExitStatus';
  this.message = 'Program terminated with exit(' + status + ')';
  this.status = status;
}

var outputs = {1: {decoder: new TextDecoder('utf-8'), line: '', show: print},
               2: {decoder: new TextDecoder('utf-8'), line: '', show: printErr}};

// Whole lines go to the console; a character split over two writes is joined first.
function writeOutput(fd, bytes) {
  var output = outputs[fd];
  output.line += output.decoder.decode(bytes, {stream: true});
  var end;
  while ((end = output.line.indexOf('\n')) >= 0) {
    output.show(output.line.slice(0, end));
    output.line = output.line.slice(end + 1);
  }
}

var wasi = {
  fd_write: function (fd, iovs, count, writtenAddress) {
    if (!outputs[fd]) return WASI_ERRNO_BADF;
    var data = view(), written = 0;
    for (var i = 0; i < count; i++) {
      var base = data.getUint32(iovs + i * 8, true), length = data.getUint32(iovs + i * 8 + 4, true);
      writeOutput(fd, heap().slice(base, base + length));
      written += length;
    }
    view().setUint32(writtenAddress, written, true);
    return 0;
  },
  fd_read: function (fd, iovs, count, readAddress) {
    view().setUint32(readAddress, 0, true);  // no input: end of file at once
    return fd == 0 ? 0 : WASI_ERRNO_BADF;
  },
  fd_seek: function () { return WASI_ERRNO_SPIPE; },
  fd_close: function () { return 0; },
  // The console is a character device without seeking, so stdio buffers it by line.
  fd_fdstat_get: function (fd, address) {
    if (fd > 2) return WASI_ERRNO_BADF;
    var data = view();
    for (var i = 0; i < 24; i++) data.setUint8(address + i, 0);
    data.setUint8(address, WASI_FILETYPE_CHARACTER_DEVICE);
    return 0;
  },
  fd_fdstat_set_flags: function (fd) { return fd > 2 ? WASI_ERRNO_BADF : 0; },
  fd_filestat_get: function (fd, address) {
    if (fd > 2) return WASI_ERRNO_BADF;
    var data = view();
    for (var i = 0; i < 64; i++) data.setUint8(address + i, 0);
    data.setUint8(address + 16, WASI_FILETYPE_CHARACTER_DEVICE);
    return 0;
  },
  // A page has no folders of the machine: no folder is opened to the module,
  // so the file built-ins fail as they do for a missing file.
  fd_prestat_get: function () { return WASI_ERRNO_BADF; },
  fd_prestat_dir_name: function () { return WASI_ERRNO_BADF; },
  path_open: function () { return WASI_ERRNO_NOTCAPABLE; },
  path_filestat_get: function () { return WASI_ERRNO_NOTCAPABLE; },
  path_create_directory: function () { return WASI_ERRNO_NOTCAPABLE; },
  path_remove_directory: function () { return WASI_ERRNO_NOTCAPABLE; },
  path_rename: function () { return WASI_ERRNO_NOTCAPABLE; },
  path_unlink_file: function () { return WASI_ERRNO_NOTCAPABLE; },
  // A frame cannot block: a sleep returns at once.
  poll_oneoff: function () { return WASI_ERRNO_NOSYS; },
  clock_time_get: function (id, precision, address) {
    var now = id == 0 ? Date.now() * 1e6 : performance.now() * 1e6;
    view().setBigUint64(address, BigInt(Math.round(now)), true);
    return 0;
  },
  random_get: function (address, length) {
    crypto.getRandomValues(heap().subarray(address, address + length));
    return 0;
  },
  proc_exit: function (status) { throw new ExitStatus(status); },
  environ_sizes_get: function (countAddress, sizeAddress) {
    view().setUint32(countAddress, 0, true);
    view().setUint32(sizeAddress, 0, true);
    return 0;
  },
  environ_get: function () { return 0; },
  args_sizes_get: function (countAddress, sizeAddress) {
    view().setUint32(countAddress, 0, true);
    view().setUint32(sizeAddress, 0, true);
    return 0;
  },
  args_get: function () { return 0; },
};
