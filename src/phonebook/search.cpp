// SPDX-License-Identifier: MIT
#include "search.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "readingindex.h"
#include "sjis.h"

namespace qomvar {
namespace {

// Plain code order of Shift-JIS bytes, the unsigned order memcmp gives.
bool BytesLessEqual(QByteArrayView a, QByteArrayView b) {
    // a <= b is computed as not (b < a); a proper prefix sorts before the longer string.
    return !std::lexicographical_compare(
        b.begin(), b.end(), a.begin(), a.end(), [](char x, char y) {
            // Where char is signed, lead bytes such as 0x82 would sort below ASCII without these
            // casts.
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
        });
}

bool InRange(const QByteArray& term, const QByteArray& from, const QByteArray& to) {
    return BytesLessEqual(from, term) && BytesLessEqual(term, to);
}

template <class Match>
std::vector<int> Search(const RecordTables& tables, bool secretsVisible, Match match) {
    // The reading-order index already leaves out deleted and, while locked, secret entries.
    std::vector<int> hits;
    const std::vector<int> order = RebuildReadingIndex(tables, secretsVisible);
    std::copy_if(order.begin(), order.end(), std::back_inserter(hits),
                 [&](int i) { return match(tables.At(i)); });
    return hits;
}

}  // namespace

bool NameSearchUsesReading(const QByteArray& term) {
    static const QByteArray hiraganaA = sjis::Literal(u"あ");
    static const QByteArray katakanaVu = sjis::Literal(u"ヴ");
    static const QByteArray halfA = sjis::Literal(u"ｱ");
    static const QByteArray halfN = sjis::Literal(u"ﾝ");
    // An empty or ASCII term sorts below both ranges, so it is matched against the name.
    return InRange(term, hiraganaA, katakanaVu) || InRange(term, halfA, halfN);
}

std::vector<int> NameSearch(const RecordTables& tables, bool secretsVisible,
                            const QByteArray& term) {
    const Field field = NameSearchUsesReading(term) ? Field::Reading : Field::Name;
    const qsizetype n = sjis::CharCount(term);
    return Search(tables, secretsVisible,
                  [&](const Record& r) { return sjis::LeftChars(r[field], n) == term; });
}

std::vector<int> FreeSearch(const RecordTables& tables, bool secretsVisible,
                            const QByteArray& term) {
    static constexpr std::array<Field, 6> kFields = {Field::Reading, Field::Name,
                                                     Field::Phone,   Field::PostalCode,
                                                     Field::Address, Field::Remarks};
    return Search(tables, secretsVisible, [&](const Record& r) {
        return std::any_of(kFields.begin(), kFields.end(),
                           [&](Field f) { return sjis::ContainsChars(r[f], term); });
    });
}

std::vector<int> RunSearch(const RecordTables& tables, bool secretsVisible, SearchKind kind,
                           const QByteArray& term) {
    return kind == SearchKind::Name ? NameSearch(tables, secretsVisible, term)
                                    : FreeSearch(tables, secretsVisible, term);
}

}  // namespace qomvar
