// SPDX-License-Identifier: MIT
#pragma once
// Renders layouts to PDF through QPrinter, as the product does, and reads the result back with
// poppler's tools (pdftoppm, pdftotext, pdfinfo): what a user would see, not the drawing calls.

#include <QImage>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QTemporaryDir>
#include <optional>
#include <vector>

#include "phonebook/records.h"
#include "print/pagerenderer.h"

namespace qomvar::test {

// A live entry from Unicode texts; multi-line fields take "\n" between their lines.
Record PrintEntry(const QString& name, const QString& reading, const QString& zip = {},
                  const QString& address = {}, const QString& tel = {}, const QString& remark = {});

// Paints source into a new PDF of the given page size; false when the printer failed.
bool RenderPdf(const PageSource& source, QPageSize::PageSizeId size, const QString& path);

// A page of a PDF in greyscale at dpi (1-based page).
QImage Rasterise(const QString& pdf, int page, int dpi);

// The bounding box of the dark pixels inside region (millimetres from the page's top left),
// in millimetres; nullopt when the region holds no ink.
std::optional<QRectF> InkBox(const QImage& page, const QRectF& region, int dpi);

// The PDF's text in the order it was drawn.
QString PdfText(const QString& pdf);

struct PdfWord {
    QString text;
    QRectF box;  // millimetres from the page's top left
};
// The words poppler finds on a page (1-based) and where.
std::vector<PdfWord> PdfWords(const QString& pdf, int page);

int PdfPageCount(const QString& pdf);

}  // namespace qomvar::test
