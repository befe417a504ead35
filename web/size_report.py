#!/usr/bin/env python3
"""Reports the page's download size: each file of the build as served, and
its gzip -9 and brotli copies (what a server that sends them as they are
sends; package.py makes them). Budget: 4 MB compressed with gzip.

usage: size_report.py BUILD_WEB_DIR
"""
import json
import pathlib
import sys

BUDGET = 4 * 1000 * 1000


def size(path: pathlib.Path, fallback: int) -> int:
    return path.stat().st_size if path.exists() else fallback


def main() -> int:
    out = pathlib.Path(sys.argv[1])
    files = ["sw.js", *json.loads((out / "files.json").read_text())["files"]]
    lines = [f"{'file':<34}{'bytes':>11}{'gzip -9':>11}{'brotli':>11}"]
    totals = [0, 0, 0]
    for name in files:
        raw = (out / name).stat().st_size
        row = [raw, size(out / (name + ".gz"), raw), size(out / (name + ".br"), raw)]
        totals = [t + r for t, r in zip(totals, row)]
        lines.append(f"{name:<34}{row[0]:>11}{row[1]:>11}{row[2]:>11}")
    lines.append(f"{'total':<34}{totals[0]:>11}{totals[1]:>11}{totals[2]:>11}")
    verdict = "within" if totals[1] <= BUDGET else "OVER"
    lines.append(f"compressed {totals[1] / 1e6:.2f} MB gzip, {totals[2] / 1e6:.2f} MB brotli: {verdict} the 4 MB budget")
    report = "\n".join(lines) + "\n"
    (out / "size-report.txt").write_text(report)
    (out / "size-report.json").write_text(json.dumps({"bytes": totals[0], "gzip": totals[1], "brotli": totals[2],
                                                      "budget": BUDGET}) + "\n")
    print(report, end="")
    return 0


if __name__ == "__main__":
    sys.exit(main())
