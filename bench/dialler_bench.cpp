// SPDX-License-Identifier: MIT
// Processor time the dialler uses while an attempt waits for "BUSY": the real dial sequence,
// serial port and 500 ms timer against a modem on a pseudo-terminal that answers "OK" but
// never "BUSY". The baseline is the same event loop idle for the same time.
//   build/bench/bench_dialler [seconds]   (default 10)
#include <sys/resource.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>

#include "dialler/dialler.h"
#include "dialler/dialsequence.h"
#include "hayes_modem.h"
#include "os/serialport.h"
#include "pty.h"

using namespace qomvar;

namespace {

// User plus system time of the whole process, all threads included, so only the difference of two
// calls means anything.
double CpuSeconds() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    // Seconds and microseconds are summed apart, so no carry is needed: 1 s 600000 us and 0 s
    // 700000 us give 1 + 1.3 = 2.3.
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Figure {
    double cpu = 0;
    double wall = 0;
    int wakeUps = 0;
};

// Runs the event loop for ms milliseconds and measures it.
Figure RunLoopFor(int ms) {
    int wakeUps = 0;
    // The dispatcher exists only once the application object does, so main must create that first.
    const auto counter = QObject::connect(QAbstractEventDispatcher::instance(),
                                          &QAbstractEventDispatcher::awake, [&] { ++wakeUps; });
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    QElapsedTimer wall;
    wall.start();
    const double before = CpuSeconds();
    loop.exec();
    // Braces evaluate left to right: processor time is read before the wall clock. The wall time
    // is measured because the quit timer can fire later than ms.
    Figure f{CpuSeconds() - before, static_cast<double>(wall.elapsed()) / 1000.0, wakeUps};
    // The lambda refers to the local wakeUps, so it must not outlive this call.
    QObject::disconnect(counter);
    return f;
}

void Print(const char* name, const Figure& f) {
    std::printf("%-28s cpu %.4f s over %.2f s wall = %.3f %%, %d wake-ups\n", name, f.cpu, f.wall,
                100.0 * f.cpu / f.wall, f.wakeUps);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;

    test::PtyPair pty;
    if (!pty.IsOpen()) {
        std::fprintf(stderr, "no pseudo-terminal: %s\n", qPrintable(pty.Error()));
        return 1;
    }
    test::HayesModem modem(pty);
    modem.answerBusy = false;

    DialSettings settings;
    SerialCommPort port({{settings.telPort, pty.SlaveName()}});
    TimerTickSource ticks(kDialTickMs);
    DialSequence sequence(port, ticks);
    settings.dialMode = "T";

    const Figure idle = RunLoopFor(seconds * 1000);

    sequence.Start(settings, "03-1234-5678");
    QEventLoop reach;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (sequence.CurrentState() == DialSequence::State::WaitingBusy ||
            sequence.CurrentState() == DialSequence::State::Idle) {
            reach.quit();
        }
    });
    poll.start(50);
    reach.exec();
    poll.stop();
    if (sequence.CurrentState() != DialSequence::State::WaitingBusy) {
        std::fprintf(stderr, "the modem dialogue did not reach the wait for BUSY\n");
        return 1;
    }
    const Figure waiting = RunLoopFor(seconds * 1000);
    const bool stillWaiting = sequence.CurrentState() == DialSequence::State::WaitingBusy;
    sequence.Abort();

    Print("baseline: idle event loop", idle);
    Print("dialler waiting for BUSY", waiting);
    std::printf("still waiting at the end: %s; commands sent: %lld\n", stillWaiting ? "yes" : "no",
                static_cast<long long>(modem.commands.size()));
    return stillWaiting ? 0 : 1;
}
