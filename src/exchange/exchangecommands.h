// SPDX-License-Identifier: MIT
#pragma once
// The import and export commands as the main window calls them. They read the tables and ask
// the user; they never change the tables: the caller appends the records an import returns,
// as one step, sets the changed flag and shows the full list.

#include <QString>
#include <optional>
#include <vector>

#include "exchange/exchange.h"
#include "exchange/exportdialog.h"
#include "phonebook/records.h"
#include "widgets/prompter.h"

class QWidget;

namespace qomvar {

// What the commands read and keep of the main window's state.
struct ExchangeContext {
    const RecordTables& tables;
    Prompter& prompter;
    ExportChoice& exportChoice;     // the last export's choice, offered again
    QWidget* mainWindow = nullptr;  // parent of boxes and dialogs
    QString directory;              // where the file dialogs start; empty: the current one
    QString fileName{};             // the directory file open now; empty: untitled
};

// The import command: asks for a vCard or CSV file, then as ImportFile.
std::optional<ImportResult> RunImport(ExchangeContext& ctx);

// Imports the file at path (also a file dropped on the main window). Tells the user when the
// file cannot be read; when entries hold characters the directory cannot store, asks whether to
// take them with 〓 or leave them out. nullopt when cancelled or unreadable; otherwise the
// records to append (there may be none) and the report, which the caller shows with
// ShowImportReport after appending.
std::optional<ImportResult> ImportFile(ExchangeContext& ctx, const QString& path);

// The two halves of ImportFile. ReadImportFile takes only a regular file no larger than an
// import may be, and tells the user when it cannot; ImportBytes reads what it returned.
std::optional<QByteArray> ReadImportFile(ExchangeContext& ctx, const QString& path);
std::optional<ImportResult> ImportBytes(ExchangeContext& ctx, const QByteArray& bytes);

// The report window, modal.
void ShowImportReport(QWidget* parent, const ImportReport& report);

struct [[nodiscard]] ExportOutcome {
    QString path;
    int written = 0;  // entries written
};

// The export command. visibleOrder: the reading-order index as the lists show it (secret
// entries only while they are visible); selected: the record indices of the selected list
// lines, in list order. nullopt when cancelled, when there is nothing to write or when the file
// could not be written (the user has been told).
std::optional<ExportOutcome> RunExport(ExchangeContext& ctx, const std::vector<int>& visibleOrder,
                                       const std::vector<int>& selected);

}  // namespace qomvar
