// SPDX-License-Identifier: MIT
#include "print/listlayout.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

#include "phonebook/kanarows.h"
#include "phonebook/readingindex.h"
#include "phonebook/sjis.h"

namespace qomvar {
namespace {

// A4 portrait, in millimetres.
constexpr qreal kMarginLeft = 10.0;
constexpr qreal kMarginTop = 12.0;
// The rows end at 281 mm and the footer's baseline lies at 288 mm, which leaves the footer a strip
// of its own.
constexpr qreal kBodyBottom = 297.0 - 16.0;
constexpr qreal kFooterBaseline = 297.0 - 9.0;
constexpr qreal kCellPadX = 0.6;
constexpr qreal kCellPadY = 0.8;

struct ListColumn {
    Field field;
    qreal width;  // mm
};
// 190 mm: the page less its margins. The four marks take one full-width character each.
constexpr std::array<ListColumn, kListColumnCount> kColumns = {{{Field::Name, 30},
                                                                {Field::Reading, 24},
                                                                {Field::Phone, 28},
                                                                {Field::PostalCode, 17},
                                                                {Field::Address, 46},
                                                                {Field::Remarks, 25},
                                                                {Field::Mark1, 5},
                                                                {Field::Mark2, 5},
                                                                {Field::Mark3, 5},
                                                                {Field::Mark4, 5}}};
// The columns from here on are centred by PaintPage. The index has to move along if kColumns is
// reordered.
constexpr int kFirstMarkColumn = 6;

// The families are tried in the order given; the style hint guides the choice when neither is
// installed.
QFont ListFont(qreal points, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("IPAGothic"), QStringLiteral("MS Gothic")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// An empty field gives one empty string, not an empty list. Wrap drops it again, so the cell ends
// up without lines.
QStringList Lines(const QByteArray& stored, char separator) {
    QStringList lines;
    for (const QByteArray& line : stored.split(separator)) {
        lines << sjis::Decode(line);
    }
    return lines;
}

}  // namespace

// Asks KanaTabOf first and consults the fold table only when that has no answer. Just the first
// character counts: a reading that starts with ぁ goes to tab 0, one with ヵ to tab 1, one with を to
// tab 9. An empty reading and anything not in the table end at kOtherTab.
int ListHeadingTab(const QByteArray& reading) {
    if (const std::optional<int> tab = KanaTabOf(reading)) {
        return *tab;
    }
    const QString first = sjis::Decode(sjis::FirstChar(reading));
    struct Fold {
        const char16_t* chars;
        int tab;
    };
    static constexpr Fold kFolds[] = {
        {u"ぁァｧｨｩｪｫ", 0}, {u"ヵヶ", 1}, {u"ｯ", 3}, {u"ゃャｬｭｮ", 7}, {u"ゎヮをヲｦゐゑヰヱ", 9}};
    for (const Fold& fold : kFolds) {
        if (!first.isEmpty() && QStringView(fold.chars).contains(first[0])) {
            return fold.tab;
        }
    }
    return kOtherTab;
}

QString ListFooterName(const QString& fileName) {
    return fileName.isEmpty() ? QStringLiteral("無題") : fileName;
}

// The device is kept as a bare pointer and used again while painting, so it must outlive the
// layout.
AddressListLayout::AddressListLayout(const RecordTables& tables, const std::vector<int>& records,
                                     QString fileName, QPaintDevice* device)
    : device_(device),
      fileName_(std::move(fileName)),
      body_(ListFont(9, false)),
      heading_(ListFont(12, true)),
      footer_(ListFont(8, false)) {
    // Device units per millimetre, about 23.6 at 600 dpi. The one factor serves both heights and
    // widths.
    mm_ = device_->logicalDpiY() / 25.4;
    const QFontMetricsF body(body_, device_);
    // The font's own line spacing sets full-width text solid; a little leading reads better.
    lineHeight_ = body.height() * 1.15;
    // Of the extra 2.5 mm, PaintPage leaves 1.5 above the text, and 1 remains between the text and
    // the rule.
    headingHeight_ = QFontMetricsF(heading_, device_).height() + 2.5 * mm_;
    qreal left = kMarginLeft * mm_;
    // Each column starts where the one before it ends: 10 mm, 40 mm, 64 mm and so on, up to the
    // right edge at 200 mm.
    for (int c = 0; c < kListColumnCount; ++c) {
        columnLeft_[c] = left;
        columnWidth_[c] = kColumns[c].width * mm_;
        left += columnWidth_[c];
    }
    rows_.reserve(records.size());
    // Comes last, because wrapping and page breaks need the fonts, the line and heading heights
    // and the column widths set above.
    Paginate(records, tables);
}

// Breaks at word boundaries, and inside a word only when it is too wide for the line. Measuring
// with the body font on the same device as the painting keeps the breaks valid on paper. Empty
// text gives no line at all.
QStringList AddressListLayout::Wrap(const QString& text, qreal width) const {
    QStringList lines;
    if (text.isEmpty()) {
        return lines;
    }
    QTextLayout layout(text, body_, device_);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width has to be set before the line is asked for its start and length, since it
        // decides how much text the line takes.
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

AddressListLayout::Cells AddressListLayout::RowCells(const Record& record) const {
    const std::array<QByteArray, 5> panel = RecordPanelTexts(record);
    Cells cells;
    for (int c = 0; c < kListColumnCount; ++c) {
        const qreal width = columnWidth_[c] - 2 * kCellPadX * mm_;
        const Field f = kColumns[c].field;
        // The remark without its "MEM1:" prefix.
        const QStringList paragraphs =
            f == Field::Remarks ? Lines(panel[4], '\n') : Lines(record[f], kLineSeparator);
        for (const QString& paragraph : paragraphs) {
            cells[c] << Wrap(paragraph, width);
        }
    }
    return cells;
}

void AddressListLayout::Paginate(const std::vector<int>& records, const RecordTables& tables) {
    const qreal headerHeight = lineHeight_ + 2 * kCellPadY * mm_;
    const qreal bodyTop = kMarginTop * mm_ + headerHeight;
    const qreal bodyBottom = kBodyBottom * mm_;
    const qreal pad = kCellPadY * mm_;
    qreal y = bodyTop;
    pages_.emplace_back();
    auto newPage = [&] {
        pages_.emplace_back();
        y = bodyTop;
    };
    auto linesThatFit = [&] {
        return static_cast<int>(std::floor((bodyBottom - y - 2 * pad) / lineHeight_ + 1e-6));
    };

    int previousTab = -1;
    for (const int r : records) {
        const Record& record = tables.At(r);
        rows_.push_back(RowCells(record));
        const int row = static_cast<int>(rows_.size()) - 1;
        int lines = 1;
        for (const QStringList& cell : rows_.back()) {
            lines = std::max(lines, static_cast<int>(cell.size()));
        }
        const qreal rowHeight = lines * lineHeight_ + 2 * pad;

        const int tab = ListHeadingTab(record[Field::Reading]);
        if (tab != previousTab) {
            // A heading never stands alone at the foot of a page.
            const qreal need = headingHeight_ + std::min(rowHeight, lineHeight_ + 2 * pad);
            if (y + need > bodyBottom && y > bodyTop) {
                newPage();
            }
            pages_.back().push_back({true, tab, 0, 0, 0, y});
            y += headingHeight_;
            previousTab = tab;
        }
        for (int first = 0; first < lines;) {
            const int remaining = lines - first;
            const int room = linesThatFit();
            if (remaining <= room) {
                pages_.back().push_back({false, 0, row, first, remaining, y});
                y += remaining * lineHeight_ + 2 * pad;
                break;
            }
            const bool fitsOnePage = remaining * lineHeight_ + 2 * pad <= bodyBottom - bodyTop;
            if ((fitsOnePage && y > bodyTop) || room < 1) {
                newPage();
                continue;
            }
            // Taller than a page: the only row that is split.
            pages_.back().push_back({false, 0, row, first, room, y});
            first += room;
            newPage();
        }
    }
}

void AddressListLayout::PaintPage(QPainter& painter, int page) const {
    if (page < 0 || page >= PageCount()) {
        return;
    }
    const qreal pad = kCellPadY * mm_;
    const qreal padX = kCellPadX * mm_;
    const qreal right = columnLeft_.back() + columnWidth_.back();
    const qreal left = columnLeft_.front();
    const QFontMetricsF body(body_, device_);
    painter.save();
    painter.setPen(Qt::black);

    auto drawLines = [&](const QStringList& lines, int first, int count, int column, qreal top) {
        for (int i = 0; i < count && first + i < lines.size(); ++i) {
            const QString& text = lines[first + i];
            qreal x = columnLeft_[column] + padX;
            if (column >= kFirstMarkColumn) {
                x = columnLeft_[column] + (columnWidth_[column] - body.horizontalAdvance(text)) / 2;
            }
            painter.drawText(QPointF(x, top + pad + i * lineHeight_ + body.ascent()), text);
        }
    };

    // Column titles on every page.
    QFont bold = body_;
    bold.setBold(true);
    painter.setFont(bold);
    const qreal headerTop = kMarginTop * mm_;
    for (int c = 0; c < kListColumnCount; ++c) {
        drawLines({InfoOf(kColumns[c].field).listHeading.toString()}, 0, 1, c, headerTop);
    }
    const qreal headerBottom = headerTop + lineHeight_ + 2 * pad;
    painter.setPen(QPen(Qt::black, 0.3 * mm_));
    painter.drawLine(QPointF(left, headerBottom), QPointF(right, headerBottom));

    for (const Piece& piece : pages_[static_cast<std::size_t>(page)]) {
        if (piece.heading) {
            painter.setFont(heading_);
            painter.setPen(Qt::black);
            const QFontMetricsF metrics(heading_, device_);
            painter.drawText(QPointF(left + padX, piece.top + 1.5 * mm_ + metrics.ascent()),
                             KanaTabCaption(piece.tab));
            painter.setPen(QPen(Qt::black, 0.2 * mm_));
            const qreal under = piece.top + headingHeight_;
            painter.drawLine(QPointF(left, under), QPointF(right, under));
            continue;
        }
        painter.setFont(body_);
        painter.setPen(Qt::black);
        const Cells& cells = rows_[static_cast<std::size_t>(piece.row)];
        for (int c = 0; c < kListColumnCount; ++c) {
            drawLines(cells[c], piece.firstLine, piece.lineCount, c, piece.top);
        }
        painter.setPen(QPen(Qt::gray, 0.1 * mm_));
        const qreal under = piece.top + piece.lineCount * lineHeight_ + 2 * pad;
        painter.drawLine(QPointF(left, under), QPointF(right, under));
    }
    PaintFooter(painter, page);
    painter.restore();
}

// The page number is measured first, because the file name gets only the width left over, less a
// gap of 10 mm. A longer name is shortened in the middle, which keeps its beginning and its
// extension readable.
void AddressListLayout::PaintFooter(QPainter& painter, int page) const {
    const QFontMetricsF metrics(footer_, device_);
    const qreal left = columnLeft_.front();
    const qreal right = columnLeft_.back() + columnWidth_.back();
    const qreal baseline = kFooterBaseline * mm_;
    // The index 0 of a list of three pages reads "1 / 3".
    const QString number = QStringLiteral("%1 / %2").arg(page + 1).arg(PageCount());
    const qreal numberWidth = metrics.horizontalAdvance(number);
    painter.setFont(footer_);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(right - numberWidth, baseline), number);
    const QString name = metrics.elidedText(ListFooterName(fileName_), Qt::ElideMiddle,
                                            right - left - numberWidth - 10 * mm_);
    painter.drawText(QPointF(left, baseline), name);
}

}  // namespace qomvar
