// SPDX-License-Identifier: MIT
#pragma once
// A serial port for logic tests: records what is written, holds a settable count of bytes
// still to drain, and lets the test feed received bytes and events.

#include <QByteArray>
#include <QList>
#include <QString>

#include "transfer/commport.h"

namespace qomvar::test {

class FakeCommPort : public CommPort {
    Q_OBJECT
  public:
    using CommPort::CommPort;

    void SetPortNumber(int port) override { port_ = port; }
    int PortNumber() const override { return port_; }
    bool SetLineSettings(const QString& settings) override {
        lineSettings = settings;
        return true;
    }
    void SetHandshaking(Handshaking h) override { handshaking = h; }

    bool Open(QString* error) override {
        ++openCount;
        if (!openError.isEmpty()) {
            if (error) {
                *error = openError;
            }
            return false;
        }
        open_ = true;
        return true;
    }
    void Close() override { open_ = false; }
    bool IsOpen() const override { return open_; }

    QByteArray ReadAll() override { return std::exchange(pending_, {}); }
    bool Write(const QByteArray& data, QString* error) override {
        if (!writeError.isEmpty()) {
            if (error) {
                *error = writeError;
            }
            return false;
        }
        written += data;
        writes.append(data);
        outCount += static_cast<int>(data.size());
        return true;
    }
    int OutBufferSize() const override { return outBufferSize; }
    int OutBufferCount() const override { return outCount; }

    // Test side.
    void Receive(const QByteArray& bytes) {
        pending_ += bytes;
        emit DataReceived();
    }
    void Drain(int bytes = -1) {
        outCount = bytes < 0 ? 0 : std::max(0, outCount - bytes);
        emit OutputDrained();
    }
    void RaiseEvent(CommEvent e, const QString& text = {}) { emit Event(e, text); }

    QString lineSettings;
    Handshaking handshaking = Handshaking::RtsCts;
    QString openError;   // non-empty: Open fails with this text
    QString writeError;  // non-empty: Write fails with this text
    QByteArray written;
    QList<QByteArray> writes;
    int outBufferSize = 512;
    int outCount = 0;
    int openCount = 0;

  private:
    int port_ = 1;
    bool open_ = false;
    QByteArray pending_;
};

}  // namespace qomvar::test
