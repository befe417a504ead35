#!/usr/bin/env python3
"""Lays out the page in OUT from the built files in STAGE: every script and
data file named after its content's hash (a cache can never pair an old
.wasm with a new .js), index.html and the service worker filled in with
those names, the web app manifest with its icons, and beside each large
file its gzip and brotli copies for servers that send them as they are.

usage: package.py WEB_SOURCE_DIR STAGE_DIR OUT_DIR
"""
import gzip
import hashlib
import json
import pathlib
import shutil
import subprocess
import sys

# The page's own scripts, and the files the build makes (the page's texts
# in every language, the game and its data).
PAGE_SCRIPTS = ["unsaved.js", "saves.js", "tabs.js", "lifecycle.js", "textinput.js", "rest.js", "page.js"]
GAME_FILES = ["page-texts.js", "stowlark-data.js", "stowlark.js", "stowlark.wasm", "stowlark.data", "stowlark-rest.data"]
# Kept under their own names: the addresses a browser asks for by name.
PLAIN_FILES = ["manifest.webmanifest", "icon.svg"]
ICON_SIZES = [192, 512]
# Smaller files gain nothing from a compressed copy.
COMPRESS_FROM_BYTES = 1024


def hashed_name(path: pathlib.Path) -> str:
    digest = hashlib.sha256(path.read_bytes()).hexdigest()[:12]
    stem, dot, ext = path.name.partition(".")
    return f"{stem}.{digest}.{ext}" if dot else f"{stem}.{digest}"


def fill(template: str, values: dict) -> str:
    for key, value in values.items():
        template = template.replace("{{" + key + "}}", value)
    if "{{" in template:
        raise SystemExit("package.py: a placeholder is left: " + template[template.index("{{"):][:40])
    return template


def compress(path: pathlib.Path):
    data = path.read_bytes()
    if len(data) < COMPRESS_FROM_BYTES:
        return
    with open(str(path) + ".gz", "wb") as f:
        f.write(gzip.compress(data, 9, mtime=0))
    subprocess.run(["brotli", "-q", "11", "-f", "-o", str(path) + ".br", str(path)], check=True)


def main() -> int:
    web, stage, out = (pathlib.Path(a) for a in sys.argv[1:4])
    # The previous build's hashed files would pile up.
    for old in out.iterdir() if out.exists() else []:
        if old.is_file():
            old.unlink()
    out.mkdir(parents=True, exist_ok=True)

    names = {}
    for name in PAGE_SCRIPTS + GAME_FILES:
        source = (web / name) if name in PAGE_SCRIPTS else (stage / name)
        names[name] = hashed_name(source)
        shutil.copyfile(source, out / names[name])
    for name in PLAIN_FILES:
        shutil.copyfile(web / name, out / name)
    icons = []
    for size in ICON_SIZES:
        icon = f"icon-{size}.png"
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", str(out / icon), str(web / "icon.svg")],
                       check=True)
        icons.append(icon)

    # The page finds the game's files through Module.locateFile.
    located = {name: names[name] for name in GAME_FILES}
    page = fill((web / "index.html").read_text(), {**names, "files": json.dumps(located, sort_keys=True)})
    (out / "index.html").write_text(page)

    cached = ["index.html", *PLAIN_FILES, *icons, *(names[n] for n in PAGE_SCRIPTS + GAME_FILES)]
    version = hashlib.sha256(" ".join(sorted(cached)).encode() + page.encode()).hexdigest()[:12]
    worker = fill((web / "sw.js").read_text(), {"version": version, "files": json.dumps(cached)})
    (out / "sw.js").write_text(worker)

    for path in sorted(out.iterdir()):
        if path.is_file() and path.suffix not in (".gz", ".br", ".png"):
            compress(path)
    (out / "files.json").write_text(json.dumps({"version": version, "files": cached, "names": names}, indent=1) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
