// SPDX-License-Identifier: MIT
#include "postal/postalcode.h"

#include <gtest/gtest.h>

using namespace qomvar;

TEST(PostalCode, SevenDigitsBecomeCanonicalOldCodesAndOtherTextStayAsTyped) {
    // code is nonzero just for the seven-digit kind. As a number it loses leading zeros: 060-0000
    // becomes 600000.
    struct Case {
        QString typed;
        PostalCodeKind kind;
        QString text;
        quint32 code;
    };
    // Seven digits are rewritten as "100-0001" with ASCII digits, while the other kinds keep the
    // text exactly as typed, full-width digits and blanks included. An old code is three digits,
    // or three and two with a hyphen; five digits without the hyphen count as Other.
    const Case cases[] = {
        {u"1000001"_qs, PostalCodeKind::Seven, u"100-0001"_qs, 1000001},
        {u"100-0001"_qs, PostalCodeKind::Seven, u"100-0001"_qs, 1000001},
        {u"１００－０００１"_qs, PostalCodeKind::Seven, u"100-0001"_qs, 1000001},
        {u"１０００００１"_qs, PostalCodeKind::Seven, u"100-0001"_qs, 1000001},
        // The long-vowel mark an input method makes of "-", a mark, surrounding blanks.
        {u"060ー0000"_qs, PostalCodeKind::Seven, u"060-0000"_qs, 600000},
        {u"〒 0010010"_qs, PostalCodeKind::Seven, u"001-0010"_qs, 10010},
        {u" 100-0005\u3000"_qs, PostalCodeKind::Seven, u"100-0005"_qs, 1000005},
        {u"100"_qs, PostalCodeKind::Old, u"100"_qs, 0},
        {u"100-05"_qs, PostalCodeKind::Old, u"100-05"_qs, 0},
        {u"１００－０５"_qs, PostalCodeKind::Old, u"１００－０５"_qs, 0},
        {{}, PostalCodeKind::Empty, {}, 0},
        {u"  "_qs, PostalCodeKind::Empty, u"  "_qs, 0},
        // Kept as typed, with a hint.
        {u"1000-001"_qs, PostalCodeKind::Other, u"1000-001"_qs, 0},
        {u"100--0001"_qs, PostalCodeKind::Other, u"100--0001"_qs, 0},
        {u"10000011"_qs, PostalCodeKind::Other, u"10000011"_qs, 0},
        {u"10005"_qs, PostalCodeKind::Other, u"10005"_qs, 0},
        {u"100-"_qs, PostalCodeKind::Other, u"100-"_qs, 0},
        {u"100 0001"_qs, PostalCodeKind::Other, u"100 0001"_qs, 0},
        {u"不明"_qs, PostalCodeKind::Other, u"不明"_qs, 0},
        {u"〒100"_qs, PostalCodeKind::Other, u"〒100"_qs, 0},
    };
    for (const Case& c : cases) {
        const PostalCodeText t = ClassifyPostalCode(c.typed);
        // The typed text is printed on failure to tell which row of the table broke.
        EXPECT_EQ(t.kind, c.kind) << c.typed.toStdString();
        EXPECT_EQ(t.text, c.text) << c.typed.toStdString();
        EXPECT_EQ(t.code, c.code) << c.typed.toStdString();
    }
}
