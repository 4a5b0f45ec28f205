// SPDX-License-Identifier: MIT
#include "phonebook/kanarows.h"

#include <gtest/gtest.h>

#include "phonebook/sjis.h"

using namespace qomvar;

struct RowCase {
    const char16_t* reading;
    int tab;  // -1: no tab
};

// Googletest finds this by argument-dependent lookup; without it a failing case would be shown as
// raw bytes.
void PrintTo(const RowCase& c, std::ostream* os) {
    *os << QString::fromUtf16(c.reading).toStdString() << " -> " << c.tab;
}

class KanaRows : public testing::TestWithParam<RowCase> {};

TEST_P(KanaRows, ReadingBelongsToExactlyItsTab) {
    const QByteArray reading = sjis::Literal(QStringView(GetParam().reading));
    // With -1 expected the right side is false for every tab, so the reading must be in none of
    // them.
    for (int tab = 0; tab < kKanaTabCount; ++tab) {
        EXPECT_EQ(IsInKanaRow(reading, tab), tab == GetParam().tab)
            << "tab " << tab << " reading " << QString::fromUtf16(GetParam().reading).toStdString();
    }
    EXPECT_EQ(KanaTabOf(reading).value_or(-1), GetParam().tab);
}

// Small kana differ from one another: ぃ is in tab 0 but ぁ in none, ゅ and ょ are in 7 but ゃ in none.
// A leading blank decides too, so " あ" has no tab.
INSTANTIATE_TEST_SUITE_P(
    Table, KanaRows,
    testing::Values(RowCase{u"あおき", 0}, RowCase{u"アオキ", 0}, RowCase{u"ｱｵｷ", 0},
                    RowCase{u"ヴィラ", 0}, RowCase{u"いのうえ", 0}, RowCase{u"ぃ", 0},
                    RowCase{u"ぁ", -1}, RowCase{u"がっこう", 1}, RowCase{u"ゴ", 1},
                    RowCase{u"ｺ", 1}, RowCase{u"ぞう", 2}, RowCase{u"っ", 3}, RowCase{u"ッ", 3},
                    RowCase{u"ﾄ", 3}, RowCase{u"の", 4}, RowCase{u"ぱく", 5}, RowCase{u"ポ", 5},
                    RowCase{u"も", 6}, RowCase{u"ゅ", 7}, RowCase{u"ょ", 7}, RowCase{u"ゃ", -1},
                    RowCase{u"ャ", -1}, RowCase{u"ろ", 8}, RowCase{u"ﾛ", 8},
                    RowCase{u"わたなべ", 9}, RowCase{u"ンジャメナ", 9}, RowCase{u"ﾝ", 9},
                    RowCase{u"ゐ", -1}, RowCase{u"を", -1}, RowCase{u"ヲ", -1}, RowCase{u"ヵ", -1},
                    RowCase{u"ヶ", -1}, RowCase{u"ABC", 10}, RowCase{u"abc", 10},
                    RowCase{u"123", 10}, RowCase{u"ＡＢＣ", 10}, RowCase{u"０１", 10},
                    RowCase{u"ｚ", 10}, RowCase{u"山田", -1}, RowCase{u"", -1}, RowCase{u"ﾞ", -1},
                    RowCase{u"ﾟ", -1}, RowCase{u"ｰ", -1}, RowCase{u"ｦ", -1}, RowCase{u"ー", -1},
                    RowCase{u" あ", -1}, RowCase{u"(", -1}));

TEST(KanaRowsCaption, ElevenTabs) {
    EXPECT_EQ(KanaTabCaption(0), u"あ"_qs);
    EXPECT_EQ(KanaTabCaption(9), u"わ"_qs);
    EXPECT_EQ(KanaTabCaption(10), u"他"_qs);
    EXPECT_TRUE(KanaTabCaption(11).isEmpty());
    EXPECT_FALSE(IsInKanaRow(sjis::Literal(u"あ"), 11));
}
