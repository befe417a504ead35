'use strict';
// One tab plays at a time: the game starts only in the tab that holds the
// browser's lock on it (Web Locks). A second tab says so and can take the
// game over; the tab it was taken from stops writing saves at once and can
// take it back, starting afresh from the saves.
var StowlarkTabs = (function () {
  const LOCK = 'stowlark-game';
  // Set across the reload of a tab that takes the game back.
  const TAKE_OVER = 'stowlark-take-over';

  let onLost = null;

  function hold(options, granted) {
    return navigator.locks
      .request(LOCK, options, (lock) => {
        if (!lock) return granted(false);
        granted(true);
        // Held until the tab goes, or another tab takes it.
        return new Promise(() => {});
      })
      .catch((e) => {
        if (e && e.name === 'AbortError' && onLost) onLost();
        else console.error('stowlark: the tab lock failed', e);
      });
  }

  return {
    // Calls `start` once this tab may play; until then `blocked(takeOver)`
    // shows that another tab plays, with takeOver() to play here instead.
    // `lost(takeBack)` runs when another tab took the game over.
    acquire(start, blocked, lost) {
      onLost = () => lost(() => {
        sessionStorage.setItem(TAKE_OVER, '1');
        location.reload();
      });
      if (!navigator.locks) {
        console.warn('stowlark: no Web Locks in this browser; tabs are not kept apart');
        return start();
      }
      let taking = false;
      try {
        taking = sessionStorage.getItem(TAKE_OVER) === '1';
        sessionStorage.removeItem(TAKE_OVER);
      } catch (e) {
        // No session storage: an ordinary start.
      }
      const takeOver = () => hold({ steal: true }, () => start());
      if (taking) return takeOver();
      hold({ ifAvailable: true }, (got) => (got ? start() : blocked(takeOver)));
    },
  };
})();
