// SPDX-License-Identifier: MIT
#include "print/printcommands.h"

#include <QCoreApplication>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPaintEngine>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QTemporaryFile>
#include <algorithm>
#include <cmath>
#include <optional>

#include "base/savefile.h"
#include "os/memoryfile.h"
#include "print/listlayout.h"
#include "print/postcardlayout.h"
#include "print/printdialog.h"
#include "print/printselection.h"
#include "transfer/wait.h"
#include "widgets/prompter.h"

namespace qomvar {
namespace {

// Far beyond any real run (501 postcards take about a second); only a printer that hangs
// reaches it.
constexpr int kPrintTimeoutMs = 10 * 60 * 1000;

// The progress window appears only for runs longer than this.
constexpr int kProgressDelayMs = 500;

void TellFailure(QWidget* parent, Prompter& prompter, const QString& pdf, const QString& reason) {
    QString text =
        pdf.isEmpty()
            ? QCoreApplication::translate("Printing", "印刷できませんでした")
            : QCoreApplication::translate("Printing", "PDFファイルを作成できませんでした\n") + pdf;
    if (!reason.isEmpty()) {
        text += QStringLiteral("\n") + reason;
    }
    prompter.Message(parent, {}, text, BoxIcon::Exclamation, BoxButtons::Ok);
}

// The PDF file a run writes, or empty. A preview paints through an engine of its own even while
// the printer names a file.
QString PdfFileOf(QPrinter& printer) {
    const QPaintEngine* engine = printer.paintEngine();
    return printer.outputFormat() == QPrinter::PdfFormat && engine != nullptr &&
                   engine->type() == QPaintEngine::Pdf
               ? printer.outputFileName()
               : QString();
}

// Qt's PDF engine writes straight into the file it is given and takes no notice of a failed
// write: on a full disk it would leave half a document in place of the old one, and say nothing.
// So a run to a PDF file paints into a file in memory, and only a finished document goes to the
// file's name, through SaveWholeFile. Where there are no memory files a temporary file stands
// in. The printer gets its file name back when this goes, after the renderer has let go of it.
class PdfPages {
  public:
    PdfPages(QPrinter& printer, const QString& pdf) : printer_(printer), pdf_(pdf) {
        if (pdf_.isEmpty()) {
            return;
        }
        pages_ = memory_.emplace().Path();
        if (pages_.isEmpty() && temporary_.open()) {
            pages_ = temporary_.fileName();
            temporary_.close();
        }
        if (!pages_.isEmpty()) {
            printer_.setOutputFileName(pages_);
        }
    }
    ~PdfPages() {
        if (!pages_.isEmpty()) {
            printer_.setOutputFileName(pdf_);
        }
    }
    PdfPages(const PdfPages&) = delete;
    PdfPages& operator=(const PdfPages&) = delete;

    // Nowhere to paint to: an empty file name would send the pages to a printer instead.
    bool Failed() const { return !pdf_.isEmpty() && pages_.isEmpty(); }

    // Puts the finished document under the PDF file's name; nothing to do for other output.
    SaveResult Save() const {
        if (pages_.isEmpty()) {
            return {};
        }
        QFile written(pages_);
        if (!written.open(QIODevice::ReadOnly)) {
            return {false, written.errorString()};
        }
        const QByteArray bytes = written.readAll();
        if (written.error() != QFileDevice::NoError) {
            return {false, written.errorString()};
        }
        return SaveWholeFile(pdf_, bytes);
    }

  private:
    QPrinter& printer_;
    const QString pdf_;
    QString pages_;
    std::optional<MemoryFile> memory_;
    QTemporaryFile temporary_;
};

void SetUpPage(QPrinter& printer, PrintLayout layout) {
    printer.setPageSize(
        QPageSize(layout == PrintLayout::Postcard ? QPageSize::Postcard : QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setFullPage(true);
}

// The preview paints its pages through a picture engine of its own; only its print button
// paints onto the printer itself.
bool IsPreviewPainting(QPrinter& printer) {
    return printer.paintEngine() != nullptr &&
           printer.paintEngine()->type() == QPaintEngine::Picture;
}

}  // namespace

QString DefaultPdfName(const QString& fileName) {
    if (fileName.isEmpty()) {
        return QDir::current().filePath(QCoreApplication::translate("Printing", "無題.pdf"));
    }
    const QFileInfo info(fileName);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".pdf"));
}

void SetUpPrinter(QPrinter& printer, PrintLayout layout, const QString& fileName) {
    SetUpPage(printer, layout);
    printer.setDocName(fileName.isEmpty() ? ListFooterName(fileName)
                                          : QFileInfo(fileName).fileName());
}

bool ListsPostcard(const QList<QPageSize>& sizes) {
    const QSizeF card = QPageSize(QPageSize::Postcard).size(QPageSize::Millimeter);
    return std::any_of(sizes.begin(), sizes.end(), [&](const QPageSize& size) {
        // Printer descriptions give sizes in whole points (283 × 420 for 100 × 148 mm).
        const QSizeF mm = size.size(QPageSize::Millimeter);
        return size.id() == QPageSize::Postcard || (std::abs(mm.width() - card.width()) < 1.0 &&
                                                    std::abs(mm.height() - card.height()) < 1.0);
    });
}

bool TakeLayoutPage(QWidget* parent, Prompter& prompter, QPrinter& printer, PrintLayout layout) {
    if (layout != PrintLayout::Postcard) {
        return true;  // the list is measured for whatever paper the user chose
    }
    SetUpPage(printer, layout);
    const QPrinterInfo device(printer);
    const bool taken = ListsPostcard({printer.pageLayout().pageSize()}) &&
                       (printer.outputFormat() != QPrinter::NativeFormat || device.isNull() ||
                        ListsPostcard(device.supportedPageSizes()));
    if (!taken) {
        prompter.Message(parent, {},
                         QCoreApplication::translate(
                             "Printing", "このプリンターには、はがきの用紙がありません\n") +
                             printer.printerName(),
                         BoxIcon::Exclamation, BoxButtons::Ok);
    }
    return taken;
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

RenderResult PaintWithProgress(QWidget* parent, QPrinter& printer, const PageSource& source,
                               QString* reason) {
    const PdfPages pdf(printer, PdfFileOf(printer));
    if (pdf.Failed()) {
        return RenderResult::Failed;
    }
    PageRenderer renderer(printer, source);
    QProgressDialog progress(QCoreApplication::translate("Printing", "印刷しています…"),
                             QCoreApplication::translate("Printing", "中止"), 0, source.PageCount(),
                             parent);
    progress.setObjectName(QStringLiteral("PrintProgress"));
    progress.setWindowTitle(kAppTitle);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(kProgressDelayMs);
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    QObject::connect(&renderer, &PageRenderer::Progress, &progress, &QProgressDialog::setValue);
    QObject::connect(&progress, &QProgressDialog::canceled, &renderer, &PageRenderer::Cancel);
    renderer.Start();
    if (!WaitUntil(
            &renderer, &PageRenderer::Finished, [&] { return renderer.IsFinished(); },
            kPrintTimeoutMs)) {
        return RenderResult::Failed;  // the renderer aborts the job as it goes
    }
    if (renderer.Result() == RenderResult::Done) {
        // A cancelled or failed run has left the old file as it was.
        const SaveResult saved = pdf.Save();
        if (!saved.ok) {
            if (reason != nullptr) {
                *reason = saved.error;
            }
            return RenderResult::Failed;
        }
    }
    return renderer.Result();
}

PrintOutcome RunPrint(QWidget* parent, Prompter& prompter, const PrintContext& ctx, bool preview) {
    const std::optional<PrintOptions> chosen =
        PrintDialog::Run(parent, prompter, ctx.options, !ctx.selected.empty(), preview);
    if (!chosen) {
        return PrintOutcome::Cancelled;
    }
    ctx.options = *chosen;
    const std::vector<int> records =
        SelectForPrint(ctx.tables, ctx.index, ctx.selected, ctx.secretsVisible, *chosen);
    if (records.empty()) {
        prompter.Message(parent, {},
                         QCoreApplication::translate("Printing", "印刷するデーターがありません"),
                         BoxIcon::Exclamation, BoxButtons::Ok);
        return PrintOutcome::NothingToPrint;
    }

    QPrinter printer(QPrinter::HighResolution);
    SetUpPrinter(printer, chosen->layout, ctx.fileName);

    if (preview) {
        QPrintPreviewDialog dialog(&printer, parent);
        dialog.setObjectName(QStringLiteral("PrintPreview"));
        PrintOutcome printed = PrintOutcome::Printed;
        QObject::connect(
            &dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* target) {
                // Its print button runs the print dialog on the same printer first.
                if (IsPreviewPainting(*target)) {
                    SetUpPage(*target, chosen->layout);
                } else if (!TakeLayoutPage(&dialog, prompter, *target, chosen->layout)) {
                    printed = PrintOutcome::Failed;
                    return;
                }
                const auto source = MakeLayout(ctx, records, *target);
                QString reason;
                if (PaintWithProgress(&dialog, *target, *source, &reason) == RenderResult::Failed) {
                    TellFailure(&dialog, prompter,
                                target->outputFormat() == QPrinter::PdfFormat
                                    ? target->outputFileName()
                                    : QString(),
                                reason);
                }
            });
        return dialog.exec() == QDialog::Accepted ? printed : PrintOutcome::Cancelled;
    }

    if (chosen->destination == PrintDestination::PdfFile) {
        const std::optional<QString> name = prompter.SaveFileName(
            parent, {QCoreApplication::translate("Printing", "PDFファイルに保存"),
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
        if (!TakeLayoutPage(parent, prompter, printer, chosen->layout)) {
            return PrintOutcome::Failed;
        }
    }
    const QString pdf =
        printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    const auto source = MakeLayout(ctx, records, printer);
    QString reason;
    switch (PaintWithProgress(parent, printer, *source, &reason)) {
        case RenderResult::Done:
            return PrintOutcome::Printed;
        case RenderResult::Cancelled:
            return PrintOutcome::Cancelled;
        case RenderResult::Failed:
            break;
    }
    TellFailure(parent, prompter, pdf, reason);
    return PrintOutcome::Failed;
}

}  // namespace qomvar
