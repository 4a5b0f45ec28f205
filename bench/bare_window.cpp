// The baseline of bench_startup: a bare Qt Widgets window (QApplication + QMainWindow + show), of
// the main window's design size, with no code of the program. Like qomvar it writes "painted"
// to the descriptor QOMVAR_REPORT_FIRST_PAINT names once its first paint has been flushed.
#include <unistd.h>
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

namespace {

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

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(475, 298);  // 7125 x 4470 twips
    bool ok = false;
    const int fd = qEnvironmentVariableIntValue("QOMVAR_REPORT_FIRST_PAINT", &ok);
    if (ok && fd > 0) {
        new FirstPaint(&window, fd);
    }
    window.show();
    return QApplication::exec();
}
