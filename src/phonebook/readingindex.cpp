#include "readingindex.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

#include "kanarows.h"
#include "sjis.h"
#include "textforms.h"

namespace qomvar {
namespace {

QByteArray ListLine(const Record& record, int blanks) {
    QByteArray line = sjis::LeftChars(ToSingleLine(record[Field::Name]), 8);
    line.append(QByteArray(blanks, ' '));
    // Cut by whole characters: with an 8-character name the cut falls in the blanks anyway.
    line = sjis::LeftBytes(line, 18);
    line.append(ToSingleLine(record[Field::Tel1]));
    return line;
}

// The part of a reading that decides its place. Readings typed in are a few bytes; one of
// megabytes from a file would need several times its size for its collation key, so only its
// start counts (ties go by record index, as for equal readings).
QString SortedPart(const QByteArray& reading) {
    constexpr qsizetype kMaxSortedBytes = 1024;
    return sjis::Decode(reading.size() > kMaxSortedBytes ? sjis::LeftBytes(reading, kMaxSortedBytes)
                                                         : reading);
}

}  // namespace

std::vector<int> RebuildReadingIndex(const RecordTables& tables, bool secretsVisible) {
    struct Item {
        QCollatorSortKey key;
        int index;
    };
    QCollator collator(QLocale(QLocale::Japanese, QLocale::Japan));
    std::vector<Item> items;
    items.reserve(static_cast<std::size_t>(tables.Count()));
    for (int i = 0; i < tables.Count(); ++i) {
        const Record& r = tables.At(i);
        if (r.IsLive() && (secretsVisible || !r.IsSecret())) {
            items.push_back({collator.sortKey(SortedPart(r[Field::Napr])), i});
        }
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        const int c = a.key.compare(b.key);
        return c != 0 ? c < 0 : a.index < b.index;
    });
    std::vector<int> order;
    order.reserve(items.size());
    for (const Item& item : items) {
        order.push_back(item.index);
    }
    return order;
}

std::vector<int> FilterKanaRow(const RecordTables& tables, const std::vector<int>& index, int tab) {
    std::vector<int> rows;
    std::copy_if(index.begin(), index.end(), std::back_inserter(rows),
                 [&](int r) { return IsInKanaRow(tables.At(r)[Field::Napr], tab); });
    return rows;
}

QByteArray PersonalListLine(const Record& record) {
    return ListLine(record, 16);
}

QByteArray FullListLine(const Record& record) {
    return ListLine(record, 14);
}

std::array<QByteArray, 5> RecordPanelTexts(const Record& record) {
    return {ToSingleLine(record[Field::Name]), ToSingleLine(record[Field::Tel1]),
            record[Field::Zipc], ToLabelForm(record[Field::Adr1]),
            ToLabelForm(RemarkText(record[Field::Rmrk]))};
}

QString ShownText(QByteArrayView text) {
    return sjis::Decode(text.size() > kMaxShownBytes ? sjis::LeftBytes(text, kMaxShownBytes)
                                                     : text.toByteArray());
}

}  // namespace qomvar
