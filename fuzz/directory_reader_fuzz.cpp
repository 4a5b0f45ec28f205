// Any bytes as a directory file: no crash, no hang, no slot outside the tables, and the entry
// count never describes an incomplete entry.
#include <cstdlib>

#include "phonebook/directoryfile.h"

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
    return 0;
}
