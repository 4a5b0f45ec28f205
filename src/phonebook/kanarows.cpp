// SPDX-License-Identifier: MIT
#include "kanarows.h"

#include <array>
#include <vector>

#include "sjis.h"

namespace qomvar {
namespace {

struct Range {
    QByteArray from;
    QByteArray to;
};

struct Row {
    QString caption;
    std::vector<Range> ranges;  // a one-character range (from == to) tests equality
};

std::vector<Range> Ranges(
    std::initializer_list<std::pair<const char16_t*, const char16_t*>> bounds) {
    std::vector<Range> out;
    for (const auto& [from, to] : bounds) {
        out.push_back({sjis::Literal(QStringView(from)), sjis::Literal(QStringView(to))});
    }
    return out;
}

// Built once, on the first call. The ranges rely on code order, where a voiced kana comes right
// after its plain one, so か to ご covers が as well. わ and ん are separate one-character ranges, so
// を, which lies between them, is in no row.
const std::array<Row, kKanaTabCount>& Rows() {
    static const std::array<Row, kKanaTabCount> rows = {{
        {u"あ"_qs, Ranges({{u"あ", u"お"}, {u"ア", u"オ"}, {u"ヴ", u"ヴ"}, {u"ｱ", u"ｵ"}})},
        {u"か"_qs, Ranges({{u"か", u"ご"}, {u"カ", u"ゴ"}, {u"ｶ", u"ｺ"}})},
        {u"さ"_qs, Ranges({{u"さ", u"ぞ"}, {u"サ", u"ゾ"}, {u"ｻ", u"ｿ"}})},
        {u"た"_qs, Ranges({{u"た", u"ど"}, {u"タ", u"ド"}, {u"ﾀ", u"ﾄ"}})},
        {u"な"_qs, Ranges({{u"な", u"の"}, {u"ナ", u"ノ"}, {u"ﾅ", u"ﾉ"}})},
        {u"は"_qs, Ranges({{u"は", u"ぽ"}, {u"ハ", u"ポ"}, {u"ﾊ", u"ﾎ"}})},
        {u"ま"_qs, Ranges({{u"ま", u"も"}, {u"マ", u"モ"}, {u"ﾏ", u"ﾓ"}})},
        {u"や"_qs, Ranges({{u"や", u"よ"}, {u"ヤ", u"ヨ"}, {u"ﾔ", u"ﾖ"}})},
        {u"ら"_qs, Ranges({{u"ら", u"ろ"}, {u"ラ", u"ロ"}, {u"ﾗ", u"ﾛ"}})},
        {u"わ"_qs, Ranges({{u"わ", u"わ"},
                           {u"ん", u"ん"},
                           {u"ワ", u"ワ"},
                           {u"ン", u"ン"},
                           {u"ﾜ", u"ﾜ"},
                           {u"ﾝ", u"ﾝ"}})},
        {u"他"_qs, Ranges({{u"Ａ", u"ｚ"}, {u"０", u"９"}, {u"0", u"z"}})},
    }};
    return rows;
}

}  // namespace

QString KanaTabCaption(int tab) {
    return (tab >= 0 && tab < kKanaTabCount) ? Rows()[static_cast<std::size_t>(tab)].caption
                                             : QString();
}

bool IsInKanaRow(const QByteArray& reading, int tab) {
    if (tab < 0 || tab >= kKanaTabCount || reading.isEmpty()) {
        return false;
    }
    // QByteArray compares bytes unsigned and a shorter prefix first: a single-byte character
    // meets the first byte of a double-byte bound, as a plain code comparison does.
    const QByteArray c = sjis::FirstChar(reading);
    // が is 0x82 0xAA and falls between か (0x82 0xA9) and ご (0x82 0xB2), so it matches tab 1; '@'
    // (0x40) lies between '0' and 'z' and matches the last row.
    for (const Range& r : Rows()[static_cast<std::size_t>(tab)].ranges) {
        if (r.from <= c && c <= r.to) {
            return true;
        }
    }
    return false;
}

std::optional<int> KanaTabOf(const QByteArray& reading) {
    for (int tab = 0; tab < kKanaTabCount; ++tab) {
        if (IsInKanaRow(reading, tab)) {
            return tab;
        }
    }
    // A reading that starts with a kanji ends here, as does an empty one.
    return std::nullopt;
}

}  // namespace qomvar
