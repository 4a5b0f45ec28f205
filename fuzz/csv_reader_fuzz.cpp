// SPDX-License-Identifier: MIT
// Any bytes as a CSV file, in either policy and with some slots already taken.
#include "exchange_fuzz_checks.h"

using namespace qomvar;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::RunImport(data, size, ImportCsv, ExportFormat::CsvUtf8Bom, ExportFormat::CsvShiftJis);
    return 0;
}
