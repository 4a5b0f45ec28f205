// Telling well-formed UTF-8 from anything else (which an import then reads as Shift-JIS).
#include <gtest/gtest.h>

#include <QByteArray>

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

}  // namespace
