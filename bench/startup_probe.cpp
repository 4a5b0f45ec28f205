// Starts either the QOMVAR main window on a directory file or a bare Qt Widgets window, and at
// the first paint prints the resident memory and its peak so far (kB) and exits. bench_startup
// and bench_read_memory run it.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <cstdio>

#include "app/fonts.h"
#include "app/formmain.h"
#include "platform/qtprompter.h"

namespace {

// A field of /proc/self/status in kB: VmRSS now, VmHWM the peak since the program started.
long StatusKb(const QByteArray& field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':')) {
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLong();
        }
    }
    return -1;
}

class FirstPaint : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            // Report after this paint has finished.
            QTimer::singleShot(0, [] {
                std::printf("painted %ld\npeak %ld\n", StatusKb("VmRSS"), StatusKb("VmHWM"));
                std::fflush(stdout);
                QApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    bool done_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    FirstPaint probe;
    if (args.value(1) == QLatin1String("bare")) {
        QLabel window(QStringLiteral("電話帳"));
        window.resize(475, 298);
        window.installEventFilter(&probe);
        window.show();
        return QApplication::exec();
    }
    QApplication::setFont(qomvar::UiFont());
    qomvar::Session session;
    qomvar::QtPrompter prompter;
    qomvar::FormMain form(session, prompter, {});
    form.installEventFilter(&probe);
    form.Load(args.value(2));
    form.show();
    return QApplication::exec();
}
