// SPDX-License-Identifier: MIT
#pragma once
// For the baseline windows of bench_startup, which hold no code of the program: like qomvar,
// they write "painted" to the descriptor QOMVAR_REPORT_FIRST_PAINT names once their first paint
// has been flushed.
#include <unistd.h>
#include <QTimer>
#include <QWidget>

namespace qomvar::bench {

class FirstPaint : public QObject {
  public:
    FirstPaint(QWidget* window, int fd) : QObject(window), fd_(fd) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(
                0, this, [this] { [[maybe_unused]] const auto n = ::write(fd_, "painted\n", 8); });
        }
        return false;
    }

  private:
    int fd_;
};

// Reports window's first paint if the variable names a descriptor.
inline void ReportFirstPaintIfAsked(QWidget* window) {
    bool ok = false;
    const int fd = qEnvironmentVariableIntValue("QOMVAR_REPORT_FIRST_PAINT", &ok);
    if (ok && fd > 0) {
        new FirstPaint(window, fd);
    }
}

}  // namespace qomvar::bench
