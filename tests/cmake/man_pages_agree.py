#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Fails when the Japanese manual page lacks a part of the English one: both have as many
sections, and the same items (options, files, variables, examples) in the same order.

Usage: man_pages_agree.py ENGLISH_PAGE JAPANESE_PAGE
"""

import sys


def outline(path):
    """The number of sections and the item lines that follow each .TP."""
    with open(path, encoding="utf-8") as f:
        lines = [line.rstrip("\n") for line in f]
    sections = sum(1 for line in lines if line.startswith(".SH "))
    items = [lines[i + 1] for i, line in enumerate(lines[:-1]) if line == ".TP"]
    return sections, items


def main():
    english, japanese = (outline(p) for p in sys.argv[1:3])
    failed = False
    if english[0] != japanese[0]:
        print(f"sections: {english[0]} in English, {japanese[0]} in Japanese")
        failed = True
    if english[1] != japanese[1]:
        print("items in English:  " + " | ".join(english[1]))
        print("items in Japanese: " + " | ".join(japanese[1]))
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
