// SPDX-License-Identifier: MIT
// Any bytes as a vCard file, in either policy and with some slots already taken.
#include "exchange_fuzz_checks.h"

using namespace qomvar;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::RunImport(data, size, ImportVCard, ExportFormat::VCard30, ExportFormat::VCard40);
    return 0;
}
