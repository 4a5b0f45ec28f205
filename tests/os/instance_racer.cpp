// SPDX-License-Identifier: MIT
// One starting copy's single-instance check in a process of its own, for the race tests.
// Usage: instance_racer FOLDER TITLE
// Waits for a line on standard input, so that every racer starts at the same instant, then
// claims and asks as the program does at start-up and prints "first N" or "later N" (N: the
// Found value of FindRunning). It keeps answering later copies until standard input closes,
// then prints "raised N", how often it was asked to raise its window.
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cstdio>

#include "os/singleinstance.h"

using namespace qomvar;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: instance_racer FOLDER TITLE\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString title = QString::fromLocal8Bit(argv[2]);
    for (char c = 0; c != '\n';) {
        if (::read(STDIN_FILENO, &c, 1) != 1) {
            return 2;
        }
    }

    SingleInstance instance(folder);
    int raised = 0;
    const bool first = instance.Claim([&title] { return title; }, [&raised] { ++raised; });
    const SingleInstance::Found found = instance.FindRunning(title);
    std::printf("%s %d\n", first ? "first" : "later", static_cast<int>(found));
    std::fflush(stdout);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&input] {
        char buffer[64];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
        }
    });
    QCoreApplication::exec();
    std::printf("raised %d\n", raised);
    return 0;
}
