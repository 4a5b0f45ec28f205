// SPDX-License-Identifier: MIT
#include "phonebook/sjis.h"

#include <gtest/gtest.h>
#include <QFile>
#include <map>
#include <set>

#include "fixtures.h"

using namespace qomvar;
using qomvar::test::Fixture;
using qomvar::test::S;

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
    // A byte match inside a character does not hide a later one at a character start.
    EXPECT_TRUE(sjis::ContainsChars(S(u"アA"), "A"));
    EXPECT_FALSE(sjis::ContainsChars(S(u"アイ"), "\x41\x83"));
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

TEST(Sjis, DecodesStraightToUtf8AsTheCodecDoesForEveryCode) {
    // Every single byte and every pair a lead byte begins, broken ones too, between other text;
    // each twice, the second time from what the first one learnt.
    std::vector<QByteArray> codes;
    for (int b = 0; b < 0x100; ++b) {
        if (!sjis::IsLeadByte(static_cast<unsigned char>(b))) {
            codes.push_back(QByteArray(1, static_cast<char>(b)));
            continue;
        }
        for (int trail = 0; trail < 0x100; ++trail) {
            codes.push_back(QByteArray(1, static_cast<char>(b)) + static_cast<char>(trail));
        }
    }
    const auto decode = [](const QByteArray& bytes) {
        // Exactly the room promised, and a guard after it.
        const qsizetype room = 3 * bytes.size();
        QByteArray out(room + 4, '\xA5');
        const char* end = sjis::DecodeUtf8(bytes, out.data());
        EXPECT_EQ(out.sliced(room), QByteArray(4, '\xA5')) << bytes.toHex().constData();
        return out.first(end - out.constData());
    };
    QByteArray all;
    for (int pass = 0; pass < 2; ++pass) {
        for (const QByteArray& code : codes) {
            for (const QByteArray& text : {code, "a" + code +
                                                     "\x81\x40"
                                                     "b"}) {
                ASSERT_EQ(decode(text).toHex(' '), sjis::Decode(text).toUtf8().toHex(' '))
                    << text.toHex(' ').constData();
            }
            all += code;
        }
    }
    all += "\xE0";
    // A lead byte at the end reads as it does before a byte that is no trail byte, not as
    // nothing.
    EXPECT_EQ(decode(all).toHex(' '), sjis::Decode(all + '\n').toUtf8().chopped(1).toHex(' '));
    EXPECT_EQ(decode("a\x81"), "a\x1A");
}

TEST(Sjis, ReportsTheFirstUnencodableCharacterInsteadOfSubstituting) {
    const sjis::Encoded e = sjis::Encode(u"山田😀太郎𠮷"_qs);
    EXPECT_FALSE(e.ok());
    EXPECT_EQ(e.unencodable, u"😀"_qs);
    EXPECT_TRUE(e.bytes.isEmpty());
}

TEST(Sjis, Utf8CheckedOrTakenOnTrustEncodesAsTheTextItDecodesTo) {
    std::bitset<0x10000> quotes;
    quotes.set(u'"');
    const sjis::Utf8Encoder encoder(quotes);
    const QByteArray cases[] = {
        QStringLiteral("山田 たろう ﾀﾛｳ 03-1234 αβ ±").toUtf8(),
        QStringLiteral("\uFEFFabc").toUtf8(),  // dropped at the start
        QStringLiteral("a\uFEFFb").toUtf8(),   // kept inside
        QStringLiteral("山😀").toUtf8(),
        QStringLiteral("a\"b").toUtf8(),
        QStringLiteral("\u0800\uD7FF\uE000\uFFFD").toUtf8(),  // the edges of E0, ED and EF
        QByteArray("a\x1a\x1c\x7f\t~\\"),  // controls the codec gives other codes
    };
    for (const QByteArray& utf8 : cases) {
        const QString text = QString::fromUtf8(utf8);
        const sjis::Encoded expected =
            text.contains(u'"') ? sjis::Encoded{{}, u"\""_qs} : sjis::Encode(text);
        QByteArray checked;
        EXPECT_EQ(sjis::EncodeUtf8(utf8, checked, &quotes), expected.ok());
        QByteArray trusted(utf8.size(), Qt::Uninitialized);
        const qsizetype n = sjis::EncodeUtf8Into(utf8, trusted.data(), &quotes, true);
        EXPECT_EQ(n >= 0, expected.ok()) << utf8.toHex(' ').constData();
        if (expected.ok()) {
            EXPECT_EQ(checked.toHex(' '), expected.bytes.toHex(' '));
            EXPECT_EQ(trusted.first(n).toHex(' '), expected.bytes.toHex(' '));
        }
        // An encoder of its own table: the second time every character is found there.
        for (int pass = 0; pass < 2; ++pass) {
            QByteArray out(utf8.size(), Qt::Uninitialized);
            const qsizetype m = encoder.EncodeInto(utf8, out.data(), pass == 1);
            EXPECT_EQ(m >= 0, expected.ok()) << utf8.toHex(' ').constData();
            if (expected.ok()) {
                EXPECT_EQ(out.first(m).toHex(' '), expected.bytes.toHex(' '));
            }
        }
    }
    // A promise broken by a sequence cut at the end reads nothing past it.
    for (const QByteArray& broken :
         {QByteArray("a\xE3\x81"), QByteArray("\xC3"), QByteArray("\xF0\x9F")}) {
        QByteArray out(broken.size(), Qt::Uninitialized);
        EXPECT_LE(sjis::EncodeUtf8Into(QByteArrayView(broken), out.data(), nullptr, true),
                  broken.size());
    }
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

namespace {
// Python's cp932 codec for every character (tests/data/make_fixtures.py): the bytes it encodes
// the character to (empty for none), and every byte sequence that decodes to it.
struct PythonCp932 {
    QByteArray encoded;
    QList<QByteArray> decodesFrom;
};

std::map<char16_t, PythonCp932> LoadPythonCp932() {
    std::map<char16_t, PythonCp932> table;
    QFile f(Fixture("cp932_table.txt"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QList<QByteArray> cols = line.split(' ');
        if (cols.size() < 2) {
            continue;
        }
        PythonCp932& row = table[static_cast<char16_t>(cols[0].toUInt(nullptr, 16))];
        if (cols[1] != "-") {
            row.encoded = QByteArray::fromHex(cols[1]);
            row.decodesFrom.append(row.encoded);
        }
        for (qsizetype i = 2; i < cols.size(); ++i) {
            row.decodesFrom.append(QByteArray::fromHex(cols[i]));
        }
    }
    return table;
}
}  // namespace

TEST(Sjis, EncodesEveryCharacterAsWindowsDoesCheckedAgainstPythonsCp932) {
    const std::map<char16_t, PythonCp932> python = LoadPythonCp932();
    ASSERT_GT(python.size(), 9000u);
    // The characters pasted from other systems that Windows maps onto the codes it holds.
    const std::map<char16_t, QByteArray> pasted = {{u'\u301C', "\x81\x60"}, {u'\u2212', "\x81\x7C"},
                                                   {u'\u2016', "\x81\x61"}, {u'\u2014', "\x81\x5C"},
                                                   {u'\u00A2', "\x81\x91"}, {u'\u00A3', "\x81\x92"},
                                                   {u'\u00AC', "\x81\xCA"}};
    // Where the codec's control-code layout differs from Python's; its decoder mirrors it, so
    // text read from a file saves back to the same bytes.
    const std::map<char16_t, QByteArray> controls = {
        {u'\x1A', "\x7F"}, {u'\x1C', "\x1A"}, {u'\x7F', "\x1C"}};
    // Single bytes Python gives to these that are no Shift-JIS character; refused.
    const std::set<char16_t> refused = {u'\u0080', u'\uF8F0', u'\uF8F1', u'\uF8F2', u'\uF8F3'};
    // The codec's own mapping of a private-use code point to the NEC "No." sign.
    const std::map<char16_t, QByteArray> codecOnly = {{u'\uF86F', "\x87\x82"}};

    for (char32_t cp = 0; cp < 0x10000; ++cp) {
        if (cp >= 0xD800 && cp < 0xE000) {
            continue;
        }
        const char16_t c = static_cast<char16_t>(cp);
        const QChar ch(c);
        const sjis::Encoded ours = sjis::Encode(QStringView(&ch, 1));
        const auto row = python.find(c);
        const QByteArray pythons = row == python.end() ? QByteArray() : row->second.encoded;
        const std::string what = QStringLiteral("U+%1")
                                     .arg(QString::number(cp, 16).toUpper().rightJustified(4, u'0'))
                                     .toStdString();
        if (pasted.count(c)) {
            EXPECT_EQ(ours.bytes, pasted.at(c)) << what;
            // Python has no mapping for EM DASH.
            EXPECT_TRUE(c == u'\u2014' || ours.bytes == pythons) << what;
        } else if (controls.count(c)) {
            EXPECT_EQ(ours.bytes, controls.at(c)) << what;
        } else if (codecOnly.count(c)) {
            EXPECT_EQ(ours.bytes, codecOnly.at(c)) << what;
        } else if (pythons.isEmpty() || refused.count(c)) {
            EXPECT_FALSE(ours.ok()) << what << " encoded as " << ours.bytes.toHex().constData();
        } else if (pythons[0] == '\xED' || pythons[0] == '\xEE') {
            // Python picks the NEC-selected IBM rows; Windows the IBM code of the same character.
            const QByteArray lead = ours.bytes.left(1);
            EXPECT_TRUE(lead == "\xFA" || lead == "\xFB" || lead == "\xFC") << what;
            EXPECT_TRUE(row->second.decodesFrom.contains(ours.bytes)) << what;
        } else {
            EXPECT_EQ(ours.bytes, pythons) << what;
        }
    }
    // Decoding stays as it was: the codes go back to the full-width forms.
    EXPECT_EQ(sjis::Decode(sjis::Encode(u"03−1234−5678〜"_qs).bytes), u"03－1234－5678～"_qs);
    EXPECT_EQ(sjis::Encode(u"〜😀"_qs).unencodable, u"😀"_qs);
}
