// SPDX-License-Identifier: MIT
#include "phonebook/entryfilter.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "fixtures.h"
#include "phonebook/directoryfile.h"
#include "phonebook/readingindex.h"
#include "phonebook/textforms.h"

using namespace qomvar;
using qomvar::test::Entry;
using qomvar::test::S;

namespace {

struct FoldCase {
    const char16_t* typed;
    const char16_t* stored;  // must fold to the same text
};

TEST(FoldForFilter, SpellingsUsersTypeInterchangeablyFoldAlike) {
    const FoldCase cases[] = {
        {u"やまだ", u"ヤマダ"},            // hiragana and katakana
        {u"ﾔﾏﾀﾞ", u"やまだ"},              // half-width with a voiced mark
        {u"ﾊﾟﾝ", u"パン"},                 // semi-voiced
        {u"ｳﾞｨﾗ", u"ヴィラ"},              // ヴ has no hiragana of its own
        {u"ｦﾞ", u"ヺ"},                    //
        {u"か゛", u"ガ"},                  // a spacing voiced mark after its kana
        {u"ゝ", u"ヽ"},                    //
        {u"ＡＢＣ１２３", u"abc123"},      // full-width letters and digits, case
        {u"Tanaka", u"tANAKA"},            //
        {u"Ωμ", u"ωΜ"},                    // case beyond ASCII
        {u"0312345678", u"03-1234-5678"},  // hyphens in a number
        {u"0312345678", u"03 1234 5678"},  // blanks
        {u"0312345678", u"０３－１２３４－５６７８"},
        {u"0312345678", u"03ー1234ー5678"},  // ー after a digit is a hyphen
        {u"0312345678", u"03‐1234−5678"},
        {u"山田太郎", u"山田　太郎"},        // the full-width blank
        {u"東京都港区", u"東京都\x1f港区"},  // a stored line break
    };
    for (const FoldCase& c : cases) {
        EXPECT_EQ(FoldForFilter(c.typed), FoldForFilter(c.stored))
            << QString::fromUtf16(c.typed).toStdString() << " / "
            << QString::fromUtf16(c.stored).toStdString();
    }
}

TEST(FoldForFilter, KeepsWhatTellsTextsApart) {
    const FoldCase cases[] = {
        {u"ミラー", u"ミラ"},  // a long vowel after kana is part of the name
        {u"カ", u"ガ"},        // voiced and unvoiced kana differ
        {u"ハ", u"パ"},       {u"ﾊﾞ", u"パ"}, {u"山", u"川"},
    };
    for (const FoldCase& c : cases) {
        EXPECT_NE(FoldForFilter(c.typed), FoldForFilter(c.stored))
            << QString::fromUtf16(c.typed).toStdString();
    }
    // A voiced mark with no kana before it stays a character of its own.
    EXPECT_EQ(FoldForFilter(u"ﾞ"), QStringLiteral("゛"));
    EXPECT_EQ(FoldForFilter(u"ｱﾞ"), QStringLiteral("ア゛"));
}

class EntryFilterTest : public testing::Test {
  protected:
    void SetUp() override {
        Record a = Entry(u"山田太郎", u"やまだ", u"03-1234-5678");
        a[Field::PostalCode] = S(u"100-0005");
        a[Field::Address] = S(u"東京都千代田区\x1f丸の内1-1");
        a[Field::Remarks] = S(u"MEM1:ゴルフ仲間");
        a[Field::Mark2] = S(u"○");
        Record b = Entry(u"ﾀﾅｶ ｲﾁﾛｳ", u"ﾀﾅｶ", u"045(111)2222");
        b[Field::Mark2] = S(u"×");
        Record c = Entry(u"Smith", u"すみす", u"");
        c[Field::Remarks] = S(u"MEM1:memo");
        c[Field::Mark1] = S(u"？");  // a value of some other program
        ids = {*directory.Add(a), *directory.Add(b), *directory.Add(c)};
    }
    std::vector<int> Narrow(const std::vector<int>& among, const char16_t* text,
                            std::optional<MarkCondition> mark = {}) {
        return filter.Narrow(among, {QString::fromUtf16(text), std::move(mark)});
    }
    Directory directory;
    EntryFilter filter{directory};
    std::vector<EntryId> ids;
};

TEST_F(EntryFilterTest, MatchesEachFieldAndKeepsTheOrderItIsGiven) {
    const std::vector<int> order = {2, 1, 0};
    const struct {
        const char16_t* text;
        std::vector<int> expected;
    } cases[] = {
        {u"たろう", {}},           // a name is not its reading
        {u"太郎", {0}},            // name
        {u"ヤマダ", {0}},          // reading
        {u"たなか", {1}},          // half-width kana in name and reading
        {u"0312", {0}},            // telephone, hyphens ignored
        {u"1000005", {0}},         // postal code
        {u"千代田区丸の内", {0}},  // address, over its line break
        {u"ごるふ", {0}},          // remarks
        {u"mem1", {}},             // the remark's prefix is not the remark
        {u"SMITH", {2}},           //
        {u"", {2, 1, 0}},          // no text: every entry
        {u"ｔ", {2}},              //
        {u"0", {1, 0}},            // several, in the order given
        {u"111", {1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Narrow(order, c.text), c.expected) << QString::fromUtf16(c.text).toStdString();
    }
}

TEST_F(EntryFilterTest, MarksNarrowByTheirStoredValue) {
    EXPECT_EQ(Narrow({0, 1, 2}, u"", MarkCondition{Field::Mark2, S(u"○")}), (std::vector{0}));
    EXPECT_EQ(Narrow({0, 1, 2}, u"", MarkCondition{Field::Mark2, S(u"×")}), (std::vector{1}));
    EXPECT_EQ(Narrow({0, 1, 2}, u"", MarkCondition{Field::Mark2, {}}), (std::vector{2}));
    // A value none of the choices names is told apart by its bytes alone.
    EXPECT_EQ(Narrow({0, 1, 2}, u"", MarkCondition{Field::Mark1, S(u"？")}), (std::vector{2}));
    EXPECT_EQ(Narrow({0, 1, 2}, u"", MarkCondition{Field::Mark1, {}}), (std::vector{0, 1}));
    // Text and mark both narrow.
    EXPECT_EQ(Narrow({0, 1, 2}, u"0", MarkCondition{Field::Mark2, S(u"×")}), (std::vector{1}));
}

TEST_F(EntryFilterTest, FollowsTheDirectorysChanges) {
    EXPECT_EQ(Narrow({0, 1, 2}, u"鈴木"), std::vector<int>{});
    ASSERT_TRUE(directory.ChangeField(ids[2], Field::Name, S(u"鈴木")));
    EXPECT_EQ(Narrow({0, 1, 2}, u"鈴木"), (std::vector{2}));
    EXPECT_EQ(Narrow({0, 1, 2}, u"smith"), std::vector<int>{});

    const std::optional<EntryId> added = directory.Add(Entry(u"鈴木花子", u"すずき"));
    ASSERT_TRUE(added);
    EXPECT_EQ(Narrow({3, 2, 1, 0}, u"鈴木"), (std::vector{3, 2}));

    // A changed mark counts at once.
    ASSERT_TRUE(directory.ChangeField(ids[0], Field::Mark2, S(u"×")));
    EXPECT_EQ(Narrow({0, 1, 2}, u"", MarkCondition{Field::Mark2, S(u"×")}), (std::vector{0, 1}));

    // A deleted entry is never found, even when a stale list still names it.
    directory.Remove(ids[2]);
    EXPECT_EQ(Narrow({3, 2, 1, 0}, u"鈴木"), (std::vector{3}));

    // After a reset every slot holds another entry.
    RecordTables other;
    ASSERT_TRUE(other.Add(Entry(u"佐藤", u"さとう")));
    directory.Replace(other);
    EXPECT_EQ(Narrow({0}, u"山田"), std::vector<int>{});
    EXPECT_EQ(Narrow({0}, u"サトウ"), (std::vector{0}));
    EXPECT_EQ(Narrow({0, 1, 5, -1}, u""), (std::vector{0}));
}

// Entries changed again and again leave their old texts behind until they are all made again:
// what is found is the same before and after.
TEST(EntryFilter, FindsTheSameAfterManyChangesOfLargeFields) {
    Directory directory;
    EntryFilter filter(directory);
    std::vector<EntryId> ids;
    for (int i = 0; i < 4; ++i) {
        ids.push_back(*directory.Add(Entry(QStringLiteral("名前%1").arg(i), u"なまえ")));
    }
    const std::vector<int> all = {0, 1, 2, 3};
    const QByteArray large(200 * 1024, 'x');
    for (int round = 0; round < 12; ++round) {
        for (int i = 0; i < 3; ++i) {
            const QByteArray remark = kRemarkPrefix + large + QByteArray::number(round * 10 + i);
            ASSERT_TRUE(
                directory.ChangeField(ids[static_cast<std::size_t>(i)], Field::Remarks, remark));
        }
        EXPECT_EQ(filter.Narrow(all, {QStringLiteral("x%1").arg(round * 10 + 1), {}}),
                  (std::vector{1}))
            << round;
        EXPECT_EQ(filter.Narrow(all, {u"名前3"_qs, {}}), (std::vector{3})) << round;
    }
}

// At the directory's full size, what the filter finds is what folding each field on its own
// finds, in reading order, secret entries left out; an entry of the last slot is found once
// it changes.
TEST(EntryFilter, FindsInFiftyThousandEntriesWhatEachFieldHolds) {
    RecordTables tables;
    const ReadResult read =
        ReadDirectoryBytes(tables, test::FileBytes(QStringLiteral(QOMVAR_LARGE_DIRECTORY)), {});
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(tables.LiveCount(), 50000);
    Directory directory;
    directory.Replace(tables);
    const std::vector<int> order = RebuildReadingIndex(directory.Tables(), false);

    std::vector<QStringList> fieldsOf(static_cast<std::size_t>(directory.Count()));
    for (const int r : order) {
        const Record& record = directory.Tables().At(r);
        for (const Field f : {Field::Name, Field::Reading, Field::Phone, Field::PostalCode,
                              Field::Address, Field::Remarks}) {
            const QByteArray& stored = record[f];
            fieldsOf[static_cast<std::size_t>(r)]
                << FoldForFilter(sjis::Decode(f == Field::Remarks ? RemarkText(stored) : stored));
        }
    }
    EntryFilter filter(directory);
    for (const char16_t* typed : {u"ヤマ", u"0312", u"東京都", u"ｶﾞ"}) {
        const QString folded = FoldForFilter(typed);
        std::vector<int> expected;
        for (const int r : order) {
            const QStringList& fields = fieldsOf[static_cast<std::size_t>(r)];
            if (std::any_of(fields.begin(), fields.end(),
                            [&](const QString& f) { return f.contains(folded); })) {
                expected.push_back(r);
            }
        }
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(filter.Narrow(order, {QString::fromUtf16(typed), {}}), expected)
            << QString::fromUtf16(typed).toStdString();
    }
    std::vector<int> newYear;
    for (const int r : order) {
        if (directory.Tables().At(r)[Field::Mark2] == S(u"○")) {
            newYear.push_back(r);
        }
    }
    EXPECT_EQ(filter.Narrow(order, {{}, MarkCondition{Field::Mark2, S(u"○")}}), newYear);

    const int last = *std::max_element(order.begin(), order.end());
    ASSERT_GE(last, 0);
    ASSERT_TRUE(directory.ChangeField(directory.IdAt(last), Field::Address, S(u"唯一無二町")));
    EXPECT_EQ(filter.Narrow(order, {u"唯一無二"_qs, {}}), (std::vector{last}));
}

}  // namespace
