// SPDX-License-Identifier: MIT
#include "print/verticaltext.h"

#include <QGlyphRun>
#include <QPainter>

namespace qomvar {
namespace {

// The baseline of a CJK font's em box lies 0.88 em below its top (IPA and MS fonts alike).
constexpr qreal kBaseline = 0.88;

}  // namespace

VerticalForm VerticalFormOf(QChar c) {
    switch (c.unicode()) {
        case 0x3000:
        case u' ':
            return VerticalForm::Blank;
        case 0x3001:  // 、
        case 0x3002:  // 。
        case 0xFF0C:  // ，
        case 0xFF0E:  // ．
            return VerticalForm::Corner;
        case 0x30FC:  // ー
        case 0x2010:
        case 0x2013:
        case 0x2014:
        case 0x2015:  // ―
        case 0x2212:
        case 0xFF0D:  // －
        case 0x301C:  // 〜
        case 0xFF5E:  // ～
        case 0x2025:  // ‥
        case 0x2026:  // …
        case 0xFF1A:  // ：
        case 0xFF1B:  // ；
        case 0xFF1D:  // ＝
        case 0xFF08:  // （
        case 0xFF09:  // ）
        case 0xFF3B:  // ［
        case 0xFF3D:  // ］
        case 0xFF5B:  // ｛
        case 0xFF5D:  // ｝
        case 0xFF1C:  // ＜
        case 0xFF1E:  // ＞
            return VerticalForm::Turned;
        default:
            break;
    }
    const char16_t u = c.unicode();
    if (u >= 0x3008 && u <= 0x3011) {  // 〈〉《》「」『』【】
        return VerticalForm::Turned;
    }
    if (u >= 0x3014 && u <= 0x301B) {  // 〔〕〖〗〘〙〚〛
        return VerticalForm::Turned;
    }
    static const QStringView kSmall = u"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ";
    if (kSmall.contains(c) || (u >= 0x31F0 && u <= 0x31FF)) {
        return VerticalForm::Small;
    }
    return VerticalForm::Upright;
}

VerticalWriter::VerticalWriter(const QRawFont& font) : font_(font) {}

void VerticalWriter::DrawColumn(QPainter& painter, QStringView text, const QPointF& topCentre,
                                qreal em, qreal pitch) const {
    if (!font_.isValid() || text.isEmpty()) {
        return;
    }
    // The size is set on a copy, so the method can stay const and columns of different sizes can
    // share one writer.
    QRawFont font = font_;
    font.setPixelSize(em);
    const QList<quint32> glyphs = font.glyphIndexesForString(text.toString());
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);

    auto drawOne = [&](quint32 glyph, const QPointF& origin) {
        QGlyphRun run;
        run.setRawFont(font);
        run.setGlyphIndexes({glyph});
        run.setPositions({origin});
        painter.drawGlyphRun(QPointF(0, 0), run);
    };

    QList<quint32> upright;
    QList<QPointF> uprightAt;
    // Glyph i is paired with character i, and the smaller of the two counts keeps both lists in
    // range.
    const qsizetype count = std::min(glyphs.size(), text.size());
    for (qsizetype i = 0; i < count; ++i) {
        // With em 40, pitch 50 and a top edge at y 100, the third cell (i = 2) has its centre at
        // 100 + 100 + 20 = 220.
        const QPointF centre(topCentre.x(), topCentre.y() + i * pitch + em / 2);
        const qreal advance = advances[i].x();
        const VerticalForm form = VerticalFormOf(text[i]);
        switch (form) {
            case VerticalForm::Blank:
                break;
            case VerticalForm::Upright:
                upright << glyphs[i];
                // A glyph's position is the left end of its baseline: half the advance left of the
                // centre, and 0.88 em below the cell's top. For em 40 and a centre at y 220 that
                // is 200 + 35.2 = 235.2.
                uprightAt << QPointF(centre.x() - advance / 2,
                                     centre.y() - em / 2 + kBaseline * em);
                break;
            case VerticalForm::Turned:
                // A quarter turn clockwise about the cell's centre.
                painter.save();
                // Moving to the centre has to come before the turn, or the glyph would swing round
                // the painter's origin. The offset below is then the upright one measured from (0,
                // 0), and restore keeps the turn from reaching later cells.
                painter.translate(centre);
                painter.rotate(90);
                drawOne(glyphs[i], QPointF(-advance / 2, -em / 2 + kBaseline * em));
                painter.restore();
                break;
            case VerticalForm::Corner:
            case VerticalForm::Small: {
                // Place the mark's ink by its own outline, whatever the font's design.
                const QRectF ink = font.boundingRect(glyphs[i]);
                // The shift is a share of em, right and up from the centre: at em 40 a corner mark
                // moves 10 pixels each way, a small kana 3.2.
                const qreal shift = form == VerticalForm::Corner ? 0.25 : 0.08;
                const QPointF target(centre.x() + shift * em, centre.y() - shift * em);
                // The ink rectangle is measured from the glyph's origin, so subtracting its centre
                // puts the middle of the ink on target.
                drawOne(glyphs[i], target - ink.center());
                break;
            }
        }
    }
    if (!upright.isEmpty()) {
        QGlyphRun run;
        run.setRawFont(font);
        run.setGlyphIndexes(upright);
        run.setPositions(uprightAt);
        painter.drawGlyphRun(QPointF(0, 0), run);
    }
}

}  // namespace qomvar
