/*
 * Carries a print or preview command from the options form to the painted pages. RunPrint stores
 * the chosen options, selects the records, sets up one QPrinter and then takes one of three ways:
 * preview, PDF file or Qt's print dialog. Each way builds its page source with MakeLayout only
 * once the target printer is known, and hands it to PaintWithProgress, which blocks until the
 * renderer has finished or the time limit is reached.
 */
#include "print/printcommands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>

#include "platform/prompter.h"
#include "platform/wait.h"
#include "print/formprint.h"
#include "print/listlayout.h"
#include "print/postcardlayout.h"
#include "print/printselection.h"

namespace qomvar {
namespace {

// Far beyond any real run (501 postcards take about a second); only a printer that hangs
// reaches it.
constexpr int kPrintTimeoutMs = 10 * 60 * 1000;

// The progress window appears only for runs longer than this.
constexpr int kProgressDelayMs = 500;

void TellFailure(QWidget* parent, Prompter& prompter, const QString& pdf) {
    prompter.Message(parent, {},
                     pdf.isEmpty() ? QStringLiteral("印刷できませんでした")
                                   : QStringLiteral("PDFファイルを作成できませんでした\n") + pdf,
                     BoxIcon::Exclamation, BoxButtons::Ok);
}

}  // namespace

// Only the last extension is replaced and the directory is kept: "a/list.old.dat" gives
// "a/list.old.pdf". An untitled file gets a name in the current directory.
QString DefaultPdfName(const QString& fileName) {
    if (fileName.isEmpty()) {
        return QDir::current().filePath(QStringLiteral("無題.pdf"));
    }
    const QFileInfo info(fileName);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".pdf"));
}

void SetUpPrinter(QPrinter& printer, PrintLayout layout, const QString& fileName) {
    printer.setPageSize(
        QPageSize(layout == PrintLayout::Postcard ? QPageSize::Postcard : QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setFullPage(true);
    printer.setDocName(fileName.isEmpty() ? ListFooterName(fileName)
                                          : QFileInfo(fileName).fileName());
}

// The postcard layout copies records and options but keeps a reference to ctx.tables, so the
// tables must outlive the returned source.
std::unique_ptr<PageSource> MakeLayout(const PrintContext& ctx, const std::vector<int>& records,
                                       QPrinter& printer) {
    if (ctx.options.layout == PrintLayout::Postcard) {
        return std::make_unique<PostcardLayout>(ctx.tables, records, ctx.options);
    }
    return std::make_unique<AddressListLayout>(ctx.tables, records, ctx.fileName, &printer);
}

RenderResult PaintWithProgress(QWidget* parent, QPrinter& printer, const PageSource& source) {
    PageRenderer renderer(printer, source);
    QProgressDialog progress(QStringLiteral("印刷しています…"), QStringLiteral("中止"), 0,
                             source.PageCount(), parent);
    progress.setObjectName(QStringLiteral("PrintProgress"));
    progress.setWindowTitle(kAppTitle);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(kProgressDelayMs);
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    // Both connections must be in place before Start(), which paints the first slice itself and
    // can end the whole run before it returns.
    QObject::connect(&renderer, &PageRenderer::Progress, &progress, &QProgressDialog::setValue);
    QObject::connect(&progress, &QProgressDialog::canceled, &renderer, &PageRenderer::Cancel);
    const QString pdf =
        printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    renderer.Start();
    // Finished may already have been emitted inside Start(), so the condition asks the renderer's
    // state and does not rely on the signal alone.
    if (!WaitUntil(
            &renderer, &PageRenderer::Finished, [&] { return renderer.IsFinished(); },
            kPrintTimeoutMs)) {
        return RenderResult::Failed;  // the renderer aborts the job as it goes
    }
    if (renderer.Result() == RenderResult::Cancelled && !pdf.isEmpty()) {
        QFile::remove(pdf);  // half a document is of no use to anyone
    }
    return renderer.Result();
}

PrintOutcome RunPrint(QWidget* parent, Prompter& prompter, const PrintContext& ctx, bool preview) {
    const std::optional<PrintOptions> chosen =
        FormPrint::Run(parent, prompter, ctx.options, !ctx.selected.empty(), preview);
    if (!chosen) {
        return PrintOutcome::Cancelled;
    }
    // ctx is const, but options is a reference, so this writes to the caller's object. It happens
    // before the later dialogs: cancelling one of those still keeps the choices made in the form.
    ctx.options = *chosen;
    const std::vector<int> records =
        SelectForPrint(ctx.tables, ctx.index, ctx.selected, ctx.secretsVisible, *chosen);
    // Checked before a printer exists, so an empty selection opens no further dialog and starts no
    // job.
    if (records.empty()) {
        prompter.Message(parent, {}, QStringLiteral("印刷するデーターがありません"),
                         BoxIcon::Exclamation, BoxButtons::Ok);
        return PrintOutcome::NothingToPrint;
    }

    QPrinter printer(QPrinter::HighResolution);
    SetUpPrinter(printer, chosen->layout, ctx.fileName);

    if (preview) {
        QPrintPreviewDialog dialog(&printer, parent);
        dialog.setObjectName(QStringLiteral("PrintPreview"));
        // The preview can ask for painting more than once, for instance after a change of page
        // setup, so each request builds a new layout for the printer it is given. The captured
        // references stay valid because exec() blocks until the dialog closes.
        QObject::connect(
            &dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* target) {
                const auto source = MakeLayout(ctx, records, *target);
                if (PaintWithProgress(&dialog, *target, *source) == RenderResult::Failed) {
                    TellFailure(&dialog, prompter,
                                target->outputFormat() == QPrinter::PdfFormat
                                    ? target->outputFileName()
                                    : QString());
                }
            });
        return dialog.exec() == QDialog::Accepted ? PrintOutcome::Printed : PrintOutcome::Cancelled;
    }

    if (chosen->destination == PrintDestination::PdfFile) {
        const std::optional<QString> name = prompter.SaveFileName(
            parent, {QStringLiteral("PDFファイルに保存"),
                     {QStringLiteral("PDF (*.pdf)"), QStringLiteral("All Files (*)")},
                     QStringLiteral("pdf"),
                     DefaultPdfName(ctx.fileName)});
        if (!name) {
            return PrintOutcome::Cancelled;
        }
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(*name);
    } else {
        QPrintDialog dialog(&printer, parent);
        if (dialog.exec() != QDialog::Accepted) {
            return PrintOutcome::Cancelled;
        }
    }
    // Asked of the printer, not of chosen->destination, because Qt's print dialog can also switch
    // the output to a PDF file. An empty name makes TellFailure speak of printing instead of a
    // file.
    const QString pdf =
        printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    // Built after the dialogs, since the user may have picked another printer or paper there and
    // the list layout is handed the printer.
    const auto source = MakeLayout(ctx, records, printer);
    switch (PaintWithProgress(parent, printer, *source)) {
        case RenderResult::Done:
            return PrintOutcome::Printed;
        case RenderResult::Cancelled:
            return PrintOutcome::Cancelled;
        // Only a failure leaves the switch and reaches the message below; a cancelled run ends
        // without a box.
        case RenderResult::Failed:
            break;
    }
    TellFailure(parent, prompter, pdf);
    return PrintOutcome::Failed;
}

}  // namespace qomvar
