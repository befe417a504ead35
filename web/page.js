'use strict';
// The page around the game: a portrait canvas fitted to the screen, the
// loading bar, saves kept in IndexedDB, sound unlocked by the first touch,
// and window.stowlark, the script driver for tests.

// Where the game keeps its saves: a mount of the browser's IndexedDB.
const STOWLARK_DATA_DIR = '/data';
// Wider screens (tablets, desktops) get a centred portrait column.
const STOWLARK_WIDEST_ASPECT = 9 / 16;

var Module = (function () {
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const statusText = document.getElementById('status');
  const fill = document.getElementById('fill');

  // The canvas's CSS size; the game renders at that size × devicePixelRatio.
  function fitCanvas() {
    const w = window.innerWidth, h = window.innerHeight;
    const cw = Math.min(w, Math.floor(h * STOWLARK_WIDEST_ASPECT)) || w;
    canvas.style.width = cw + 'px';
    canvas.style.height = h + 'px';
    canvas.style.left = Math.floor((w - cw) / 2) + 'px';
    canvas.style.top = '0px';
  }
  fitCanvas();
  window.addEventListener('resize', fitCanvas);

  // Browsers start sound only after a touch or a key.
  function unlockSound() {
    const ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state !== 'running') ctx.resume();
  }
  for (const type of ['touchstart', 'touchend', 'pointerdown', 'mousedown', 'keydown'])
    window.addEventListener(type, unlockSound, { capture: true, passive: true });

  // Saves: every write under the data folder is copied to IndexedDB as
  // soon as the game's call returns; writes during a copy start another.
  let syncing = false, dirty = false, waiters = [];
  function sync() {
    if (syncing || !dirty) return;
    syncing = true;
    dirty = false;
    Module.FS.syncfs(false, (err) => {
      syncing = false;
      if (err) console.warn('stowlark: saving to IndexedDB failed', err);
      if (dirty) sync();
      else waiters.splice(0).forEach((resolve) => resolve());
    });
  }
  function written() {
    dirty = true;
    Promise.resolve().then(sync);
  }
  function inDataDir(path) {
    return typeof path === 'string' && (path === STOWLARK_DATA_DIR || path.startsWith(STOWLARK_DATA_DIR + '/'));
  }
  function watchWrites(FS) {
    const close = FS.close, rename = FS.rename, unlink = FS.unlink;
    FS.close = function (stream) {
      const wrote = stream && (stream.flags & 3) !== 0 && inDataDir(stream.path);
      const result = close.apply(this, arguments);
      if (wrote) written();
      return result;
    };
    FS.rename = function (from, to) {
      const result = rename.apply(this, arguments);
      if (inDataDir(from) || inDataDir(to)) written();
      return result;
    };
    FS.unlink = function (path) {
      const result = unlink.apply(this, arguments);
      if (inDataDir(path)) written();
      return result;
    };
  }
  function mountSaves() {
    const FS = Module.FS;
    FS.mkdir(STOWLARK_DATA_DIR);
    FS.mount(FS.filesystems.IDBFS, {}, STOWLARK_DATA_DIR);
    Module.addRunDependency('stowlark-saves');
    FS.syncfs(true, (err) => {
      if (err) console.warn('stowlark: reading saves from IndexedDB failed', err);
      watchWrites(FS);
      Module.removeRunDependency('stowlark-saves');
    });
  }

  // "Downloading data... (12/34)" from the asset package's loader.
  function setStatus(text) {
    const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
    if (m && Number(m[2]) > 0) fill.style.width = Math.min(100, (100 * Number(m[1])) / Number(m[2])) + '%';
  }

  const args = ['--data-dir', STOWLARK_DATA_DIR];
  const seed = new URLSearchParams(location.search).get('seed');
  if (seed && /^[0-9]{1,19}$/.test(seed)) args.push('--seed', seed);

  window.stowlark = {
    // Why the game stopped, once it has.
    failed: null,
    // The title screen is up and the game takes commands.
    ready() {
      return !!(Module.calledRun && Module._stowlark_ready && Module._stowlark_ready());
    },
    // Runs one line of the script language and returns what it wrote (the
    // JSON of `dump -`, for example); throws with the driver's message.
    command(line) {
      const reply = JSON.parse(Module.ccall('stowlark_command', 'string', ['string'], [String(line)]));
      if (reply.status !== 0) throw new Error(reply.err || 'stowlark: status ' + reply.status);
      return reply.out;
    },
    // Resolves when every save written so far is in IndexedDB.
    flushed() {
      if (!syncing && !dirty) return Promise.resolve();
      return new Promise((resolve) => waiters.push(resolve));
    },
  };

  return {
    canvas,
    arguments: args,
    preRun: [mountSaves],
    setStatus,
    onRuntimeInitialized() {
      fill.style.width = '100%';
      loading.classList.add('hidden');
    },
    // The player quit from the game's menu; a page cannot close its tab.
    onQuit() {
      loading.classList.remove('hidden');
      document.getElementById('bar').style.display = 'none';
      statusText.textContent = stowlarkText('已退出，刷新页面可以继续游戏');
    },
    onAbort(what) {
      loading.classList.remove('hidden');
      statusText.textContent = stowlarkText('出错了，请刷新页面');
      window.stowlark.failed = String(what);
      console.error('stowlark: stopped:', what);
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };
})();
