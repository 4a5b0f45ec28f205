// SPDX-License-Identifier: MIT
// The entry the entry form's boxes make, as texts: what an add stores, what a show/modify keeps
// of a box left alone, and why 登録 stores nothing.
#include "forms/entryboxes.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

#include "fixtures.h"
#include "phonebook/sjis.h"

using namespace qomvar;
using qomvar::test::Entry;
using qomvar::test::S;

namespace {

// What the boxes show of stored, as a box reads plain text back.
ShownBoxes ShownOf(const Record& stored) {
    ShownBoxes shown;
    for (int i = 0; i < kEntryBoxCount; ++i) {
        const BoxContent content = ContentOfBox(stored, i);
        shown.texts[static_cast<std::size_t>(i)] = sjis::Decode(content.bytes);
        shown.cut[static_cast<std::size_t>(i)] = content.cut;
    }
    return shown;
}

using Edits = std::vector<std::pair<int, QString>>;  // box, its text as 登録 finds it
using Fields = std::vector<std::pair<Field, QByteArray>>;

TEST(EntryBoxes, TextsMakeTheEntryOrTheProblemTheFormShows) {
    const QByteArray necI = "\xee\xef";  // ⅰ in the NEC-selected rows (a fresh encoding: FA 40)
    const QByteArray stray = "\x80";     // no character
    Record marked;                       // an add with a mark chosen in the check list
    marked[Field::Mark2] = S(u"○");
    Record stored = Entry(u"山田\x1f太郎", u"やまだ", u"03-1111");
    stored[Field::PostalCode] = "100-0001";
    stored[Field::Address] = S(u"港区") + necI;
    stored[Field::Remarks] = "MEM1:" + stray + S(u"夜");
    stored[Field::Secret] = "";  // from a file written elsewhere: neither " " nor "*"
    stored[Field::Birthday] = "1960/1/1";
    Record sevenDigits = stored;  // a code as a file may hold it
    sevenDigits[Field::PostalCode] = "1000001";
    Record huge = stored;  // a name far beyond what a box shows
    huge[Field::Name] = QByteArray(kMaxEntryBoxBytes * 3, 'a');

    struct Case {
        const char* what;
        Record base;
        bool modify;  // the boxes opened on base's fields; else they opened empty
        Edits edits;
        bool secret;
        Fields expected;  // the fields that differ from base
        std::optional<EntryProblem> problem;
    };
    const Case cases[] = {
        {"add: every box in its stored form",
         marked,
         false,
         {{0, u"山田\n\"太郎\""_qs},
          {1, u"やま\"だ"_qs},
          {2, u"03-1111\n090-2222"_qs},
          {3, u"１００－０００５"_qs},
          {5, u"abc"_qs}},
         false,
         {{Field::Name, S(u"山田\x1f'太郎'")},
          {Field::Reading, S(u"やま'だ")},
          {Field::Phone,
           "03-1111\x1f"
           "090-2222"},
          {Field::PostalCode, "100-0005"},
          {Field::Remarks, "MEM1:abc"},
          {Field::Secret, " "}},
         {}},
        {"add: secret",
         marked,
         false,
         {{0, u"秘"_qs}, {1, u"ひ"_qs}},
         true,
         {{Field::Name, S(u"秘")},
          {Field::Reading, S(u"ひ")},
          {Field::Remarks, "MEM1:"},
          {Field::Secret, "*"}},
         {}},
        {"add: no name",
         marked,
         false,
         {{1, u"やま"_qs}},
         false,
         {},
         EntryProblem{EntryProblem::Kind::MissingName, 0, {}}},
        {"add: no reading",
         marked,
         false,
         {{0, u"山"_qs}},
         false,
         {},
         EntryProblem{EntryProblem::Kind::MissingName, 0, {}}},
        {"add: the first box Shift-JIS cannot hold is named",
         marked,
         false,
         {{0, u"山田"_qs}, {1, u"やまだ"_qs}, {4, u"港区🏠"_qs}, {5, u"😀"_qs}},
         false,
         {},
         EntryProblem{EntryProblem::Kind::Unencodable, 4, u"🏠"_qs}},
        {"modify: every box left alone keeps its bytes", stored, true, {}, false, {}, {}},
        {"modify: a box left alone keeps its bytes beside one changed",
         stored,
         true,
         {{2, u"03-2222"_qs}},
         false,
         {{Field::Phone, "03-2222"}},
         {}},
        {"modify: an edit keeps the bytes it did not touch",
         stored,
         true,
         {{4, u"港区ⅰ\n2階"_qs}, {5, sjis::Decode(stray) + u"朝"_qs}},
         false,
         {{Field::Address, S(u"港区") + necI + "\x1f" + "2" + S(u"階")},
          {Field::Remarks, "MEM1:" + stray + S(u"朝")}},
         {}},
        {"modify: a seven-digit code changes to its one form",
         sevenDigits,
         true,
         {},
         false,
         {{Field::PostalCode, "100-0001"}},
         {}},
        {"modify: the secret mark set", stored, true, {}, true, {{Field::Secret, "*"}}, {}},
        {"modify: emptied name",
         stored,
         true,
         {{0, {}}},
         false,
         {},
         EntryProblem{EntryProblem::Kind::MissingName, 0, {}}},
        {"modify: a cut box is never stored", huge, true, {{0, u"x"_qs}}, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ShownBoxes shown = ShownOf(c.base);
        EntryBoxes boxes;
        if (c.modify) {
            boxes.texts = shown.texts;
            boxes.secret = c.base.IsSecret();
        }
        for (const auto& [box, text] : c.edits) {
            boxes.texts[static_cast<std::size_t>(box)] = text;
        }
        boxes.secret = boxes.secret || c.secret;
        const EntryResult result = EntryFromBoxes(c.base, boxes, c.modify ? &shown : nullptr);
        if (c.problem) {
            ASSERT_TRUE(result.problem);
            EXPECT_EQ(result.problem->kind, c.problem->kind);
            EXPECT_EQ(result.problem->character, c.problem->character);
            if (c.problem->kind == EntryProblem::Kind::Unencodable) {
                EXPECT_EQ(result.problem->box, c.problem->box);
            }
            continue;
        }
        ASSERT_FALSE(result.problem) << result.problem->character.toStdString();
        Record expected = c.base;
        for (const auto& [field, value] : c.expected) {
            expected[field] = value;
        }
        for (int f = 0; f < kFieldCount; ++f) {
            EXPECT_EQ(result.entry.fields[static_cast<std::size_t>(f)].toHex(' '),
                      expected.fields[static_cast<std::size_t>(f)].toHex(' '))
                << "field " << f;
        }
    }
}

// A box shows at most kMaxEntryBoxBytes of its field, cut between characters, the remark's
// prefix not counted, lines parted by LF.
TEST(EntryBoxes, ABoxShowsItsFieldWholeUpToTheBoundAndCutBeyondIt) {
    constexpr qsizetype kBound = kMaxEntryBoxBytes;
    QByteArray oddKanji = "a";  // double-byte characters that meet the bound off step
    while (oddKanji.size() <= kBound) {
        oddKanji += S(u"東");
    }
    const struct {
        const char* what;
        Field field;
        QByteArray stored;
        QByteArray shown;
        bool cut;
    } cases[] = {
        {"lines", Field::Address, S(u"東京都\x1f港区"), S(u"東京都\n港区"), false},
        {"exactly the bound", Field::Name, QByteArray(kBound, 'a'), QByteArray(kBound, 'a'), false},
        {"one byte more", Field::Name, QByteArray(kBound + 1, 'a'), QByteArray(kBound, 'a'), true},
        {"remark of the bound after its prefix", Field::Remarks, "MEM1:" + QByteArray(kBound, 'a'),
         QByteArray(kBound, 'a'), false},
        {"remark without a prefix", Field::Remarks, S(u"電話は夜に"), S(u"電話は夜に"), false},
        {"a character across the bound", Field::Address, oddKanji, oddKanji.left(kBound - 1), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Record r;
        r[c.field] = c.stored;
        const int box =
            static_cast<int>(std::find(kEntryBoxFields.begin(), kEntryBoxFields.end(), c.field) -
                             kEntryBoxFields.begin());
        const BoxContent content = ContentOfBox(r, box);
        EXPECT_EQ(content.cut, c.cut);
        EXPECT_TRUE(content.bytes == c.shown) << content.bytes.size() << " bytes";
    }
}

}  // namespace
