// SPDX-License-Identifier: MIT
#include "hayes_modem.h"

namespace qomvar::test {

HayesModem::HayesModem(PtyPair& pty, QObject* parent)
    : QObject(parent), pty_(pty), notifier_(pty.MasterFd(), QSocketNotifier::Read) {
    connect(&notifier_, &QSocketNotifier::activated, this, &HayesModem::OnReadable);
}

void HayesModem::OnReadable() {
    const QByteArray bytes = pty_.ReadAvailable();
    received += bytes;
    if (echo) {
        pty_.Write(bytes);
    }
    for (const char c : bytes) {
        if (c == '\r') {
            const QByteArray command = line_;
            line_.clear();
            commands.append(command);
            Answer(command);
            emit CommandReceived(command);
        } else if (c != '\n') {
            line_ += c;
        }
    }
}

void HayesModem::Answer(const QByteArray& command) {
    const QByteArray upper = command.toUpper();
    if (!upper.startsWith("AT")) {
        return;
    }
    if (upper.startsWith("ATD")) {
        if (answerBusy) {
            pty_.Write("\r\n" + dialAnswer + "\r\n");
        }
    } else if (answerOk) {
        pty_.Write("\r\nOK\r\n");
    }
}

}  // namespace qomvar::test
