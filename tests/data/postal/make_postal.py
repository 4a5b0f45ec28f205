#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the postal-code fixtures beside this script, with Python's own codecs:

- SKK-JISYO.zipcode, SKK-JISYO.office.zipcode: the SKK dictionary format of skkdic-extra,
  EUC-JIS-2004 (codec euc_jis_2004);
- KEN_ALL.CSV: the postal service's 15-column CSV, Shift-JIS (codec cp932).

The codes are real where the tests compare them with the installed dictionary; the rest are
made up to show one case each. Run: python3 make_postal.py
"""

import csv
import io
import os

HERE = os.path.dirname(os.path.abspath(__file__))

HEADER = """;; -*- coding: euc-jis-2004; -*-
;; {name} --- fixture for the QOMVAR tests
;;
;; okuri-ari entries.
;; okuri-nasi entries.
"""

TOWNS = [
    ("0600000", ["北海道札幌市中央区"]),
    ("0600042", ["北海道札幌市中央区大通西"]),
    ("0640820", ["北海道札幌市中央区大通西"]),  # the same town under a second code
    # Towns written with ケ, が, 龍 and 之 where addresses are often typed with ヶ, の or 竜.
    ("0640941", ["北海道札幌市中央区旭ケ丘"]),
    ("1000013", ["東京都千代田区霞が関"]),
    ("3010001", ["茨城県龍ケ崎市久保台"]),
    ("8911201", ["鹿児島県鹿児島市岡之原町"]),
    # A building's floors, each a code of its own.
    ("1600023", ["東京都新宿区西新宿"]),
    ("1630601", ["東京都新宿区西新宿新宿センタービル１階"]),
    ("1630602", ["東京都新宿区西新宿新宿センタービル２階"]),
    ("1630610", ["東京都新宿区西新宿新宿センタービル１０階"]),
    ("1630690", ["東京都新宿区西新宿新宿センタービル", "東京都新宿区西新宿新宿センタービル地階"]),
    # As skkdic-extra has it: the postal service's "（高層棟）（１階）" with its outer
    # parentheses lost.
    ("4500002", ["愛知県名古屋市中村区名駅"]),
    ("4506201", ["愛知県名古屋市中村区名駅ミッドランドスクエア高層棟）（１階"]),
    ("0100101", ["秋田県潟上市天王", "秋田県潟上市天王追分", "秋田県潟上市天王追分西"]),
    ("1000000", ["東京都千代田区"]),
    ("1000001", ["東京都千代田区千代田"]),
    ("1000005", ["東京都千代田区丸の内"]),
    ("1830000", ["東京都府中市"]),
    ("1830022", ["東京都府中市宮西町"]),
    ("4980000", ["愛知県弥富市", "三重県桑名郡木曽岬町"]),
    ("7260000", ["広島県府中市"]),
    # Made up: a JIS X 0213 character that Windows-31J lacks (剝, 1-15-94), and an SKK annotation.
    ("9990001", ["山形県酒田市剝町"]),
    ("9990002", ["山形県酒田市注釈町;annotation"]),
]

OFFICES = [
    # EUC-JIS-2004 gives U+2212 for the minus sign (1-1-61) and U+301C for the wave dash.
    ("1008050", ["東京海上日動火災保険　株式会社 @ 東京都千代田区丸の内１丁目２\u2212１"]),
    ("1008111", ["架空商事 @ 東京都千代田区千代田１\u301c２"]),
    # Made up: two long offices of one code that differ only at their end.
    ("1008112", ["架空商事　株式会社　東京本社　営業本部　第一営業部　第一課 @ "
                 "東京都千代田区丸の内１丁目６－１丸の内センタービル８階",
                 "架空商事　株式会社　東京本社　営業本部　第一営業部　第二課 @ "
                 "東京都千代田区丸の内１丁目６－１丸の内センタービル８階"]),
]


def skk(name, entries, extra=b""):
    text = HEADER.format(name=name) + "".join(
        f"{code} /{'/'.join(cands)}/\n" for code, cands in entries)
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(text.encode("euc_jis_2004") + extra)


# Lines that are no entry: a key that is not seven digits, no candidate list, an empty list;
# and one whose candidate holds a byte that starts no character (0xFF), kept as U+FFFD.
BROKEN = (b"abc /x/\n"
          b"1234567 no-slash\n"
          b"7654321 //\n"
          b"9990003 /" + "山形県".encode("euc_jis_2004") + b"\xff" +
          "市".encode("euc_jis_2004") + b"/\n")

skk("SKK-JISYO.zipcode", TOWNS, BROKEN)
skk("SKK-JISYO.office.zipcode", OFFICES)


def ken(jis, old, code, pref, city, town, flags=(0, 0, 0, 0, 0, 0)):
    return [jis, old, code, "ｶﾅ", "ｶﾅ", "ｶﾅ", pref, city, town, *flags]


ROWS = [
    ken(1101, "060  ", "0600000", "北海道", "札幌市中央区", "以下に掲載がない場合"),
    ken(1101, "060  ", "0600042", "北海道", "札幌市中央区", "大通西（１～１９丁目）",
        (0, 0, 1, 0, 0, 0)),
    ken(1101, "064  ", "0640820", "北海道", "札幌市中央区", "大通西（２０～２８丁目）",
        (0, 0, 1, 0, 0, 0)),
    ken(13104, "163  ", "1630601", "東京都", "新宿区", "西新宿新宿センタービル（１階）"),
    ken(13104, "163  ", "1630690", "東京都", "新宿区", "西新宿新宿センタービル（地階・階層不明）"),
    ken(23105, "450  ", "4506201", "愛知県", "名古屋市中村区", "名駅ミッドランドスクエア（高層棟）（１階）"),
    ken(13101, "100  ", "1000001", "東京都", "千代田区", "千代田"),
    ken(13101, "100  ", "1000005", "東京都", "千代田区", "丸の内（次のビルを除く）"),
    # A town whose parenthesised list runs over two lines of one code.
    ken(17201, "921  ", "9218046", "石川県", "金沢市", "大桑町（ア、イ、ウ、"),
    ken(17201, "921  ", "9218046", "石川県", "金沢市", "エ、オ）"),
    ken(1511, "09812", "0981200", "北海道", "宗谷郡猿払村", "猿払村の次に番地がくる場合"),
    ken(13307, "19002", "1900200", "東京都", "西多摩郡檜原村", "檜原村一円"),
    ken(25443, "52203", "5220300", "滋賀県", "犬上郡多賀町", "一円"),
    # Two lines of one code; a code no longer in use (fourteenth column 2).
    ken(23235, "498  ", "4980000", "愛知県", "弥富市", "以下に掲載がない場合"),
    ken(24303, "498  ", "4980000", "三重県", "桑名郡木曽岬町", "以下に掲載がない場合"),
    ken(13101, "100  ", "1000099", "東京都", "千代田区", "廃止町", (0, 0, 0, 0, 2, 0)),
]

# As the postal service writes it: the local-government code bare with its leading zero, every
# other text quoted, the flags bare.
buf = io.StringIO()
writer = csv.writer(buf, quoting=csv.QUOTE_NONNUMERIC, lineterminator="\r\n")
for jis, *rest in ROWS:
    buf.write(f"{jis:05d},")
    writer.writerow(rest)
# A line of fourteen columns is no entry.
buf.write('13101,"100  ","1000002","ｶﾅ","ｶﾅ","ｶﾅ","東京都","千代田区","皇居外苑",0,0,0,0,0\r\n')
with open(os.path.join(HERE, "KEN_ALL.CSV"), "wb") as f:
    f.write(buf.getvalue().encode("cp932"))
