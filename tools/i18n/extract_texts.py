#!/usr/bin/env python3
"""Extracts every player-visible text of the game into a gettext template.

The game's texts are written in Chinese, the source language: they are the
message ids. They come from
  - the layouts (assets/layouts/*.json): every Text component's "text" that
    holds a letter, with its "context" when the layout gives one;
  - the tables (assets/tables/*.json) and the credits: the fields in TABLE_FIELDS;
  - the sources (src/): the arguments of Tr, TrC, TrN, N_ (a text kept in
    the source language until shown) and SetTranslatedText, read by xgettext;
  - the desktop entry (Name, Comment) and the browser page (its <title>,
    the elements marked data-tr, page.js's stowlarkText('…') calls).
With --require-wrapped it fails on a Chinese string literal of the sources
that is neither translated nor a log line: it would reach the player
untranslated.

usage: extract_texts.py --root REPO --out FILE.pot [--require-wrapped]
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

# Table fields the screens show, per table file (assets/...).
TABLE_FIELDS = {
    "tables/LevelConfig.json": ["LevelName", "CharacterTalkInfo", "CharacterIntroduce"],
    "tables/GuideConfig.json": ["GuideString"],
    "tables/FitmentCollectionConfig.json": ["FitmentCollectionName"],
    "tables/FitmentLevelConfig.json": ["FitmentBuildingName"],
    "tables/FitmentActivityConfig.json": ["FitmentActivityBuildingName", "ActivityPropName"],
    "tables/PropConfig.json": ["PropName"],
    "credits/credits.json": ["title", "role"],
}
# The translating calls of the sources, as xgettext keywords.
KEYWORDS = ["Tr", "TrC:1c,2", "TrN:1,2", "N_", "SetTranslatedText:2,2t", "SetTranslatedText:2,3c,3t"]
# Calls whose string arguments only reach the log (the engine's log, and
# helpers that hand their text to it).
LOG_CALLS = {"Info", "Warning", "Error", "Diagnostic", "DropDuplicates"}
TRANSLATING_CALLS = {"Tr", "TrC", "TrN", "N_", "SetTranslatedText"}
CJK = re.compile(r"[\u3000-\u303f\u3400-\u9fff\uff00-\uffef]")


def has_letter(text):
    return any(ch.isalpha() for ch in text)


def po_quote(s):
    s = s.replace("\\", "\\\\").replace('"', '\\"').replace("\t", "\\t")
    if "\n" not in s:
        return '"' + s + '"'
    parts = s.split("\n")
    lines = ['""'] + ['"' + p + '\\n"' for p in parts[:-1]]
    if parts[-1]:
        lines.append('"' + parts[-1] + '"')
    return "\n".join(lines)


class Entries:
    """Messages in order of first appearance, with every place they come from."""

    def __init__(self):
        self.order, self.refs = [], {}

    def add(self, context, msgid, where):
        key = (context, msgid)
        if key not in self.refs:
            self.order.append(key)
            self.refs[key] = []
        if where not in self.refs[key]:
            self.refs[key].append(where)

    def write(self, path):
        with open(path, "w", encoding="utf-8") as f:
            f.write(HEADER)
            for key in self.order:
                context, msgid = key
                f.write("\n")
                for where in self.refs[key]:
                    f.write("#: " + where + "\n")
                if context:
                    f.write("msgctxt " + po_quote(context) + "\n")
                f.write("msgid " + po_quote(msgid) + '\nmsgstr ""\n')


HEADER = '''# Stowlark's player-visible texts, in the source language (Chinese).
# Made by tools/i18n/extract_texts.py; do not edit: run the "pot" build target.
msgid ""
msgstr ""
"Project-Id-Version: Stowlark\\n"
"MIME-Version: 1.0\\n"
"Content-Type: text/plain; charset=UTF-8\\n"
"Content-Transfer-Encoding: 8bit\\n"
"Plural-Forms: nplurals=INTEGER; plural=EXPRESSION;\\n"
'''


def layout_texts(root, entries):
    folder = os.path.join(root, "assets", "layouts")
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".json"):
            continue
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            layout = json.load(f)
        where = "assets/layouts/" + name

        def walk(node):
            for component in node.get("components", []):
                if component.get("type") == "Text":
                    text = component.get("text", "")
                    if isinstance(text, str) and has_letter(text):
                        entries.add(component.get("context", ""), text, where)
            for child in node.get("children", []):
                walk(child)

        walk(layout)


def table_texts(root, entries):
    for table, fields in TABLE_FIELDS.items():
        if not os.path.exists(os.path.join(root, "assets", table)):
            continue
        with open(os.path.join(root, "assets", table), encoding="utf-8") as f:
            data = json.load(f)
        rows = data if isinstance(data, list) else next((v for v in data.values() if isinstance(v, list)), [])
        for row in rows:
            for field in fields:
                value = row.get(field) if isinstance(row, dict) else None
                if isinstance(value, str) and has_letter(value):
                    entries.add("", value, "assets/" + table + ":" + field)


def page_texts(root, entries):
    path = os.path.join(root, "web", "index.html")
    if not os.path.exists(path):
        return
    with open(path, encoding="utf-8") as f:
        html = f.read()
    for m in re.finditer(r"<title>([^<]*)</title>|<([a-z]+)\b[^>]*\sdata-tr\b[^>]*>([^<]*)<", html):
        text = (m.group(1) or m.group(3) or "").strip()
        if has_letter(text):
            entries.add("", text, "web/index.html")
    with open(os.path.join(root, "web", "page.js"), encoding="utf-8") as f:
        for text in re.findall(r"stowlarkText\('([^'\\]*)'\)", f.read()):
            entries.add("", text, "web/page.js")


def source_files(root):
    out = []
    for folder, _, files in os.walk(os.path.join(root, "src")):
        for name in files:
            if name.endswith((".cpp", ".h")):
                out.append(os.path.relpath(os.path.join(folder, name), root))
    return sorted(out)


def xgettext(root, args, files, out):
    env = dict(os.environ, LC_ALL="C.UTF-8")
    subprocess.run(["xgettext", "--from-code=UTF-8", "--no-wrap", "--force-po", "-o", out] + args + files, cwd=root, check=True, env=env, stderr=subprocess.DEVNULL)


def untranslated_literals(root, files):
    """Chinese string literals of the sources outside a translating or log call."""
    problems = []
    for rel in files:
        with open(os.path.join(root, rel), encoding="utf-8") as f:
            text = f.read()
        calls = []  # the name before each open parenthesis
        i, n, line = 0, len(text), 1
        while i < n:
            c = text[i]
            if c == "\n":
                line += 1
                i += 1
            elif text.startswith("//", i):
                i = text.find("\n", i)
                i = n if i < 0 else i
            elif text.startswith("/*", i):
                end = text.find("*/", i + 2)
                end = n if end < 0 else end + 2
                line += text.count("\n", i, end)
                i = end
            elif c == '"' or c == "'":
                j = i + 1
                while j < n and text[j] != c and text[j] != "\n":
                    j += 2 if text[j] == "\\" else 1
                body = text[i + 1:j]
                if c == '"' and CJK.search(body):
                    names = set(calls)
                    if not (names & TRANSLATING_CALLS or names & LOG_CALLS):
                        problems.append(f"{rel}:{line}: \"{body}\" is shown untranslated (wrap it in Tr)")
                i = j + 1
            elif c == "(":
                m = re.search(r"([A-Za-z_][A-Za-z0-9_]*)\s*$", text[max(0, i - 64):i])
                calls.append(m.group(1) if m else "")
                i += 1
            elif c == ")":
                if calls:
                    calls.pop()
                i += 1
            else:
                i += 1
    return problems


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--root", required=True)
    p.add_argument("--out", required=True)
    p.add_argument("--require-wrapped", action="store_true",
                   help="fail on Chinese literals of the sources outside Tr and log calls")
    a = p.parse_args()
    root = os.path.abspath(a.root)

    files = source_files(root)
    problems = untranslated_literals(root, files) if a.require_wrapped else []
    if problems:
        print("text extraction: texts the player would see untranslated:", file=sys.stderr)
        for problem in problems:
            print("  " + problem, file=sys.stderr)
        return 1

    entries = Entries()
    layout_texts(root, entries)
    table_texts(root, entries)
    page_texts(root, entries)
    with tempfile.TemporaryDirectory() as tmp:
        data_pot = os.path.join(tmp, "data.pot")
        code_pot = os.path.join(tmp, "code.pot")
        desktop_pot = os.path.join(tmp, "desktop.pot")
        entries.write(data_pot)
        keywords = ["--keyword=" + k for k in KEYWORDS]
        xgettext(root, ["-L", "C++"] + keywords, files, code_pot)
        xgettext(root, ["-L", "Desktop", "--keyword=Name", "--keyword=Comment"],
                 ["cmake/packaging/stowlark.desktop.in"], desktop_pot)
        merged = os.path.join(tmp, "merged.pot")
        env = dict(os.environ, LC_ALL="C.UTF-8")
        subprocess.run(["msgcat", "--use-first", "--no-wrap", "-o", merged, data_pot, code_pot, desktop_pot],
                       check=True, env=env)
        with open(merged, encoding="utf-8") as f:
            text = f.read()
    # The header is ours (no dates: the template changes only with the texts).
    body = text.split("\n\n", 1)[1] if "\n\n" in text else ""
    out = HEADER + "\n" + body
    tmp_out = a.out + ".tmp"
    os.makedirs(os.path.dirname(os.path.abspath(a.out)), exist_ok=True)
    with open(tmp_out, "w", encoding="utf-8") as f:
        f.write(out)
    os.replace(tmp_out, a.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
