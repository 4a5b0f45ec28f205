#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes a full directory: 501 entries (or COUNT) with every field filled, for the benchmarks
and the reading-order tests. Python's cp932 codec writes it, independent of our writer and our
codec.

The file is made at build time and never committed: python3 make_full_directory.py OUT [COUNT]
Fixed seed, so every build makes the same bytes; the first 501 entries of a larger file are
those of the 501-entry one.
"""

import random
import sys

TAGS = ["SCRT", "NAME", "NAPR", "TEL1", "ZIPC", "ADR1", "RMRK", "CHK1", "CHK2", "CHK3", "CHK4"]
TITLES = ["シークレット", "個人名", "個人名読み", "電話番号", "郵便番号", "住所", "備考",
          "暑中見舞い", "年賀状", "お中元", "お歳暮"]
SEP = "\x1f"
ENTRIES = 501

FAMILY = [("青木", "あおき"), ("石田", "いしだ"), ("上野", "うえの"), ("遠藤", "えんどう"),
          ("大森", "おおもり"), ("加藤", "かとう"), ("木村", "きむら"), ("具志堅", "ぐしけん"),
          ("小林", "こばやし"), ("後藤", "ごとう"), ("佐藤", "さとう"), ("鈴木", "すずき"),
          ("瀬戸", "せと"), ("曽根", "そね"), ("田中", "たなか"), ("近松", "ちかまつ"),
          ("堤", "つつみ"), ("土井", "どい"), ("中村", "なかむら"), ("西田", "にしだ"),
          ("野口", "のぐち"), ("林", "はやし"), ("馬場", "ばば"), ("日野", "ひの"),
          ("藤原", "ふじわら"), ("堀", "ほり"), ("本田", "ほんだ"), ("松本", "まつもと"),
          ("三浦", "みうら"), ("村上", "むらかみ"), ("森", "もり"), ("山田", "やまだ"),
          ("湯川", "ゆかわ"), ("吉田", "よしだ"), ("頼", "らい"), ("林檎", "りんご"),
          ("呂", "ろ"), ("渡辺", "わたなべ"), ("東海林", "しょうじ"), ("長谷川", "はせがわ"),
          ("ヴィラ", "ヴィラ"), ("パク", "ぱく"), ("ンジャイ", "んじゃい"), ("チャン", "ちゃん")]
GIVEN = [("太郎", "たろう"), ("花子", "はなこ"), ("一郎", "いちろう"), ("美咲", "みさき"),
         ("健", "けん"), ("さくら", "さくら"), ("次郎", "じろう"), ("愛", "あい"),
         ("翔太", "しょうた"), ("由美", "ゆみ"), ("大輔", "だいすけ"), ("優子", "ゆうこ"),
         ("亮", "りょう"), ("舞", "まい"), ("拓也", "たくや"), ("恵", "めぐみ")]
LATIN = ["ABC", "Smith", "smith", "abc", "Zeta", "mcDonald", "O'Neil", "xyz"]
CITIES = ["東京都千代田区丸の内", "横浜市中区新港", "大阪市北区梅田", "札幌市中央区北一条西",
          "那覇市久茂地", "名古屋市中区三の丸", "福岡市中央区天神", "仙台市青葉区一番町",
          "広島市中区基町", "京都市中京区", "新潟市東区", "金沢市広坂"]
REMARKS = ["大学の同期", "会社の上司", "電話は午前中に", "年末に届く", "取引先", "フリーダイヤル",
           "同じ読みが二人", "記念館の近く", "貸別荘の管理事務所", "ＦＡＸ兼用"]
MARKS = ["○", "×", "△", ""]

HIRA = "".join(chr(c) for c in range(0x3041, 0x3094))
KATA_SHIFT = 0x60
HALF = {"あ": "ｱ", "い": "ｲ", "う": "ｳ", "え": "ｴ", "お": "ｵ", "か": "ｶ", "き": "ｷ", "く": "ｸ",
        "け": "ｹ", "こ": "ｺ", "さ": "ｻ", "し": "ｼ", "す": "ｽ", "せ": "ｾ", "そ": "ｿ", "た": "ﾀ",
        "ち": "ﾁ", "つ": "ﾂ", "て": "ﾃ", "と": "ﾄ", "な": "ﾅ", "に": "ﾆ", "ぬ": "ﾇ", "ね": "ﾈ",
        "の": "ﾉ", "は": "ﾊ", "ひ": "ﾋ", "ふ": "ﾌ", "へ": "ﾍ", "ほ": "ﾎ", "ま": "ﾏ", "み": "ﾐ",
        "む": "ﾑ", "め": "ﾒ", "も": "ﾓ", "や": "ﾔ", "ゆ": "ﾕ", "よ": "ﾖ", "ら": "ﾗ", "り": "ﾘ",
        "る": "ﾙ", "れ": "ﾚ", "ろ": "ﾛ", "わ": "ﾜ", "を": "ｦ", "ん": "ﾝ", "ゃ": "ｬ", "ゅ": "ｭ",
        "ょ": "ｮ", "っ": "ｯ", "ぁ": "ｧ", "ぃ": "ｨ", "ぅ": "ｩ", "ぇ": "ｪ", "ぉ": "ｫ"}
VOICED = {"が": "か", "ぎ": "き", "ぐ": "く", "げ": "け", "ご": "こ", "ざ": "さ", "じ": "し",
          "ず": "す", "ぜ": "せ", "ぞ": "そ", "だ": "た", "ぢ": "ち", "づ": "つ", "で": "て",
          "ど": "と", "ば": "は", "び": "ひ", "ぶ": "ふ", "べ": "へ", "ぼ": "ほ"}
SEMI = {"ぱ": "は", "ぴ": "ひ", "ぷ": "ふ", "ぺ": "へ", "ぽ": "ほ"}


def katakana(text):
    return "".join(chr(ord(c) + KATA_SHIFT) if c in HIRA else c for c in text)


def half_width(text):
    out = []
    for c in text:
        if c in VOICED:
            out.append(HALF[VOICED[c]] + "ﾞ")
        elif c in SEMI:
            out.append(HALF[SEMI[c]] + "ﾟ")
        else:
            out.append(HALF.get(c, c))
    return "".join(out)


def reading(rng, family, given):
    """Readings as users type them: mostly hiragana, also katakana, half-width kana, long
    vowels, Latin letters, digits, and now and then the kanji left unconverted."""
    text = family[1] + (given[1] if rng.random() < 0.5 else "")
    kind = rng.random()
    if kind < 0.45:
        return text
    if kind < 0.65:
        return katakana(text)
    if kind < 0.75:
        return half_width(text)
    if kind < 0.80:
        return katakana(text).replace("ウ", "ー", 1)
    if kind < 0.85:
        return rng.choice(LATIN) + str(rng.randrange(100))
    if kind < 0.88:
        return "０１２３４５６７８９"[rng.randrange(10)] + text
    if kind < 0.91:
        return family[0]
    if kind < 0.94:
        return text + " " + katakana(given[1])
    return text[:1]  # a one-character reading


def tel(rng):
    numbers = ["%02d-%04d-%04d" % (rng.randrange(3, 99), rng.randrange(10000),
                                   rng.randrange(10000)) for _ in range(rng.randrange(1, 4))]
    if rng.random() < 0.15:
        numbers[0] = numbers[0].translate(str.maketrans("0123456789-", "０１２３４５６７８９－"))
    return SEP.join(numbers)


def entry(rng, i):
    family, given = rng.choice(FAMILY), rng.choice(GIVEN)
    name = family[0] + " " + given[0]
    if rng.random() < 0.1:
        name = "株式会社" + family[0] + SEP + "営業部 " + given[0]
    secret = "*" if i % 9 == 4 else ""
    if i % 11 == 3:
        checks = [rng.choice(MARKS[:3]) for _ in range(4)]  # all four set
    else:
        checks = [rng.choice(MARKS) for _ in range(4)]
    adr = SEP.join([rng.choice(CITIES) + "%d丁目%d番%d号" % (rng.randrange(1, 9),
                                                           rng.randrange(1, 30),
                                                           rng.randrange(1, 20)),
                    family[0] + "ビル%d階%d号室" % (rng.randrange(1, 20), rng.randrange(1, 30))])
    rmrk = "MEM1:" + SEP.join(rng.sample(REMARKS, rng.randrange(1, 4))
                              + ["誕生日%d月%d日" % (rng.randrange(1, 13), rng.randrange(1, 29))])
    zipc = "%03d-%04d" % (rng.randrange(1000), rng.randrange(10000))
    return [secret, name, reading(rng, family, given), tel(rng), zipc, adr, rmrk] + checks


def line(fields):
    return ",".join('"%s"' % f for f in fields) + "\r\n"


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: make_full_directory.py OUT [COUNT]")
    count = int(sys.argv[2]) if len(sys.argv) == 3 else ENTRIES
    rng = random.Random(501)
    text = line(["i"] + TAGS) + line(["T"] + TITLES)
    text += "".join(line(["D"] + entry(rng, i)) for i in range(count))
    with open(sys.argv[1], "wb") as f:
        f.write(text.encode("cp932"))


main()
