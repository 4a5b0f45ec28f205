#pragma once
// Driving modal windows from a test: the next blocking call's window is found from a queued
// call and acted on, as a user would.

#include <gtest/gtest.h>
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace qomvar::test {

template <class T>
T* Child(const QWidget* parent, const char* name) {
    T* w = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

inline void Click(const QWidget* parent, const char* name) {
    if (QPushButton* b = Child<QPushButton>(parent, name)) {
        b->click();
    }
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
