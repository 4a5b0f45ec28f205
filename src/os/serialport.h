// SPDX-License-Identifier: MIT
#pragma once
// The product's CommPort over QSerialPort.

#include <QSerialPort>
#include <QTimer>
#include <optional>

#include "transfer/commport.h"

namespace qomvar {

// The device a port number names when the device map has none: "COMn" on Windows,
// /dev/ttyS{n-1} elsewhere.
QString DefaultDeviceForPort(int port);

// "9600,n,8,1": speed, parity (n, e, o, m, s), data bits (5 to 8), stop bits (1, 1.5, 2).
struct LineSettings {
    qint32 baud = 9600;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
};
std::optional<LineSettings> ParseLineSettings(const QString& text);

class SerialCommPort : public CommPort {
    Q_OBJECT
  public:
    // devices maps port numbers to the device names handed to QSerialPort.
    explicit SerialCommPort(PortDevices devices, QObject* parent = nullptr);
    ~SerialCommPort() override;

    void SetPortNumber(int port) override;
    int PortNumber() const override { return portNumber_; }
    bool SetLineSettings(const QString& settings) override;
    void SetHandshaking(Handshaking h) override;

    bool Open(QString* error) override;
    void Close() override;
    bool IsOpen() const override { return port_.isOpen(); }

    QByteArray ReadAll() override;
    bool Write(const QByteArray& data, QString* error) override;
    int OutBufferSize() const override;
    int OutBufferCount() const override;

    // The device the current port number maps to.
    QString DeviceName() const;

  private:
    void ApplyFlowControl();
    void OnError(QSerialPort::SerialPortError error);
    void OnBytesWritten();
    void PollOsQueue();
    int OsQueueCount() const;
    void PostEvent(CommEvent event, const QString& text);

    PortDevices devices_;
    QSerialPort port_;
    // The operating system gives no event when its own output queue empties; while bytes wait
    // there this timer looks at the count at about the rate the line can move them.
    QTimer osQueuePoll_;
    int lastCount_ = 0;
    int portNumber_ = 1;
    LineSettings line_;
    Handshaking handshaking_ = Handshaking::RtsCts;
    bool opening_ = false;
};

}  // namespace qomvar
