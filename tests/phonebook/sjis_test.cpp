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

TEST(Sjis, NamesAnUnencodableCharacterOfTheBasicPlaneBetweenEncodableOnes) {
    // é has no code in Windows-31J; the kanji around it have, and may be known already.
    ASSERT_TRUE(sjis::Encode(u"山田太郎"_qs).ok());
    const sjis::Encoded e = sjis::Encode(u"山田é太郎"_qs);
    EXPECT_FALSE(e.ok());
    EXPECT_EQ(e.unencodable, u"é"_qs);
    EXPECT_TRUE(e.bytes.isEmpty());
}

TEST(Sjis, AppendsUtf8EncodedAsTheTextItDecodesTo) {
    const std::vector<std::pair<const char*, QByteArray>> cases = {
        {"kana, kanji and ASCII", QStringLiteral("山田 たろう ﾀﾛｳ 03-1234").toUtf8()},
        {"two-byte characters", QStringLiteral("αβγ ±").toUtf8()},
        {"a character past the BMP", QStringLiteral("山😀").toUtf8()},
        {"a byte order mark at the start, dropped",
         "\xEF\xBB\xBF"
         "abc"},
        {"a byte order mark inside, kept",
         "a\xEF\xBB\xBF"
         "b"},
        {"broken bytes",
         "a\xE3\x81"
         "b\xFF"},
        {"a surrogate written as UTF-8", "a\xED\xA0\x80"},
        {"nothing", ""},
    };
    for (const auto& [label, utf8] : cases) {
        const sjis::Encoded decoded = sjis::Encode(QString::fromUtf8(utf8));
        QByteArray direct = "before ";
        EXPECT_EQ(sjis::EncodeUtf8(utf8, direct), decoded.ok()) << label;
        EXPECT_EQ(direct.toHex(' '), ("before " + decoded.bytes).toHex(' ')) << label;
    }

    // A refused character stops it even where it could be encoded, on either way.
    std::bitset<0x10000> quotes;
    quotes.set(u'"');
    for (const QByteArray& utf8 : {QByteArray("a\"b"), QByteArray("\xEF\xBB\xBF"
                                                                  "a\"b")}) {
        QByteArray out = "x";
        EXPECT_FALSE(sjis::EncodeUtf8(utf8, out, &quotes));
        EXPECT_EQ(out, "x");
    }
    QByteArray out;
    EXPECT_TRUE(sjis::EncodeUtf8("a'b", out, &quotes));
    EXPECT_EQ(out, "a'b");
}

TEST(Sjis, ReportsTheFirstUnencodableCharacterInsteadOfSubstituting) {
    const sjis::Encoded e = sjis::Encode(u"山田😀太郎𠮷"_qs);
    EXPECT_FALSE(e.ok());
    EXPECT_EQ(e.unencodable, u"😀"_qs);
    EXPECT_TRUE(e.bytes.isEmpty());
}
