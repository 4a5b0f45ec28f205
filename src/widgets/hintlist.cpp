// SPDX-License-Identifier: MIT
#include "widgets/hintlist.h"

#include <QPainter>

namespace qomvar {

void HintList::SetEmptyHint(const QString& hint) {
    if (hint != hint_) {
        hint_ = hint;
        viewport()->update();
    }
}

void HintList::paintEvent(QPaintEvent* event) {
    QListWidget::paintEvent(event);
    if (count() > 0 || hint_.isEmpty()) {
        return;
    }
    QPainter p(viewport());
    p.setPen(palette().color(QPalette::PlaceholderText));
    const int margin = fontMetrics().averageCharWidth();
    p.drawText(viewport()->rect().adjusted(margin, margin, -margin, -margin),
               Qt::AlignCenter | Qt::TextWordWrap, hint_);
}

}  // namespace qomvar
