// SPDX-License-Identifier: MIT
#pragma once
// Invariants every exchange reader keeps on any input: no more entries than free slots, records
// the directory file can hold, and report lines that name lines of the input. Then our own
// export of what was read reads back to the same records.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "exchange/exchange.h"

namespace qomvar::fuzz {

// Names the broken invariant before aborting, so a crash file explains itself.
#define QOMVAR_CHECK(ok)                                         \
    do {                                                         \
        if (!(ok)) {                                             \
            std::fprintf(stderr, "invariant broken: %s\n", #ok); \
            std::abort();                                        \
        }                                                        \
    } while (false)

inline void CheckImport(QByteArrayView bytes, const ImportOptions& options, const ImportResult& r,
                        ExportFormat exportFormat,
                        ImportResult (*reader)(QByteArrayView, const ImportOptions&)) {
    // Every line break (CR or LF, in any encoding) holds a 0x0A or 0x0D byte.
    int lines = 1;
    for (const char c : bytes) {
        lines += (c == '\n' || c == '\r') ? 1 : 0;
    }
    auto validLine = [&](int line) { return line >= 1 && line <= lines; };

    const ImportReport& rep = r.report;
    const int n = static_cast<int>(r.records.size());
    QOMVAR_CHECK(n <= options.freeSlots && n <= RecordTables::kSlotCount);
    if (!rep.ok()) {
        QOMVAR_CHECK(n == 0);
        return;
    }
    QOMVAR_CHECK(rep.added == n && rep.added + rep.leftOut == rep.found);
    for (const Record& rec : r.records) {
        QOMVAR_CHECK(rec.IsLive() && !rec[Field::Name].isEmpty() && !rec[Field::Reading].isEmpty());
        QOMVAR_CHECK(rec[Field::Reading].size() <= kReadingLimitBytes);
        QOMVAR_CHECK(rec[Field::PostalCode].size() <= kPostalCodeLimitBytes);
        QOMVAR_CHECK(rec[Field::Remarks].startsWith(kRemarkPrefix));
        for (const QByteArray& f : rec.fields) {
            QOMVAR_CHECK(!f.contains('"') && !f.contains('\r') && !f.contains('\n'));
        }
    }
    for (const ImportEntryReport& e : rep.entries) {
        QOMVAR_CHECK(validLine(e.line) && !e.notes.empty());
        for (const ImportNote& note : e.notes) {
            QOMVAR_CHECK(validLine(note.line) && !note.Text().isEmpty());
        }
    }
    for (const ImportNote& note : rep.otherNotes) {
        QOMVAR_CHECK(validLine(note.line));
    }
    QOMVAR_CHECK(!rep.Summary().isEmpty());

    // What was read goes out and comes back unchanged.
    if (n == 0) {
        return;
    }
    RecordTables tables;
    std::vector<int> order;
    for (const Record& rec : r.records) {
        order.push_back(*tables.Add(rec));
    }
    const ImportResult again = reader(Export(tables, order, exportFormat), {});
    QOMVAR_CHECK(again.report.ok() && again.records.size() == r.records.size());
    for (std::size_t i = 0; i < r.records.size(); ++i) {
        QOMVAR_CHECK(again.records[i].fields == r.records[i].fields);
    }
}

// One fuzz input through reader: either unstorable-character policy and some slots already
// taken, chosen from the input's size, then every check above with one of two export formats.
inline void RunImport(const uint8_t* data, size_t size,
                      ImportResult (*reader)(QByteArrayView, const ImportOptions&),
                      ExportFormat oneFormat, ExportFormat otherFormat) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    ImportOptions options;
    options.unstorable =
        size % 2 ? UnstorablePolicy::LeaveOutEntry : UnstorablePolicy::ReplaceWithGeta;
    options.freeSlots = RecordTables::kSlotCount - static_cast<int>(size % 5) * 125;
    const ImportResult r = reader(bytes, options);
    CheckImport(bytes, options, r, size % 3 ? oneFormat : otherFormat, reader);
}

}  // namespace qomvar::fuzz
