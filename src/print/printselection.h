// SPDX-License-Identifier: MIT
#pragma once
// Which entries a print run takes.

#include <vector>

#include "phonebook/records.h"
#include "print/printoptions.h"

namespace qomvar {

// The stored form of a mark value ("○", "×", "△" or empty).
QByteArray MarkText(MarkValue value);

// The entries to print, in the order of index (the listed entries, in reading order): every one,
// those also in selected, or those whose mark options.mark holds options.markValue. Only live
// entries, each once, and secret ones only while secretsVisible: a stale index or selection
// never prints a deleted or hidden entry. Indices outside the tables are ignored.
std::vector<int> SelectForPrint(const RecordTables& tables, const std::vector<int>& index,
                                const std::vector<int>& selected, bool secretsVisible,
                                const PrintOptions& options);

}  // namespace qomvar
