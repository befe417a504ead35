#!/usr/bin/env python3
"""Subsets the packaged fonts to the characters the game can show.

The text fonts keep every character of the strings in the asset JSON files
(tables, layouts, ...), in the string literals of the sources and in the
translations of the catalogues (po/*.po), plus printable ASCII for typed codes; the colour emoji font keeps the emoji that
sprites.json names. Fails, naming the character and the file, when a text
uses a character the text fonts cannot draw, so a new screen with such a
text breaks the build instead of showing empty boxes.

usage: subset_fonts.py --assets DIR --sources DIR [--catalogues DIR] --out DIR
                       --text-font FILE [--text-font FILE ...] --emoji-font FILE
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

from fontTools.ttLib import TTFont

ASCII = {chr(c) for c in range(0x20, 0x7F)}
# The fonts have no hinting of their own, so FreeType's auto-hinter measures
# each script's blue zones on these reference characters (its afblue.dat and
# afscript.h). Kept in the subset, they keep the hinting, and so every pixel
# of the drawn texts, as it is with the whole font.
AUTOHINT_REFERENCE = set(
    "他们你來們到和地对對就席我时時會来為能舰說说这這齊军同已愿既星是景民照现現理用置要軍那配里開雷露面顾"
    "个为人他以们你來個們到和大对對就我时時有来為要說说主些因它想意理生當看着置者自著裡过还进進過道還里面"
    "些们你來們到和地她将將就年得情最样樣理能說说这這通即吗吧听呢品响嗎师師收断斷明眼間间际陈限除陳随際隨"
    "事前學将將情想或政斯新样樣民沒没然特现現球第經谁起例別别制动動吗嗎增指明朝期构物确种調调費费那都間间"
    "田囗")
# Characters a text needs no glyph for: controls, and the joiners and variation
# selectors that steer how emoji combine (the emoji subset keeps them).
IGNORED = {"\t", "\n", "\r", "\u200d", "\ufe0e", "\ufe0f"}


def json_strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for k, v in value.items():
            yield k
            yield from json_strings(v)
    elif isinstance(value, list):
        for v in value:
            yield from json_strings(v)


def emoji_of_sprites(sprites):
    out = set()
    for entry in sprites.get("sprites", {}).values():
        if isinstance(entry, dict) and isinstance(entry.get("emoji"), str):
            out.update(entry["emoji"])
    return out


ESCAPE = re.compile(r"\\u([0-9a-fA-F]{4})|\\U([0-9a-fA-F]{8})")


def unescape(body):
    return ESCAPE.sub(lambda m: chr(int(m.group(1) or m.group(2), 16)), body)


def cpp_strings(text):
    """The bodies of the string literals of a C++ source, comments skipped."""
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            i = text.find("\n", i)
            i = n if i < 0 else i
        elif text.startswith("/*", i):
            i = text.find("*/", i + 2)
            i = n if i < 0 else i + 2
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_") or text[i - 2:i] == "u8"):
            open_paren = text.find("(", i + 2)
            delim = text[i + 2:open_paren]
            end = text.find(")" + delim + '"', open_paren)
            end = n if end < 0 else end
            yield text[open_paren + 1:end]
            i = end + len(delim) + 2
        elif c == '"' or c == "'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            if c == '"':
                yield unescape(text[i + 1:j])
            i = j + 1
        else:
            i += 1


def po_strings(text):
    """The quoted strings of a .po file (message ids and translations)."""
    for line in text.splitlines():
        line = line.strip()
        if line.startswith("#") or '"' not in line:
            continue
        body = line[line.index('"') + 1:line.rindex('"')]
        yield unescape(body.replace('\\"', '"').replace("\\n", "\n").replace("\\t", "\t"))


def collect(assets, sources, catalogues=None):
    """{character: first file using it} for texts, and the sprite emoji."""
    texts, emoji = {}, set()

    def add(chars, where):
        for ch in chars:
            if ch not in IGNORED and ch not in ASCII:
                texts.setdefault(ch, where)

    for root, _, files in sorted(os.walk(assets)):
        for name in sorted(files):
            path = os.path.join(root, name)
            if not name.endswith(".json"):
                continue
            with open(path, encoding="utf-8") as f:
                data = json.load(f)
            if os.path.relpath(path, assets) == "sprites.json":
                emoji = emoji_of_sprites(data)
                entries = {k: {f: v for f, v in e.items() if f != "emoji"} for k, e in data.get("sprites", {}).items()
                           if isinstance(e, dict)}
                data = entries
            for s in json_strings(data):
                add(s, path)
    for root, _, files in sorted(os.walk(sources)):
        for name in sorted(files):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(root, name)
            with open(path, encoding="utf-8") as f:
                for s in cpp_strings(f.read()):
                    add(s, path)
    if catalogues:
        for name in sorted(os.listdir(catalogues)):
            if name.endswith(".po"):
                path = os.path.join(catalogues, name)
                with open(path, encoding="utf-8") as f:
                    for s in po_strings(f.read()):
                        add(s, path)
    return texts, emoji


def cmap(path):
    font = TTFont(path, lazy=True)
    return {chr(cp) for cp in font.getBestCmap()}


def subset(src, dst, chars):
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt", delete=False) as f:
        f.write("".join(sorted(chars)))
        text_file = f.name
    try:
        tmp = dst + ".tmp"
        subprocess.run([sys.executable, "-m", "fontTools.subset", src, "--text-file=" + text_file, "--output-file=" + tmp,
                        "--layout-features=*", "--notdef-outline", "--name-IDs=*", "--name-languages=*"],
                       check=True)
        os.replace(tmp, dst)  # a killed build leaves the old font or the new one
    finally:
        os.unlink(text_file)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--assets", required=True)
    p.add_argument("--sources", required=True)
    p.add_argument("--catalogues")
    p.add_argument("--out", required=True)
    p.add_argument("--text-font", action="append", required=True)
    p.add_argument("--emoji-font", required=True)
    a = p.parse_args()

    texts, emoji = collect(a.assets, a.sources, a.catalogues)
    missing = []
    for font in a.text_font:
        have = cmap(font)
        for ch, where in sorted(texts.items()):
            if ch not in have:
                missing.append(f"{where}: U+{ord(ch):04X} '{ch}' has no glyph in {os.path.basename(font)}")
    have = cmap(a.emoji_font)
    for ch in sorted(emoji - IGNORED):
        if ch not in have:
            missing.append(f"sprites.json: emoji U+{ord(ch):04X} has no glyph in {os.path.basename(a.emoji_font)}")
    if missing:
        print("font subset: texts use characters the packaged fonts cannot draw:", file=sys.stderr)
        for m in missing:
            print("  " + m, file=sys.stderr)
        return 1

    os.makedirs(a.out, exist_ok=True)
    for font in a.text_font:
        subset(font, os.path.join(a.out, os.path.basename(font)), set(texts) | ASCII | AUTOHINT_REFERENCE)
    subset(a.emoji_font, os.path.join(a.out, os.path.basename(a.emoji_font)), emoji)
    print(f"font subset: {len(texts)} text characters beyond ASCII, {len(emoji - IGNORED)} emoji")
    return 0


if __name__ == "__main__":
    sys.exit(main())
