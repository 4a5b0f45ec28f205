// SPDX-License-Identifier: MIT
#include "phonebook/telwidth.h"

#include <gtest/gtest.h>

#include "phonebook/sjis.h"

using namespace qomvar;

struct WidthCase {
    const char16_t* in;
    const char16_t* half;  // TelToHalfWidth(in)
    const char16_t* full;  // TelToFullWidth(in)
};

void PrintTo(const WidthCase& c, std::ostream* os) {
    *os << QString::fromUtf16(c.in).toStdString();
}

class TelWidth : public testing::TestWithParam<WidthCase> {};

TEST_P(TelWidth, ConvertsDigitsAndDashesOnly) {
    const QByteArray in = sjis::Literal(QStringView(GetParam().in));
    EXPECT_EQ(sjis::Decode(TelToHalfWidth(in)), QString::fromUtf16(GetParam().half));
    EXPECT_EQ(sjis::Decode(TelToFullWidth(in)), QString::fromUtf16(GetParam().full));
}

// The dash rules are not symmetric: narrowing turns both － and ー into an ASCII hyphen, while
// widening leaves dashes alone, so 03-1234 becomes ０３-１２３４.
INSTANTIATE_TEST_SUITE_P(
    Table, TelWidth,
    testing::Values(WidthCase{u"０３－１２３４－５６７８", u"03-1234-5678",
                              u"０３－１２３４－５６７８"},
                    WidthCase{u"03-1234-5678", u"03-1234-5678", u"０３-１２３４-５６７８"},
                    WidthCase{u"03ー1234", u"03-1234", u"０３ー１２３４"},
                    WidthCase{u"（０３）１２３４", u"（03）1234", u"（０３）１２３４"},
                    // The line separator between two numbers stays; both lines convert.
                    WidthCase{u"０３\x1f"
                              u"０９０",
                              u"03\x1f"
                              u"090",
                              u"０３\x1f"
                              u"０９０"},
                    WidthCase{u"", u"", u""}, WidthCase{u"内線１２", u"内線12", u"内線１２"}));

TEST(TelWidthBytes, SingleByteFieldIsUntouchedEvenWithOddBytes) {
    // Half-width kana and a lone lead byte at the end: nothing to convert, nothing lost.
    const QByteArray odd(
        "\xb1"
        "12\x82",
        4);
    // In Shift-JIS 0x82 also leads the full-width digits, so a converter has to know that a trail
    // byte follows before it pairs the two.
    EXPECT_EQ(TelToHalfWidth(odd), odd);
}
