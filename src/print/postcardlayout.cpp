// SPDX-License-Identifier: MIT
#include "print/postcardlayout.h"

#include <QFont>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QPaintDevice>
#include <QPainter>
#include <cmath>
#include <optional>

#include "phonebook/sjis.h"
#include "print/addresstext.h"

namespace qomvar {
namespace {

constexpr qreal kAddressEmMax = 5.5;  // about 15.5 pt
constexpr qreal kAddressEmMin = 2.5;
constexpr qreal kNameEmMax = 10.0;
constexpr qreal kNameEmMin = 3.0;
// The organisation above a person's name: smaller than the name, in a strip right of it that
// leaves the name its full size.
constexpr qreal kOrganisationEmMax = 4.0;
constexpr qreal kOrganisationEmMin = 2.5;
constexpr qreal kOrganisationWidth = 6.0;
constexpr qreal kOrganisationGap = 1.0;
constexpr qreal kSenderAddressEmMax = 3.5;
constexpr qreal kSenderAddressEmMin = 2.0;
constexpr qreal kSenderNameEmMax = 4.5;
constexpr qreal kSenderNameEmMin = 2.5;
constexpr qreal kCodeTextEm = 3.5;      // the sender's code, and a code that fits no boxes
constexpr qreal kDigitInkHeight = 5.0;  // leaves 1.5 mm above and below in the 8 mm box
constexpr qreal kStep = 0.25;

constexpr qreal kAddressColumnPitch = 1.5;  // columns of an address, in em
constexpr qreal kNameColumnPitch = 1.3;     // columns of joint names
constexpr qreal kNameLetterPitch = 1.25;    // the addressee's name is set a little open
constexpr int kAddressIndent = 2;           // cells every further address column starts lower
constexpr int kSenderIndent = 1;

// One column of vertical text: cells of em × em, their tops pitch apart (millimetres).
struct CardColumn {
    QString text;
    QPointF topCentre;
    qreal em = 0;
    qreal pitch = 0;
};

// What goes where on one card, before the printer offset.
struct CardPlan {
    QString boxDigits;  // one per box from the first; empty boxes stay empty
    QString codeText;   // a stored code that fits no boxes, printed as it is
    std::vector<CardColumn> columns;
    QString senderCode;
};

QStringList StoredLines(const QByteArray& stored) {
    QStringList lines;
    for (const QByteArray& line : stored.split(kLineSeparator)) {
        const QString text = sjis::Decode(line).trimmed();
        if (!text.isEmpty()) {
            lines << text;
        }
    }
    return lines;
}

struct Fitted {
    qreal em = 0;
    QStringList columns;
};

qreal ColumnsWidth(qsizetype columns, qreal em, qreal pitch) {
    return columns == 0 ? 0 : em + static_cast<qreal>(columns - 1) * pitch * em;
}

int Capacity(qreal height, qreal em) {
    return std::max(1, static_cast<int>(std::floor(height / em + 1e-6)));
}

// The largest size at which the lines, broken into columns, fit the area.
Fitted FitColumns(const QStringList& lines, const QSizeF& area, qreal emMax, qreal emMin,
                  int indent) {
    for (qreal em = emMax; em >= emMin - 1e-6; em -= kStep) {
        const int capacity = Capacity(area.height(), em);
        const QStringList columns = BreakIntoColumns(lines, capacity, capacity - indent);
        if (ColumnsWidth(columns.size(), em, kAddressColumnPitch) <= area.width() + 1e-6) {
            return {em, columns};
        }
    }
    // Even the smallest size is too large: keep the columns that fit and end the last with "…"
    // rather than write over the name.
    const int capacity = Capacity(area.height(), emMin);
    QStringList columns = BreakIntoColumns(lines, capacity, capacity - indent);
    const auto fit = static_cast<qsizetype>(
        1 + std::floor((area.width() - emMin) / (kAddressColumnPitch * emMin) + 1e-6));
    if (columns.size() > fit) {
        columns.resize(std::max<qsizetype>(fit, 1));
        QString& last = columns.last();
        last = last.left(std::max<qsizetype>(last.size() - 1, 0)) + QChar(0x2026);
    }
    return {emMin, columns};
}

// Columns from the area's right edge leftwards, every one after the first indented.
void PlaceColumns(const Fitted& fitted, const QRectF& area, int indent,
                  std::vector<CardColumn>& out) {
    for (qsizetype i = 0; i < fitted.columns.size(); ++i) {
        const qreal x =
            area.right() - fitted.em / 2 - static_cast<qreal>(i) * kAddressColumnPitch * fitted.em;
        const qreal top = area.top() + (i > 0 ? indent * fitted.em : 0);
        out.push_back({fitted.columns[i], {x, top}, fitted.em, fitted.em});
    }
}

struct NameBlock {
    qreal em = 0;
    qreal pitch = 0;
    QStringList columns;
};

// A name of one or more lines (joint names), each with its honorific: the largest size at which
// every line fits the height in one column, down to a size that still reads as the name; below
// that the largest size at which the lines wrapped into columns fit the width.
NameBlock FitName(const QStringList& lines, const QString& suffix, const QSizeF& area, qreal emMax,
                  qreal emMin, qreal letterPitch) {
    auto columnsAt = [&](qreal em) {
        const int capacity = Capacity(area.height(), em);
        QStringList columns;
        for (const QString& line : lines) {
            columns << BreakNameIntoColumns(line, suffix, capacity);
        }
        return columns;
    };
    auto fitsWidth = [&](const QStringList& columns, qreal em) {
        return ColumnsWidth(columns.size(), em, kNameColumnPitch) <= area.width() + 1e-6;
    };
    const qreal unwrappedMin = std::max(emMin, emMax * 0.6);
    std::optional<NameBlock> found;
    for (qreal em = emMax; em >= unwrappedMin - 1e-6 && !found; em -= kStep) {
        const QStringList columns = columnsAt(em);
        if (columns.size() == lines.size() && fitsWidth(columns, em)) {
            found = NameBlock{em, em, columns};
        }
    }
    // Wrapped, the largest size at which every column break falls between words; only a name
    // that fits no size so has a word cut.
    qsizetype longestWord = 0;
    for (const QString& line : lines) {
        longestWord = std::max(longestWord, LongestNameWord(line, suffix));
    }
    for (const bool wholeWords : {true, false}) {
        for (qreal em = emMax; em >= emMin - 1e-6 && !found; em -= kStep) {
            if (wholeWords && Capacity(area.height(), em) < longestWord) {
                continue;
            }
            const QStringList columns = columnsAt(em);
            if (fitsWidth(columns, em)) {
                found = NameBlock{em, em, columns};
            }
        }
    }
    NameBlock block = found.value_or(NameBlock{emMin, emMin, columnsAt(emMin)});
    if (!found) {
        // Even the smallest size is too wide: keep what fits and mark the cut.
        const auto fit = static_cast<qsizetype>(
            1 + std::floor((area.width() - emMin) / (kNameColumnPitch * emMin) + 1e-6));
        if (block.columns.size() > fit) {
            block.columns.resize(std::max<qsizetype>(fit, 1));
            QString& last = block.columns.last();
            last = last.left(std::max<qsizetype>(last.size() - 1, 0)) + QChar(0x2026);
        }
    }
    qsizetype longest = 0;
    for (const QString& c : block.columns) {
        longest = std::max(longest, c.size());
    }
    if (longest > 1) {
        // Open the letters up to letterPitch, as far as the height allows.
        const qreal room = (area.height() - block.em) / static_cast<qreal>(longest - 1);
        block.pitch = std::clamp(room, block.em, letterPitch * block.em);
    }
    return block;
}

qreal ColumnLength(qsizetype cells, qreal em, qreal pitch) {
    return cells == 0 ? 0 : em + static_cast<qreal>(cells - 1) * pitch;
}

// Joint names side by side, first on the right, their last characters level (so the
// honorifics line up), the longest centred in the area's height.
void PlaceName(const NameBlock& block, const QPointF& centre, const QRectF& area,
               std::vector<CardColumn>& out, bool bottomAtArea = false) {
    qsizetype longest = 0;
    for (const QString& c : block.columns) {
        longest = std::max(longest, c.size());
    }
    const qreal length = ColumnLength(longest, block.em, block.pitch);
    const qreal bottom =
        bottomAtArea ? area.bottom() : area.top() + (area.height() - length) / 2 + length;
    const qreal step = kNameColumnPitch * block.em;
    const qreal first = centre.x() + static_cast<qreal>(block.columns.size() - 1) * step / 2;
    for (qsizetype i = 0; i < block.columns.size(); ++i) {
        const QString& text = block.columns[i];
        const qreal top = bottom - ColumnLength(text.size(), block.em, block.pitch);
        out.push_back({text, {first - static_cast<qreal>(i) * step, top}, block.em, block.pitch});
    }
}

QString HonorificSuffix(Honorific honorific) {
    switch (honorific) {
        case Honorific::Sama:
            return QStringLiteral("　様");
        case Honorific::Dono:
            return QStringLiteral("　殿");
        case Honorific::None:
            break;
    }
    return {};
}

void DrawHorizontal(QPainter& painter, QRawFont font, const QString& text, QPointF origin,
                    qreal em) {
    font.setPixelSize(em);
    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
    QList<QPointF> positions;
    for (const QPointF& advance : advances) {
        positions << origin;
        origin += advance;
    }
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    painter.drawGlyphRun(QPointF(0, 0), run);
}

QRawFont JapaneseFont(const QStringList& families, QFont::StyleHint hint) {
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(hint);
    return QRawFont::fromFont(font, QFontDatabase::Japanese);
}

CardPlan PlanPostcard(const Record& record, const PrintOptions& options) {
    CardPlan plan;
    const QString code = sjis::Decode(record[Field::PostalCode]).trimmed();
    if (const std::optional<QString> digits = PostalCodeDigits(code)) {
        plan.boxDigits = *digits;
    } else {
        plan.codeText = code;
    }

    QStringList address;
    for (const QString& line : StoredLines(record[Field::Address])) {
        address << ToVerticalAddress(line);
    }
    PlaceColumns(
        FitColumns(address, kAddressArea.size(), kAddressEmMax, kAddressEmMin, kAddressIndent),
        kAddressArea, kAddressIndent, plan.columns);

    QStringList name;
    for (const QString& line : StoredLines(record[Field::Name])) {
        name << ToFullWidth(line);
    }
    // A name of two lines is an organisation and the person there: the organisation goes in
    // smaller type right of the person's name, from the top of the area, and only the person
    // takes the honorific.
    QSizeF personArea = kNameArea.size();
    NameBlock organisation;
    if (name.size() == 2) {
        organisation = FitName({name.takeFirst()}, {}, {kOrganisationWidth, kNameArea.height()},
                               kOrganisationEmMax, kOrganisationEmMin, 1.0);
        const qreal width =
            ColumnsWidth(organisation.columns.size(), organisation.em, kNameColumnPitch);
        personArea.setWidth(kNameArea.width() - 2 * (width + kOrganisationGap));
    }
    if (!name.isEmpty()) {
        const NameBlock block = FitName(name, HonorificSuffix(options.honorific), personArea,
                                        kNameEmMax, kNameEmMin, kNameLetterPitch);
        PlaceName(block, kNameArea.center(), kNameArea, plan.columns);
        if (!organisation.columns.isEmpty()) {
            const qreal personRight =
                kNameArea.center().x() +
                ColumnsWidth(block.columns.size(), block.em, kNameColumnPitch) / 2;
            const qreal width =
                ColumnsWidth(organisation.columns.size(), organisation.em, kNameColumnPitch);
            const qreal first = personRight + kOrganisationGap + width - organisation.em / 2;
            for (qsizetype i = 0; i < organisation.columns.size(); ++i) {
                plan.columns.push_back(
                    {organisation.columns[i],
                     {first - static_cast<qreal>(i) * kNameColumnPitch * organisation.em,
                      kNameArea.top()},
                     organisation.em,
                     organisation.pitch});
            }
        }
    }

    const SenderInfo& sender = options.sender;
    if (sender.print) {
        QStringList senderName;
        for (const QString& line : StoredLines(sender.name)) {
            senderName << ToFullWidth(line);
        }
        // The sender's own name is set solid, as people write it.
        const NameBlock nameBlock =
            FitName(senderName, {}, {kSenderArea.width() / 2, kSenderArea.height()},
                    kSenderNameEmMax, kSenderNameEmMin, 1.0);
        const qreal nameWidth =
            ColumnsWidth(nameBlock.columns.size(), nameBlock.em, kNameColumnPitch);
        const qreal gap = nameBlock.columns.isEmpty() ? 0 : 1.5;
        QStringList senderAddress;
        for (const QString& line : StoredLines(sender.address)) {
            senderAddress << ToVerticalAddress(line);
        }
        const QRectF addressArea(kSenderArea.left() + nameWidth + gap, kSenderArea.top(),
                                 kSenderArea.width() - nameWidth - gap, kSenderArea.height());
        const Fitted fitted = FitColumns(senderAddress, addressArea.size(), kSenderAddressEmMax,
                                         kSenderAddressEmMin, kSenderIndent);
        PlaceColumns(fitted, addressArea, kSenderIndent, plan.columns);
        // The name stands left of the address, at the foot of the area.
        const qreal addressLeft =
            addressArea.right() -
            ColumnsWidth(fitted.columns.size(), fitted.em, kAddressColumnPitch);
        const qreal nameRight = fitted.columns.isEmpty() ? kSenderArea.right() : addressLeft - gap;
        PlaceName(nameBlock, {nameRight - nameWidth / 2, 0}, kSenderArea, plan.columns, true);
        plan.senderCode = sjis::Decode(sender.postalCode).trimmed();
    }
    return plan;
}

qreal HorizontalWidth(QRawFont font, const QString& text, qreal em) {
    font.setPixelSize(em);
    qreal width = 0;
    for (const QPointF& a : font.advancesForGlyphIndexes(font.glyphIndexesForString(text))) {
        width += a.x();
    }
    return width;
}

}  // namespace

PostcardLayout::PostcardLayout(const RecordTables& tables, std::vector<int> records,
                               PrintOptions options)
    : tables_(tables),
      records_(std::move(records)),
      options_(std::move(options)),
      writer_(
          JapaneseFont({QStringLiteral("IPAMincho"), QStringLiteral("MS Mincho")}, QFont::Serif)),
      digitFont_(JapaneseFont({QStringLiteral("IPAGothic"), QStringLiteral("MS Gothic")},
                              QFont::SansSerif)) {}

void PostcardLayout::PaintPage(QPainter& painter, int page) const {
    if (page < 0 || page >= PageCount()) {
        return;
    }
    const CardPlan plan =
        PlanPostcard(tables_.At(records_[static_cast<std::size_t>(page)]), options_);
    const qreal mm = painter.device()->logicalDpiX() / 25.4;
    const QPointF offset(options_.offsetX / 10.0, options_.offsetY / 10.0);
    auto at = [&](const QPointF& p) { return (p + offset) * mm; };

    painter.save();
    painter.setClipRect(QRectF(0, 0, kCardWidth * mm, kCardHeight * mm));
    painter.setPen(Qt::black);

    if (!plan.boxDigits.isEmpty() && digitFont_.isValid()) {
        // Size the digits by their ink, and centre each one's ink in its box.
        QRawFont font = digitFont_;
        font.setPixelSize(100);
        const QList<quint32> zero = font.glyphIndexesForString(QStringLiteral("0"));
        const qreal inkPer100 = zero.isEmpty() ? 72 : font.boundingRect(zero[0]).height();
        font.setPixelSize(kDigitInkHeight * mm * 100 / std::max<qreal>(inkPer100, 1));
        const QList<quint32> glyphs = font.glyphIndexesForString(plan.boxDigits);
        for (qsizetype i = 0; i < glyphs.size() && i < qsizetype(kPostalCodeBoxes.size()); ++i) {
            const BoxFigure& b = kPostalCodeBoxes[static_cast<std::size_t>(i)];
            const QPointF centre = at({b.left + b.width / 2, b.top + b.height / 2});
            QGlyphRun run;
            run.setRawFont(font);
            run.setGlyphIndexes({glyphs[i]});
            run.setPositions({centre - font.boundingRect(glyphs[i]).center()});
            painter.drawGlyphRun(QPointF(0, 0), run);
        }
    }
    if (!plan.codeText.isEmpty()) {
        // Under the boxes, ending where they end.
        const qreal width = HorizontalWidth(writer_.Font(), plan.codeText, kCodeTextEm * mm);
        const BoxFigure& last = kPostalCodeBoxes.back();
        DrawHorizontal(painter, writer_.Font(), plan.codeText,
                       at({last.left + last.width, 24.0}) - QPointF(width, 0), kCodeTextEm * mm);
    }
    for (const CardColumn& column : plan.columns) {
        writer_.DrawColumn(painter, column.text, at(column.topCentre), column.em * mm,
                           column.pitch * mm);
    }
    if (!plan.senderCode.isEmpty()) {
        DrawHorizontal(painter, writer_.Font(), plan.senderCode,
                       at({kSenderArea.left(), kSenderCodeBaseline}), kCodeTextEm * mm);
    }
    painter.restore();
}

}  // namespace qomvar
