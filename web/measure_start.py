#!/usr/bin/env python3
"""Measures the page's start beside its floor, a bare SDL page built with
the same emscripten (web/bare), both served from 127.0.0.1 by web/serve.py
with their compressed copies: the bytes each first visit downloads before
its first frame, and the time to that frame on a phone over 4G (a first visit: no cache,
no service worker; Chromium's network emulation at 9 Mbps down, 1.5 Mbps up,
150 ms round trips, the CPU slowed 4 times) and on this machine unthrottled.
Medians of ROUNDS runs, alternating the two pages. A measurement, not a test:
it prints the figures and the ratio to the 2x goal, and exits 0 when the
pages started.

usage: measure_start.py BUILD_WEB_DIR [ROUNDS]
"""
import os
import shutil
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "test"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import serve  # noqa: E402
from cdp import PHONE, Browser, Page  # noqa: E402

PROFILES = {
    "4G, CPU / 4": {"network": {"offline": False, "latency": 150, "downloadThroughput": 9e6 * 0.9 / 8,
                                "uploadThroughput": 1.5e6 * 0.9 / 8}, "cpu": 4},
    "local": {"network": None, "cpu": 1},
}
GOAL = 2.0


def first_frame(browser, url, profile, expression):
    page = Page(browser, url, metrics={**PHONE, "deviceScaleFactor": 3})
    try:
        if profile["network"]:
            page.call("Network.emulateNetworkConditions", profile["network"])
        page.call("Network.setCacheDisabled", {"cacheDisabled": True})
        page.call("Emulation.setCPUThrottlingRate", {"rate": profile["cpu"]})
        page.navigate()
        deadline = time.time() + 300
        while time.time() < deadline:
            try:
                at = page.evaluate(expression)
            except RuntimeError:
                at = None
            if at:
                # The bytes the first frame waited for: what arrived before it
                # (a page may go on loading afterwards).
                before = page.evaluate(f"performance.getEntriesByType('resource').concat("
                                       f"performance.getEntriesByType('navigation'))"
                                       f".filter((e) => e.responseEnd <= {at})"
                                       f".reduce((sum, e) => sum + e.transferSize, 0)")
                return at / 1000.0, before
            time.sleep(0.05)
        raise TimeoutError("no first frame from " + url)
    finally:
        page.close()


def main() -> int:
    build = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    exe = os.environ.get("CHROMIUM") or shutil.which("chromium")
    server = serve.start(build)
    base = f"http://127.0.0.1:{server.server_address[1]}"
    pages = {"bare SDL page": (base + "/bare/index.html", "window.stowlarkFirstFrameAt"),
             "game": (base + "/index.html", "window.stowlark && window.stowlark.firstFrameAt")}
    profile_dir = tempfile.mkdtemp(prefix="stowlark-measure-")
    browser = Browser(exe, profile_dir, os.path.join(tempfile.gettempdir(), "stowlark-measure-chromium.log"))
    lines = []
    try:
        for name, profile in PROFILES.items():
            times = {p: [] for p in pages}
            sizes = {}
            for _ in range(rounds):
                for page_name, (url, expression) in pages.items():
                    seconds, received = first_frame(browser, url, profile, expression)
                    times[page_name].append(seconds)
                    sizes[page_name] = received
            bare = statistics.median(times["bare SDL page"])
            game = statistics.median(times["game"])
            lines.append(f"{name}: first frame, median of {rounds}")
            for page_name in pages:
                runs = ", ".join(f"{t:.2f}" for t in times[page_name])
                lines.append(f"  {page_name:<14} {statistics.median(times[page_name]):6.2f} s  ({runs})"
                             f"  {sizes[page_name] / 1e6:.2f} MB downloaded before it")
            verdict = "within" if game <= GOAL * bare else "OVER"
            lines.append(f"  game / bare    {game / bare:6.2f}x  ({verdict} the {GOAL:.0f}x goal)")
    finally:
        browser.close()
        server.shutdown()
        shutil.rmtree(profile_dir, ignore_errors=True)
    report = "\n".join(lines) + "\n"
    with open(os.path.join(build, "start-report.txt"), "w") as f:
        f.write(report)
    print(report, end="")
    return 0


if __name__ == "__main__":
    sys.exit(main())
