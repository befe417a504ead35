#!/usr/bin/env python3
"""End-to-end test of the web build in headless Chromium (Debian's, found on
PATH or in $CHROMIUM), the page served from 127.0.0.1 by web/serve.py. Each
scenario plays in a fresh tab with storage of its own:

- a phone: the title screen (the game looks for none of the files loaded
  after its first frame before it has them), a real touch on start, small level 1-1 won,
  a reload right after the win, 1-2 played, a reload keeps coins, level and
  board; the download as sent stays within its budget;
- a phone 4 times slower: a reload in the same turn as a move, and as the
  win, keeps them;
- the page as an app: its manifest installs, and after one visit it starts
  and plays offline;
- hidden for 3 s, the music and the clock hold and the saves reach
  IndexedDB while the page is hidden;
- a redeem code typed through the page's input as a phone keyboard sends it
  (composition, then the text);
- two tabs: the second waits and does not write; taking over, the first
  stops writing;
- saves that fail in IndexedDB show the game's tip; the site's data cleared
  mid-play is written again whole;
- no WebGL and a WebGL drawn in software at pixel ratio 3 (the software
  renderer), a landscape phone and a desktop window: the game fills its
  place and taps land;
- an audio context that throws: the game plays without sound;
- a lost WebGL context: the page starts again with the game as it was.

Screenshots go to OUT_DIR.

usage: browser_test.py BUILD_WEB_DIR OUT_DIR
"""
import json
import os
import shutil
import sys
import tempfile
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import serve  # noqa: E402  (web/serve.py)
from cdp import PHONE, Browser, Page  # noqa: E402
from player import act, play_to_win  # noqa: E402

DOWNLOAD_BUDGET = 4 * 1000 * 1000

# The page's saves as IndexedDB holds them: {path: text}.
READ_STORE = """new Promise((resolve, reject) => {
  const open = indexedDB.open('/data');
  open.onerror = () => reject(open.error);
  open.onsuccess = () => {
    const db = open.result, out = {};
    if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); return resolve(out); }
    const cursor = db.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor();
    cursor.onsuccess = () => {
      const c = cursor.result;
      if (!c) { db.close(); return resolve(out); }
      if (c.value.contents) out[c.key] = new TextDecoder().decode(c.value.contents);
      c.continue();
    };
  };
})"""

# The same files as the game has them in memory.
READ_MEMORY = """(() => {
  const FS = Module.FS, out = {};
  const walk = (dir) => FS.readdir(dir).filter((n) => n !== '.' && n !== '..').forEach((n) => {
    const path = dir + '/' + n, stat = FS.stat(path);
    if (FS.isDir(stat.mode)) walk(path); else out[path] = FS.readFile(path, { encoding: 'utf8' });
  });
  walk('/data');
  return out;
})()"""

NO_WEBGL = """(() => {
  const get = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
    return /webgl/i.test(kind) ? null : get.call(this, kind, ...rest);
  };
})();"""

# Every asset path the game looks for (opens to read or stats) until the
# page has loaded the rest of its files: window.stowlarkLookedFor.
LOOKED_FOR = """(() => {
  window.stowlarkLookedFor = [];
  let module;
  Object.defineProperty(window, 'Module', { configurable: true, get: () => module, set(m) {
    if (m === module) return;
    module = m;
    m.preRun.unshift(() => {
      const FS = m.FS;
      for (const name of ['open', 'stat', 'lstat']) {
        const call = FS[name];
        FS[name] = function (path, flags) {
          // The page writing the rest's files in is no look.
          const reads = name !== 'open' || flags === undefined || flags === 'r' || (typeof flags === 'number' && (flags & 3) === 0);
          if (reads && typeof path === 'string' && path.startsWith('/assets/') && !window.stowlark.restLoaded)
            window.stowlarkLookedFor.push(path);
          return call.apply(this, arguments);
        };
      }
    });
  } });
})();"""


def rest_package_paths(build: str):
    """The paths in the rest package (web/split_assets.py)."""
    with open(os.path.join(build, "files.json")) as f:
        name = json.load(f)["names"]["stowlark-rest.data"]
    with open(os.path.join(build, name), "rb") as f:
        length = int.from_bytes(f.read(4), "big")
        return {path for path, _ in json.loads(f.read(length))}


# The browser test's Chromium draws WebGL in software (SwiftShader), where
# the game takes its software renderer; the WebGL path is tested with this.
ALLOW_SOFTWARE_WEBGL = "window.stowlarkAllowSoftwareWebGl = true;"

THROWING_AUDIO = """(() => {
  const refuse = function () { throw new DOMException('no audio here', 'NotSupportedError'); };
  window.AudioContext = refuse;
  window.webkitAudioContext = refuse;
})();"""


def tab(browser, url, before_load=None, software_webgl_allowed=True, **options):
    """A tab on the page, drawing with WebGL even where it is software unless
    software_webgl_allowed is false."""
    scripts = [ALLOW_SOFTWARE_WEBGL] if software_webgl_allowed else []
    scripts += [before_load] if before_load else []
    return Page(browser, url, before_load="\n".join(scripts) or None, **options)


class Checks:
    def __init__(self):
        self.passed = self.failed = 0

    def check(self, ok: bool, what: str):
        if ok:
            self.passed += 1
            print(f"ok: {what}")
        else:
            self.failed += 1
            print(f"FAILED: {what}")
        return ok


def board_of(state):
    return [[(i["id"], i["barrier"]) for i in box["items"]] + [box["state"]] for box in state["board"]["boxes"]]


def shown_panels(page):
    return [p["name"] for p in page.dump()["panels"] if p["shown"]]


def node(page, path):
    return next(n for n in page.nodes(path) if n["path"].endswith(path.split("/")[-1]))


def returning_player(page):
    """Loads the page as a returning player (the tutorial would cover the
    screens tapped below), seeded through the page's own saves; the game is
    paused first, and once the seed is stored nothing more is saved, so that
    the game cannot write its own preferences over the seed (as it does when
    the page goes)."""
    page.load()
    page.evaluate("""(() => {
      Module.pauseMainLoop();
      const FS = Module.FS, path = '/data/prefs.json';
      let prefs = {};
      try { prefs = JSON.parse(FS.readFile(path, { encoding: 'utf8' })); } catch (e) {}
      prefs.IsNewPlayer = 0;
      FS.writeFile(path, JSON.stringify(prefs) + '\\n');
      return window.stowlark.flushed().then((ok) => { StowlarkSaves.stop(); return ok; });
    })()""")
    page.load(reload=True)
    page.send("wait 1")


def wait_until(fn, timeout=10.0, step=0.2):
    deadline = time.time() + timeout
    while time.time() < deadline:
        if fn():
            return True
        time.sleep(step)
    return False


def touch_opens_menu(page, c: Checks, what: str):
    """A real press on the title's start button, at the place the game's own
    view puts it, opens the main menu."""
    start = node(page, "**/btnStartPanelStart")
    page.press(*page.css_center(start))
    c.check(wait_until(lambda: "MainPanel" in shown_panels(page)), what)


def to_board(page):
    page.send("tap **/btnStartPanelStart")
    page.send("wait 1")
    page.send("tap **/btnStart")
    page.send("wait 1.5")
    return page.dump()


def phone(browser, build, url, out, c: Checks):
    page = tab(browser, url, before_load=LOOKED_FOR)
    started = time.time()
    returning_player(page)
    looked_for = set(page.evaluate("window.stowlarkLookedFor"))
    early = looked_for & rest_package_paths(build)
    c.check("/assets/layouts/StartPanel.json" in looked_for and not early,
            f"the game looks for none of the files loaded after its first frame before it has them ({sorted(early)})")
    print(f"browser test: the page started the game in {time.time() - started:.1f} s")
    c.check(page.received() <= DOWNLOAD_BUDGET,
            f"the first visit's download as sent is within 4 MB ({page.received() / 1e6:.2f} MB)")
    shown = shown_panels(page)
    c.check("StartPanel" in shown and "MainPanel" not in shown, f"the title screen is shown ({shown})")
    geometry = page.evaluate("(() => { const c = document.getElementById('canvas');"
                             " return [c.width, c.height, c.clientWidth, c.clientHeight]; })()")
    c.check(geometry == [PHONE["width"] * 2, PHONE["height"] * 2, PHONE["width"], PHONE["height"]],
            f"the canvas fills the phone's screen at its pixel ratio (got {geometry})")
    c.check(page.evaluate("document.title") == "Stowlark", "the page's title")
    # The game starts in the browser's language (navigator.languages), as the page's own texts do.
    wanted = "zh" if page.evaluate("navigator.languages[0] || ''").lower().startswith("zh") else "en"
    got = page.dump()["language"]["current"]
    c.check(got == wanted == page.evaluate("window.stowlarkLanguage"),
            f"the game and the page speak the browser's language ({wanted}, got {got})")
    c.check(page.evaluate("document.getElementById('loading').classList.contains('hidden')"),
            "the loading screen is gone once the game shows its first frame")
    time.sleep(0.5)  # a few browser frames of the title screen
    page.shot(os.path.join(out, "title.png"))

    touch_opens_menu(page, c, "a touch on the start button opens the main menu")
    page.send("wait 1")
    page.send("tap **/btnStart")
    page.send("wait 1.5")
    begin = page.dump()
    coins0 = begin["player"]["Coin"]
    time.sleep(0.5)
    page.shot(os.path.join(out, "board.png"))
    c.check(len(begin["board"]["boxes"]) > 0, "the board of small level 1-1 is shown")

    won = play_to_win(page)
    if not c.check(won is not None, "small level 1-1 won with the script driver's taps"):
        return
    c.check(won["player"]["Coin"] > coins0, f"the win paid coins ({coins0} -> {won['player']['Coin']})")
    # A reload as the win panel appears, without waiting for anything: the
    # win counts (its coins, the next small level, the streak).
    page.load(reload=True)
    back = to_board(page)
    kept = {"Coin": won["player"]["Coin"], "CurrentSmallLevel": won["player"]["CurrentSmallLevel"] + 1,
            "CurrentStreak": won["player"]["CurrentStreak"] + 1}
    for key, value in kept.items():
        c.check(back["player"][key] == value, f"a reload right after the win keeps it: {key} {back['player'][key]}"
                f" (expected {value})")

    state = back
    for _ in range(3):  # a few moves on the next small level's board
        act(page, state)
        state = page.dump()
    page.send("wait 1")
    before = page.dump()
    c.check(page.evaluate("window.stowlark.flushed()") is True, "the saves reach IndexedDB")
    page.load(reload=True)
    after = to_board(page)
    for key in ("Coin", "CurrentLevel", "CurrentSmallLevel", "Decoration", "CurrentStreak"):
        c.check(after["player"][key] == before["player"][key],
                f"{key} kept across a reload ({before['player'][key]} -> {after['player'][key]})")
    c.check(before["player"]["CurrentSmallLevel"] == 2, "the reload came back on small level 1-2")
    c.check(board_of(after) == board_of(before), "the board kept across a reload")
    page.shot(os.path.join(out, "board-after-reload.png"))
    infos = [line for line in browser.console if "first frame presented" in line]
    c.check(bool(infos) and all(line.startswith("log:") for line in infos),
            "the game's information lines are logged as such, not as warnings")
    page.close()


class Recorder:
    """Stands in for a page in player.act: keeps the script lines a move
    would send, to be run in the page in one turn."""

    def __init__(self):
        self.lines = []

    def send(self, line: str):
        self.lines.append(line)


# Runs script lines in one turn of the page and returns the state after
# them; reloads the page in that same turn once `reload_if` holds for it.
RUN_THEN_RELOAD = """((lines, reloadIf) => {
  for (const line of lines) window.stowlark.command(line);
  const state = JSON.parse(window.stowlark.command('dump -'));
  if (new Function('state', 'return ' + reloadIf)(state)) {
    window.stowlarkOldPage = true;
    location.reload();
  }
  return state;
})"""


def slow_phone_reload(browser, url, out, c: Checks):
    """On a phone 4 times slower, a reload in the very turn in which a move
    or a win was made keeps it: nothing waits for IndexedDB to catch up."""
    page = tab(browser, url, metrics={**PHONE, "deviceScaleFactor": 3})
    page.call("Emulation.setCPUThrottlingRate", {"rate": 4})
    returning_player(page)
    before = to_board(page)

    def in_one_turn(state, reload_if):
        moves = Recorder()
        act(moves, state)
        return page.evaluate(f"{RUN_THEN_RELOAD}({json.dumps(moves.lines)}, {json.dumps(reload_if)})")

    moved = in_one_turn(before, "true")
    page.wait_ready()
    c.check(board_of(moved) != board_of(before), "the move changed the board")
    c.check(board_of(to_board(page)) == board_of(moved), "slow phone: a reload in the turn of a move keeps the move")

    state = page.dump()
    for _ in range(400):
        if state["levelEnd"]["winShown"] or state["levelEnd"]["gameOverShown"]:
            break
        state = in_one_turn(state, "state.levelEnd.winShown")
    if not c.check(state["levelEnd"]["winShown"], "slow phone: small level 1-1 won"):
        return
    page.wait_ready()
    back = to_board(page)
    kept = {"Coin": state["player"]["Coin"], "CurrentSmallLevel": state["player"]["CurrentSmallLevel"] + 1}
    for key, value in kept.items():
        c.check(back["player"][key] == value,
                f"slow phone: a reload in the turn the win shows keeps it: {key} {back['player'][key]} (expected {value})")
    c.check(page.evaluate("window.stowlark.flushed()") is True, "slow phone: the kept changes reach IndexedDB")
    c.check(page.evaluate(READ_STORE) == page.evaluate(READ_MEMORY), "... every one of them")
    page.close()


def installable(browser, build, out, c: Checks):
    # A server of its own, to be stopped: the offline copy is served by the
    # service worker, which the page's network emulation does not cover.
    server = serve.start(build)
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html?seed=3"
    # The browser's own profile: a separate context counts as incognito,
    # where nothing installs.
    page = tab(browser, url, context="")
    page.load()
    manifest = page.call("Page.getAppManifest")
    c.check(not manifest.get("errors"), f"the manifest parses ({manifest.get('errors')})")
    data = json.loads(manifest.get("data") or "{}")
    icons = {i.get("sizes"): i for i in data.get("icons", [])}
    c.check(bool(data.get("name")) and data.get("display") == "standalone" and data.get("orientation") == "portrait"
            and bool(data.get("theme_color")) and "192x192" in icons and "512x512" in icons,
            f"the manifest names the app, standalone, portrait, a theme colour, icons 192 and 512 ({data})")
    sizes = page.evaluate("""Promise.all(['icon-192.png', 'icon-512.png'].map((src) => new Promise((ok, bad) => {
      const img = new Image(); img.onload = () => ok([img.naturalWidth, img.naturalHeight]); img.onerror = bad;
      img.src = src; })))""")
    c.check(sizes == [[192, 192], [512, 512]], f"the icons are PNGs of their sizes ({sizes})")
    errors = page.call("Page.getInstallabilityErrors").get("installabilityErrors", [])
    c.check(not errors, f"Chromium finds the page installable ({errors})")

    # One visit keeps the offline copy; then without a network the page
    # starts and plays.
    c.check(page.evaluate("""navigator.serviceWorker.ready.then(async () => {
      const files = await (await fetch('files.json')).json();
      for (let i = 0; i < 100; i++) {
        const cache = await caches.open('stowlark-' + files.version);
        const kept = await Promise.all(files.files.map((f) => cache.match(f)));
        if (kept.every(Boolean)) return true;
        await new Promise((r) => setTimeout(r, 100));
      }
      return false;
    })"""), "the service worker keeps every file of the build")
    server.shutdown()
    server.server_close()
    page.call("Network.emulateNetworkConditions", {"offline": True, "latency": 0, "downloadThroughput": -1,
                                                   "uploadThroughput": -1})
    c.check(page.evaluate("fetch('no-such-file', {cache: 'no-store'}).then(() => false, () => true)"),
            "the server is gone and the network is off")
    page.load(reload=True)
    page.send("wait 1")
    c.check("StartPanel" in shown_panels(page), "offline, a reload starts the game")
    page.send("tap **/btnStartPanelStart")
    page.send("wait 1")
    page.send("tap **/btnStart")
    page.send("wait 1.5")
    c.check(len(page.dump()["board"]["boxes"]) > 0, "offline, the game plays")
    page.shot(os.path.join(out, "offline.png"))
    page.call("Network.emulateNetworkConditions", {"offline": False, "latency": 0, "downloadThroughput": -1,
                                                   "uploadThroughput": -1})
    page.close()


def hidden(browser, url, out, c: Checks):
    page = tab(browser, url)
    returning_player(page)
    touch_opens_menu(page, c, "a touch opens the menu (and lets sound start)")
    page.send("wait 1")  # a menu that is still opening takes no taps
    page.send("tap **/btnStart")
    page.send("wait 1.5")
    time.sleep(1.0)  # real frames: the music plays on
    state = page.dump()
    act(page, state)
    playing = page.dump()
    c.check(isinstance(playing["audio"]["musicPositionSec"], (int, float)), "the music plays")
    # Another tab in front hides this one.
    other = browser.call("Target.createTarget", {"url": "about:blank", "browserContextId": page.context})
    c.check(page.evaluate("document.visibilityState") == "hidden", "the page is hidden")
    away = page.dump()
    stored = page.evaluate(READ_STORE)
    memory = page.evaluate(READ_MEMORY)
    c.check(stored == memory, "hidden, every save is in IndexedDB already")
    time.sleep(3.0)
    later = page.dump()
    c.check(later["audio"]["musicPositionSec"] == away["audio"]["musicPositionSec"],
            f"hidden for 3 s the music holds ({away['audio']['musicPositionSec']} -> "
            f"{later['audio']['musicPositionSec']})")
    c.check(later["time"] == away["time"], "hidden, the game clock stands")
    c.check(page.evaluate("Module.SDL2.audioContext.state") != "running", "hidden, the audio context is suspended")
    browser.call("Target.closeTarget", {"targetId": other["targetId"]})
    browser.call("Target.activateTarget", {"targetId": page.target})
    c.check(wait_until(lambda: page.evaluate("document.visibilityState") == "visible"), "the page is shown again")
    time.sleep(0.5)
    back = page.dump()
    c.check(back["levelEnd"]["pauseShown"], "back in front, the level waits behind the pause panel")
    page.shot(os.path.join(out, "shown-again.png"))
    page.close()


def redeem(browser, url, out, c: Checks):
    page = tab(browser, url)
    returning_player(page)
    page.send("tap **/btnStartPanelStart")
    page.send("wait 1")
    page.send("tap **/btnSet")
    page.send("wait 0.5")
    page.send("tap **/btnCDKEYFrame")
    page.send("wait 0.3")
    page.press(*page.css_center(node(page, "**/inputFrame")))
    c.check(wait_until(lambda: page.evaluate("document.activeElement && document.activeElement.id === 'textInput'")),
            "a touch on the code field puts a real text input there, focused (the phone's keyboard opens)")
    field = node(page, "**/inputFrame")
    centre = page.css_center(field)
    box = page.evaluate("(() => { const r = document.getElementById('textInput').getBoundingClientRect();"
                        " return [r.left, r.top, r.right, r.bottom]; })()")
    c.check(box[0] <= centre[0] <= box[2] and box[1] <= centre[1] <= box[3], "the input stands over the field")
    # A phone keyboard: a composition, then its text committed; a paste.
    page.call("Input.imeSetComposition", {"text": "LARK", "selectionStart": 4, "selectionEnd": 4})
    page.call("Input.insertText", {"text": "LARKGIFT"})
    time.sleep(0.3)
    c.check(node(page, "**/inputText")["text"] == "LARKGIFT", "the committed text is in the game's field")
    page.evaluate("(() => { const input = document.getElementById('textInput'); input.value = ''; "
                  "input.dispatchEvent(new InputEvent('input', {inputType: 'deleteContentBackward'})); })()")
    page.evaluate("(() => { const data = new DataTransfer(); data.setData('text/plain', '  STOWLARK2026 \\n');"
                  " document.getElementById('textInput').dispatchEvent(new ClipboardEvent('paste',"
                  " {clipboardData: data, bubbles: true, cancelable: true})); })()")
    time.sleep(0.3)
    c.check(node(page, "**/inputText")["text"] == "STOWLARK2026",
            "a pasted code replaces the text, without the spaces around it")
    page.shot(os.path.join(out, "redeem-typed.png"))
    page.call("Input.dispatchKeyEvent", {"type": "keyDown", "key": "Enter", "code": "Enter",
                                         "windowsVirtualKeyCode": 13})
    page.call("Input.dispatchKeyEvent", {"type": "keyUp", "key": "Enter", "code": "Enter", "windowsVirtualKeyCode": 13})
    page.send("tap **/btnRedeemSure")
    page.send("wait 0.3")
    c.check("CDKAwardPanel" in [n["path"].split("/")[-1] for n in page.nodes("**/SetPanel") if n["active"]],
            "the code typed through the page is accepted")
    page.close()


def two_tabs(browser, url, out, c: Checks):
    first = tab(browser, url)
    returning_player(first)
    board = to_board(first)
    act(first, board)
    first.send("wait 1")
    first.evaluate("window.stowlark.flushed()")
    stored = first.evaluate(READ_STORE)

    second = tab(browser, url, context=first.context)
    second.navigate()
    c.check(wait_until(lambda: second.evaluate("(() => { const n = document.getElementById('notice');"
                                               " return !!n && n.classList.contains('shown'); })()")),
            "a second tab says the game is open in another tab")
    said = second.evaluate("[document.querySelector('#notice p').textContent, window.stowlarkLanguage]")
    c.check(said == ["游戏已在另一个标签页中打开", "zh"] or said == ["The game is open in another tab.", "en"],
            f"in the page's language ({said})")
    c.check(not second.evaluate("window.stowlark.ready()"), "the second tab does not start the game")
    second.shot(os.path.join(out, "second-tab.png"))
    c.check(second.evaluate(READ_STORE) == stored, "the second tab writes nothing")

    # Taking over: the second tab plays on the first one's saves; the first stops.
    second.evaluate("document.querySelector('#notice button').click()")
    second.wait_for("window.stowlark.ready()", "the second tab starts")
    c.check(wait_until(lambda: first.evaluate("window.stowlark.stopped")), "the first tab hears it was taken over")
    c.check(first.evaluate("document.getElementById('notice').classList.contains('shown')"),
            "the first tab says the game goes on in another tab")
    taken = to_board(second)
    c.check(board_of(taken) == board_of(first.dump()), "the second tab plays on with the first one's board")
    act(second, taken)
    second.send("wait 1")
    second.evaluate("window.stowlark.flushed()")
    now = second.evaluate(READ_STORE)
    # The stale tab moves on its own board: none of it may reach the store.
    act(first, first.dump())
    first.send("wait 1")
    time.sleep(0.5)
    c.check(second.evaluate(READ_STORE) == now, "the first tab no longer writes")
    first.close()
    second.close()


def failing_saves(browser, url, out, c: Checks):
    page = tab(browser, url)
    returning_player(page)
    board = to_board(page)
    # The site's data cleared mid-play: the next save writes every file again.
    page.evaluate("new Promise((resolve, reject) => { const r = indexedDB.deleteDatabase('/data');"
                  " r.onsuccess = resolve; r.onerror = () => reject(r.error); })")
    act(page, board)
    page.send("wait 1")
    c.check(wait_until(lambda: page.evaluate("window.stowlark.flushed()") is True, timeout=15),
            "after the site's data was cleared, the saves are written again")
    c.check(page.evaluate(READ_STORE) == page.evaluate(READ_MEMORY), "... every one of them")

    # A store that refuses every write (as a full disk would).
    page.evaluate("""(() => {
      window.refuseWrites = true;
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function () {
        if (window.refuseWrites) throw new DOMException('the quota is used up', 'QuotaExceededError');
        return put.apply(this, arguments);
      };
    })()""")
    act(page, page.dump())
    c.check(page.evaluate("window.stowlark.flushed()") is False, "flushed() tells that the saves failed")
    def tip_shown():
        try:
            return any(n["active"] and n["text"] and (n["alpha"] or 0) > 0.5 for n in page.nodes("**/saveFailureTip"))
        except RuntimeError:  # not there (yet)
            return False

    shown = wait_until(tip_shown, timeout=3)
    page.shot(os.path.join(out, "save-failed.png"))
    c.check(shown, "the player sees the save-failure tip")
    page.evaluate("window.refuseWrites = false")
    c.check(wait_until(lambda: page.evaluate("window.stowlark.flushed()") is True, timeout=15),
            "once the store takes writes again, the saves are written")
    c.check(page.evaluate(READ_STORE) == page.evaluate(READ_MEMORY), "... all of them")
    page.close()


def lost_context(browser, url, out, c: Checks):
    page = tab(browser, url)
    returning_player(page)
    board = to_board(page)
    act(page, board)
    page.send("wait 1")
    before = page.dump()
    page.evaluate("window.stowlarkOldPage = true")
    lost = page.evaluate("""new Promise((resolve) => {
      const canvas = document.getElementById('canvas');
      const gl = canvas.getContext('webgl2') || canvas.getContext('webgl');
      const lose = gl && gl.getExtension('WEBGL_lose_context');
      if (!lose) return resolve(false);
      canvas.addEventListener('webglcontextlost', () => setTimeout(() => lose.restoreContext(), 200), { once: true });
      lose.loseContext();
      resolve(true);
    })""")
    if not c.check(lost, "the WebGL context can be lost"):
        return
    page.wait_for("!window.stowlarkOldPage && window.stowlark && window.stowlark.ready()",
                  "the page did not start again after its WebGL context came back")
    after = to_board(page)
    c.check(board_of(after) == board_of(before), "after a lost WebGL context the game comes back with its board")
    page.shot(os.path.join(out, "context-restored.png"))
    page.close()


def placed(browser, url, out, c: Checks, name: str, metrics, before_load=None, software_webgl_allowed=True):
    page = tab(browser, url, metrics=metrics, before_load=before_load, software_webgl_allowed=software_webgl_allowed)
    returning_player(page)
    geometry = page.evaluate("(() => { const c = document.getElementById('canvas'), r = c.getBoundingClientRect();"
                             " return [c.width, c.height, r.width, r.height]; })()")
    time.sleep(0.5)
    page.shot(os.path.join(out, name + ".png"))
    touch_opens_menu(page, c, f"{name}: a press on the start button opens the main menu")
    page.close()
    return geometry


def run(build: str, out: str) -> int:
    exe = os.environ.get("CHROMIUM") or shutil.which("chromium") or shutil.which("chromium-browser")
    if not exe:
        print("browser test: no chromium on PATH (set CHROMIUM)", file=sys.stderr)
        return 1
    os.makedirs(out, exist_ok=True)
    server = serve.start(build)
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html?seed=3"
    profile = tempfile.mkdtemp(prefix="stowlark-chromium-")
    browser = Browser(exe, profile, os.path.join(out, "chromium.log"))
    c = Checks()
    scenarios = [
        ("phone", lambda: phone(browser, build, url, out, c)),
        ("slow phone reload", lambda: slow_phone_reload(browser, url, out, c)),
        ("installable", lambda: installable(browser, build, out, c)),
        ("hidden", lambda: hidden(browser, url, out, c)),
        ("redeem", lambda: redeem(browser, url, out, c)),
        ("two tabs", lambda: two_tabs(browser, url, out, c)),
        ("failing saves", lambda: failing_saves(browser, url, out, c)),
        ("lost WebGL", lambda: lost_context(browser, url, out, c)),
    ]

    def no_webgl():
        ratio3 = {**PHONE, "deviceScaleFactor": 3}
        w, h, cw, ch = placed(browser, url, out, c, "no-webgl", ratio3, NO_WEBGL)
        c.check(cw == PHONE["width"] and ch == PHONE["height"] and w == cw and h == ch,
                f"without WebGL at ratio 3 the game fills the screen, a pixel per CSS pixel ({[w, h, cw, ch]})")

    def software_webgl():
        # As a phone whose WebGL is drawn on the CPU: the software renderer,
        # which shows only what changed, at a pixel per CSS pixel.
        ratio3 = {**PHONE, "deviceScaleFactor": 3}
        logged = len(browser.console)
        w, h, cw, ch = placed(browser, url, out, c, "software-webgl", ratio3, software_webgl_allowed=False)
        c.check(cw == PHONE["width"] and ch == PHONE["height"] and w == cw and h == ch,
                f"with a software WebGL at ratio 3 the game fills the screen, a pixel per CSS pixel ({[w, h, cw, ch]})")
        renderer = [line for line in browser.console[logged:] if "renderer:" in line]
        c.check(bool(renderer) and all("renderer: software" in line for line in renderer),
                f"with a software WebGL the game draws with its software renderer ({renderer})")

    def landscape():
        w, h, cw, ch = placed(browser, url, out, c, "landscape", {**PHONE, "width": 844, "height": 390})
        c.check(ch == 390, f"a landscape phone shows the game's column at full height ({cw} x {ch})")

    def desktop():
        placed(browser, url, out, c, "desktop", {"width": 1280, "height": 800, "deviceScaleFactor": 1, "mobile": False})

    def silent():
        page = tab(browser, url, before_load=THROWING_AUDIO)
        returning_player(page)
        touch_opens_menu(page, c, "with an audio context that throws, the game starts and takes touches")
        c.check(page.dump()["audio"]["musicPositionSec"] is None, "... and plays without sound")
        page.close()

    scenarios += [("no WebGL", no_webgl), ("software WebGL", software_webgl), ("landscape", landscape), ("desktop", desktop), ("no audio", silent)]
    # STOWLARK_WEB_SCENARIOS="hidden,redeem" runs only those.
    only = [s for s in os.environ.get("STOWLARK_WEB_SCENARIOS", "").split(",") if s]
    try:
        for name, scenario in scenarios:
            if only and name not in only:
                continue
            print(f"browser test: {name}")
            try:
                scenario()
            except Exception as e:  # noqa: BLE001 - reported as a failure with the page's console
                c.check(False, f"{name}: {type(e).__name__}: {e}")
                traceback.print_exc()
                print("page console (last lines):\n" + "\n".join(browser.console[-40:]))
    finally:
        browser.close()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    print(f"browser test: screenshots in {out}")
    print(f"{c.passed} passed, {c.failed} failed")
    return 0 if c.failed == 0 and c.passed > 0 else 1


if __name__ == "__main__":
    sys.exit(run(sys.argv[1], sys.argv[2]))
