// SPDX-License-Identifier: MIT
#include "phonebook/textforms.h"

#include <gtest/gtest.h>

#include "phonebook/sjis.h"

using namespace qomvar;

struct FormCase {
    const char* name;
    QByteArray (*convert)(const QByteArray&);
    QByteArray in;
    QByteArray out;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of a raw
// dump of the struct's bytes.
void PrintTo(const FormCase& c, std::ostream* os) {
    *os << c.name;
}

class TextForms : public testing::TestWithParam<FormCase> {};

TEST_P(TextForms, Converts) {
    EXPECT_EQ(GetParam().convert(GetParam().in), GetParam().out);
}

// Literals are split after \x1f because a hex escape takes in every hex digit that follows:
// "\x1f090" would be read as one oversized escape. The lambda at the end turns the case names into
// test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Table, TextForms,
                         testing::Values(FormCase{"EditForm", ToEditForm,
                                                  "03\x1f"
                                                  "090",
                                                  "03\r\n090"},
                                         FormCase{"EditFormUnchanged", ToEditForm, "abc", "abc"},
                                         FormCase{"StoredCrLf", ToStoredForm, "03\r\n090",
                                                  "03\x1f"
                                                  "090"},
                                         FormCase{"StoredQuote", ToStoredForm, "a\"b", "a'b"},
                                         FormCase{"StoredTrailingCr", ToStoredForm, "abc\r",
                                                  "abc\x1f"},
                                         // A lone CR does not swallow the character after it.
                                         FormCase{"StoredLoneCr", ToStoredForm, "a\rb",
                                                  "a\x1f"
                                                  "b"},
                                         FormCase{"StoredLoneLf", ToStoredForm, "a\nb",
                                                  "a\x1f"
                                                  "b"},
                                         FormCase{"StoredTwoBreaks", ToStoredForm, "a\r\n\r\nb",
                                                  "a\x1f\x1f"
                                                  "b"},
                                         FormCase{"Apostrophe", QuoteToApostrophe, "\"x\"", "'x'"},
                                         FormCase{"Label", ToLabelForm,
                                                  "a\x1f"
                                                  "b\x1f"
                                                  "c",
                                                  "a\nb\nc"},
                                         FormCase{"SingleLine", ToSingleLine,
                                                  "03\x1f"
                                                  "090",
                                                  "03 090"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The match is on the exact bytes MEM1: at the start, case included, and it is taken off once:
// MEM1:MEM1:x gives MEM1:x, while MEM1 without the colon stays whole.
TEST(RemarkText, DropsThePrefixOnlyWhereItIsExactlyThere) {
    const std::pair<QByteArray, QByteArray> cases[] = {
        {sjis::Literal(u"MEM1:友人"), sjis::Literal(u"友人")},
        {"MEM1:", ""},
        {"MEM1:MEM1:x", "MEM1:x"},
        // Written elsewhere: five characters, none of them a prefix.
        {sjis::Literal(u"電話は夜に"), sjis::Literal(u"電話は夜に")},
        {"MEM1", "MEM1"},
        {"mem1:x", "mem1:x"},
        {"", ""},
    };
    for (const auto& [stored, shown] : cases) {
        // The stored bytes need not be valid UTF-8, so a failure shows them in hex.
        EXPECT_EQ(RemarkText(stored), shown) << stored.toHex().constData();
    }
}

// Tab, 0x1F, 0x7F and 0x01 go, while the ordinary space before the 5 stays.
TEST(WithoutControlBytes, DropsControlBytesAndKeepsEveryCharacterWhole) {
    // 0x81 0x7E is one character whose trail byte lies next to DEL: it stays.
    EXPECT_EQ(WithoutControlBytes("\t03\x1f-\x7f\x01\x82\xa0\x81\x7e 5"),
              QByteArray("03-\x82\xa0\x81\x7e 5"));
}
