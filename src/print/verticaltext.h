// SPDX-License-Identifier: MIT
#pragma once
// Vertical writing with a horizontal font: each character drawn upright in a square cell of a
// column, except the few that Japanese vertical text turns or moves.

#include <QRawFont>
#include <QStringView>

class QPainter;
class QPointF;

namespace qomvar {

enum class VerticalForm {
    Upright,  // kana, kanji, full-width letters and digits
    Turned,   // long-vowel mark, dashes, wave dash, ellipsis, colons, brackets: a quarter turn
    Corner,   // 、。，．: moved from the lower left to the upper right of the cell
    Small,    // small kana: moved a little up and right
    Blank,    // nothing to draw
};

VerticalForm VerticalFormOf(QChar c);

class VerticalWriter {
  public:
    // font: the family to write in; its size is set for each column.
    explicit VerticalWriter(const QRawFont& font);

    bool IsValid() const { return font_.isValid(); }
    const QRawFont& Font() const { return font_; }

    // Draws text downwards as one column whose cells are em wide and tall, their tops pitch
    // apart, the first cell's top edge centred on topCentre (device pixels).
    void DrawColumn(QPainter& painter, QStringView text, const QPointF& topCentre, qreal em,
                    qreal pitch) const;

  private:
    QRawFont font_;
};

}  // namespace qomvar
