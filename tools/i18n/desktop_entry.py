#!/usr/bin/env python3
"""Finishes the desktop entry msgfmt --desktop made: a key with an [en]
translation takes the English text as its plain value (desktops in other
languages show that), and the source text stays as its [zh] value.

usage: desktop_entry.py IN OUT
"""
import re
import sys


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        lines = f.read().splitlines()
    english = {}
    for line in lines:
        m = re.fullmatch(r"([A-Za-z]+)\[en\]=(.*)", line)
        if m:
            english[m.group(1)] = m.group(2)
    out = []
    for line in lines:
        m = re.fullmatch(r"([A-Za-z]+)=(.*)", line)
        if m and m.group(1) in english:
            out += [f"{m.group(1)}={english[m.group(1)]}", f"{m.group(1)}[zh]={m.group(2)}"]
        elif not re.fullmatch(r"[A-Za-z]+\[en\]=.*", line):
            out.append(line)
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
