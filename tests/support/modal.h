// SPDX-License-Identifier: MIT
#pragma once
// Driving modal windows from a test: the next blocking call's window is found from a queued
// call and acted on, as a user would.

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <functional>

namespace qomvar::test {

template <class T>
T* Child(const QWidget* parent, const char* name) {
    T* w = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Presses a button, check box or option button by its name.
inline void Click(const QWidget* parent, const char* name) {
    if (QAbstractButton* b = Child<QAbstractButton>(parent, name)) {
        b->click();
    }
}

// Chooses the item of the menu named menuName whose text is caption, as a click on it would.
inline void TriggerMenuItem(const QWidget& window, const char* menuName, const QString& caption) {
    const QMenu* menu = Child<QMenu>(&window, menuName);
    if (!menu) {
        return;
    }
    for (QAction* action : menu->actions()) {
        if (action->text() == caption) {
            action->trigger();
            return;
        }
    }
    ADD_FAILURE() << "no item " << caption.toStdString();
}

// Runs act on the modal window of type D that the next blocking call opens.
template <class D>
void WhenModal(std::function<void(D*)> act) {
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "the expected window did not open";
            if (QApplication::activeModalWidget()) {
                QApplication::activeModalWidget()->close();
            }
            return;
        }
        act(dialog);
    });
}

}  // namespace qomvar::test
