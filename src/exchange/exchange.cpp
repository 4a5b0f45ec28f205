// SPDX-License-Identifier: MIT
#include "exchange/exchange.h"

#include <QCoreApplication>

#include "exchange/incoming.h"
#include "exchange/readers.h"

namespace qomvar {
namespace {

// Input that is empty or all blank gives an empty view, because start and end then both equal the
// size. For "\r\n BEGIN:VCARD\r\n" the result is "BEGIN:VCARD".
QByteArrayView FirstLine(QByteArrayView bytes) {
    qsizetype start = 0;
    // Blank lines before the content are skipped.
    while (start < bytes.size() && (bytes[start] == '\r' || bytes[start] == '\n' ||
                                    bytes[start] == ' ' || bytes[start] == '\t')) {
        ++start;
    }
    qsizetype end = start;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') {
        ++end;
    }
    return bytes.sliced(start, end - start);
}

SourceFormat FormatOf(const exchange::InputText& in) {
    const QByteArrayView first = FirstLine(in.bytes);
    // The size test must come first, since first(11) requires at least 11 bytes.
    if (first.size() >= 11 && first.first(11).compare("BEGIN:VCARD", Qt::CaseInsensitive) == 0) {
        return SourceFormat::VCard;
    }
    // Decided before CsvFormatOf is asked, so Import can answer such a file with its own message.
    if (first.startsWith("\"i\",")) {
        return SourceFormat::Directory;
    }
    return exchange::CsvFormatOf(in);
}

}  // namespace

SourceFormat DetectFormat(QByteArrayView bytes) {
    return FormatOf(exchange::PrepareInput(bytes));
}

ImportResult Import(QByteArrayView bytes, const ImportOptions& options) {
    const exchange::InputText in = exchange::PrepareInput(bytes);
    switch (FormatOf(in)) {
        case SourceFormat::VCard:
            return exchange::ReadVCard(in, options);
        case SourceFormat::Csv:
        case SourceFormat::GoogleCsv:
        case SourceFormat::MailCsv:
            return exchange::ReadCsv(in, options);
        case SourceFormat::Directory:
            return exchange::FailedImport(
                SourceFormat::Directory,
                QCoreApplication::translate(
                    "Exchange", "電話帳データーのファイルです。ﾌｧｲﾙ追加読込みで読み込んで下さい"));
        case SourceFormat::Unknown:
            break;
    }
    return exchange::FailedImport(
        SourceFormat::Unknown,
        QCoreApplication::translate("Exchange", "vCard や CSV のファイルではありません"));
}

QByteArray Export(const RecordTables& tables, const std::vector<int>& order, ExportFormat format) {
    switch (format) {
        case ExportFormat::VCard30:
            return exchange::VCardBytes(tables, order, false);
        case ExportFormat::VCard40:
            return exchange::VCardBytes(tables, order, true);
        case ExportFormat::CsvUtf8Bom:
            return exchange::CsvBytes(tables, order, false);
        case ExportFormat::CsvShiftJis:
            return exchange::CsvBytes(tables, order, true);
    }
    // Reached only when format holds a value outside the enumerators, as each case returns.
    return {};
}

}  // namespace qomvar
