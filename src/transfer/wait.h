// SPDX-License-Identifier: MIT
#pragma once
// The one helper for window code that truly must block until something happens. It never
// polls: the condition is looked at once, then again only when the sender signals.

#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <functional>

namespace qomvar {

// Checks condition(); if false, runs a QEventLoop that re-checks after each emission of
// `signal` from `sender` and quits when condition() holds or timeoutMs elapses (QTimer, no
// polling). Returns condition(). A sender destroyed during the wait ends it early, since no
// further emission can come; a timeout of 0 or less does not wait at all.
template <typename Sender, typename Signal>
bool WaitUntil(const Sender* sender, Signal signal, const std::function<bool()>& condition,
               int timeoutMs) {
    if (condition()) {
        return true;
    }
    if (sender == nullptr || timeoutMs <= 0) {
        return false;
    }
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(sender, signal, &loop, [&loop, &condition] {
        if (condition()) {
            loop.quit();
        }
    });
    QObject::connect(sender, &QObject::destroyed, &loop, &QEventLoop::quit);
    deadline.start(timeoutMs);
    loop.exec();
    return condition();
}

}  // namespace qomvar
