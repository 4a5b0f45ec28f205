// SPDX-License-Identifier: MIT
// Another copy holding a file, in a process of its own, for the file lock tests.
// Usage: file_locker PATH [NAME]
// With NAME the program calls itself that, as the product calls itself "QOMVAR". Takes the file's
// lock, prints "Locked", "InUse" or "Unavailable", and holds the lock until
// standard input closes (a test may also kill it, leaving its lock file behind).
#include <unistd.h>

#include <QCoreApplication>
#include <cstdio>

#include "os/filelock.h"

using namespace qomvar;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: file_locker PATH [NAME]\n");
        return 2;
    }
    if (argc == 3) {
        QCoreApplication::setApplicationName(QString::fromLocal8Bit(argv[2]));
    }
    FileLock lock;
    const FileLock::Result result = lock.Take(QString::fromLocal8Bit(argv[1]));
    std::printf("%s\n", result == FileLock::Result::Locked       ? "Locked"
                        : result == FileLock::Result::InUse      ? "InUse"
                        : result == FileLock::Result::Unreadable ? "Unreadable"
                                                                 : "Unavailable");
    std::fflush(stdout);
    char buffer[64];
    while (::read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
    }
    return 0;
}
