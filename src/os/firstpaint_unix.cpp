// SPDX-License-Identifier: MIT
#include "os/firstpaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

namespace qomvar {
namespace {

class PaintReporter : public QObject {
  public:
    PaintReporter(QWidget* widget, int fd) : QObject(widget), fd_(fd) {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // The frame reaches the window system after every widget of it has painted.
            QTimer::singleShot(0, this, [this] {
                Write();
                deleteLater();
            });
        }
        return false;
    }

  private:
    void Write() const {
        static constexpr char kLine[] = "painted\n";
        [[maybe_unused]] const auto written = ::write(fd_, kLine, sizeof kLine - 1);
    }

    int fd_;
};

}  // namespace

void ReportNextPaintIfAsked(QWidget* widget) {
    bool ok = false;
    const int fd = qEnvironmentVariableIntValue(kFirstPaintVariable, &ok);
    if (ok && fd > 0 && widget != nullptr) {
        new PaintReporter(widget, fd);
    }
}

}  // namespace qomvar
