// SPDX-License-Identifier: MIT
#pragma once
// Every button of a window says what it does when the pointer rests on it.

#include <QPushButton>
#include <QStringList>
#include <QWidget>

namespace qomvar::test {

struct ButtonTips {
    int buttons = 0;      // push buttons and pictures that act as buttons
    QStringList missing;  // object names of those without a tooltip
};

inline ButtonTips CheckButtonTips(const QWidget& window) {
    ButtonTips tips;
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (qobject_cast<const QPushButton*>(w) || w->inherits("qomvar::PictureButton")) {
            ++tips.buttons;
            if (w->toolTip().isEmpty()) {
                tips.missing << w->objectName();
            }
        }
    }
    return tips;
}

}  // namespace qomvar::test
