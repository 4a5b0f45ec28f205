// SPDX-License-Identifier: MIT
#include "exchange/exchangecommands.h"

#include <QCoreApplication>

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "base/readfile.h"
#include "base/savefile.h"
#include "exchange/importreportdialog.h"

namespace qomvar {
namespace {

// Cards with photos make a phone's file a few megabytes; anything far larger is not one.
constexpr qint64 kMaxImportBytes = 64LL * 1024 * 1024;

const QString kAllFiles = QStringLiteral("All Files (*)");

void Tell(ExchangeContext& ctx, const QString& text) {
    ctx.prompter.Message(ctx.mainWindow, {}, text, BoxIcon::Exclamation, BoxButtons::Ok);
}

bool IsVCard(ExportFormat f) {
    return f == ExportFormat::VCard30 || f == ExportFormat::VCard40;
}

}  // namespace

std::optional<ImportResult> RunImport(ExchangeContext& ctx) {
    FileDialogOptions o;
    o.title = QCoreApplication::translate("Exchange", "読込み");
    o.filters = {QStringLiteral("vCard, CSV (*.vcf *.VCF *.csv *.CSV)"), kAllFiles};
    o.directory = ctx.directory;
    const std::optional<QString> path = ctx.prompter.OpenFileName(ctx.mainWindow, o);
    if (!path) {
        return std::nullopt;
    }
    return ImportFile(ctx, *path);
}

std::optional<QByteArray> ReadImportFile(ExchangeContext& ctx, const QString& path) {
    ReadFileResult file = ReadRegularFile(path, kMaxImportBytes);
    switch (file.status) {
        case ReadFileResult::Status::Ok:
            return std::move(file.bytes);
        case ReadFileResult::Status::TooLarge:
            Tell(ctx, QCoreApplication::translate(
                          "Exchange", "ファイルが大きすぎるため読み込めません（%1MBまで）\n")
                              .arg(kMaxImportBytes / (1024 * 1024)) +
                          path);
            break;
        case ReadFileResult::Status::NotRegular:
            Tell(ctx,
                 QCoreApplication::translate("Exchange", "指定されたファイル名は誤りです\n") +
                     path +
                     QCoreApplication::translate("Exchange", "\n通常のファイルではありません"));
            break;
        case ReadFileResult::Status::Missing:
        case ReadFileResult::Status::Error:
            Tell(ctx, QCoreApplication::translate("Exchange", "指定されたファイル名は誤りです\n") +
                          path);
            break;
    }
    return std::nullopt;
}

std::optional<ImportResult> ImportFile(ExchangeContext& ctx, const QString& path) {
    const std::optional<QByteArray> bytes = ReadImportFile(ctx, path);
    if (!bytes) {
        return std::nullopt;
    }
    return ImportBytes(ctx, *bytes);
}

std::optional<ImportResult> ImportBytes(ExchangeContext& ctx, const QByteArray& bytes) {
    ImportOptions options;
    options.freeSlots = RecordTables::kSlotCount - ctx.tables.Count();
    ImportResult result = Import(bytes, options);
    if (!result.report.ok()) {
        Tell(ctx, result.report.error);
        return std::nullopt;
    }
    if (result.report.unstorableEntries > 0) {
        const BoxAnswer a = ctx.prompter.Message(
            ctx.mainWindow, {},
            QCoreApplication::translate("Exchange",
                                        "電話帳に保存できない文字を含む項目が%1件あります。\n"
                                        "「はい」: その文字を〓にして読み込みます。\n"
                                        "「いいえ」: その項目を読み込みません。")
                .arg(result.report.unstorableEntries),
            BoxIcon::Exclamation, BoxButtons::YesNoCancel);
        if (a == BoxAnswer::Cancel) {
            return std::nullopt;
        }
        if (a == BoxAnswer::No) {
            options.unstorable = UnstorablePolicy::LeaveOutEntry;
            result = Import(bytes, options);
        }
    }
    return result;
}

void ShowImportReport(QWidget* parent, const ImportReport& report) {
    ImportReportDialog window(report, parent);
    window.exec();
}

std::optional<ExportOutcome> RunExport(ExchangeContext& ctx, const std::vector<int>& visibleOrder,
                                       const std::vector<int>& selected) {
    if (visibleOrder.empty()) {
        Tell(ctx, QCoreApplication::translate("Exchange", "書き出す項目がありません"));
        return std::nullopt;
    }
    const std::optional<ExportChoice> choice =
        ExportDialog::Run(ctx.mainWindow, ctx.exportChoice, static_cast<int>(visibleOrder.size()),
                          static_cast<int>(selected.size()));
    if (!choice) {
        return std::nullopt;
    }
    ctx.exportChoice = *choice;
    FileDialogOptions o;
    o.title = QCoreApplication::translate("Exchange", "書出し");
    const bool vcard = IsVCard(choice->format);
    o.filters = {vcard ? QStringLiteral("vCard (*.vcf)") : QStringLiteral("CSV (*.csv)"),
                 kAllFiles};
    o.defaultSuffix = vcard ? QStringLiteral("vcf") : QStringLiteral("csv");
    // The directory's own name, as the PDF output suggests it.
    const QString suffix = u'.' + o.defaultSuffix;
    if (ctx.fileName.isEmpty()) {
        const QDir folder = ctx.directory.isEmpty() ? QDir::current() : QDir(ctx.directory);
        o.directory = folder.filePath(QCoreApplication::translate("Exchange", "無題") + suffix);
    } else {
        const QFileInfo info(ctx.fileName);
        o.directory = info.dir().filePath(info.completeBaseName() + suffix);
    }
    const std::optional<QString> path = ctx.prompter.SaveFileName(ctx.mainWindow, o);
    if (!path) {
        return std::nullopt;
    }
    const std::vector<int>& order = choice->selectedOnly ? selected : visibleOrder;
    // Whole or not at all, as a directory save, but no directory save: its backup belongs to the
    // directory file beside it (s.vcf and s.TXT would share s.BAK).
    const SaveResult result = SaveWholeFile(*path, Export(ctx.tables, order, choice->format));
    if (!result.ok) {
        Tell(ctx,
             QCoreApplication::translate("Exchange", "ファイル（%1）に書き出せませんでした。\n%2")
                 .arg(*path, result.error));
        return std::nullopt;
    }
    const auto written = std::count_if(order.begin(), order.end(), [&](int r) {
        return r >= 0 && r < ctx.tables.Count() && ctx.tables.At(r).IsLive();
    });
    return ExportOutcome{*path, static_cast<int>(written)};
}

}  // namespace qomvar
