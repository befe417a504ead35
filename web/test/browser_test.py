#!/usr/bin/env python3
"""End-to-end test of the web build in headless Chromium (Debian's, found on
PATH or in $CHROMIUM), driven over its own DevTools protocol on a pipe, the
page served from 127.0.0.1. At a phone's size it: opens the title screen and
starts the game with a real touch, wins small level 1-1 with the page's
script driver, plays into 1-2, reloads the page and checks that coins, level
and board came back from IndexedDB. Screenshots go to OUT_DIR.

usage: browser_test.py BUILD_WEB_DIR OUT_DIR
"""
import base64
import functools
import http.server
import json
import os
import select
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import traceback

PHONE = {"width": 390, "height": 844, "deviceScaleFactor": 2, "mobile": True}
LOAD_TIMEOUT_SEC = int(os.environ.get("STOWLARK_WEB_LOAD_TIMEOUT", "180"))
CALL_TIMEOUT_SEC = 120


class Browser:
    """Chromium with the DevTools protocol on file descriptors 3 and 4."""

    def __init__(self, exe: str, profile: str, log_path: str):
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()

        def wire():
            os.dup2(to_browser_r, 3)
            os.dup2(from_browser_w, 4)

        flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--user-data-dir=" + profile, "--remote-debugging-pipe", "--mute-audio",
                 "--autoplay-policy=user-gesture-required"]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium will not start as root without it
        # Chromium's own messages go to a file: an unread pipe would fill and stall it.
        self.log_path = log_path
        self._log = open(log_path, "wb")
        self.proc = subprocess.Popen([exe, *flags, "about:blank"], pass_fds=(3, 4), preexec_fn=wire,
                                     stdout=self._log, stderr=self._log)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._buf = b""
        self._next_id = 0
        self.events = []
        self.console = []
        self.session = None

    def _read_message(self, deadline: float):
        while b"\0" not in self._buf:
            left = deadline - time.time()
            if left <= 0 or not select.select([self._from_browser], [], [], left)[0]:
                raise TimeoutError("no answer from Chromium")
            chunk = os.read(self._from_browser, 1 << 20)
            if not chunk:
                raise RuntimeError("Chromium closed the pipe: " + self.stderr_tail())
            self._buf += chunk
        raw, self._buf = self._buf.split(b"\0", 1)
        return json.loads(raw)

    def call(self, method: str, params=None, session=True, timeout=CALL_TIMEOUT_SEC):
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params or {}}
        if session and self.session:
            message["sessionId"] = self.session
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.time() + timeout
        while True:
            reply = self._read_message(deadline)
            if reply.get("id") == self._next_id:
                if "error" in reply:
                    raise RuntimeError(f"{method}: {reply['error']}")
                return reply.get("result", {})
            self._note_event(reply)

    def _note_event(self, event):
        if event.get("method") == "Runtime.consoleAPICalled":
            args = event["params"].get("args", [])
            self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in args))
        elif event.get("method") == "Runtime.exceptionThrown":
            details = event["params"]["exceptionDetails"]
            self.console.append("exception: " + str(details.get("exception", {}).get("description") or details))
        self.events.append(event.get("method"))

    def evaluate(self, expression: str, timeout=CALL_TIMEOUT_SEC):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True}, timeout=timeout)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text")
            raise RuntimeError(f"page: {text}")
        return result["result"].get("value")

    def stderr_tail(self) -> str:
        try:
            with open(self.log_path, "rb") as f:
                return f.read().decode(errors="replace")[-2000:]
        except OSError:
            return ""

    def close(self):
        try:
            self.call("Browser.close", session=False, timeout=10)
        except Exception:  # noqa: BLE001 - it may be gone already
            pass
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        self._log.close()


class Page:
    def __init__(self, browser: Browser, url: str):
        self.b = browser
        target = browser.call("Target.createTarget", {"url": "about:blank"}, session=False)
        attached = browser.call("Target.attachToTarget", {"targetId": target["targetId"], "flatten": True},
                                session=False)
        browser.session = attached["sessionId"]
        browser.call("Page.enable")
        browser.call("Runtime.enable")
        browser.call("Emulation.setDeviceMetricsOverride", PHONE)
        browser.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        self.url = url

    def load(self, reload=False):
        if reload:
            # A mark that only the old document carries: readiness counts once it is gone.
            self.b.evaluate("window.stowlarkOldPage = true")
            self.b.call("Page.reload", {"ignoreCache": False})
        else:
            self.b.call("Page.navigate", {"url": self.url})
        deadline = time.time() + LOAD_TIMEOUT_SEC
        while time.time() < deadline:
            try:
                if self.b.evaluate("!window.stowlarkOldPage && !!(window.stowlark && window.stowlark.ready())"):
                    return
                failed = self.b.evaluate("window.stowlark && window.stowlark.failed")
            except RuntimeError as e:  # the document is being replaced
                if "navigated" not in str(e) and "context" not in str(e):
                    raise
                time.sleep(0.25)
                continue
            if failed:
                raise RuntimeError("the game stopped: " + failed + "\nconsole:\n" + "\n".join(self.b.console[-30:]))
            time.sleep(0.25)
        raise TimeoutError("the game did not start in the page; console:\n" + "\n".join(self.b.console[-30:]))

    def send(self, line: str) -> str:
        return self.b.evaluate(f"window.stowlark.command({json.dumps(line)})")

    def dump(self):
        return json.loads(self.send("dump -"))

    def nodes(self, path: str):
        return json.loads(self.send(f"nodes {path} -"))

    def shot(self, path: str):
        data = self.b.call("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def touch(self, x: float, y: float):
        point = [{"x": x, "y": y, "id": 1}]
        self.b.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
        self.b.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def css_center(self, node):
        """Where a node's centre is on the page, from its canvas rectangle (y up)."""
        box = self.b.evaluate("(() => { const r = document.getElementById('canvas').getBoundingClientRect();"
                              " return [r.left, r.top, r.width, r.height]; })()")
        left, top, width, height = box
        scale = width / 720.0
        r = node["rect"]
        return left + (r["x"] + r["w"] / 2) * scale, top + height - (r["y"] + r["h"] / 2) * scale


# A plain greedy player, as the native end-to-end tests play small level 1-1.
def is_open(box):
    return box["state"] in ("Unlocked", "PayUnlocked")


def top_run(box):
    items = box["items"]
    n = 0
    for item in reversed(items):
        if item["barrier"] or item["id"] != items[-1]["id"]:
            break
        n += 1
    return n


def act(page: Page, state):
    def tap(path, wait):
        page.send("tap " + path)
        page.send(f"wait {wait}")

    boxes = state["board"]["boxes"]
    held = state["playScreen"]["selectedBox"]
    if held >= 0:
        return tap(f"**/storageBox{held}", 0.3)
    if state["board"]["canLevelUp"]:
        return tap("**/btnStorageBag", 1.0)
    for b, box in enumerate(boxes):
        if box["state"] == "ToUnLocked":
            return tap(f"**/storageBox{b}", 0.5)
    best = (0, -1, -1)
    for f, src in enumerate(boxes):
        if not is_open(src) or not src["items"] or src["items"][-1]["barrier"]:
            continue
        run = top_run(src)
        whole = run == len(src["items"])
        for t, dst in enumerate(boxes):
            if t == f or not is_open(dst):
                continue
            room = 10 - len(dst["items"])
            if room <= 0:
                continue
            score = 0
            if not dst["items"]:
                score = 0 if whole else run
            elif dst["items"][-1]["id"] == src["items"][-1]["id"] and not dst["items"][-1]["barrier"]:
                onto = top_run(dst)
                if onto < run or (onto == run and t > f):
                    continue
                score = 10 + min(run, room) + onto
            if score > best[0]:
                best = (score, f, t)
    if best[1] >= 0:
        tap(f"**/storageBox{best[1]}", 0.2)
        return tap(f"**/storageBox{best[2]}", 0.5)
    tap("**/btnLaundryBag", 0.6)


def play_to_win(page: Page, max_steps=400):
    for _ in range(max_steps):
        state = page.dump()
        if state["levelEnd"]["winShown"]:
            return state
        if state["levelEnd"]["gameOverShown"]:
            return None
        act(page, state)
    return None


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


def serve(directory: str):
    class Quiet(http.server.SimpleHTTPRequestHandler):
        extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                          ".js": "text/javascript", ".data": "application/octet-stream"}

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=directory))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def board_of(state):
    return [[(i["id"], i["barrier"]) for i in box["items"]] + [box["state"]] for box in state["board"]["boxes"]]


def run(build: str, out: str) -> int:
    exe = os.environ.get("CHROMIUM") or shutil.which("chromium") or shutil.which("chromium-browser")
    if not exe:
        print("browser test: no chromium on PATH (set CHROMIUM)", file=sys.stderr)
        return 1
    os.makedirs(out, exist_ok=True)
    server = serve(build)
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html?seed=3"
    profile = tempfile.mkdtemp(prefix="stowlark-chromium-")
    browser = Browser(exe, profile, os.path.join(out, "chromium.log"))
    c = Checks()
    try:
        page = Page(browser, url)
        started = time.time()
        page.load()
        print(f"browser test: the page started the game in {time.time() - started:.1f} s")
        # A returning player, as the native end-to-end tests start: the
        # tutorial would cover the screens tapped below. Seeded through the
        # page's own saves, then a reload; the game is paused first, so that
        # it cannot write its own preferences over the seed.
        browser.evaluate("""(() => {
          Module.pauseMainLoop();
          const FS = Module.FS, path = '/data/prefs.json';
          let prefs = {};
          try { prefs = JSON.parse(FS.readFile(path, { encoding: 'utf8' })); } catch (e) {}
          prefs.IsNewPlayer = 0;
          FS.writeFile(path, JSON.stringify(prefs) + '\\n');
          return window.stowlark.flushed();
        })()""")
        page.load(reload=True)
        page.send("wait 1")
        title = page.dump()
        shown = [p["name"] for p in title["panels"] if p["shown"]]
        c.check("StartPanel" in shown and "MainPanel" not in shown, f"the title screen is shown ({shown})")
        geometry = browser.evaluate("(() => { const c = document.getElementById('canvas');"
                                    " return [c.width, c.height, c.clientWidth, c.clientHeight]; })()")
        c.check(geometry == [PHONE["width"] * 2, PHONE["height"] * 2, PHONE["width"], PHONE["height"]],
                f"the canvas fills the phone's screen at its pixel ratio (got {geometry})")
        c.check(browser.evaluate("document.title") == "Stowlark", "the page's title")
        # The game starts in the browser's language (navigator.languages), as the page's own texts do.
        wanted = "zh" if browser.evaluate("navigator.languages[0] || ''").lower().startswith("zh") else "en"
        c.check(title["language"]["current"] == wanted == browser.evaluate("window.stowlarkLanguage"),
                f"the game and the page speak the browser's language ({wanted}, got {title['language']['current']})")
        time.sleep(0.5)  # a few browser frames of the title screen
        page.shot(os.path.join(out, "title.png"))

        # A real touch on the start button, as a finger would press it.
        start = next(n for n in page.nodes("**/btnStartPanelStart") if n["path"].endswith("btnStartPanelStart"))
        page.touch(*page.css_center(start))
        # The touch reaches the game at its next browser frame.
        main_menu = False
        deadline = time.time() + 10
        while not main_menu and time.time() < deadline:
            time.sleep(0.2)
            main_menu = any(p["name"] == "MainPanel" and p["shown"] for p in page.dump()["panels"])
        c.check(main_menu, "a touch on the start button opens the main menu")
        page.send("wait 1")

        page.send("tap **/btnStart")
        page.send("wait 1.5")
        begin = page.dump()
        coins0 = begin["player"]["Coin"]
        time.sleep(0.5)
        page.shot(os.path.join(out, "board.png"))
        c.check(len(begin["board"]["boxes"]) > 0, "the board of small level 1-1 is shown")

        won = play_to_win(page)
        if c.check(won is not None, "small level 1-1 won with the script driver's taps"):
            c.check(won["player"]["Coin"] > coins0, f"the win paid coins ({coins0} -> {won['player']['Coin']})")
            page.send("tap **/btnNextStage")
            page.send("wait 2.5")
            state = page.dump()
            for _ in range(3):  # a few moves on the next small level's board
                act(page, state)
                state = page.dump()
            page.send("wait 1")
            before = page.dump()
            browser.evaluate("window.stowlark.flushed()")

            page.load(reload=True)
            page.send("wait 1")
            page.send("tap **/btnStartPanelStart")
            page.send("wait 1")
            page.send("tap **/btnStart")
            page.send("wait 1.5")
            after = page.dump()
            for key in ("Coin", "CurrentLevel", "CurrentSmallLevel", "Decoration", "CurrentStreak"):
                c.check(after["player"][key] == before["player"][key],
                        f"{key} kept across a reload ({before['player'][key]} -> {after['player'][key]})")
            c.check(before["player"]["CurrentSmallLevel"] == 2, "the reload came back on small level 1-2")
            c.check(board_of(after) == board_of(before), "the board kept across a reload")
            page.shot(os.path.join(out, "board-after-reload.png"))
    except Exception as e:  # noqa: BLE001 - reported as a failure with the page's console
        c.check(False, f"{type(e).__name__}: {e}")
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
