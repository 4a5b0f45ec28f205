#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the directory-file fixtures and the codec table with Python's cp932 codec, independent
of our writer and our codec.

Run from this folder: python3 make_fixtures.py. The files are committed; rerun only to change them.
"""

TAGS = ["SCRT", "NAME", "NAPR", "TEL1", "ZIPC", "ADR1", "RMRK", "CHK1", "CHK2", "CHK3", "CHK4"]
TITLES = ["シークレット", "個人名", "個人名読み", "電話番号", "郵便番号", "住所", "備考",
          "暑中見舞い", "年賀状", "お中元", "お歳暮"]
SEP = "\x1f"


def line(fields):
    return ",".join('"%s"' % f for f in fields) + "\r\n"


def header(tags=TAGS):
    return line(["i"] + tags) + line(["T"] + TITLES)


def entry(name, reading, tel="", zipc="", adr="", rmrk="MEM1:", checks=("", "", "", ""),
          secret=""):
    return line(["D", secret, name, reading, tel, zipc, adr, rmrk] + list(checks))


def write(name, text):
    with open(name, "wb") as f:
        f.write(text.encode("cp932"))


# Three entries in reading order: what the program itself would save.
write("three.TXT", header()
      + entry("青木 一郎", "あおき", "03-1234-5678" + SEP + "090-1111-2222", "100-0001",
              "東京都千代田区" + SEP + "一丁目", "MEM1:友人", ("○", "", "△", ""))
      + entry("加藤 花子", "かとう", "０６－１１１１－２２２２", "", "", "MEM1:", secret="*")
      + entry("佐藤 次郎", "さとう", "", "", "", "MEM1:", ("", "×", "", "○")))

# A file with a birthday column between ADR1 and RMRK.
brth_tags = TAGS[:6] + ["BRTH"] + TAGS[6:]
write("brth.TXT", line(["i"] + brth_tags) + line(["T"] + TITLES)
      + line(["D", "", "誕生 太郎", "たんじょう", "011-222-3333", "060-0001", "札幌市",
              "1970/01/01", "MEM1:誕生日あり", "○", "", "", ""]))

# A remark written by another program: no "MEM1:" prefix in front of it.
write("remark_elsewhere.TXT", header()
      + entry("夜野 花子", "よるの", "03-0000-1111", rmrk="電話は夜に"))

# Codes cp932 itself would not write, as other programs leave them: characters in the
# NEC-selected IBM rows (cp932 encodes them with their IBM codes FA-FC) and a stray byte.
NEC_KOU = b"\xed\x40"     # 纊 (IBM code FA 5C)
NEC_SMALL_I = b"\xee\xef"  # ⅰ (IBM code FA 40)
STRAY = b"\x80"            # no character at all


def raw_line(fields):
    return b",".join(b'"' + (f if isinstance(f, bytes) else f.encode("cp932")) + b'"'
                     for f in fields) + b"\r\n"


with open("nec_selected.TXT", "wb") as f:
    f.write(header().encode("cp932") + raw_line(
        ["D", "", NEC_KOU + "田 太郎".encode("cp932"), "こうだ", "03-1111-2222", "100-0001",
         "東京都".encode("cp932") + NEC_SMALL_I + "丁目".encode("cp932"),
         b"MEM1:" + STRAY + "夜に電話".encode("cp932"), "", "", "", ""]))

# Not a directory: a tag line followed by a blank line.
write("not_directory.TXT", header().split("\r\n")[0] + "\r\n\r\n")

# A data line whose kind is not "D".
write("bad_kind.TXT", header() + entry("青木", "あおき") + line(["X"] + [""] * 11))

# A data line that ends early: the next line's values shift into it.
write("early_end.TXT", header() + line(["D", "", "短い", "みじかい"]) + entry("佐藤", "さとう")
      + entry("鈴木", "すずき"))

# A line without its last check mark and a line with one field too many, each followed by more
# entries; and the file that saving it must give: the missing mark empty, the extra field gone.
short_entries = [entry("青木", "あおき", "03-1111-1111", checks=("○", "", "", "×")),
                 line(["D", "", "加藤", "かとう", "03-2222-2222", "", "", "MEM1:", "○", "×", "△"]),
                 entry("佐藤", "さとう", "03-3333-3333"),
                 line(["D", "", "鈴木", "すずき", "03-4444-4444", "", "", "MEM1:", "", "", "", "○",
                       "余分"]),
                 entry("田中", "たなか", "03-5555-5555")]
write("short_line.TXT", header() + "".join(short_entries))
write("short_line_saved.TXT", header()
      + entry("青木", "あおき", "03-1111-1111", checks=("○", "", "", "×"))
      + entry("加藤", "かとう", "03-2222-2222", checks=("○", "×", "△", ""))
      + entry("佐藤", "さとう", "03-3333-3333")
      + entry("鈴木", "すずき", "03-4444-4444", checks=("", "", "", "○"))
      + entry("田中", "たなか", "03-5555-5555"))

# Ends in the middle of an entry.
write("truncated.TXT", header() + entry("青木", "あおき") + '"D","","途中","とちゅう"')

write("header_only.TXT", header() + "\r\n")
write("empty.TXT", "")
write("one_line.TXT", header().split("\r\n")[0] + "\r\n")

# 502 entries: one more than there are slots.
write("entries_502.TXT", header() + "".join(
    entry("人%03d" % i, "ひと%03d" % i, "03-0000-%04d" % i) for i in range(502)))

# Python's cp932 codec, both ways, to check our encoder against: one line per character, its code
# point, the bytes Python encodes it to ("-" for none), then any other bytes that decode to it.
decoded = {}
for lead in range(256):
    for seq in [bytes([lead])] + [bytes([lead, trail]) for trail in range(256)]:
        try:
            text = seq.decode("cp932")
        except UnicodeDecodeError:
            continue
        if len(text) == 1:
            decoded.setdefault(ord(text), []).append(seq.hex().upper())
rows = []
for cp in range(0x10000):
    if 0xD800 <= cp < 0xE000:
        continue
    try:
        encoded = chr(cp).encode("cp932").hex().upper()
    except UnicodeEncodeError:
        encoded = "-"
    others = [b for b in decoded.get(cp, []) if b != encoded]
    if encoded != "-" or others:
        rows.append(" ".join(["%04X" % cp, encoded] + others))
with open("cp932_table.txt", "w", encoding="ascii", newline="\n") as f:
    f.write("\n".join(rows) + "\n")
