// SPDX-License-Identifier: MIT
#include "os/runningprogram.h"

#include <signal.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace qomvar {
namespace {

// The program a running process runs, as far as this system says; empty when it does not.
QString ProgramOf(qint64 pid) {
    const QString proc = QStringLiteral("/proc/%1/").arg(pid);
    const QString exe = QFileInfo(proc + QStringLiteral("exe")).symLinkTarget();
    if (!exe.isEmpty()) {
        return QFileInfo(exe).fileName();
    }
    QFile comm(proc + QStringLiteral("comm"));
    if (comm.open(QIODevice::ReadOnly)) {
        return QString::fromLocal8Bit(comm.readAll()).trimmed();
    }
    return {};
}

}  // namespace

// A pid reused by another program does not hold a lock; one whose program cannot be seen is
// taken to.
std::optional<bool> RunsProgram(qint64 pid, const QString& program) {
    // This copy's own id names a lock of an earlier run (a container starts each run with the
    // same ids); a lock this copy holds keeps its system lock, which the removal respects.
    if (pid == QCoreApplication::applicationPid()) {
        return false;
    }
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
        return false;
    }
    const QString running = ProgramOf(pid);
    if (running.isEmpty()) {
        return true;
    }
    // The program name is written as the application calls itself, which may differ in case
    // from its file; the system cuts the short name (comm) to 15 bytes.
    constexpr int kShortName = 15;
    return running.compare(program, Qt::CaseInsensitive) == 0 ||
           (running.size() == kShortName &&
            program.left(kShortName).compare(running, Qt::CaseInsensitive) == 0);
}

}  // namespace qomvar
