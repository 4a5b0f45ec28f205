// SPDX-License-Identifier: MIT
#include "phonebook/readingindex.h"

#include <gtest/gtest.h>

#include <QCollator>
#include <QFile>
#include <QLocale>
#include <algorithm>
#include <functional>

#include "fixtures.h"
#include "phonebook/directoryfile.h"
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
    // The result holds table indexes, not positions in the list. Entries 2 and 5 share a reading
    // and keep their table order; 1 is left out as secret and 3 as deleted.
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
    // No entry is in row 9, and the filter then gives an empty list.
    EXPECT_TRUE(FilterKanaRow(t, index, 9).empty());
}

TEST(ListLines, NameColumnOfEighteenCells) {
    // 10 full-width characters: the first 8, then 2 blanks, in both lists.
    const Record longName = Entry(u"一二三四五六七八九十", u"x", u"03-1234");
    // Eight characters are 16 bytes, and the two blanks bring the name column to 18.
    EXPECT_EQ(FullListLine(longName), S(u"一二三四五六七八  03-1234"));
    EXPECT_EQ(PersonalListLine(longName), S(u"一二三四五六七八  03-1234"));
    // 3 half-width letters: 14 blanks in the full list, 15 (18 bytes) in the personal list.
    const Record shortName = Entry(u"abc", u"x",
                                   u"03\x1f"
                                   u"090");
    EXPECT_EQ(FullListLine(shortName), QByteArray("abc") + QByteArray(14, ' ') + "03 090");
    EXPECT_EQ(PersonalListLine(shortName), QByteArray("abc") + QByteArray(15, ' ') + "03 090");
    // Seven full-width characters and a half-width one fill 15 bytes; a lead byte left alone
    // at the end of a name takes the first blank as its trail byte, as a plain cut of the
    // joined bytes does.
    const Record mixed = Entry(u"一二三四五六七a八", u"x", u"1");
    // The name's first 16 bytes would end on the lead byte of 八, so that character is dropped
    // whole: 15 bytes and 3 blanks make 18.
    EXPECT_EQ(FullListLine(mixed), S(u"一二三四五六七a") + "   1");
    Record lone;
    lone[Field::Name] = "ab\x82";
    EXPECT_EQ(PersonalListLine(lone), "ab\x82" + QByteArray(15, ' '));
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
    r[Field::PostalCode] = "100-0001";
    r[Field::Address] =
        S(u"東京都\x1f"
          u"千代田区\x1f"
          u"一丁目");
    r[Field::Remarks] =
        S(u"MEM1:友人\x1f"
          u"同僚");
    const auto texts = RecordPanelTexts(r);
    EXPECT_EQ(texts[0], S(u"山田 太郎"));
    EXPECT_EQ(texts[1], "03 090");
    EXPECT_EQ(texts[2], "100-0001");
    EXPECT_EQ(texts[3], S(u"東京都\n千代田区\n一丁目"));
    EXPECT_EQ(texts[4], S(u"友人\n同僚"));
}

// The panel's rows are captioned from kRecordPanelFields: each text must be that field's.
TEST(RecordPanel, EachTextIsTheFieldItsRowNames) {
    Record r;
    for (const Field f : kLineFields) {
        r[f] = "v" + QByteArray::number(static_cast<int>(f));
    }
    r[Field::Remarks] = kRemarkPrefix + r[Field::Remarks];
    const auto texts = RecordPanelTexts(r);
    for (std::size_t i = 0; i < kRecordPanelFields.size(); ++i) {
        const Field f = kRecordPanelFields[i];
        EXPECT_EQ(texts[i], f == Field::Remarks ? r[f].sliced(kRemarkPrefix.size()) : r[f]) << i;
    }
}

TEST(RecordPanel, ShortOrMissingRemark) {
    Record r;
    EXPECT_EQ(RecordPanelTexts(r)[4], "");
    r[Field::Remarks] = "MEM1:";
    EXPECT_EQ(RecordPanelTexts(r)[4], "");
    r[Field::Remarks] = S(u"メモ");  // shorter than the prefix: shown whole
    EXPECT_EQ(RecordPanelTexts(r)[4], S(u"メモ"));
}

// ---- The order stays the collation's ------------------------------------------------------

namespace {

// The order as the reading-order index has always made it: the visible live entries by the
// Japanese collation of their readings (of a longer one, its first 1024 bytes), ties by index.
std::vector<int> CollatorOrder(const RecordTables& t, bool secretsVisible) {
    const QCollator collator(QLocale(QLocale::Japanese, QLocale::Japan));
    struct Item {
        QCollatorSortKey key;
        int index;
    };
    std::vector<Item> items;
    for (int i = 0; i < t.Count(); ++i) {
        const Record& r = t.At(i);
        if (r.IsLive() && (secretsVisible || !r.IsSecret())) {
            items.push_back(
                {collator.sortKey(sjis::Decode(sjis::LeftBytes(r[Field::Reading], 1024))), i});
        }
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        const int c = a.key.compare(b.key);
        return c != 0 ? c < 0 : a.index < b.index;
    });
    std::vector<int> order;
    for (const Item& item : items) {
        order.push_back(item.index);
    }
    return order;
}

RecordTables Read(const QString& path) {
    RecordTables t;
    // A failed read is recorded by EXPECT_TRUE and the tables are still returned, since
    // ASSERT_TRUE cannot be used in a function that returns a value.
    const ReadResult r = ReadDirectoryFile(t, path);
    EXPECT_TRUE(r.ok()) << path.toStdString();
    return t;
}

const RecordTables& FullDirectory() {
    // Read once, at the first call, and shared by the tests after that. It is const, so a test
    // that changes entries works on a copy.
    static const RecordTables t = Read(QStringLiteral(QOMVAR_FULL_DIRECTORY));
    return t;
}

}  // namespace

TEST(ReadingIndex, KeepsTheOrderOfTheSampleDirectory) {
    // As the index made it before it had keys of its own.
    const RecordTables t = Read(QStringLiteral(QOMVAR_SAMPLES "/sample.TXT"));
    EXPECT_EQ(RebuildReadingIndex(t, false),
              (std::vector<int>{39, 37, 38, 0,  1,  3,  2,  4,  5,  6,  7,  8,  9,
                                10, 11, 12, 13, 14, 15, 17, 18, 19, 24, 20, 21, 23,
                                25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 40}));
    // The same order as above with the secret entries 16, 41 and 22 put in at their places; the
    // others do not move against each other.
    EXPECT_EQ(RebuildReadingIndex(t, true),
              (std::vector<int>{39, 37, 38, 0,  1,  3,  2,  4,  5,  6,  7,  8,  9,  10,
                                11, 12, 13, 14, 15, 16, 17, 18, 19, 24, 20, 41, 21, 22,
                                23, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 40}));
}

TEST(ReadingIndex, OrdersAFullDirectoryAsTheCollationWhateverItsReadings) {
    RecordTables t = FullDirectory();
    ASSERT_EQ(t.Count(), RecordTables::kClassicSlotCount);
    EXPECT_EQ(RebuildReadingIndex(t, false), CollatorOrder(t, false));
    EXPECT_EQ(RebuildReadingIndex(t, true), CollatorOrder(t, true));

    // Among them readings only the collator takes, each placed among the others.
    const QByteArray others[] = {S(u"東海林"),
                                 "O'Neil",
                                 S(u"あゝ"),
                                 S(u"かヽ"),
                                 QByteArray(2000, 'a') + S(u"ん"),
                                 S(u"ん") + QByteArray(1023, 'a') + S(u"あ"),
                                 "\x80\x80",
                                 "\x82",
                                 S(u"ｶ") + "\x82",
                                 QByteArray(),
                                 S(u"ー"),
                                 S(u"～"),
                                 S(u"ゐ") + "-" + S(u"ー")};
    for (int i = 0; i < t.Count(); i += 5) {
        t.At(i)[Field::Reading] = others[static_cast<std::size_t>(i / 5) % std::size(others)];
    }
    EXPECT_EQ(RebuildReadingIndex(t, false), CollatorOrder(t, false));
    EXPECT_EQ(RebuildReadingIndex(t, true), CollatorOrder(t, true));
    // Kana readings alike in their first 8 or 16 bytes or more, one the start of another, and
    // equal ones, which go by index.
    const QByteArray alike[] = {S(u"あいうえおかきくけこ"),
                                S(u"あいうえおかきくけこさ"),
                                S(u"あいうえおかきくけご"),
                                S(u"あいうえ"),
                                S(u"あいうえおかきくけこさしすせそ"),
                                S(u"あいうえおかきくけこさしすせぞ"),
                                S(u"あいうえおかきくけ"),
                                S(u"アイウエオカキクケコ"),
                                S(u"あいうえおかきく")};
    for (int i = 1; i < t.Count(); i += 3) {
        t.At(i)[Field::Reading] = alike[static_cast<std::size_t>(i / 3) % std::size(alike)];
    }
    EXPECT_EQ(RebuildReadingIndex(t, false), CollatorOrder(t, false));
    EXPECT_EQ(RebuildReadingIndex(t, true), CollatorOrder(t, true));
}

TEST(ReadingIndex, FollowsEveryChangeOfTheTables) {
    const RecordTables base = FullDirectory();
    const int first = RebuildReadingIndex(base, false).front();
    const int last = RebuildReadingIndex(base, false).back();
    int secret = 0;
    while (!base.At(secret).IsSecret()) {
        ++secret;
    }
    const QByteArray three = [] {
        QFile f(QStringLiteral(QOMVAR_TEST_DATA "/three.TXT"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    struct Change {
        const char* what;
        std::function<void(RecordTables&)> change;
        bool secretOnly = false;  // changes nothing while secret entries are shown
    };
    const Change changes[] = {
        {"reading replaced", [&](RecordTables& t) { t.At(first)[Field::Reading] = S(u"んんん"); }},
        {"reading changed in place",
         [&](RecordTables& t) { t.At(first)[Field::Reading][0] = 'z'; }},
        {"reading grown in place",
         [&](RecordTables& t) { t.At(first)[Field::Reading].prepend(S(u"ん")); }},
        {"reading cleared", [&](RecordTables& t) { t.At(last)[Field::Reading].clear(); }},
        {"reading now for the collator",
         [&](RecordTables& t) { t.At(last)[Field::Reading] = S(u"～"); }},
        {"entry replaced", [&](RecordTables& t) { t.At(first) = Entry(u"x", u"ろ"); }},
        {"entry deleted", [&](RecordTables& t) { t.Delete(first); }},
        {"kind cleared", [&](RecordTables& t) { t.At(first).kind.clear(); }},
        {"marked secret", [&](RecordTables& t) { t.At(first)[Field::Secret] = "*"; }, true},
        {"secret mark taken off", [&](RecordTables& t) { t.At(secret)[Field::Secret].clear(); },
         true},
        {"emptied and refilled",
         [&](RecordTables& t) {
             t.Empty();
             t.Add(Entry(u"b", u"いい"));
             t.Add(Entry(u"a", u"ああ"));
         }},
        {"fewer entries", [&](RecordTables& t) { t.SetCount(first); }},
        {"file read in",
         [&](RecordTables& t) {
             t.SetCount(490);
             EXPECT_EQ(ReadDirectoryBytes(t, three, QString()).status, ReadResult::Status::Ok);
         }},
    };
    for (const bool visible : {false, true}) {
        for (const Change& c : changes) {
            RecordTables t = base;
            const std::vector<int> before = RebuildReadingIndex(t, visible);
            c.change(t);
            const std::vector<int> after = RebuildReadingIndex(t, visible);
            EXPECT_EQ(after, CollatorOrder(t, visible)) << c.what << ", secrets shown " << visible;
            if (!(visible && c.secretOnly)) {
                EXPECT_NE(after, before) << c.what << ", secrets shown " << visible;
            }
        }
    }

    // Other fields and the other copy change nothing; the visibility is part of the order.
    RecordTables t = base;
    const std::vector<int> hidden = RebuildReadingIndex(t, false);
    t.At(first)[Field::Phone] = "0";
    RecordTables copy = t;
    copy.At(first)[Field::Reading] = S(u"ん");
    EXPECT_EQ(RebuildReadingIndex(t, false), hidden);
    EXPECT_EQ(RebuildReadingIndex(copy, false), CollatorOrder(copy, false));
    EXPECT_EQ(RebuildReadingIndex(t, true), CollatorOrder(t, true));
    EXPECT_EQ(RebuildReadingIndex(t, false), hidden);
}
