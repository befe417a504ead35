#!/usr/bin/env python3
"""Splits the staged assets in two: what the game reads before its first
frame (the title screen: its layouts, tables, texts, the title's pictures,
music and the fonts it draws with) stays in ASSETS and is loaded before the game
starts; the rest (the other screens' pictures, the sounds, the regular
font, the colour emoji font: the title's emoji become pictures of their
own) moves to REST_DIR, in one file (the rest package) that the page loads
once the title is on the screen. The browser test checks that the game
opens none of the rest before it has it.

Then writes the rest package: a 4-byte big-endian length, a JSON index
[[path, size], ...] of that length (paths under /assets), and the files'
bytes one after the other.

usage: split_assets.py ASSETS_DIR REST_DIR REST_PACKAGE
"""
import json
import pathlib
import re
import shutil
import struct
import sys

from emoji_picture import emoji_png

# The screens shown by the first frame: their pictures come first.
FIRST_SCREENS = ["StartPanel"]
# Wholly in the rest: read only once the player is past the title ...
REST_FOLDERS = ["audio"]
EMOJI_FONT = "NotoColorEmoji.ttf"
REST_FONTS = ["LXGWWenKai-Regular.ttf", EMOJI_FONT]
# ... but for the title's music, which the game looks for as it starts.
FIRST_FILES = {"audio/Ukulele Song.ogg"}


def first_screen_sprites(assets: pathlib.Path) -> set:
    names = set()
    for screen in FIRST_SCREENS:
        layout = (assets / "layouts" / (screen + ".json")).read_text(encoding="utf-8")
        names.update(re.findall(r'"sprite"\s*:\s*"([^"]+)"', layout))
    return names


def emoji_as_pictures(assets: pathlib.Path):
    """The first screens' emoji sprites become PNG files, so that the title
    does not wait for the emoji font."""
    path = assets / "sprites.json"
    catalogue = json.loads(path.read_text(encoding="utf-8"))
    for name in sorted(first_screen_sprites(assets)):
        entry = catalogue["sprites"].get(name) or {}
        if not entry.get("emoji"):
            continue
        picture = f"sprites/emoji/{name}.png"
        (assets / picture).parent.mkdir(parents=True, exist_ok=True)
        (assets / picture).write_bytes(emoji_png(str(assets / "fonts" / EMOJI_FONT), entry["emoji"]))
        del entry["emoji"]
        entry["file"] = picture
    path.write_text(json.dumps(catalogue, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")


def first_screen_pictures(assets: pathlib.Path) -> set:
    catalogue = json.loads((assets / "sprites.json").read_text(encoding="utf-8"))["sprites"]
    return {catalogue[name]["file"] for name in first_screen_sprites(assets) if (catalogue.get(name) or {}).get("file")}


def rest_files(assets: pathlib.Path) -> list:
    first = first_screen_pictures(assets)
    rest = []
    for path in sorted(p for p in assets.rglob("*") if p.is_file()):
        relative = path.relative_to(assets).as_posix()
        if relative in FIRST_FILES:
            continue
        top = relative.split("/")[0]
        if top in REST_FOLDERS or (top == "fonts" and path.name in REST_FONTS) or \
                (top == "sprites" and relative not in first):
            rest.append(relative)
    return rest


def main() -> int:
    assets, rest_dir, package = (pathlib.Path(a) for a in sys.argv[1:4])
    emoji_as_pictures(assets)
    moved = rest_files(assets)
    index = []
    for relative in moved:
        target = rest_dir / relative
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.move(str(assets / relative), str(target))
        index.append(["/assets/" + relative, target.stat().st_size])
    header = json.dumps(index, separators=(",", ":")).encode()
    with open(package, "wb") as out:
        out.write(struct.pack(">I", len(header)))
        out.write(header)
        for relative in moved:
            out.write((rest_dir / relative).read_bytes())
    total = sum(size for _, size in index)
    print(f"web: {len(moved)} files ({total / 1e6:.2f} MB) load after the first frame")
    return 0


if __name__ == "__main__":
    sys.exit(main())
