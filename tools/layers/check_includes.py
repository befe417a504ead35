#!/usr/bin/env python3
"""Fails on any include against the direction of the layers.

Usage: check_includes.py SRC_DIR

Every file under SRC_DIR belongs to the folder that holds it (the longest
folder named in RULES); it may include its own folder and the folders RULES
allows it. SDL is included only by the folders in SDL_FOLDERS, and
nlohmann/json.hpp by no header but the JSON readers' own (JSON_HEADERS). The libraries'
link dependencies (src/CMakeLists.txt) hold the same directions between
libraries; this check also holds them inside one (the engine's folders).
"""
import re
import sys
from pathlib import Path

BASE = ["engine/framework", "engine/platform", "engine/geometry"]
ENGINE = BASE + ["engine/ui", "engine/time", "engine/tween", "engine/assets", "engine/audio",
                 "engine/render", "engine/panels", "engine/ads", "engine/app"]
GAME = ["core", "puzzle"]
SCREENS_BELOW = ENGINE + GAME + ["play"]

# folder -> the folders it may include besides its own.
RULES = {
    "engine/framework": [],
    "engine/platform": ["engine/framework"],
    "engine/geometry": [],
    "engine/ui": BASE,
    "engine/time": BASE + ["engine/ui"],
    "engine/tween": BASE + ["engine/ui"],
    "engine/assets": BASE + ["engine/ui", "engine/time", "engine/tween"],
    "engine/audio": BASE,
    "engine/render": BASE + ["engine/ui", "engine/assets"],
    "engine/panels": BASE + ["engine/ui", "engine/time", "engine/tween", "engine/assets"],
    "engine/ads": BASE + ["engine/ui", "engine/tween", "engine/assets"],
    "engine/app": ENGINE,
    "core": BASE,
    "puzzle": BASE + ["core"],
    "play": ENGINE + GAME,
    "shell": SCREENS_BELOW,
    "decoration": SCREENS_BELOW,
    "tutorial": SCREENS_BELOW,
    "app": ENGINE + GAME + ["play", "shell", "decoration", "tutorial"],
    "": ENGINE + GAME + ["play", "shell", "decoration", "tutorial", "app"],  # main.cpp
}

# Headers that parse JSON themselves; every other header names JSON types
# through nlohmann/json_fwd.hpp.
JSON_HEADERS = {"core/JsonRecordIO.h", "core/StorageRecords.h"}

# Only these touch SDL (the window, rendering, sound, the image and font
# loaders); core and puzzle run without a screen.
SDL_FOLDERS = {"engine/app", "engine/assets", "engine/audio", "engine/render", ""}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]', re.M)
SOURCES = (".h", ".hpp", ".cpp", ".cc")


def folder_of(rel, known):
    parts = rel.split("/")[:-1]
    while parts:
        name = "/".join(parts)
        if name in known:
            return name
        parts.pop()
    return "" if "/" not in rel else None


def check(src):
    problems = []
    known = set(RULES)
    for path in sorted(p for p in src.rglob("*") if p.suffix in SOURCES and p.is_file()):
        rel = path.relative_to(src).as_posix()
        folder = folder_of(rel, known)
        if folder is None:
            problems.append(f"{rel}: its folder has no rule in {Path(__file__).name}")
            continue
        allowed = set(RULES[folder]) | {folder}
        text = path.read_text(encoding="utf-8", errors="replace")
        for m in INCLUDE.finditer(text):
            kind, name = m.groups()
            line = text.count("\n", 0, m.start()) + 1
            where = f"{rel}:{line}"
            if name.startswith("SDL") and folder not in SDL_FOLDERS:
                problems.append(f"{where}: {folder or 'main'} does not include SDL ({name})")
            if name == "nlohmann/json.hpp" and path.suffix not in (".cpp", ".cc") and rel not in JSON_HEADERS:
                problems.append(f"{where}: a header names JSON through nlohmann/json_fwd.hpp, not {name}")
            if kind != '"':
                continue
            target = folder_of(name, known)
            if target is None or target == "":
                continue  # not a file of ours (a tool's or a library's header)
            if target not in allowed:
                problems.append(f"{where}: {folder or 'main'} may not include {target} ({name})")
    return problems


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    src = Path(argv[1])
    if not src.is_dir():
        print(f"check_includes: no folder {src}", file=sys.stderr)
        return 2
    problems = check(src)
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} include(s) against the direction of the layers", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
