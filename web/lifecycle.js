'use strict';
// The page's life as a phone app's: hidden (another tab, the home screen,
// a locked phone), the game goes to the background in the event itself, as
// a hidden page gets no frames to learn it in: the clock stops, the audio
// holds and is suspended, and the saves start into IndexedDB before the page
// can be frozen or killed. Shown again, the game goes on. A lost WebGL
// context comes back as a reload: the saves hold the game.
var StowlarkLifecycle = (function () {
  let Module = null, saves = null, away = false, audioWasRunning = false;
  // The page holds the game's frames (until the rest of it is loaded).
  let held = false;

  function audio() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }

  function hide() {
    if (away || !Module.calledRun) return;
    away = true;
    if (Module._stowlark_page_visible) Module._stowlark_page_visible(0);
    Module.pauseMainLoop();
    const ctx = audio();
    audioWasRunning = !!ctx && ctx.state === 'running';
    if (audioWasRunning) ctx.suspend();
    saves.flush();
  }

  function show() {
    if (!away) return;
    away = false;
    const ctx = audio();
    if (ctx && audioWasRunning) ctx.resume();
    if (!held) Module.resumeMainLoop();
    if (Module._stowlark_page_visible) Module._stowlark_page_visible(1);
  }

  return {
    install(module, savesModule, canvas) {
      Module = module;
      saves = savesModule;
      document.addEventListener('visibilitychange', () => (document.hidden ? hide() : show()));
      window.addEventListener('pagehide', () => {
        hide();
        if (Module.calledRun && Module._stowlark_page_closing) Module._stowlark_page_closing();
        saves.flush();
      });
      window.addEventListener('pageshow', (e) => { if (e.persisted && !document.hidden) show(); });
      canvas.addEventListener('webglcontextlost', (e) => {
        // Allows the context back; until then nothing draws.
        e.preventDefault();
        console.warn('stowlark: the WebGL context was lost');
        saves.flush();
      });
      canvas.addEventListener('webglcontextrestored', () => {
        saves.flushed().then(() => location.reload());
      });
    },
    hidden: () => away,
    // No frames until release(), whether the page is hidden meanwhile or not.
    hold() {
      held = true;
      Module.pauseMainLoop();
    },
    release() {
      held = false;
      if (!away) Module.resumeMainLoop();
    },
  };
})();
