#!/usr/bin/env python3
"""Writes page-texts.js: the browser page's own texts (its <title>, the
elements marked data-tr in index.html, the stowlarkText('…') calls of
page.js) in every language of the compiled catalogues, and the function
that picks the language as the game does (navigator.languages: Chinese for
zh*, English for anything else) and translates the page when it loads.

usage: page_texts.py --web DIR --catalogues DIR --out FILE
"""
import argparse
import gettext
import json
import os
import re
import sys

PAGE_TEXT = re.compile(r"<title>([^<]*)</title>|<([a-z]+)\b[^>]*\sdata-tr\b[^>]*>([^<]*)<")
SCRIPT_TEXT = re.compile(r"stowlarkText\('([^'\\]*)'\)")

SCRIPT = """// Made by tools/i18n/page_texts.py from the catalogues.
window.STOWLARK_PAGE_TEXTS = %s;
window.stowlarkLanguage = (function () {
  const wanted = (navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ''])
    .filter(Boolean);
  if (!wanted.length || /^zh([-_]|$)/i.test(wanted[0])) return 'zh';
  return 'en';
})();
// The text of the page in its language (the source text, written in Chinese, when none).
window.stowlarkText = function (source) {
  const texts = window.STOWLARK_PAGE_TEXTS[window.stowlarkLanguage] || {};
  return texts[source] || source;
};
document.addEventListener('DOMContentLoaded', function () {
  document.documentElement.lang = window.stowlarkLanguage === 'zh' ? 'zh-CN' : window.stowlarkLanguage;
  document.title = window.stowlarkText(document.title);
  document.querySelectorAll('[data-tr]').forEach(function (e) { e.textContent = window.stowlarkText(e.textContent); });
});
"""


def page_sources(web):
    texts = []
    with open(os.path.join(web, "index.html"), encoding="utf-8") as f:
        for m in PAGE_TEXT.finditer(f.read()):
            texts.append((m.group(1) or m.group(3) or "").strip())
    with open(os.path.join(web, "page.js"), encoding="utf-8") as f:
        texts += SCRIPT_TEXT.findall(f.read())
    return [t for t in texts if t]


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--web", required=True)
    p.add_argument("--catalogues", required=True)
    p.add_argument("--out", required=True)
    a = p.parse_args()
    sources = page_sources(a.web)
    table = {}
    for name in sorted(os.listdir(a.catalogues)):
        if not name.endswith(".mo"):
            continue
        with open(os.path.join(a.catalogues, name), "rb") as f:
            catalogue = gettext.GNUTranslations(f)
        table[name[:-3]] = {s: catalogue.gettext(s) for s in sources if catalogue.gettext(s) != s}
    with open(a.out, "w", encoding="utf-8") as f:
        f.write(SCRIPT % json.dumps(table, ensure_ascii=False, sort_keys=True))
    return 0


if __name__ == "__main__":
    sys.exit(main())
