#!/usr/bin/env python3
"""Writes the sprite catalogue assets/sprites.json and the chrome SVGs in
assets/sprites/. Item chains, figures, characters, mystery boxes and icons
are colour emoji; the chrome is drawn here as SVG. Entries added to the
catalogue by hand (screen art in sprites/<screen>/) are kept as they are.

Run from anywhere: python3 tools/spritegen/make_sprites.py
"""
import json
import pathlib
import sys

import chrome
import guide_chrome  # noqa: F401 (registers the tutorial's sprites)
import emoji_content
import emoji_font

ROOT = pathlib.Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"
LEVELS, SMALL_LEVELS, CHAIN_ITEMS = 10, 10, 11
TILE = 128  # native size of an emoji sprite


def emoji_entries():
    out = {}
    for level in range(1, LEVELS + 1):
        for small in range(1, SMALL_LEVELS + 1):
            _, run = emoji_content.chain_for(level, small)
            for k, glyph in enumerate(run, start=1):
                out["item_L%d_S%d_%d" % (level, small, k)] = glyph
            out["figure_L%d_S%d" % (level, small)] = emoji_content.FIGURES[(level - 1) * SMALL_LEVELS + small - 1]
        out["character_%d" % level] = emoji_content.CHARACTERS[level - 1]
        out["mysterybox_%d" % level] = emoji_content.MYSTERY_BOXES[level - 1]
    out.update(emoji_content.ICONS)
    return out


def main():
    problems = emoji_content.check(emoji_font.mapped_code_points())
    if problems:
        sys.exit("\n".join(problems))
    # Entries others added by hand (title-screen art in sprites/start/, test
    # sprites) stay; the generated names are rewritten.
    sprites = json.loads((ASSETS / "sprites.json").read_text(encoding="utf-8"))["sprites"]
    emoji = emoji_entries()
    both = set(emoji) & set(chrome.CHROME)
    if both:
        sys.exit("both an emoji and a drawing: " + ", ".join(sorted(both)))
    for name, glyph in emoji.items():
        sprites[name] = {"emoji": glyph, "w": TILE, "h": TILE}
    out_dir = ASSETS / "sprites"
    out_dir.mkdir(exist_ok=True)
    written = set()
    for name, (w, h, draw) in sorted(chrome.CHROME.items()):
        file = out_dir / (name + ".svg")
        file.write_text(draw(w, h).text(), encoding="utf-8")
        written.add(file.name)
        sprites[name] = {"file": "sprites/" + file.name, "w": w, "h": h}
    doc = {"sprites": dict(sorted(sprites.items()))}
    (ASSETS / "sprites.json").write_text(json.dumps(doc, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
    print("%d sprites, %d drawn" % (len(sprites), len(written)))


if __name__ == "__main__":
    main()
