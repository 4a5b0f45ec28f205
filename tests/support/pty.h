// SPDX-License-Identifier: MIT
#pragma once
// A pseudo-terminal pair for end-to-end tests of serial code: the program opens the slave side
// by its device name as it would a serial port, and the test plays the device on the master.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace qomvar::test {

class PtyPair {
  public:
    // Opens the pair with the slave in raw mode (no echo, no line editing, no CR/LF mapping).
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool IsOpen() const { return master_ >= 0; }
    QString Error() const { return error_; }  // why the pair could not be opened
    QString SlaveName() const { return slaveName_; }
    int MasterFd() const { return master_; }

    // Writes all of data to the master side (the device sending); false on an error.
    bool Write(QByteArrayView data);
    // Bytes written to the master that the program has not read yet.
    int SlaveUnread() const;
    // Everything the program has written so far that the master can read now; never blocks.
    QByteArray ReadAvailable();
    // Waits (up to timeoutMs) until the program's side may not write: its output stopped by
    // an XOFF the master sent (with IXON set), or the master's input full.
    bool WaitSlaveOutputStopped(int timeoutMs = 2000) const;
    // The device vanishes: the master is closed and the slave side sees a hang-up.
    void CloseMaster();

  private:
    int master_ = -1;
    int slave_ = -1;  // held open so the pair and its settings outlive the program's close
    QString slaveName_;
    QString error_;
};

}  // namespace qomvar::test
