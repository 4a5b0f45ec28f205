// SPDX-License-Identifier: MIT
#pragma once
// The readers and writers behind Import and Export.

#include <vector>

#include "exchange/exchange.h"
#include "exchange/inputtext.h"

namespace qomvar::exchange {

ImportResult ReadVCard(const InputText& in, const ImportOptions& options);
ImportResult ReadCsv(const InputText& in, const ImportOptions& options);

// Csv, GoogleCsv, MailCsv or Unknown, from the header row.
SourceFormat CsvFormatOf(const InputText& in);

// The characters that make a spreadsheet evaluate a cell they begin: CSV export writes such a
// cell behind an apostrophe, and the reader of our own titles takes it off again.
constexpr bool IsFormulaLead(char c) {
    return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
}

QByteArray VCardBytes(const RecordTables& tables, const std::vector<int>& order, bool version4);
QByteArray CsvBytes(const RecordTables& tables, const std::vector<int>& order, bool shiftJis);

}  // namespace qomvar::exchange
