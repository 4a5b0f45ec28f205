#include "phonebook/sjis.h"

#include <gtest/gtest.h>

using namespace qomvar;

namespace {
QByteArray S(const char16_t* text) {
    return sjis::Literal(QStringView(text));
}
}  // namespace

TEST(Sjis, StepsByCharacterAndNeverSplitsOne) {
    const QByteArray mixed = S(u"aあｱい");  // 1 + 2 + 1 + 2 bytes
    EXPECT_EQ(sjis::CharCount(mixed), 4);
    EXPECT_EQ(sjis::LeftChars(mixed, 2), S(u"aあ"));
    EXPECT_EQ(sjis::MidChars(mixed, 3), S(u"い"));
    EXPECT_EQ(sjis::LeftBytes(mixed, 2), S(u"a"));  // byte 2 would split あ
    EXPECT_EQ(sjis::LeftBytes(mixed, 5), S(u"aあｱ"));
    EXPECT_EQ(sjis::FirstChar(S(u"あいう")), S(u"あ"));
    // A lone lead byte at the end counts as one character of one byte.
    EXPECT_EQ(sjis::CharCount(QByteArray("a\x82")), 2);
}

TEST(Sjis, ContainsOnlyAtCharacterBoundaries) {
    // "ア" is 83 41: searching "A" (41) must not hit its trail byte.
    EXPECT_FALSE(sjis::ContainsChars(S(u"ア"), "A"));
    EXPECT_TRUE(sjis::ContainsChars(S(u"東京都住所"), S(u"住所")));
}

TEST(Sjis, RoundTripsWindowsCharacters) {
    const QString text = u"～－①髙ｱ"_qs;  // Windows-31J additions and half-width kana
    const sjis::Encoded e = sjis::Encode(text);
    ASSERT_TRUE(e.ok());
    EXPECT_EQ(sjis::Decode(e.bytes), text);
}

TEST(Sjis, ReportsTheFirstUnencodableCharacterInsteadOfSubstituting) {
    const sjis::Encoded e = sjis::Encode(u"山田😀太郎𠮷"_qs);
    EXPECT_FALSE(e.ok());
    EXPECT_EQ(e.unencodable, u"😀"_qs);
    EXPECT_TRUE(e.bytes.isEmpty());
}

TEST(Sjis, EditedTextKeepsTheBytesTheEditDidNotTouch) {
    const QByteArray nec = "\xed\x40";   // 纊 in the NEC-selected IBM rows (IBM code FA 5C)
    const QByteArray necI = "\xee\xef";  // ⅰ likewise (IBM code FA 40)
    const QByteArray stray = "\x80";     // no character: decodes to a stand-in
    struct Case {
        const char* what;
        QByteArray original;
        QString text;
        QByteArray expected;
    };
    const Case cases[] = {
        {"unchanged", nec + S(u"田") + stray + "x", {}, nec + S(u"田") + stray + "x"},
        {"middle changed", nec + S(u"田 太郎"), u"纊田 次郎"_qs, nec + S(u"田 次郎")},
        {"NEC character in the changed part", S(u"東京都") + necI + S(u"丁目"), u"ⅰ番地"_qs,
         necI + S(u"番地")},
        {"new character: the code Windows writes", "a", u"a纊"_qs, "a\xfa\x5c"},
        {"stray byte before the change", S(u"メモ") + stray + S(u"夜"),
         sjis::Decode(S(u"メモ") + stray) + u"朝"_qs, S(u"メモ") + stray + S(u"朝")},
        {"lone lead byte at the end is not glued to the next", "ab\x81", u"abc"_qs, "abc"},
        {"nothing before", {}, u"山田"_qs, S(u"山田")},
    };
    for (const Case& c : cases) {
        const QString text = c.text.isNull() ? sjis::Decode(c.original) : c.text;
        const sjis::Encoded e = sjis::EncodeEdited(text, c.original);
        EXPECT_TRUE(e.ok()) << c.what;
        EXPECT_EQ(e.bytes.toHex(' '), c.expected.toHex(' ')) << c.what;
    }

    const sjis::Encoded bad = sjis::EncodeEdited(u"纊😀"_qs, nec);
    EXPECT_FALSE(bad.ok());
    EXPECT_EQ(bad.unencodable, u"😀"_qs);
    EXPECT_TRUE(bad.bytes.isEmpty());
}
