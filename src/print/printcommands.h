// SPDX-License-Identifier: MIT
#pragma once
// The commands 印刷… and 印刷プレビュー…: our print dialog, then Qt's print dialog, a PDF file
// or Qt's preview, and the pages painted with a progress window that can cancel a long run.

#include <QList>
#include <QPageSize>
#include <QString>
#include <memory>
#include <vector>

#include "phonebook/records.h"
#include "print/pagerenderer.h"
#include "print/printcontext.h"
#include "print/printoptions.h"

class QPrinter;
class QWidget;

namespace qomvar {

class Prompter;

// Runs the print (preview false) or the preview command. Cancel anywhere prints nothing. Boxes
// go through prompter.
PrintOutcome RunPrint(QWidget* parent, Prompter& prompter, const PrintContext& ctx, bool preview);

// The page size, orientation and document name for a layout; full page, so positions are
// measured from the paper's edges.
void SetUpPrinter(QPrinter& printer, PrintLayout layout, const QString& fileName);

// After a print dialog: the dialog hands the chosen queue's own paper (A4, Letter) to the
// printer, so postcards get their page back. False, and the user is told, when the printer
// lists no postcard size: the cards would come out on other paper.
bool TakeLayoutPage(QWidget* parent, Prompter& prompter, QPrinter& printer, PrintLayout layout);

// Whether a printer's paper sizes hold the upright postcard, by name or by its 100 × 148 mm.
bool ListsPostcard(const QList<QPageSize>& sizes);

// The pages of records in the chosen layout, measured for printer.
std::unique_ptr<PageSource> MakeLayout(const PrintContext& ctx, const std::vector<int>& records,
                                       QPrinter& printer);

// Paints every page of source onto printer, showing a progress window with a cancel button
// while the run takes longer than a moment. Returns once the run has ended. A run to a PDF file
// replaces the file only with the whole document: a cancelled or failed run leaves the old file
// as it was, and *reason (when given) says why the file could not be written.
RenderResult PaintWithProgress(QWidget* parent, QPrinter& printer, const PageSource& source,
                               QString* reason = nullptr);

// The PDF file offered for a directory file: its name with the extension .pdf.
QString DefaultPdfName(const QString& fileName);

}  // namespace qomvar
