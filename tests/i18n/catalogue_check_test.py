#!/usr/bin/env python3
"""The catalogue check on a small game: it passes a complete catalogue and
names a missing, fuzzy or broken translation, a stale template, Chinese left
in English and a Chinese literal shown untranslated."""
import os
import shutil
import subprocess
import sys
import tempfile

TOOLS = sys.argv[1]
EXTRACT, CHECK = os.path.join(TOOLS, "extract_texts.py"), os.path.join(TOOLS, "check_catalogues.py")

LAYOUT = '{"name": "P", "components": [{"type": "Text", "text": "开始游戏"}], "children": [' \
         '{"name": "n", "components": [{"type": "Text", "text": "0"}]}]}'
CODE = 'auto a = engine::Tr("奖励已获得");\nauto b = engine::Fmt(engine::TrN("{0} 秒", "{0} 秒", n), {s});\n' \
       'engine::SetTranslatedText(*label, "标签");\nengine::Log::Info("日志不翻译");\n'
EN = {"Stowlark": "Stowlark", "开始游戏": "Play", "标签": "Label", "奖励已获得": "Reward earned!", "把东西收好": "Tidy up"}
PLURAL = ("{0} second", "{0} seconds")


def po(en, plural, fuzzy=False):
    out = ['msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n'
           '"Plural-Forms: nplurals=2; plural=(n != 1);\\n"\n']
    for k, v in en.items():
        out.append(('#, fuzzy\n' if fuzzy and k == "开始游戏" else '') + f'msgid "{k}"\nmsgstr "{v}"\n')
    if plural:
        out.append(f'msgid "{{0}} 秒"\nmsgid_plural "{{0}} 秒"\nmsgstr[0] "{plural[0]}"\nmsgstr[1] "{plural[1]}"\n')
    return "\n".join(out)


def game(d, layout=LAYOUT, code=CODE):
    for sub in ("assets/layouts", "src", "cmake/packaging", "web", "po"):
        os.makedirs(os.path.join(d, sub), exist_ok=True)
    files = {"assets/layouts/P.json": layout, "src/a.cpp": code,
             "cmake/packaging/stowlark.desktop.in": "[Desktop Entry]\nType=Application\nComment=把东西收好\n",
             "web/index.html": "<title>Stowlark</title>", "web/page.js": "", "po/LINGUAS": "en\n"}
    for rel, text in files.items():
        with open(os.path.join(d, rel), "w", encoding="utf-8") as f:
            f.write(text)


def check(d, *extra):
    return subprocess.run([sys.executable, CHECK, "--root", d] + list(extra), capture_output=True, text=True)


failures = []


def expect(what, ok, r=None):
    if not ok:
        failures.append(what + ("" if r is None else ": " + r.stderr.strip()[:400]))


with tempfile.TemporaryDirectory() as d:
    game(d)
    r = subprocess.run([sys.executable, EXTRACT, "--root", d, "--out", os.path.join(d, "po", "stowlark.pot")],
                       capture_output=True, text=True)
    expect("the template is extracted", r.returncode == 0, r)
    pot = open(os.path.join(d, "po", "stowlark.pot"), encoding="utf-8").read()
    expect("layout, code, plural and desktop texts are in the template, logs and numbers are not",
           all(t in pot for t in ("开始游戏", "奖励已获得", "标签", 'msgid_plural "{0} 秒"', "把东西收好"))
           and "日志不翻译" not in pot and 'msgid "0"' not in pot)

    def with_po(text):
        with open(os.path.join(d, "po", "en.po"), "w", encoding="utf-8") as f:
            f.write(text)

    with_po(po(EN, PLURAL))
    r = check(d, "--require-wrapped")
    expect("a complete catalogue passes", r.returncode == 0, r)

    cases = [
        ("a missing translation", po({k: v for k, v in EN.items() if k != "奖励已获得"}, PLURAL), "奖励已获得"),
        ("a missing plural", po(EN, None), "秒"),
        ("a fuzzy translation", po(EN, PLURAL, fuzzy=True), "开始游戏"),
        ("Chinese left in English", po(dict(EN, **{"开始游戏": "Play 游戏"}), PLURAL), "holds Chinese"),
        ("a dropped placeholder", po(EN, ("one second", "{0} seconds")), "placeholders"),
        ("a catalogue that does not compile", po(EN, PLURAL) + 'msgid "x"\nmsgstr "y\n', "does not compile"),
    ]
    for what, text, named in cases:
        with_po(text)
        r = check(d)
        expect(what + " fails and is named", r.returncode != 0 and named in r.stderr, r)

    with_po(po(EN, PLURAL))
    game(d, layout=LAYOUT.replace("开始游戏", "新的文字"))
    r = check(d)
    expect("a stale template fails", r.returncode != 0 and "out of date" in r.stderr, r)

    game(d, code=CODE + 'label->text = "未包起来";\n')
    r = check(d, "--require-wrapped")
    expect("a Chinese literal outside Tr fails and is named",
           r.returncode != 0 and "未包起来" in r.stderr and "src/a.cpp:5" in r.stderr, r)

for f in failures:
    print("FAILED:", f)
sys.exit(1 if failures else 0)
