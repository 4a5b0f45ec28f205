// Any bytes as a CSV file, in either policy and with some slots already taken.
#include "exchange_fuzz_checks.h"

using namespace qomvar;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    ImportOptions options;
    options.unstorable =
        size % 2 ? UnstorablePolicy::LeaveOutEntry : UnstorablePolicy::ReplaceWithGeta;
    options.freeSlots = RecordTables::kSlotCount - static_cast<int>(size % 5) * 125;
    const ImportResult r = ImportCsv(bytes, options);
    fuzz::CheckImport(bytes, options, r,
                      size % 3 ? ExportFormat::CsvUtf8Bom : ExportFormat::CsvShiftJis, ImportCsv);
    return 0;
}
