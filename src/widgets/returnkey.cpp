// SPDX-License-Identifier: MIT
#include "widgets/returnkey.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace qomvar {

bool ReturnPressesButton::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return false;
    }
    auto* button = qobject_cast<QPushButton*>(watched);
    if (!button || !button->hasFocus() || !button->isEnabled() || !button->isVisible()) {
        return false;
    }
    // A held key presses once: repeating a delete or a send is never meant.
    if (!key->isAutoRepeat()) {
        button->click();
    }
    return true;
}

void PressButtonsOnReturn(QCoreApplication* app) {
    app->installEventFilter(new ReturnPressesButton(app));
}

}  // namespace qomvar
