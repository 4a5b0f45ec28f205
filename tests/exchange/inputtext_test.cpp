// SPDX-License-Identifier: MIT
// Telling well-formed UTF-8 from anything else (which an import then reads as Shift-JIS).
#include <gtest/gtest.h>

#include <QByteArray>
#include <QByteArrayView>
#include <random>
#include <tuple>

#include "exchange/inputtext.h"

using namespace qomvar;

namespace {

TEST(IsValidUtf8, EverySequenceWhereverItFallsInTheText) {
    const std::vector<std::pair<QByteArray, bool>> cases = {
        {"a", true},
        {"\xC3\xA9", true},          // é
        {"\xE3\x81\x82", true},      // あ
        {"\xEF\xBD\xB1", true},      // ｱ
        {"\xED\x9F\xBF", true},      // U+D7FF, below the surrogates
        {"\xEE\x80\x80", true},      // U+E000, above them
        {"\xEF\xBF\xBF", true},      // U+FFFF
        {"\xF0\x9D\x84\x9E", true},  // 𝄞
        {"\xF4\x8F\xBF\xBF", true},  // U+10FFFF
        {"\x80", false},             // a continuation alone
        {"\xBF", false},
        {"\xC0\x80", false},  // overlong forms
        {"\xC1\xBF", false},
        {"\xE0\x80\x80", false},
        {"\xE0\x9F\xBF", false},
        {"\xF0\x80\x80\x80", false},
        {"\xF0\x8F\xBF\xBF", false},
        {"\xED\xA0\x80", false},  // surrogates
        {"\xED\xBF\xBF", false},
        {"\xF4\x90\x80\x80", false},  // past U+10FFFF
        {"\xF5\x80\x80\x80", false},
        {"\xF8\x88\x80\x80\x80", false},
        {"\xFE", false},
        {"\xFF", false},
        {"\xC3", false},  // cut short
        {"\xE3\x81", false},
        {"\xF0\x9D\x84", false},
        {"\xE3\x41\x41", false},      // a lead before ASCII
        {"\xE3\xE3\x81\x82", false},  // before another lead
        {"\xC3\xA9\xA9", false},      // a continuation too many
        {"\xE3\x81\x82\x82", false},
        {"\xF0\x9D\x84\x9E\x9E", false},
    };
    // Before and after ASCII and kana, so that each case lands on every place of the blocks a
    // check may take at a time, and at the very end.
    for (const auto& [sequence, valid] : cases) {
        for (const QByteArray& unit : {QByteArray("a"), QByteArray("\xE3\x81\x82")}) {
            for (int before = 0; before < 40; ++before) {
                for (const QByteArray& after : {QByteArray(), QByteArray("b"), QByteArray(20, 'c'),
                                                QByteArray("\xE3\x81\x84")}) {
                    const QByteArray text = unit.repeated(before) + sequence + after;
                    EXPECT_EQ(exchange::IsValidUtf8(text), valid)
                        << sequence.toHex().constData() << " after " << before << " of "
                        << unit.toHex().constData() << ", then " << after.size();
                }
            }
        }
    }
    EXPECT_TRUE(exchange::IsValidUtf8(QByteArrayView()));
}

// Against Qt's own check, an independent one, on texts pieced together from the fragments that
// matter (sequences whole and cut, the edge leads, stray continuations) at random places.
TEST(IsValidUtf8, AgreesWithQtOnPiecedTogetherTexts) {
    const QByteArray pieces[] = {
        "a",
        "abcdefghijklmnop",
        "\xC3\xA9",
        "\xE3\x81\x82",
        "\xF0\x9D\x84\x9E",
        "\x80",
        "\xBF",
        "\xC0",
        "\xC1",
        "\xC2",
        "\xDF",
        "\xE0",
        "\xE0\xA0",
        "\xED",
        "\xED\x9F",
        "\xED\xA0",
        "\xEF",
        "\xF0",
        "\xF0\x90",
        "\xF4",
        "\xF4\x8F",
        "\xF4\x90",
        "\xF5",
        "\xFF",
        "\xE3\x81",
    };
    std::mt19937 random(20261220);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(pieces)) - 1);
    std::uniform_int_distribution<int> count(0, 24);
    int valid = 0;
    for (int round = 0; round < 50000; ++round) {
        QByteArray text;
        for (int n = count(random); n > 0; --n) {
            text += pieces[pick(random)];
        }
        const bool expected = QByteArrayView(text).isValidUtf8();
        valid += expected ? 1 : 0;
        ASSERT_EQ(exchange::IsValidUtf8(text), expected) << text.toHex().constData();
    }
    EXPECT_GT(valid, 1000);  // both kinds were met
    EXPECT_GT(50000 - valid, 1000);
}

// Each sequence that is no character becomes one 〓: a cut character one, a stray byte one.
TEST(DecodeMarkingFaults, EachBrokenSequenceIsOneGeta) {
    using exchange::TextEncoding;
    const std::vector<std::tuple<QByteArray, TextEncoding, QString, bool>> cases = {
        {"a\xE3\x81\x82", TextEncoding::Utf8, u"aあ"_qs, false},
        {"\xEF\xBB\xBF"
         "a",
         TextEncoding::Utf8, u"a"_qs, false},  // as Qt reads it
        {"a\xFF"
         "b",
         TextEncoding::Utf8, u"a〓b"_qs, true},
        {"\xE3\x81"
         "a\xE3\x81",
         TextEncoding::Utf8, u"〓a〓"_qs, true},
        {"\xF0\x9F\x98", TextEncoding::Utf8, u"〓"_qs, true},
        {"\xED\xA0\x80", TextEncoding::Utf8, u"〓〓〓"_qs, true},  // a surrogate: no lead
        {"\xC0\xAF", TextEncoding::Utf8, u"〓〓"_qs, true},
        {"\x82\xA0"
         "a",
         TextEncoding::ShiftJis, u"あa"_qs, false},
        {"\x82\xA0\x88\x9F", TextEncoding::ShiftJis, u"あ亜"_qs, false},  // a trail that may lead
        {"\x82\xA0\x82", TextEncoding::ShiftJis, u"あ〓"_qs, true},       // a lead at the end
        {"\x82\x0D\x82\xA0", TextEncoding::ShiftJis, u"〓\rあ"_qs, true},
        {"\x85\x40"
         "a",
         TextEncoding::ShiftJis, u"〓a"_qs, true},  // a code of no character
        {"a\x80\xA0\xFD\xFF", TextEncoding::ShiftJis, u"a〓〓〓〓"_qs, true},
    };
    for (const auto& [bytes, encoding, text, faulty] : cases) {
        bool found = !faulty;
        EXPECT_EQ(exchange::DecodeMarkingFaults(bytes, encoding, found), text)
            << bytes.toHex().constData();
        EXPECT_EQ(found, faulty) << bytes.toHex().constData();
    }
}

// The search goes a block of bytes at a time: each sought byte must be found at every place in a
// block and across blocks, from every start, with bytes around it that differ from it only in
// their high bit (0x8A, 0x8D) or by one (0x0B, 0x0C).
TEST(FirstOfBytes, FindsTheFirstSoughtByteWhereverItLies) {
    const char fillers[] = {'a', '\x8A', '\x8D', '\x0B', '\x0C', '\xFF', '\0'};
    const auto naive = [](QByteArrayView text, qsizetype from) {
        for (qsizetype i = from; i < text.size(); ++i) {
            if (text[i] == '\r' || text[i] == '\n') {
                return i;
            }
        }
        return text.size();
    };
    for (const char filler : fillers) {
        for (qsizetype size = 0; size <= 40; ++size) {
            for (qsizetype at = 0; at <= size; ++at) {
                for (const char sought : {'\r', '\n'}) {
                    QByteArray text(size, filler);
                    if (at < size) {
                        text[at] = sought;
                        if (at + 3 < size) {
                            text[at + 3] = sought == '\r' ? '\n' : '\r';  // a later one is not it
                        }
                    }
                    for (qsizetype from = 0; from <= size; ++from) {
                        ASSERT_EQ(
                            (exchange::FirstOfBytes<'\r', '\n'>(text.constData(), from, size)),
                            naive(text, from))
                            << text.toHex().constData() << " from " << from;
                    }
                }
            }
        }
    }
}

}  // namespace
