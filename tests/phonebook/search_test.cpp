// SPDX-License-Identifier: MIT
#include "phonebook/search.h"

#include <gtest/gtest.h>

#include "fixtures.h"
#include "phonebook/readingindex.h"
#include "phonebook/sjis.h"

using namespace qomvar;
using qomvar::test::S;

namespace {
// name, reading, telephone, postal code, remarks as stored; secret
struct E {
    const char16_t* name;
    const char16_t* reading;
    const char16_t* tel = u"";
    const char16_t* zip = u"";
    const char16_t* remark = u"MEM1:";
    bool secret = false;
};

class SearchTest : public testing::Test {
  protected:
    void SetUp() override {
        const E entries[] = {
            {u"山田太郎", u"やまだ", u"045-111"},                 // 0
            {u"ヤマモト", u"ヤマモト"},                           // 1
            {u"ﾔﾏｼﾀ", u"ﾔﾏｼﾀ", u"", u"", u""},                    // 2 remark empty, as from a file
            {u"ABC商事", u"えーびーしー"},                        // 3
            {u"abcd", u"えい"},                                   // 4
            {u"別荘", u"ヴィラ"},                                 // 5
            {u"山本", u"やまもと", u"", u"", u"MEM1:", true},     // 6 secret
            {u"山根", u"やまね"},                                 // 7 deleted below
            {u"鈴木", u"すずき", u"", u"045", u"MEM1:庭\x1f池"},  // 8
            {u"オカダ", u"おかだ"},                               // 9
        };
        for (const E& e : entries) {
            Record r;
            r[Field::Name] = S(e.name);
            r[Field::Reading] = S(e.reading);
            r[Field::Phone] = S(e.tel);
            r[Field::PostalCode] = S(e.zip);
            r[Field::Remarks] = S(e.remark);
            r[Field::Secret] = e.secret ? kSecretMark : QByteArray(" ");
            tables.Add(r);
        }
        tables.Delete(7);
    }
    RecordTables tables;
};

struct Case {
    SearchKind kind;
    const char16_t* term;
    bool secretsVisible;
    std::vector<int> expected;
};

TEST_F(SearchTest, FindsExactlyTheMatchingVisibleEntriesInReadingOrder) {
    const Case cases[] = {
        // A kana term searches readings, without folding hiragana, katakana or width.
        {SearchKind::Name, u"やま", false, {0}},
        {SearchKind::Name, u"ヤマ", false, {1}},
        {SearchKind::Name, u"ﾔﾏ", false, {2}},
        // Other terms search names; a secret entry appears only while unlocked.
        {SearchKind::Name, u"山", false, {0}},
        {SearchKind::Name, u"山", true, {0, 6}},
        {SearchKind::Name, u"abc", false, {4}},
        // "ヴ" alone is a reading term; longer, it compares above the bound and searches names.
        {SearchKind::Name, u"ヴ", false, {5}},
        {SearchKind::Name, u"ヴィ", false, {}},
        // The free search looks into every text field in stored form, prefix included.
        {SearchKind::Free, u"045", false, {8, 0}},
        {SearchKind::Free, u"庭\x1f池", false, {8}},
        {SearchKind::Free, u"abc", false, {4}},
        // "I" is the trail byte of "オ": a match must start on a character.
        {SearchKind::Free, u"I", false, {}},
        {SearchKind::Free, u"やまもと", false, {}},
        {SearchKind::Free, u"やまもと", true, {6}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunSearch(tables, c.secretsVisible, c.kind, S(c.term)), c.expected)
            << "kind " << static_cast<int>(c.kind) << " term "
            << QStringView(c.term).toString().toStdString();
    }
}

TEST_F(SearchTest, EmptyTermMatchesEveryVisibleEntryAndPrefixEveryStoredRemark) {
    const std::vector<int> all = RebuildReadingIndex(tables, false);
    EXPECT_EQ(all.size(), 8u);
    EXPECT_EQ(NameSearch(tables, false, {}), all);
    EXPECT_EQ(FreeSearch(tables, false, {}), all);
    EXPECT_EQ(NameSearch(tables, true, {}), RebuildReadingIndex(tables, true));
    // Every entry but the one whose stored remark is empty (read from a file).
    std::vector<int> withPrefix = all;
    std::erase(withPrefix, 2);
    EXPECT_EQ(FreeSearch(tables, false, "EM1:"), withPrefix);
}

TEST(NameSearchField, WholeTermComparedWithTheKanaBounds) {
    const std::pair<const char16_t*, bool> cases[] = {
        {u"あ", true},       {u"ヴ", true},    {u"ヴィ", false}, {u"ｱ", true},
        {u"ﾝ", true},        {u"ﾝｼﾞｬ", false}, {u"ﾔﾏ", true},    {u"ぁ", false},
        {u"ヤマモト", true}, {u"山田", false}, {u"ABC", false},  {u"", false},
    };
    for (const auto& [term, reading] : cases) {
        EXPECT_EQ(NameSearchUsesReading(S(term)), reading)
            << QStringView(term).toString().toStdString();
    }
}
}  // namespace
