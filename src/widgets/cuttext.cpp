// SPDX-License-Identifier: MIT
#include "widgets/cuttext.h"

#include <QEvent>
#include <QFontMetrics>
#include <QStringList>

namespace qomvar {
namespace {

void UpdateTip(QLabel* label) {
    label->setToolTip(ShowsWhole(*label) ? QString() : label->text());
}

class CutTextWatcher : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Resize:
            case QEvent::FontChange:
            case QEvent::StyleChange:
                UpdateTip(static_cast<QLabel*>(watched));
                break;
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

bool ShowsWhole(const QLabel& label) {
    const QFontMetrics m = label.fontMetrics();
    // QLabel indents a framed text without an indent of its own by half an "x".
    const int indent = label.indent() >= 0      ? label.indent()
                       : label.frameWidth() > 0 ? m.horizontalAdvance(u'x') / 2
                                                : 0;
    const QRect room = label.contentsRect().adjusted(label.margin(), label.margin(),
                                                     -label.margin(), -label.margin());
    const QStringList lines = label.text().split(u'\n');
    for (const QString& line : lines) {
        if (m.horizontalAdvance(line) > room.width() - indent) {
            return false;
        }
    }
    return label.text().isEmpty() || lines.size() * m.lineSpacing() <= room.height();
}

void KeepCutTextInTooltip(QLabel* label) {
    label->installEventFilter(new CutTextWatcher(label));
    UpdateTip(label);
}

void SetShownText(QLabel* label, const QString& text) {
    label->setText(text);
    UpdateTip(label);
}

}  // namespace qomvar
