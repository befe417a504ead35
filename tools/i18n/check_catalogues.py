#!/usr/bin/env python3
"""Checks the shipped catalogues against the game's texts.

Fails when
  - po/stowlark.pot holds other texts than a fresh extraction (a text was
    added or changed without the "pot" build target being run);
  - a shipped catalogue (po/LINGUAS) does not compile, or lacks a
    translation (missing, empty or fuzzy) of a text of the template;
  - a translation drops or adds a placeholder ({0}) or a rich-text tag, or
    an English one holds a Chinese character.

usage: check_catalogues.py --root REPO [--require-wrapped]
"""
import argparse
import gettext
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CJK = re.compile(r"[\u3000-\u303f\u3400-\u9fff\uff00-\uffef]")
PLACEHOLDER = re.compile(r"\{\d\}")
TAG = re.compile(r"</?(?:color|b)\b[^>]*>")


ESCAPES = {"n": "\n", "t": "\t", "\\": "\\", '"': '"'}


def unquote(s):
    body = s.strip()[1:-1]
    return re.sub(r"\\(.)", lambda m: ESCAPES.get(m.group(1), m.group(1)), body)


def template_messages(path):
    """(context, msgid) of every message of a template, the header left out."""
    out, field, values = [], None, {}

    def flush():
        if values.get("msgid"):
            out.append((values.get("msgctxt", ""), values["msgid"]))
        values.clear()

    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                if not line:
                    flush()
                continue
            if line.startswith('"'):
                if field:
                    values[field] = values.get(field, "") + unquote(line)
                continue
            key, _, rest = line.partition(" ")
            field = key if key in ("msgctxt", "msgid") else None
            if key == "msgctxt" and "msgid" in values:
                flush()
            if field:
                values[field] = unquote(rest)
    flush()
    return out


def body(pot_text):
    """The template's messages: no header, no comments (a moved file changes
    where a text comes from, not the texts)."""
    rest = pot_text.split("\n\n", 1)[1] if "\n\n" in pot_text else ""
    return "\n".join(line for line in rest.splitlines() if not line.startswith("#"))


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--root", required=True)
    p.add_argument("--require-wrapped", action="store_true")
    a = p.parse_args()
    root = os.path.abspath(a.root)
    po_dir = os.path.join(root, "po")
    env = dict(os.environ, LC_ALL="C.UTF-8")
    problems = []
    with tempfile.TemporaryDirectory() as tmp:
        fresh = os.path.join(tmp, "stowlark.pot")
        args = [sys.executable, os.path.join(HERE, "extract_texts.py"), "--root", root, "--out", fresh]
        r = subprocess.run(args + (["--require-wrapped"] if a.require_wrapped else []), capture_output=True, text=True)
        if r.returncode != 0:
            print(r.stderr, file=sys.stderr, end="")
            return 1
        with open(fresh, encoding="utf-8") as f, open(os.path.join(po_dir, "stowlark.pot"), encoding="utf-8") as g:
            if body(f.read()) != body(g.read()):
                problems.append("po/stowlark.pot is out of date: build the \"pot\" target and translate the new texts")
        with open(os.path.join(po_dir, "LINGUAS"), encoding="utf-8") as f:
            languages = [line.strip() for line in f if re.fullmatch(r"[a-z_]+", line.strip())]
        for lang in languages:
            po = os.path.join(po_dir, lang + ".po")
            mo = os.path.join(tmp, lang + ".mo")
            r = subprocess.run(["msgfmt", "--check", "-o", mo, po], capture_output=True, text=True, env=env)
            if r.returncode != 0:
                problems.append(f"po/{lang}.po does not compile:\n{r.stderr}")
                continue
            # msgcmp: every message of the template has a translation that is neither empty nor fuzzy.
            r = subprocess.run(["msgcmp", po, fresh], capture_output=True, text=True, env=env)
            with open(mo, "rb") as f:
                catalogue = gettext.GNUTranslations(f)
            translated = {(k[0] if isinstance(k, tuple) else k) for k in catalogue._catalog}
            missing = [(c, m) for c, m in template_messages(fresh) if (c + "\x04" + m if c else m) not in translated]
            if r.returncode != 0 or missing:
                names = "".join(f"\n  {m!r}" + (f" (context {c!r})" if c else "") for c, m in missing)
                problems.append(f"po/{lang}.po lacks translations (missing, empty or fuzzy):{names or chr(10) + r.stderr}")
            for key, translation in catalogue._catalog.items():
                msgid = key[0] if isinstance(key, tuple) else key
                if not msgid:
                    continue
                source = msgid.split("\x04", 1)[-1]
                where = f"po/{lang}.po: \"{source}\""
                if sorted(PLACEHOLDER.findall(source)) != sorted(PLACEHOLDER.findall(translation)):
                    problems.append(f"{where}: the placeholders differ in \"{translation}\"")
                if len(TAG.findall(source)) != len(TAG.findall(translation)):
                    problems.append(f"{where}: the rich-text tags differ in \"{translation}\"")
                if lang == "en" and CJK.search(translation):
                    problems.append(f"{where}: the English \"{translation}\" holds Chinese")
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
