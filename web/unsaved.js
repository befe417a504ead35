'use strict';
// Saves written in memory but not yet in IndexedDB, kept in localStorage
// meanwhile. A write to IndexedDB takes a while (longer on a slow phone) and
// a reload or a closed tab can cut it off; localStorage takes the change in
// the same turn the game made it. Every pending change is in one item, so a
// page killed at any point leaves the set as a whole; at the next start it
// is laid over what IndexedDB holds and written there.
var StowlarkUnsaved = (function () {
  const PREFIX = 'stowlark-unsaved:';

  let key = '', store = null, warned = false;
  // path -> its pending entry as stored: {gone: true} | {dir: true, mode} | {mode, data (base64)}
  const entries = new Map();

  function toBase64(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }

  function fromBase64(text) {
    const raw = atob(text), bytes = new Uint8Array(raw.length);
    for (let i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
    return bytes;
  }

  function write() {
    if (!store) return;
    try {
      if (entries.size) store.setItem(key, JSON.stringify(Object.fromEntries(entries)));
      else store.removeItem(key);
    } catch (e) {
      // Full or refused: IndexedDB alone keeps the saves, as before.
      if (!warned) console.warn('stowlark: cannot keep unsaved changes in localStorage:', e);
      warned = true;
    }
  }

  function valid(entry) {
    if (!entry || typeof entry !== 'object') return false;
    if (entry.gone === true) return true;
    if (typeof entry.mode !== 'number') return false;
    return entry.dir === true || typeof entry.data === 'string';
  }

  return {
    // The pending changes a previous page left for `folder`, as
    // [path, {gone} | {dir, mode} | {mode, contents}] (paths inside the folder
    // only; an unreadable item is dropped with a message).
    open(folder) {
      key = PREFIX + folder;
      try {
        store = window.localStorage;
      } catch (e) {
        store = null;  // storage refused (privacy settings): IndexedDB alone
      }
      const found = [];
      let text = null;
      try {
        text = store && store.getItem(key);
      } catch (e) {
        store = null;
      }
      if (!text) return found;
      let saved = null;
      try {
        saved = JSON.parse(text);
      } catch (e) {
        console.error('stowlark: the unsaved changes in localStorage are unreadable', e);
        return found;
      }
      for (const [path, entry] of Object.entries(saved || {})) {
        const inside = path.startsWith(folder + '/') && !path.split('/').includes('..');
        if (!inside || !valid(entry)) continue;
        let contents = null;
        try {
          contents = entry.data === undefined ? null : fromBase64(entry.data);
        } catch (e) {
          continue;
        }
        entries.set(path, entry);
        found.push([path, entry.gone ? { gone: true } : entry.dir ? { dir: true, mode: entry.mode } : { mode: entry.mode, contents }]);
      }
      return found;
    },
    // Keeps the files' states as they are now (`record` as saves.js reads
    // them: null gone, no contents a folder), all in one write.
    keep(changes) {
      for (const [path, record] of changes) {
        if (record === undefined) continue;
        if (record === null) entries.set(path, { gone: true });
        else if (!record.contents) entries.set(path, { dir: true, mode: record.mode });
        else entries.set(path, { mode: record.mode, data: toBase64(record.contents) });
      }
      write();
    },
    // The paths kept here, not yet in IndexedDB.
    paths: () => Array.from(entries.keys()),
    // These paths are in IndexedDB now.
    stored(paths) {
      let any = false;
      for (const path of paths) any = entries.delete(path) || any;
      if (any) write();
    },
    // Another tab plays now: its changes are its own.
    stop() {
      store = null;
      entries.clear();
    },
  };
})();
