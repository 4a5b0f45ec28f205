// SPDX-License-Identifier: MIT
#include "print/printselection.h"

#include <gtest/gtest.h>

#include "phonebook/readingindex.h"
#include "phonebook/sjis.h"

using namespace qomvar;

namespace {

Record Entry(const char16_t* reading, const char16_t* newYear, bool secret = false) {
    Record r;
    r[Field::Name] = sjis::Literal(reading);
    r[Field::Reading] = sjis::Literal(reading);
    r[Field::Mark2] = sjis::Literal(newYear);
    r[Field::Mark4] = sjis::Literal(u"×");
    if (secret) {
        r[Field::Secret] = kSecretMark;
    }
    return r;
}

class PrintSelection : public testing::Test {
  protected:
    void SetUp() override {
        tables.Add(Entry(u"さとう", u"○"));        // 0
        tables.Add(Entry(u"あおき", u""));         // 1
        tables.Add(Entry(u"かとう", u"○", true));  // 2 secret
        tables.Add(Entry(u"いとう", u"△"));        // 3 deleted below
        tables.Add(Entry(u"うえだ", u"○"));        // 4
        tables.Add(Entry(u"たなか", u"？"));       // 5 a mark written elsewhere
        // Built while the secret entry showed and before the delete: a stale index must not
        // print what is no longer listed.
        index = RebuildReadingIndex(tables, true);
        tables.Delete(3);
    }
    std::vector<int> Select(PrintWhat what, bool visible, MarkValue value = MarkValue::Circle,
                            std::vector<int> selected = {}) {
        PrintOptions o;
        o.what = what;
        o.mark = 1;
        o.markValue = value;
        return SelectForPrint(tables, index, selected, visible, o);
    }
    RecordTables tables;
    std::vector<int> index;
};

TEST_F(PrintSelection, TakesLiveEntriesInReadingOrderAndSecretOnesOnlyWhileVisible) {
    EXPECT_EQ(index,
              (std::vector<int>{1, 3, 4, 2, 0, 5}));  // あおき いとう うえだ かとう さとう たなか
    EXPECT_EQ(Select(PrintWhat::Listed, false), (std::vector<int>{1, 4, 0, 5}));
    EXPECT_EQ(Select(PrintWhat::Listed, true), (std::vector<int>{1, 4, 2, 0, 5}));
    // Selection order does not matter; unknown and repeated indices do no harm.
    EXPECT_EQ(Select(PrintWhat::Selected, false, MarkValue::Circle, {0, 2, 3, 1, 0, 600, -1}),
              (std::vector<int>{1, 0}));
    EXPECT_EQ(Select(PrintWhat::Selected, true, MarkValue::Circle, {0, 2}),
              (std::vector<int>{2, 0}));
}

TEST_F(PrintSelection, ByTheValueOfTheChosenMark) {
    EXPECT_EQ(Select(PrintWhat::Marked, false, MarkValue::Circle), (std::vector<int>{4, 0}));
    EXPECT_EQ(Select(PrintWhat::Marked, true, MarkValue::Circle), (std::vector<int>{4, 2, 0}));
    EXPECT_EQ(Select(PrintWhat::Marked, true, MarkValue::Triangle), std::vector<int>{});
    // Unset is the empty mark only, not a value some other program wrote.
    EXPECT_EQ(Select(PrintWhat::Marked, true, MarkValue::Unset), (std::vector<int>{1}));
    PrintOptions yearEnd;
    yearEnd.what = PrintWhat::Marked;
    yearEnd.mark = 3;
    yearEnd.markValue = MarkValue::Cross;
    EXPECT_EQ(SelectForPrint(tables, index, {}, false, yearEnd), (std::vector<int>{1, 4, 0, 5}));
}

TEST_F(PrintSelection, DuplicateIndexLinesPrintOnce) {
    index.push_back(0);
    index.push_back(9999);
    EXPECT_EQ(Select(PrintWhat::Listed, false), (std::vector<int>{1, 4, 0, 5}));
}

}  // namespace
