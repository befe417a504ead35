#!/usr/bin/env python3
"""Reports the page's download size: each file as served and compressed
(gzip -9, as a web server would send it). Budget: 10 MB compressed.

usage: size_report.py BUILD_WEB_DIR
"""
import gzip
import pathlib
import sys

FILES = ["index.html", "page.js", "icon.svg", "stowlark-data.js", "stowlark.js", "stowlark.wasm", "stowlark.data"]
BUDGET = 10 * 1000 * 1000


def main() -> int:
    out = pathlib.Path(sys.argv[1])
    lines = [f"{'file':<18}{'bytes':>12}{'gzip -9':>12}"]
    raw_total = packed_total = 0
    for name in FILES:
        data = (out / name).read_bytes()
        packed = len(gzip.compress(data, 9))
        raw_total += len(data)
        packed_total += packed
        lines.append(f"{name:<18}{len(data):>12}{packed:>12}")
    lines.append(f"{'total':<18}{raw_total:>12}{packed_total:>12}")
    verdict = "within" if packed_total < BUDGET else "OVER"
    lines.append(f"compressed {packed_total / 1e6:.2f} MB: {verdict} the 10 MB budget")
    report = "\n".join(lines) + "\n"
    (out / "size-report.txt").write_text(report)
    print(report, end="")
    return 0


if __name__ == "__main__":
    sys.exit(main())
