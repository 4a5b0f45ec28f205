#pragma once
// The readers and writers behind Import and Export.

#include <vector>

#include "exchange/exchange.h"
#include "exchange/inputtext.h"

namespace qomvar::exchange {

ImportResult ReadVCard(const InputText& in, const ImportOptions& options);
ImportResult ReadCsv(const InputText& in, const ImportOptions& options);

// Csv, GoogleCsv or Unknown, from the header row.
SourceFormat CsvFormatOf(const InputText& in);

QByteArray VCardBytes(const RecordTables& tables, const std::vector<int>& order, bool version4);
QByteArray CsvBytes(const RecordTables& tables, const std::vector<int>& order, bool shiftJis);

}  // namespace qomvar::exchange
