// SPDX-License-Identifier: MIT
// Our sort keys of readings against the Japanese collation they stand in for (QCollator for
// ja_JP, which the reading-order index has always used): on every character the keys take, on
// every pair of them (of the kanji, a sample), on triples of the characters whose weight depends
// on a neighbour, and on random readings. The lists keep exactly the order they had.
#include "phonebook/readingkey.h"

#include <gtest/gtest.h>

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "phonebook/sjis.h"

using namespace qomvar;

namespace {

QByteArray S(const char16_t* text) {
    return sjis::Literal(QStringView(text));
}

std::string Shown(const QByteArray& reading) {
    return sjis::Decode(reading).toStdString() + " (" + reading.toHex(' ').toStdString() + ")";
}

// A character by its code: one byte below 0x100, else lead and trail byte.
QByteArray Code(int code) {
    if (code < 0x100) {
        return QByteArray(1, static_cast<char>(code));
    }
    const char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    return QByteArray(bytes, 2);
}

int Sign(int c) {
    return (c > 0) - (c < 0);
}

bool IsKanji(const QByteArray& c) {
    const QString text = sjis::Decode(c);
    return c.size() == 2 && text.size() == 1 && text[0] >= QChar(0x4E00) &&
           text[0] <= QChar(0x9FFF);
}

// Every Shift-JIS character the keys take, single bytes and pairs alike.
std::vector<QByteArray> KeyedCharacters() {
    std::vector<QByteArray> taken;
    std::string key;
    auto tryOne = [&](const QByteArray& c) {
        if (AppendReadingKey(c, key)) {
            taken.push_back(c);
        }
    };
    for (int b = 0; b < 256; ++b) {
        if (!sjis::IsLeadByte(static_cast<unsigned char>(b))) {
            tryOne(Code(b));
        }
    }
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (sjis::IsLeadByte(static_cast<unsigned char>(lead))) {
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                tryOne(Code(lead << 8 | trail));
            }
        }
    }
    return taken;
}

// Sorts the readings by the collation and checks that our keys put every neighbouring pair the
// same way (before, or equal): for two total orders that means they are the same order.
void ExpectCollationOrder(const std::vector<QByteArray>& readings) {
    const QCollator collator(QLocale(QLocale::Japanese, QLocale::Japan));
    struct Item {
        QByteArray reading;
        std::string key;
        QCollatorSortKey collated;
    };
    std::vector<Item> items;
    items.reserve(readings.size());
    for (const QByteArray& r : readings) {
        std::string key;
        ASSERT_TRUE(AppendReadingKey(r, key)) << Shown(r);
        items.push_back({r, std::move(key), collator.sortKey(sjis::Decode(r))});
    }
    std::sort(items.begin(), items.end(),
              [](const Item& a, const Item& b) { return a.collated.compare(b.collated) < 0; });
    int mismatches = 0;
    for (std::size_t i = 0; i + 1 < items.size(); ++i) {
        const int expected = Sign(items[i].collated.compare(items[i + 1].collated));
        const int ours = Sign(items[i].key.compare(items[i + 1].key));
        if (ours != expected && ++mismatches <= 10) {
            ADD_FAILURE() << Shown(items[i].reading) << " against " << Shown(items[i + 1].reading)
                          << ": collation " << expected << ", keys " << ours;
        }
    }
    EXPECT_EQ(mismatches, 0) << "of " << items.size() << " readings";
}

}  // namespace

TEST(ReadingKey, TakesEveryKanaTheJisKanjiAndAscii) {
    const std::vector<QByteArray> taken = KeyedCharacters();
    std::vector<QByteArray> expected;
    auto range = [&](int from, int to) {
        for (int c = from; c <= to; ++c) {
            expected.push_back(Code(c));
        }
    };
    range(0x20, 0x7E);      // blank, ASCII marks, digits, letters
    range(0xA5, 0xDF);      // ･ and every half-width katakana with its marks
    range(0x8140, 0x8140);  // full-width blank
    range(0x8145, 0x8145);  // ・
    range(0x815B, 0x815B);  // ー
    range(0x824F, 0x8258);  // ０-９
    range(0x8260, 0x8279);  // Ａ-Ｚ
    range(0x8281, 0x829A);  // ａ-ｚ
    range(0x829F, 0x82F1);  // every hiragana
    range(0x8340, 0x837E);  // every katakana, with no character at 0x837F
    range(0x8380, 0x8396);
    // and the 6355 kanji of JIS X 0208, from 亜 (0x889F) to 熙 (0xEAA4); not those of the NEC
    // and IBM rows after them
    int kanji = 0;
    for (int code = 0x889F; code <= 0xEAA4; ++code) {
        if (IsKanji(Code(code))) {
            expected.push_back(Code(code));
            ++kanji;
        }
    }
    EXPECT_EQ(kanji, 6355);
    std::sort(expected.begin(), expected.end());
    std::vector<QByteArray> sorted = taken;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, expected);
}

TEST(ReadingKey, LeavesEveryOtherReadingToTheCollator) {
    const QByteArray others[] = {
        "\xED\x40" /* 纊 */,
        "\xFA\x5C",
        S(u"仝"),
        S(u"あゝ"),
        S(u"ヽ"),
        S(u"かゞ"),
        S(u"ヾ"),
        S(u"々"),
        S(u"オニール＇"),
        "a\x7F",
        S(u"～"),
        S(u"－"),
        "\x82",
        "\x80",
        "\xA0",
        S(u"ｶ") + "\x82",
        "\x82\x20",
        "\t",
        S(u"あ") + '\0',
    };
    for (const QByteArray& reading : others) {
        std::string key = "kept";
        EXPECT_FALSE(AppendReadingKey(reading, key)) << Shown(reading);
        EXPECT_EQ(key, "kept");
    }
}

TEST(ReadingKey, OrdersEveryCharacterAndEveryPairAsTheCollation) {
    const std::vector<QByteArray> chars = KeyedCharacters();
    std::vector<QByteArray> readings = chars;
    readings.push_back(QByteArray());
    // Every pair of the characters but the kanji, which come every fiftieth.
    std::vector<QByteArray> paired;
    int kanji = 0;
    for (const QByteArray& c : chars) {
        if (!IsKanji(c) || kanji++ % 50 == 0) {
            paired.push_back(c);
        }
    }
    for (const QByteArray& a : paired) {
        for (const QByteArray& b : paired) {
            readings.push_back(a + b);
        }
    }
    ExpectCollationOrder(readings);
}

TEST(ReadingKey, OrdersTriplesOfNeighbourDependentCharactersAsTheCollation) {
    // "ー" takes the vowel of a kana before it; the voicing marks, small kana, case and width
    // weigh only when the letters are equal. Every kind of each, in every triple.
    const char16_t* alphabet[] = {
        u"ー", u"ｰ", u"ﾞ",  u"ﾟ",  u"ん", u"ン", u"ﾝ", u"っ", u"ゃ", u"か", u"が", u"ぱ", u"カ",
        u"ガ", u"ｶ", u"ア", u"あ", u"ぁ", u"ァ", u"ｧ", u"ヴ", u"ヵ", u"ヶ", u"ゐ", u"ゑ", u"を",
        u"ｦ",  u"a", u"A",  u"Ａ", u"W",  u"w",  u"0", u"０", u" ",  u"　", u"・", u"･"};
    std::vector<QByteArray> readings;
    for (const char16_t* a : alphabet) {
        for (const char16_t* b : alphabet) {
            for (const char16_t* c : alphabet) {
                readings.push_back(S(a) + S(b) + S(c));
            }
        }
    }
    ExpectCollationOrder(readings);
}

TEST(ReadingKey, OrdersRandomReadingsAsTheCollation) {
    // Kana and the like as often as kanji, though there are twenty times as many kanji.
    std::vector<QByteArray> kanji, others;
    for (const QByteArray& c : KeyedCharacters()) {
        (IsKanji(c) ? kanji : others).push_back(c);
    }
    std::mt19937 random(1724);
    std::uniform_int_distribution<std::size_t> pickKanji(0, kanji.size() - 1);
    std::uniform_int_distribution<std::size_t> pickOther(0, others.size() - 1);
    std::uniform_int_distribution<int> length(1, 12);
    std::vector<QByteArray> readings;
    for (int i = 0; i < 30000; ++i) {
        QByteArray r;
        for (int n = length(random); n > 0; --n) {
            r += (random() % 2 == 0) ? kanji[pickKanji(random)] : others[pickOther(random)];
        }
        readings.push_back(r);
    }
    ExpectCollationOrder(readings);
}
