// SPDX-License-Identifier: MIT
// Any bytes as a directory file: no crash, no hang, no slot outside the tables, and the entry
// count never describes an incomplete entry; the reading order of whatever was read is the
// Japanese collation's, ties by record index.
#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "phonebook/directoryfile.h"
#include "phonebook/readingindex.h"
#include "phonebook/sjis.h"

using namespace qomvar;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RecordTables tables;
    // Some entries held before, so appends start mid-table and can run out of slots.
    const int before = static_cast<int>(size % 7) * 80;
    Record held;
    held[Field::Name] = "held";
    for (int i = 0; i < before; ++i) {
        tables.Add(held);
    }
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const ReadResult r = ReadDirectoryBytes(tables, bytes, QStringLiteral("fuzz"));

    if (tables.Count() < before || tables.Count() > RecordTables::kSlotCount ||
        tables.Count() != before + r.added || (!r.ok() && r.message.isEmpty())) {
        std::abort();
    }
    for (int i = 0; i < tables.Count(); ++i) {
        const Record& rec = tables.At(i);
        if (!rec.IsLive() || (i < before && rec[Field::Name] != "held")) {
            std::abort();
        }
        for (const QByteArray& f : rec.fields) {
            if (f.contains('"') || f.contains('\r') || f.contains('\n')) {
                std::abort();
            }
        }
    }

    static const QCollator collator(QLocale(QLocale::Japanese, QLocale::Japan));
    std::vector<std::pair<QCollatorSortKey, int>> keyed;
    for (int i = 0; i < tables.Count(); ++i) {
        const QByteArray part = sjis::LeftBytes(tables.At(i)[Field::Reading], 1024);
        keyed.emplace_back(collator.sortKey(sjis::Decode(part)), i);
    }
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        const int c = a.first.compare(b.first);
        return c != 0 ? c < 0 : a.second < b.second;
    });
    std::vector<int> expected;
    for (const auto& k : keyed) {
        expected.push_back(k.second);
    }
    if (RebuildReadingIndex(tables, true) != expected) {
        std::abort();
    }
    return 0;
}
