// SPDX-License-Identifier: MIT
#include "print_fixture.h"

#include <gtest/gtest.h>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

#include "phonebook/sjis.h"

namespace qomvar::test {
namespace {

// Line breaks have to become the stored separator before encoding, so tests can write addresses
// with \n.
QByteArray Stored(const QString& text) {
    QString s = text;
    s.replace(u'\n', QChar(kLineSeparator));
    return sjis::Encode(s).bytes;
}

QByteArray Run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    // The exit code means something only once the process has finished, so the wait comes first. A
    // program that is missing, takes over 60 seconds or exits with an error fails the test and
    // yields empty output, which the callers then parse as finding nothing.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString()
                      << " failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    return p.readAllStandardOutput();
}

}  // namespace

Record PrintEntry(const QString& name, const QString& reading, const QString& zip,
                  const QString& address, const QString& tel, const QString& remark) {
    Record r;
    r.kind = kLiveKind;
    r[Field::Name] = Stored(name);
    r[Field::Reading] = Stored(reading);
    r[Field::PostalCode] = Stored(zip);
    r[Field::Address] = Stored(address);
    r[Field::Phone] = Stored(tel);
    r[Field::Remarks] = kRemarkPrefix + Stored(remark);
    return r;
}

bool RenderPdf(const PageSource& source, QPageSize::PageSizeId size, const QString& path) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(size));
    printer.setPageOrientation(QPageLayout::Portrait);
    // Puts the origin at the corner of the paper instead of the printable area. Without it
    // positions would be shifted by the margins.
    printer.setFullPage(true);
    return RenderAllPages(printer, source) == RenderResult::Done;
}

QImage Rasterise(const QString& pdf, int page, int dpi) {
    const QString prefix = pdf + QStringLiteral(".page%1").arg(page);
    // -f and -l select the same page, and -singlefile keeps pdftoppm from adding a page number, so
    // the name of the image is known in advance.
    Run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"), QStringLiteral("-f"),
         QString::number(page), QStringLiteral("-l"), QString::number(page),
         QStringLiteral("-singlefile"), pdf, prefix});
    QImage image(prefix + QStringLiteral(".pgm"));
    // One byte per pixel, which InkBox() relies on when it indexes a scan line by x.
    return image.convertToFormat(QImage::Format_Grayscale8);
}

std::optional<QRectF> InkBox(const QImage& page, const QRectF& region, int dpi) {
    const qreal px = dpi / 25.4;
    // The region is rounded outwards to whole pixels and clipped to the page, so it may reach
    // beyond the paper.
    const int x0 = std::max(0, static_cast<int>(std::floor(region.left() * px)));
    const int y0 = std::max(0, static_cast<int>(std::floor(region.top() * px)));
    const int x1 = std::min(page.width(), static_cast<int>(std::ceil(region.right() * px)));
    const int y1 = std::min(page.height(), static_cast<int>(std::ceil(region.bottom() * px)));
    // maxX stays -1 until a dark pixel is met, which is how a blank region is recognised at the
    // end.
    int minX = x1, minY = y1, maxX = -1, maxY = -1;
    for (int y = y0; y < y1; ++y) {
        const uchar* line = page.constScanLine(y);
        for (int x = x0; x < x1; ++x) {
            // Counts a pixel as ink when it is darker than middle grey, so faint smoothed edges
            // are ignored.
            if (line[x] < 128) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    if (maxX < 0) {
        return std::nullopt;
    }
    // The + 1 takes in the full width of the last pixel: columns 10 to 19 are 10 pixels, about
    // 0.85 mm at 300 dpi.
    return QRectF(minX / px, minY / px, (maxX + 1 - minX) / px, (maxY + 1 - minY) / px);
}

QString PdfText(const QString& pdf) {
    // -raw keeps the order in which the text was drawn, which the reading order checks depend on.
    // The final - sends the text to standard output.
    return QString::fromUtf8(
        Run(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-enc"),
                                          QStringLiteral("UTF-8"), pdf, QStringLiteral("-")}));
}

std::vector<PdfWord> PdfWords(const QString& pdf, int page) {
    const QString html = QString::fromUtf8(
        Run(QStringLiteral("pdftotext"),
            {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
             QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
             QString::number(page), pdf, QStringLiteral("-")}));
    // Each word is one element with its corners in points, and 72 points make 25.4 mm.
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    constexpr qreal kMmPerPoint = 25.4 / 72;
    std::vector<PdfWord> words;
    for (const QRegularExpressionMatch& m : word.globalMatch(html)) {
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        words.push_back({m.captured(5), QRectF(topLeft * kMmPerPoint, bottomRight * kMmPerPoint)});
    }
    return words;
}

int PdfPageCount(const QString& pdf) {
    const QString info = QString::fromUtf8(Run(QStringLiteral("pdfinfo"), {pdf}));
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    // -1 matches no expected count, so a failed pdfinfo also fails the test's own check.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

}  // namespace qomvar::test
