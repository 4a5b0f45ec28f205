#include "phonebook/readingindex.h"

#include <gtest/gtest.h>

#include "fixtures.h"
#include "phonebook/sjis.h"

using namespace qomvar;
using qomvar::test::Entry;
using qomvar::test::S;

TEST(ReadingIndex, OrdersByReadingWithTiesByIndexAndHidesSecretAndDeleted) {
    RecordTables t;
    t.Add(Entry(u"佐藤", u"さとう"));               // 0
    t.Add(Entry(u"秘密", u"あいかわ", u"", true));  // 1 secret
    t.Add(Entry(u"青木", u"あおき"));               // 2
    t.Add(Entry(u"消去", u"いとう"));               // 3 deleted below
    t.Add(Entry(u"ｶﾄｳ", u"ｶﾄｳ"));                   // 4 half-width kana sorts among か
    t.Add(Entry(u"青木二", u"あおき"));             // 5 same reading as 2
    t.Add(Entry(u"Smith", u"smith"));               // 6
    t.Delete(3);
    EXPECT_EQ(RebuildReadingIndex(t, false), (std::vector<int>{6, 2, 5, 4, 0}));
    EXPECT_EQ(RebuildReadingIndex(t, true), (std::vector<int>{6, 1, 2, 5, 4, 0}));
}

TEST(ReadingIndex, KanaRowFilterKeepsIndexOrder) {
    RecordTables t;
    t.Add(Entry(u"a", u"かとう"));
    t.Add(Entry(u"b", u"あおき"));
    t.Add(Entry(u"c", u"がくと"));
    const std::vector<int> index = RebuildReadingIndex(t, false);
    // がくと sorts before かとう: voicing counts only after the letters.
    EXPECT_EQ(FilterKanaRow(t, index, 1), (std::vector<int>{2, 0}));
    EXPECT_TRUE(FilterKanaRow(t, index, 9).empty());
}

TEST(ListLines, NameColumnOfEighteenCells) {
    // 10 full-width characters: the first 8, then 2 blanks, in both lists.
    const Record longName = Entry(u"一二三四五六七八九十", u"x", u"03-1234");
    EXPECT_EQ(FullListLine(longName), S(u"一二三四五六七八  03-1234"));
    EXPECT_EQ(PersonalListLine(longName), S(u"一二三四五六七八  03-1234"));
    // 3 half-width letters: 14 blanks in the full list, 15 (18 bytes) in the personal list.
    const Record shortName = Entry(u"abc", u"x",
                                   u"03\x1f"
                                   u"090");
    EXPECT_EQ(FullListLine(shortName), QByteArray("abc") + QByteArray(14, ' ') + "03 090");
    EXPECT_EQ(PersonalListLine(shortName), QByteArray("abc") + QByteArray(15, ' ') + "03 090");
    // A multi-line name shows on one line.
    EXPECT_EQ(PersonalListLine(Entry(u"山田\x1f"
                                     u"花子",
                                     u"x")),
              S(u"山田 花子") + QByteArray(9, ' '));
}

TEST(RecordPanel, ShowsFieldsAndRemarkWithoutItsPrefix) {
    Record r = Entry(
        u"山田\x1f"
        u"太郎",
        u"やまだ",
        u"03\x1f"
        u"090");
    r[Field::Zipc] = "100-0001";
    r[Field::Adr1] =
        S(u"東京都\x1f"
          u"千代田区\x1f"
          u"一丁目");
    r[Field::Rmrk] =
        S(u"MEM1:友人\x1f"
          u"同僚");
    const auto texts = RecordPanelTexts(r);
    EXPECT_EQ(texts[0], S(u"山田 太郎"));
    EXPECT_EQ(texts[1], "03 090");
    EXPECT_EQ(texts[2], "100-0001");
    EXPECT_EQ(texts[3], S(u"東京都\n千代田区\n一丁目"));
    EXPECT_EQ(texts[4], S(u"友人\n同僚"));
}

TEST(RecordPanel, ShortOrMissingRemark) {
    Record r;
    EXPECT_EQ(RecordPanelTexts(r)[4], "");
    r[Field::Rmrk] = "MEM1:";
    EXPECT_EQ(RecordPanelTexts(r)[4], "");
    r[Field::Rmrk] = S(u"メモ");  // shorter than the prefix: shown whole
    EXPECT_EQ(RecordPanelTexts(r)[4], S(u"メモ"));
}
