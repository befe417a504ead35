'use strict';
// The saves in the browser: the game writes its data folder in memory and
// every file it changes is put into IndexedDB at once, alone, in a durable
// transaction (the records are IDBFS's, which reads them back at the next
// start). A failed write is told to the game, which shows the player the
// same tip as on a desktop with a full disk; after a failure the whole
// folder is written again, so a store that was cleared mid-play gets every
// file back. Until a change is in IndexedDB, localStorage holds it
// (unsaved.js): a reload that cuts a write off loses nothing.
var StowlarkSaves = (function () {
  const STORE = 'FILE_DATA';
  const RETRY_MS = 2000;

  let Module = null, FS = null, IDBFS = null, dir = '';
  const changed = new Set();
  // Changed since the last copy into localStorage.
  const unkept = new Set();
  let writing = false, whole = false, failing = false, writable = true;
  let retryTimer = 0, waiters = [];

  function inDir(path) {
    return typeof path === 'string' && (path === dir || path.startsWith(dir + '/'));
  }

  // The game hears of the first failure after a success, and of the success
  // after failures (FileSystem's failure listener).
  function report(ok, why) {
    if (ok === !failing) return;
    failing = !ok;
    if (!ok) console.error('stowlark: saving to IndexedDB failed:', why);
    else console.info('stowlark: saving to IndexedDB works again');
    const full = why && why.name === 'QuotaExceededError';
    if (Module._stowlark_save_outcome) Module._stowlark_save_outcome(ok ? 1 : full ? -1 : 0);
  }

  function settle() {
    if (writing || changed.size || whole) return;
    waiters.splice(0).forEach((resolve) => resolve(!failing));
  }

  let reopened = false;
  function finish(ok, why) {
    writing = false;
    if (!ok) {
      // The connection may be gone with the store (site data cleared): a new
      // one, and every file.
      delete IDBFS.dbs[dir];
      whole = true;
      if (why && why.name === 'InvalidStateError' && !reopened) {
        reopened = true;
        return flush();
      }
      report(false, why);
      if (!retryTimer) retryTimer = setTimeout(() => { retryTimer = 0; flush(); }, RETRY_MS);
      waiters.splice(0).forEach((resolve) => resolve(false));
      return;
    }
    reopened = false;
    report(true);
    if (changed.size || whole) flush();
    else settle();
  }

  function record(path) {
    let stat;
    try {
      stat = FS.stat(path);
    } catch (e) {
      return null;  // removed
    }
    if (FS.isDir(stat.mode)) return { timestamp: stat.mtime, mode: stat.mode };
    if (FS.isFile(stat.mode)) return { timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(path) };
    return undefined;  // neither: not saved
  }

  function writeChanged(paths) {
    IDBFS.getDB(dir, (err, db) => {
      if (err) return finish(false, err);
      // A deletion of the store (site data cleared, another version) waits
      // on open connections: this one goes, the next write opens a new one.
      db.onversionchange = () => db.close();
      let tx;
      try {
        tx = db.transaction([STORE], 'readwrite', { durability: 'strict' });
        const store = tx.objectStore(STORE);
        for (const path of paths) {
          const entry = record(path);
          if (entry === null) store.delete(path);
          else if (entry) store.put(entry, path);
        }
      } catch (e) {
        return finish(false, e);
      }
      tx.oncomplete = () => {
        StowlarkUnsaved.stored(paths.filter((p) => !changed.has(p)));
        finish(true);
      };
      tx.onabort = () => finish(false, tx.error || 'transaction aborted');
    });
  }

  function flush() {
    if (!FS || writing || !writable) return;
    if (whole) {
      whole = false;
      changed.clear();
      writing = true;
      // Every file, and nothing the folder no longer has.
      FS.syncfs(false, (err) => {
        if (!err) StowlarkUnsaved.stored(StowlarkUnsaved.paths().filter((p) => !changed.has(p)));
        finish(!err, err);
      });
      return;
    }
    if (!changed.size) return settle();
    const paths = Array.from(changed);
    changed.clear();
    writing = true;
    writeChanged(paths);
  }

  // Copies the files changed since the last call into localStorage.
  function keep() {
    if (!writable || !unkept.size) return;
    const paths = Array.from(unkept);
    unkept.clear();
    StowlarkUnsaved.keep(paths.map((path) => [path, record(path)]));
  }

  function touched(path) {
    if (!writable || !inDir(path)) return;
    changed.add(path);
    unkept.add(path);
    // After the game's call returns, still in its turn: a temporary written
    // and renamed over its file in one frame is one write of the file.
    Promise.resolve().then(() => {
      keep();
      flush();
    });
  }

  // What a previous page left unsaved goes over what IndexedDB gave back.
  function restoreUnsaved() {
    for (const [path, entry] of StowlarkUnsaved.open(dir)) {
      try {
        if (entry.gone) {
          const stat = FS.analyzePath(path).object;
          if (stat) FS.isDir(stat.mode) ? FS.rmdir(path) : FS.unlink(path);
        } else if (entry.dir) {
          FS.mkdirTree(path, entry.mode);
        } else {
          FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
          FS.writeFile(path, entry.contents);
          FS.chmod(path, entry.mode);
        }
        changed.add(path);
      } catch (e) {
        console.error('stowlark: cannot restore the unsaved ' + path, e);
      }
    }
    if (changed.size) console.info('stowlark: ' + changed.size + ' changes that had not reached IndexedDB are back');
  }

  function watch() {
    const close = FS.close, rename = FS.rename, unlink = FS.unlink, mkdir = FS.mkdir, rmdir = FS.rmdir;
    FS.close = function (stream) {
      const wrote = stream && (stream.flags & 3) !== 0 && stream.path;
      const result = close.apply(this, arguments);
      if (wrote) touched(stream.path);
      return result;
    };
    FS.rename = function (from, to) {
      const result = rename.apply(this, arguments);
      touched(from);
      touched(to);
      return result;
    };
    FS.unlink = function (path) {
      const result = unlink.apply(this, arguments);
      touched(path);
      return result;
    };
    FS.mkdir = function (path) {
      const result = mkdir.apply(this, arguments);
      touched(path);
      return result;
    };
    FS.rmdir = function (path) {
      const result = rmdir.apply(this, arguments);
      touched(path);
      return result;
    };
  }

  return {
    // Mounts the folder and reads the saves into it; `done` runs once they
    // are there (an unreadable store starts the game without them, logged).
    mount(module, folder, done) {
      Module = module;
      FS = module.FS;
      IDBFS = FS.filesystems.IDBFS;
      dir = folder;
      FS.mkdir(dir);
      FS.mount(IDBFS, {}, dir);
      FS.syncfs(true, (err) => {
        if (err) {
          console.error('stowlark: reading the saves from IndexedDB failed', err);
          whole = true;
        }
        restoreUnsaved();
        watch();
        flush();
        done();
      });
    },
    // Starts writing what is pending now (the page is being hidden).
    flush,
    // Resolves with true when every save so far is in IndexedDB, false when
    // writing failed.
    flushed() {
      if (!writing && !changed.size && !whole) return Promise.resolve(!failing);
      return new Promise((resolve) => waiters.push(resolve));
    },
    // Another tab plays now: nothing more of this one reaches the store.
    stop() {
      writable = false;
      changed.clear();
      unkept.clear();
      StowlarkUnsaved.stop();
    },
  };
})();
