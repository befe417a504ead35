#!/usr/bin/env python3
"""The font subset step: it keeps the characters of the texts and fails,
naming the file, when a text uses one the fonts cannot draw."""
import os
import subprocess
import sys
import tempfile

from fontTools.ttLib import TTFont

SCRIPT, TEXT_FONT, EMOJI_FONT = sys.argv[1], sys.argv[2], sys.argv[-1]


def run(layout_text, code_text, translation="ok"):
    with tempfile.TemporaryDirectory() as d:
        os.makedirs(os.path.join(d, "assets", "layouts"))
        os.makedirs(os.path.join(d, "src"))
        os.makedirs(os.path.join(d, "po"))
        with open(os.path.join(d, "po", "xx.po"), "w", encoding="utf-8") as f:
            f.write('# 注释\nmsgid "开始游戏"\nmsgstr "%s"\n' % translation)
        with open(os.path.join(d, "assets", "layouts", "Panel.json"), "w", encoding="utf-8") as f:
            f.write('{"name": "Panel", "components": [{"type": "Text", "text": "%s"}]}' % layout_text)
        with open(os.path.join(d, "assets", "sprites.json"), "w", encoding="utf-8") as f:
            f.write('{"sprites": {"cat": {"emoji": "\\ud83d\\udc31", "w": 96, "h": 96}}}')
        with open(os.path.join(d, "src", "Panel.cpp"), "w", encoding="utf-8") as f:
            f.write('// 注释里的字不算\nconst char* kTitle = "%s";\n' % code_text)
        out = os.path.join(d, "out")
        r = subprocess.run([sys.executable, SCRIPT, "--assets", os.path.join(d, "assets"), "--sources",
                            os.path.join(d, "src"), "--catalogues", os.path.join(d, "po"), "--out", out, "--text-font", TEXT_FONT, "--emoji-font", EMOJI_FONT],
                           capture_output=True, text=True)
        cmaps = {}
        if r.returncode == 0:
            for name in os.listdir(out):
                cmaps[name] = {chr(c) for c in TTFont(os.path.join(out, name)).getBestCmap()}
        return r, cmaps


failures = []


def check(what, ok):
    if not ok:
        failures.append(what)


r, cmaps = run("开始游戏", "暂停")
text = cmaps.get(os.path.basename(TEXT_FONT), set())
emoji = cmaps.get(os.path.basename(EMOJI_FONT), set())
check("the subset is made: " + r.stderr, r.returncode == 0)
check("layout and code texts are kept", set("开始游戏暂停") <= text)
check("printable ASCII is kept", {chr(c) for c in range(0x20, 0x7F)} <= text)
check("comments are not texts", "注" not in text)
check("the sprite emoji is kept", "\U0001F431" in emoji)
check("other glyphs are dropped", "龙" not in text and "\U0001F436" not in emoji)

r, _ = run("小猫\U0001F431", "ok")  # an emoji inside a text: the text font has no glyph for it
check("a text with a character outside the fonts fails the build", r.returncode != 0)
check("the failure names the file and the character", "Panel.json" in r.stderr and "U+1F431" in r.stderr)

r, _ = run("ok", "\\uE000")  # an escape in a code string
check("escapes in code strings are read", r.returncode != 0 and "Panel.cpp" in r.stderr and "U+E000" in r.stderr)

r, cmaps = run("ok", "ok", "Ünïcödé “quoted”")
text = cmaps.get(os.path.basename(TEXT_FONT), set())
check("the catalogues' translations are kept: " + r.stderr, r.returncode == 0 and set("Üïöé“”") <= text)

r, _ = run("ok", "ok", "\U0001F431")
check("a translation with a character outside the fonts fails the build",
      r.returncode != 0 and "xx.po" in r.stderr and "U+1F431" in r.stderr)

for f in failures:
    print("FAILED:", f)
sys.exit(1 if failures else 0)
