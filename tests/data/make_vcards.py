#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the first COUNT entries of a directory file as vCard 3.0 cards, for the import
benchmark: Python's cp932 codec and csv module read the directory, vobject writes the cards,
independent of our reader and writer.

Made at build time, never committed: python3 make_vcards.py DIRECTORY OUT COUNT
"""

import csv
import io
import sys

import vobject

SEP = "\x1f"


def entries(path):
    with open(path, "rb") as f:
        text = f.read().decode("cp932")
    rows = csv.reader(io.StringIO(text, newline=""))
    tags = next(rows)
    next(rows)  # the titles
    for row in rows:
        if row and row[0] == "D":
            yield dict(zip(tags[1:], row[1:]))


def card(e):
    c = vobject.vCard()
    name = e["NAME"].replace(SEP, " ")
    c.add("fn").value = name
    family, _, given = name.partition(" ")
    c.add("n").value = vobject.vcard.Name(family=family, given=given)
    if e["NAPR"]:
        c.add("sort-string").value = e["NAPR"]
    for number in e["TEL1"].split(SEP):
        if number:
            c.add("tel").value = number
    if e["ADR1"] or e["ZIPC"]:
        c.add("adr").value = vobject.vcard.Address(street=e["ADR1"].replace(SEP, "\n"),
                                                   code=e["ZIPC"])
    remark = e["RMRK"][len("MEM1:"):] if e["RMRK"].startswith("MEM1:") else e["RMRK"]
    if remark:
        c.add("note").value = remark.replace(SEP, "\n")
    marks = [e.get("CHK%d" % k, "") for k in range(1, 5)]
    if any(marks):
        c.add("x-qomvar-checks").value = ";".join(marks)
    if e["SCRT"] == "*":
        c.add("x-qomvar-secret").value = "TRUE"
    return c.serialize()


def main():
    source, out, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
    cards = []
    for e in entries(source):
        if len(cards) == count:
            break
        cards.append(card(e))
    if len(cards) != count:
        sys.exit("%s holds only %d entries" % (source, len(cards)))
    with open(out, "w", encoding="utf-8", newline="") as f:
        f.write("".join(cards))


if __name__ == "__main__":
    main()
