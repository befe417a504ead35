#!/usr/bin/env python3
"""Measures the board at rest (small level 1-1, nothing touched) on a phone
at pixel ratio 3 in this machine's headless Chromium, whose WebGL is drawn
in software: the browser's frames per second and how busy its main thread
is, once drawn through that WebGL and once as the game chooses (its
software renderer, which shows only what changed). A measurement, not a
test: it prints the figures and exits 0 when the pages started.

usage: measure_idle.py BUILD_WEB_DIR [SECONDS]
"""
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "test"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import serve  # noqa: E402
from browser_test import returning_player, tab, to_board  # noqa: E402
from cdp import PHONE, Browser  # noqa: E402

COUNT_FRAMES = """(() => {
  window.stowlarkFrames = 0;
  const count = () => { window.stowlarkFrames++; requestAnimationFrame(count); };
  requestAnimationFrame(count);
})()"""


def task_seconds(page) -> float:
    metrics = page.call("Performance.getMetrics")["metrics"]
    return next(m["value"] for m in metrics if m["name"] == "TaskDuration")


def at_rest(browser, url, seconds, software_webgl_allowed):
    page = tab(browser, url, metrics={**PHONE, "deviceScaleFactor": 3}, software_webgl_allowed=software_webgl_allowed)
    try:
        page.call("Performance.enable")
        returning_player(page)
        to_board(page)
        renderer = page.evaluate("document.getElementById('canvas').width")
        time.sleep(2.0)  # the board's pictures made, the screen settled
        page.evaluate(COUNT_FRAMES)
        busy0, wall0 = task_seconds(page), time.time()
        time.sleep(seconds)
        frames = page.evaluate("window.stowlarkFrames")
        busy, wall = task_seconds(page) - busy0, time.time() - wall0
        return frames / wall, busy / wall, renderer
    finally:
        page.close()


def main() -> int:
    build = sys.argv[1]
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 5.0
    exe = os.environ.get("CHROMIUM") or shutil.which("chromium")
    server = serve.start(build)
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html?seed=3"
    profile_dir = tempfile.mkdtemp(prefix="stowlark-idle-")
    browser = Browser(exe, profile_dir, os.path.join(tempfile.gettempdir(), "stowlark-idle-chromium.log"))
    lines = [f"the board at rest, pixel ratio 3, {seconds:.0f} s"]
    try:
        for name, allowed in (("through the software WebGL", True), ("as the game chooses", False)):
            fps, busy, width = at_rest(browser, url, seconds, allowed)
            lines.append(f"  {name:<28} {fps:5.1f} fps, main thread {100 * busy:3.0f} % busy  (canvas {width} px wide)")
    finally:
        browser.close()
        server.shutdown()
        shutil.rmtree(profile_dir, ignore_errors=True)
    report = "\n".join(lines) + "\n"
    with open(os.path.join(build, "idle-report.txt"), "w") as f:
        f.write(report)
    print(report, end="")
    return 0


if __name__ == "__main__":
    sys.exit(main())
