#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Fails when the English translation does not cover the texts of the sources as they are:
a text that lupdate finds new (added to the sources without its translation), a text the
sources no longer have, or a translation that drops a placeholder or an access key, or that
is left in Japanese. Each problem is named with its context and source text.

Usage: translations_complete.py LUPDATE SOURCE_DIR TS_FILE
"""

import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

# Japanese script: kana, CJK punctuation, kanji and half-width katakana.
JAPANESE = re.compile(r"[\u3000-\u30ff\u3400-\u9fff\uff61-\uff9f]")
# Words that stay as they are in English: the kana row names the list's tabs and their tips
# show (readings are kana), the honorifics printed on postcards, and the replacement mark
# an import writes for a character the directory cannot store.
KEPT_WORDS = ["あ", "か", "さ", "た", "な", "は", "ま", "や", "ら", "わ", "他", "様", "殿", "〓"]


def text_of(element):
    """The element's text with lupdate's <byte value="xd"/> escapes as the characters."""
    parts = [element.text or ""]
    for child in element:
        if child.tag == "byte":
            parts.append(chr(int(child.get("value").lstrip("x"), 16)))
        parts.append(child.tail or "")
    return "".join(parts)


def latin_keys(text):
    """The Latin access keys a caption marks ("&S" of "&Save"; "&&" is an ampersand)."""
    return re.findall(r"&([A-Za-z0-9])", text.replace("&&", ""))


def has_key(text):
    """Whether a caption marks an access key, Latin or kana ("ヘルプ(&ﾍ)")."""
    return "&" in text.replace("&&", "")


def problems_of(ts_path):
    problems = []
    root = ET.parse(ts_path).getroot()
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = text_of(message.find("source"))
            translation_element = message.find("translation")
            kind = translation_element.get("type")
            # A text with a count has a form for one and one for more ("%n entries").
            forms = translation_element.findall("numerusform")
            translations = [text_of(f) for f in forms] if forms else [text_of(translation_element)]
            where = f"{name}: {source!r}"
            if kind in ("vanished", "obsolete"):
                problems.append(f"no longer in the sources: {where}")
                continue
            if kind == "unfinished" or not all(translations):
                problems.append(f"not translated: {where}")
                continue
            problems += [problem for translation in translations
                         for problem in problems_of_translation(where, source, translation)]
    return problems


def problems_of_translation(where, source, translation):
    problems = []
    if sorted(re.findall(r"%[\dn]", source)) != sorted(re.findall(r"%[\dn]", translation)):
        problems.append(f"placeholders differ: {where} -> {translation!r}")
    if len(latin_keys(translation)) != (1 if has_key(source) else 0):
        problems.append(f"access key differs: {where} -> {translation!r}")
    if source.count("\t") != translation.count("\t"):
        problems.append(f"shortcut column differs: {where} -> {translation!r}")
    rest = translation
    for word in KEPT_WORDS:
        rest = rest.replace(word, "")
    if JAPANESE.search(rest):
        problems.append(f"left in Japanese: {where} -> {translation!r}")
    return problems


def main():
    lupdate, sources, ts_file = sys.argv[1:4]
    with tempfile.TemporaryDirectory() as work:
        copy = Path(work) / Path(ts_file).name
        shutil.copyfile(ts_file, copy)
        # The sources as they are now, merged into a copy: new texts come in unfinished and
        # removed ones are marked vanished, as they would be in the committed file.
        run = subprocess.run(
            [lupdate, "-locations", "none", "-source-language", "ja",
             "-target-language", "en", "-extensions", "cpp,h", sources, "-ts", str(copy)],
            capture_output=True, text=True)
        if run.returncode != 0:
            print(run.stdout + run.stderr)
            return 1
        problems = problems_of(copy)
    # lupdate's warnings name texts it files under a context the program never asks for: tr()
    # in a class without Q_OBJECT translates in its base class's context at run time.
    problems += [line for line in (run.stdout + run.stderr).splitlines()
                 if ": " in line and not line.startswith(("Scanning", "Updating", "    Found"))]
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} problems in {ts_file}: run lupdate (see README) and translate")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
