#!/usr/bin/env python3
"""Cuts the packaged fonts down to the characters the game can show: every
character of the asset files and of the source texts, plus printable ASCII
(numbers, codes typed into fields). The full CJK fonts are tens of MB; a
browser downloads the page's fonts on every first visit.

usage: subset_fonts.py REPO_ROOT FONT_DIR OUT_DIR
"""
import pathlib
import sys

from fontTools import subset


def characters(root: pathlib.Path) -> str:
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for folder, patterns in (("assets", ("*.json",)), ("src", ("*.cpp", "*.h")), ("po", ("*.po",))):
        for pattern in patterns:
            for path in (root / folder).rglob(pattern):
                chars.update(c for c in path.read_text(encoding="utf-8") if ord(c) >= 0x80)
    return "".join(sorted(chars))


def main() -> int:
    root, fonts, out = (pathlib.Path(a) for a in sys.argv[1:4])
    text = characters(root)
    out.mkdir(parents=True, exist_ok=True)
    for font_path in sorted(fonts.glob("*.ttf")):
        options = subset.Options()
        options.layout_features = ["*"]  # emoji sequences and variation forms live in GSUB
        options.name_IDs = ["*"]
        options.notdef_outline = True
        font = subset.load_font(str(font_path), options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(text=text)
        subsetter.subset(font)
        subset.save_font(font, str(out / font_path.name), options)
        before, after = font_path.stat().st_size, (out / font_path.name).stat().st_size
        print(f"web: font {font_path.name}: {before / 1e6:.1f} MB -> {after / 1e6:.2f} MB ({len(text)} characters)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
