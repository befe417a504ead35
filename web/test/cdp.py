"""Headless Chromium (Debian's) driven over its DevTools protocol on a pipe,
for the browser test and the start-up measurement."""
import base64
import json
import os
import select
import subprocess
import time

LOAD_TIMEOUT_SEC = int(os.environ.get("STOWLARK_WEB_LOAD_TIMEOUT", "180"))
CALL_TIMEOUT_SEC = 120
PHONE = {"width": 390, "height": 844, "deviceScaleFactor": 2, "mobile": True}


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
        self.received = {}  # bytes over the network, by page session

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

    def call(self, method: str, params=None, session=None, timeout=CALL_TIMEOUT_SEC):
        """A command to the browser, or to the page of `session`."""
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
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
        method = event.get("method")
        params = event.get("params", {})
        if method == "Runtime.consoleAPICalled":
            args = params.get("args", [])
            self.console.append(params.get("type", "log") + ": " +
                                " ".join(str(a.get("value", a.get("description", ""))) for a in args))
        elif method == "Runtime.exceptionThrown":
            details = params["exceptionDetails"]
            self.console.append("exception: " + str(details.get("exception", {}).get("description") or details))
        elif method == "Network.loadingFinished":
            self.received[event.get("sessionId")] = self.received.get(event.get("sessionId"), 0) + \
                params.get("encodedDataLength", 0)
        self.events.append(method)

    def stderr_tail(self) -> str:
        try:
            with open(self.log_path, "rb") as f:
                return f.read().decode(errors="replace")[-2000:]
        except OSError:
            return ""

    def close(self):
        try:
            self.call("Browser.close", timeout=10)
        except Exception:  # noqa: BLE001 - it may be gone already
            pass
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        self._log.close()


class Page:
    """A tab, in its own browser context (storage of its own) unless given one."""

    def __init__(self, browser: Browser, url: str, metrics=None, context=None, before_load=None):
        self.b = browser
        # context "" is the browser's own (default) one.
        self.context = browser.call("Target.createBrowserContext")["browserContextId"] if context is None else context
        where = {"browserContextId": self.context} if self.context else {}
        target = browser.call("Target.createTarget", {"url": "about:blank", **where})
        self.target = target["targetId"]
        self.session = browser.call("Target.attachToTarget", {"targetId": self.target, "flatten": True})["sessionId"]
        for domain in ("Page", "Runtime", "Network"):
            self.call(domain + ".enable")
        self.metrics = metrics or PHONE
        self.call("Emulation.setDeviceMetricsOverride", self.metrics)
        if self.metrics.get("mobile"):
            self.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        if before_load:
            self.call("Page.addScriptToEvaluateOnNewDocument", {"source": before_load})
        self.url = url

    def call(self, method: str, params=None, timeout=CALL_TIMEOUT_SEC):
        return self.b.call(method, params, session=self.session, timeout=timeout)

    def evaluate(self, expression: str, timeout=CALL_TIMEOUT_SEC):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True}, timeout=timeout)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text")
            raise RuntimeError(f"page: {text}")
        return result["result"].get("value")

    def received(self) -> int:
        """Bytes this page got over the network so far (as sent: compressed)."""
        self.call("Runtime.evaluate", {"expression": "0"})  # events up to now are read
        return self.b.received.get(self.session, 0)

    def close(self):
        self.b.call("Target.closeTarget", {"targetId": self.target})

    def navigate(self):
        self.call("Page.navigate", {"url": self.url})

    def wait_for(self, expression: str, what: str, timeout=LOAD_TIMEOUT_SEC):
        deadline = time.time() + timeout
        while time.time() < deadline:
            try:
                if self.evaluate(expression):
                    return
            except RuntimeError as e:  # the document is being replaced
                if "navigated" not in str(e) and "context" not in str(e):
                    raise
            time.sleep(0.25)
        raise TimeoutError(f"{what}; console:\n" + "\n".join(self.b.console[-30:]))

    def load(self, reload=False):
        if reload:
            # A mark that only the old document carries: readiness counts once it is gone.
            self.evaluate("window.stowlarkOldPage = true")
            self.call("Page.reload", {"ignoreCache": False})
        else:
            self.navigate()
        self.wait_ready()

    def wait_ready(self):
        """Waits until the game takes commands in a page other than one marked
        window.stowlarkOldPage."""
        deadline = time.time() + LOAD_TIMEOUT_SEC
        while time.time() < deadline:
            try:
                if self.evaluate("!window.stowlarkOldPage && !!(window.stowlark && window.stowlark.ready())"):
                    return
                failed = self.evaluate("window.stowlark && window.stowlark.failed")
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
        return self.evaluate(f"window.stowlark.command({json.dumps(line)})")

    def dump(self):
        return json.loads(self.send("dump -"))

    def nodes(self, path: str):
        return json.loads(self.send(f"nodes {path} -"))

    def shot(self, path: str):
        data = self.call("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def touch(self, x: float, y: float):
        point = [{"x": x, "y": y, "id": 1}]
        self.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
        self.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def click(self, x: float, y: float):
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})

    def press(self, x: float, y: float):
        """A finger on a phone, the mouse elsewhere."""
        return self.touch(x, y) if self.metrics.get("mobile") else self.click(x, y)

    def css_center(self, node):
        """Where a node's centre is on the page, through the game's own view."""
        r = node["rect"]
        return self.evaluate(f"window.stowlark.toPage({r['x'] + r['w'] / 2}, {r['y'] + r['h'] / 2})")


