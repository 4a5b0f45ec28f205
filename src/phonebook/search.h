// SPDX-License-Identifier: MIT
#pragma once
// The two searches of the directory. Both return the record indices of the matching visible
// live entries in reading order (the order of RebuildReadingIndex). Comparison is exact over the
// stored Shift-JIS bytes: no folding of case, width, or hiragana and katakana.

#include <QByteArray>
#include <vector>

#include "records.h"

namespace qomvar {

// Kind of the last search, as the main window repeats it.
enum class SearchKind { Name = 1, Free = 2 };

// True when a name search for term looks at the reading rather than the name: the whole term,
// compared byte by byte, lies between "あ" and "ヴ" or between "ｱ" and "ﾝ" (bounds included).
bool NameSearchUsesReading(const QByteArray& term);

// Entries whose reading (or name, see above) begins with term. An empty term matches every entry.
std::vector<int> NameSearch(const RecordTables& tables, bool secretsVisible,
                            const QByteArray& term);

// Entries that hold term, at a character boundary, in the stored form of their reading, name,
// telephone, postal code, address or remarks (with its "MEM1:" prefix).
std::vector<int> FreeSearch(const RecordTables& tables, bool secretsVisible,
                            const QByteArray& term);

// NameSearch or FreeSearch, as kind says.
std::vector<int> RunSearch(const RecordTables& tables, bool secretsVisible, SearchKind kind,
                           const QByteArray& term);

}  // namespace qomvar
