// SPDX-License-Identifier: MIT
#pragma once
// A Hayes modem played on the master side of a pseudo-terminal pair: it echoes what it is
// sent (as real modems do by default), answers each AT command line with "OK" framed in CR LF,
// and each dial command with "BUSY" (or the answer it is given), unless told to stay silent.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSocketNotifier>

#include "pty.h"

namespace qomvar::test {

class HayesModem : public QObject {
    Q_OBJECT
  public:
    explicit HayesModem(PtyPair& pty, QObject* parent = nullptr);

    bool echo = true;
    bool answerOk = true;
    bool answerBusy = true;
    QByteArray dialAnswer = "BUSY";  // what a dial command gets, when answerBusy

    QByteArray received;         // every byte the program sent
    QList<QByteArray> commands;  // the command lines, without CR and LF

  signals:
    void CommandReceived(const QByteArray& command);

  private:
    void OnReadable();
    void Answer(const QByteArray& command);

    PtyPair& pty_;
    QSocketNotifier notifier_;
    QByteArray line_;
};

}  // namespace qomvar::test
