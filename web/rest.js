'use strict';
// The assets the title screen does not need (web/split_assets.py), loaded
// once the title is on the screen so that they do not hold up its first
// frame: one file of a 4-byte big-endian index length, the JSON index
// [[path, size], ...] and the files' bytes, written into the game's file
// system. A failed download is tried again a few times.
var StowlarkRest = (function () {
  const TRIES = 4;
  const FIRST_WAIT_MS = 1000;

  function unpack(FS, buffer) {
    const view = new DataView(buffer);
    const length = view.getUint32(0);
    const index = JSON.parse(new TextDecoder().decode(new Uint8Array(buffer, 4, length)));
    let at = 4 + length;
    for (const [path, size] of index) {
      if (typeof path !== 'string' || !path.startsWith('/assets/') || path.split('/').includes('..') ||
          !(size >= 0) || at + size > buffer.byteLength)
        throw new Error('the rest package is damaged at ' + path);
      FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
      FS.writeFile(path, new Uint8Array(buffer, at, size));
      at += size;
    }
    return index.length;
  }

  return {
    // Calls done() once every file is in the file system, failed(error)
    // when it could not be had.
    load(Module, url, done, failed) {
      const attempt = (tries, wait) => {
        fetch(url)
          .then((response) => {
            if (!response.ok) throw new Error('HTTP ' + response.status);
            return response.arrayBuffer();
          })
          .then((buffer) => {
            unpack(Module.FS, buffer);
            done();
          })
          .catch((e) => {
            if (tries <= 1) return failed(e);
            console.warn('stowlark: loading the rest of the game failed, trying again:', e);
            setTimeout(() => attempt(tries - 1, wait * 2), wait);
          });
      };
      attempt(TRIES, FIRST_WAIT_MS);
    },
  };
})();
