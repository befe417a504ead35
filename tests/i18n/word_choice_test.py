#!/usr/bin/env python3
"""Each thing the player handles has one name in each language: the template's
texts hold none of the retired Chinese words, the English catalogue none of the
retired English ones, and a text that names a thing in Chinese names it with
the same word in English.

usage: word_choice_test.py REPO
"""
import os
import re
import sys

# thing: (Chinese word, retired Chinese words, English word, retired English words)
WORDS = {
    "box": ("盒子", ["箱子", "收纳盒"], "box", ["storage box"]),
    "packing bag (the Done button)": ("打包袋", ["收纳袋"], "packing bag", ["storage bag"]),
    "laundry bag (the generator)": ("洗衣袋", [], "laundry bag", []),
    "pack": ("打包", [], "pack", []),
    "undo": ("撤回", ["返回道具"], "undo", []),
    "gift box (the decoration generator)": ("礼盒", ["宝箱"], "gift box", ["chest"]),
}

ESCAPES = {"n": "\n", "t": "\t", "\\": "\\", '"': '"'}


def unquote(s):
    return re.sub(r"\\(.)", lambda m: ESCAPES.get(m.group(1), m.group(1)), s.strip()[1:-1])


def messages(path):
    """(msgid, msgstr) of every message; plural forms are joined."""
    out, field, entry = [], None, {}

    def flush():
        if entry.get("msgid"):
            out.append((entry["msgid"], "\n".join(v for k, v in sorted(entry.items()) if k.startswith("msgstr"))))
        entry.clear()

    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line:
                flush()
                continue
            if line.startswith("#"):
                continue
            if line.startswith('"'):
                entry[field] = entry.get(field, "") + unquote(line)
                continue
            field, _, rest = line.partition(" ")
            entry[field] = unquote(rest)
    flush()
    return out


def main():
    po = os.path.join(sys.argv[1], "po")
    template = [msgid for msgid, _ in messages(os.path.join(po, "stowlark.pot"))]
    english = messages(os.path.join(po, "en.po"))
    failures = []
    for thing, (zh, zh_retired, en, en_retired) in WORDS.items():
        for msgid in template:
            failures += [f"{thing}: '{w}' instead of '{zh}' in: {msgid}" for w in zh_retired if w in msgid]
        for msgid, msgstr in english:
            failures += [f"{thing}: '{w}' instead of '{en}' in: {msgstr}" for w in en_retired
                         if re.search(r"\b" + re.escape(w) + r"\b", msgstr.lower())]
            if zh in msgid and en not in msgstr.lower():
                failures.append(f"{thing}: '{zh}' is not '{en}' in English: {msgid} -> {msgstr}")
    if not template or not english:
        failures.append("no texts read from " + po)
    for f in failures:
        print(f, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
