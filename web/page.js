'use strict';
// The page around the game: a portrait canvas fitted to the screen, the
// loading bar, the files the title does not need loaded after its first
// frame (rest.js), saves kept in IndexedDB (saves.js), one playing tab
// (tabs.js), the page's life (lifecycle.js), a real text input for the
// phone keyboard (textinput.js), sound unlocked by the first touch, the
// offline copy (sw.js), and window.stowlark, the script driver for tests.

// Where the game keeps its saves: a mount of the browser's IndexedDB.
const STOWLARK_DATA_DIR = '/data';
// Wider screens (landscape phones, tablets, desktops) get a centred portrait
// column of this aspect at most.
const STOWLARK_WIDEST_ASPECT = 9 / 16;

// Every text the page itself shows (page-texts.js translates them; the
// game's own texts are in its assets).
const STOWLARK_TEXTS = {
  quit: stowlarkText('已退出，刷新页面可以继续游戏'),
  failed: stowlarkText('出错了，请刷新页面'),
  otherTab: stowlarkText('游戏已在另一个标签页中打开'),
  playHere: stowlarkText('在这里玩'),
  takenOver: stowlarkText('游戏已在另一个标签页中继续'),
  playHereAgain: stowlarkText('回到这里玩'),
  rotate: stowlarkText('竖着拿手机玩更方便'),
};

var Module = (function () {
  const T = STOWLARK_TEXTS;
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const statusText = document.getElementById('status');
  const fill = document.getElementById('fill');
  const notice = document.getElementById('notice');
  const rotateHint = document.getElementById('rotate');
  // The build's file names (content-hashed), from index.html.
  const files = window.STOWLARK_FILES || {};
  rotateHint.textContent = T.rotate;

  // The canvas's CSS size; the game renders at that size × devicePixelRatio.
  function fitCanvas() {
    const w = window.innerWidth, h = window.innerHeight;
    const cw = Math.min(w, Math.floor(h * STOWLARK_WIDEST_ASPECT)) || w;
    canvas.style.width = cw + 'px';
    canvas.style.height = h + 'px';
    canvas.style.left = Math.floor((w - cw) / 2) + 'px';
    canvas.style.top = '0px';
    // A phone held sideways shows the game in a column: say how it plays best.
    rotateHint.classList.toggle('shown', w > h && matchMedia('(pointer: coarse)').matches);
  }
  fitCanvas();
  window.addEventListener('resize', fitCanvas);

  function showNotice(text, button, onClick) {
    notice.querySelector('p').textContent = text;
    const b = notice.querySelector('button');
    b.textContent = button;
    b.onclick = () => { notice.classList.remove('shown'); onClick(); };
    notice.classList.add('shown');
  }

  // Browsers start sound only after a touch or a key. The first touch on a
  // phone also asks for the whole screen, held upright, unless the page
  // runs installed (its manifest asks for both).
  let askedScreen = false;
  function firstTouch() {
    const ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === 'suspended' && !StowlarkLifecycle.hidden()) ctx.resume();
    if (askedScreen || !matchMedia('(pointer: coarse)').matches) return;
    askedScreen = true;
    if (matchMedia('(display-mode: standalone), (display-mode: fullscreen)').matches) return;
    const root = document.documentElement;
    if (!root.requestFullscreen) return;
    root.requestFullscreen({ navigationUI: 'hide' })
      .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('portrait'))
      .catch(() => {});  // refused: the page plays as it is
  }
  // Keys go to the canvas (the game listens there), once it is touched.
  canvas.addEventListener('pointerdown', () => canvas.focus({ preventScroll: true }));
  for (const type of ['touchstart', 'touchend', 'pointerdown', 'mousedown', 'keydown'])
    window.addEventListener(type, firstTouch, { capture: true, passive: true });

  // A browser may clear a site's storage after days without a visit unless
  // it is asked to keep it.
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persisted().then((kept) => kept || navigator.storage.persist()).catch(() => {});
  }

  // The offline copy: the page and every file of this build (once the game
  // has them: its download would compete with theirs).
  function keepOfflineCopy() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('stowlark: no offline copy:', e));
  }

  // The title is on the screen: the game waits for the rest of its files
  // (taps meanwhile wait in its queue), which load now.
  let restLoaded = false;
  function loadRest() {
    StowlarkLifecycle.hold();
    StowlarkRest.load(Module, files['stowlark-rest.data'] || 'stowlark-rest.data', () => {
      restLoaded = window.stowlark.restLoaded = true;
      // A tab another one took over meanwhile stays stopped.
      if (!window.stowlark.stopped) StowlarkLifecycle.release();
      keepOfflineCopy();
    }, (e) => {
      console.error('stowlark: the rest of the game could not be loaded:', e);
      loading.classList.remove('hidden');
      document.getElementById('bar').style.display = 'none';
      statusText.textContent = T.failed;
      window.stowlark.failed = 'the rest of the game could not be loaded: ' + e;
    });
  }

  // The game starts once this tab holds the game and the saves are read.
  function mountSaves() {
    Module.addRunDependency('stowlark-saves');
    StowlarkTabs.acquire(
      () => StowlarkSaves.mount(Module, STOWLARK_DATA_DIR, () => Module.removeRunDependency('stowlark-saves')),
      (takeOver) => {
        loading.classList.add('hidden');
        showNotice(T.otherTab, T.playHere, () => {
          loading.classList.remove('hidden');
          takeOver();
        });
      },
      (takeBack) => {
        StowlarkSaves.stop();
        Module.pauseMainLoop();
        const ctx = Module.SDL2 && Module.SDL2.audioContext;
        if (ctx && ctx.state === 'running') ctx.suspend();
        window.stowlark.stopped = true;
        showNotice(T.takenOver, T.playHereAgain, takeBack);
      });
  }

  // "Downloading data... (12/34)" from the asset package's loader.
  function setStatus(text) {
    const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
    if (m && Number(m[2]) > 0) fill.style.width = Math.min(100, (100 * Number(m[1])) / Number(m[2])) + '%';
  }

  // The game's log lines by their level tag ("[I] ...", "[W] ...", "[E] ...").
  function logLine(text) {
    if (text.startsWith('[E]')) console.error(text);
    else if (text.startsWith('[W]')) console.warn(text);
    else console.log(text);
  }

  const args = ['--data-dir', STOWLARK_DATA_DIR];
  const seed = new URLSearchParams(location.search).get('seed');
  if (seed && /^[0-9]{1,19}$/.test(seed)) args.push('--seed', seed);

  window.stowlark = {
    // Why the game stopped, once it has.
    failed: null,
    // Another tab took the game over.
    stopped: false,
    // When the game presented its first frame (performance.now()).
    firstFrameAt: null,
    // The files loaded after the first frame are there.
    restLoaded: false,
    // The title screen is up, every file loaded, and the game takes commands.
    ready() {
      return !!(restLoaded && Module.calledRun && Module._stowlark_ready && Module._stowlark_ready());
    },
    // Runs one line of the script language and returns what it wrote (the
    // JSON of `dump -`, for example); throws with the driver's message.
    command(line) {
      const reply = JSON.parse(Module.ccall('stowlark_command', 'string', ['string'], [String(line)]));
      if (reply.status !== 0) throw new Error(reply.err || 'stowlark: status ' + reply.status);
      return reply.out;
    },
    // Resolves with true when every save written so far is in IndexedDB,
    // false when writing it failed.
    flushed: () => StowlarkSaves.flushed(),
    // Where canvas point (x, y) is on the page, in CSS pixels: through the
    // game's own view, whatever the canvas's size and place.
    toPage(x, y) {
      const [px, py] = JSON.parse(Module.ccall('stowlark_canvas_to_pixels', 'string', ['number', 'number'], [x, y]));
      const r = canvas.getBoundingClientRect();
      return [r.left + (px * r.width) / canvas.width, r.top + (py * r.height) / canvas.height];
    },
  };

  const module = {
    canvas,
    arguments: args,
    preRun: [mountSaves],
    setStatus,
    locateFile: (name) => files[name] || name,
    onRuntimeInitialized() {
      fill.style.width = '100%';
      StowlarkTextInput.install(module, canvas);
      StowlarkLifecycle.install(module, StowlarkSaves, canvas);
    },
    // The game's first frame is on the canvas: the loading screen goes.
    onFirstFrame() {
      window.stowlark.firstFrameAt = performance.now();
      loading.classList.add('hidden');
      loadRest();
    },
    // The player quit from the game's menu; a page cannot close its tab.
    onQuit() {
      loading.classList.remove('hidden');
      document.getElementById('bar').style.display = 'none';
      statusText.textContent = T.quit;
    },
    onAbort(what) {
      loading.classList.remove('hidden');
      statusText.textContent = T.failed;
      window.stowlark.failed = String(what);
      console.error('stowlark: stopped:', what);
    },
    print: logLine,
    printErr: logLine,
  };
  return module;
})();
