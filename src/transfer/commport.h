// SPDX-License-Identifier: MIT
#pragma once
// A serial port as the organiser link and the dialler use it. The product implements it over
// QSerialPort; logic tests use a fake that records writes and holds a settable count of bytes
// still to drain.

#include <QByteArray>
#include <QByteArrayView>
#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <map>
#include <optional>

namespace qomvar {

enum class Handshaking { XonXoff = 1, RtsCts = 2 };

// Port number -> the device it names (COM1 -> /dev/ttyUSB0); a port not in it names the
// platform's default device.
using PortDevices = std::map<int, QString>;

// Error and status events, as the transfer and the dialler react to them.
enum class CommEvent {
    Send,         // output drained below its threshold
    LineChange,   // CTS, DSR or carrier detect changed; ring; break
    EofReceived,  // end-of-file character received
    FramingError,
    ParityError,
    CtsTimeout,
    DsrTimeout,
    Overrun,
    CarrierTimeout,
    RxOverflow,  // receive-buffer overflow
    TxFull,      // transmit buffer full
    DeviceLost,  // read, write or resource error: the port has been closed
    Unknown,
};

// What to check first when the device behind a port cannot be reached; the system's reason
// alone ("Inappropriate ioctl for device") tells the user nothing.
inline QString SerialDeviceAdvice() {
    return QCoreApplication::translate("SerialPort", "ケーブルやUSB変換器の接続を確かめてください");
}

// Text of the box an error or status event shows ("CTS Timeout", …); nullopt for the events a
// transfer or a dial goes on after without a word. A lost device says so and what to check,
// then the port's own reason.
std::optional<QString> SerialAlertText(CommEvent event, const QString& componentText);

// The line settings text for speed with no parity, 8 data bits and 1 stop bit ("9600,n,8,1"),
// the framing of both the organiser and the modem.
QString LineSettingsText(QByteArrayView speed);

// The title of that box, whose OK goes on and whose Cancel closes the port.
inline const QString kSerialAlertTitle = QStringLiteral("Press Cancel to Quit, Ok to ignore.");

class CommPort : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    ~CommPort() override = default;

    virtual void SetPortNumber(int port) = 0;  // 1..
    virtual int PortNumber() const = 0;
    // Speed, parity, data bits and stop bits, e.g. "9600,n,8,1". False when not understood.
    virtual bool SetLineSettings(const QString& settings) = 0;
    virtual void SetHandshaking(Handshaking h) = 0;

    // Opens the port; on failure returns false and sets *error to the reason shown to the user.
    virtual bool Open(QString* error) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    // All bytes waiting to be read.
    virtual QByteArray ReadAll() = 0;
    // Queues data for output; false (with *error) when the port refuses it.
    [[nodiscard]] virtual bool Write(const QByteArray& data, QString* error) = 0;
    // Size of the output buffer, and the bytes queued but not yet on the line.
    virtual int OutBufferSize() const = 0;
    virtual int OutBufferCount() const = 0;

  signals:
    // At least one byte is waiting.
    void DataReceived();
    // The output buffer count went down (some queued bytes reached the line).
    void OutputDrained();
    // An error or status event; after DeviceLost the port is already closed.
    void Event(qomvar::CommEvent event, const QString& text);
};

}  // namespace qomvar
