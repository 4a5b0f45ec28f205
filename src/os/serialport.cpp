// SPDX-License-Identifier: MIT
#include "os/serialport.h"

#include <QCoreApplication>

#include <QMetaObject>
#include <algorithm>
#include <cerrno>

#include "os/serialline.h"

namespace qomvar {
namespace {

// What the line's buffer is taken to hold when the platform does not say.
constexpr int kDefaultOutBufferSize = 512;

}  // namespace

std::optional<LineSettings> ParseLineSettings(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4) {
        return std::nullopt;
    }
    LineSettings s;
    bool ok = false;
    const int baud = parts[0].trimmed().toInt(&ok);
    if (!ok || baud <= 0) {
        return std::nullopt;
    }
    s.baud = baud;

    const QString parity = parts[1].trimmed().toLower();
    if (parity == u"n") {
        s.parity = QSerialPort::NoParity;
    } else if (parity == u"e") {
        s.parity = QSerialPort::EvenParity;
    } else if (parity == u"o") {
        s.parity = QSerialPort::OddParity;
    } else if (parity == u"m") {
        s.parity = QSerialPort::MarkParity;
    } else if (parity == u"s") {
        s.parity = QSerialPort::SpaceParity;
    } else {
        return std::nullopt;
    }

    const int bits = parts[2].trimmed().toInt(&ok);
    if (!ok || bits < 5 || bits > 8) {
        return std::nullopt;
    }
    s.dataBits = static_cast<QSerialPort::DataBits>(bits);

    const QString stop = parts[3].trimmed();
    if (stop == u"1") {
        s.stopBits = QSerialPort::OneStop;
    } else if (stop == u"1.5") {
        s.stopBits = QSerialPort::OneAndHalfStop;
    } else if (stop == u"2") {
        s.stopBits = QSerialPort::TwoStop;
    } else {
        return std::nullopt;
    }
    return s;
}

SerialCommPort::SerialCommPort(PortDevices devices, QObject* parent)
    : CommPort(parent), devices_(std::move(devices)) {
    connect(&port_, &QSerialPort::readyRead, this, &CommPort::DataReceived);
    connect(&port_, &QSerialPort::bytesWritten, this, &SerialCommPort::OnBytesWritten);
    connect(&port_, &QSerialPort::errorOccurred, this, &SerialCommPort::OnError);
    osQueuePoll_.setSingleShot(true);
    connect(&osQueuePoll_, &QTimer::timeout, this, &SerialCommPort::PollOsQueue);
}

SerialCommPort::~SerialCommPort() {
    disconnect(&port_, nullptr, this, nullptr);
}

void SerialCommPort::SetPortNumber(int port) {
    portNumber_ = port;
}

QString SerialCommPort::DeviceName() const {
    const auto mapped = devices_.find(portNumber_);
    return mapped == devices_.end() || mapped->second.isEmpty() ? DefaultDeviceForPort(portNumber_)
                                                                : mapped->second;
}

bool SerialCommPort::SetLineSettings(const QString& settings) {
    const std::optional<LineSettings> parsed = ParseLineSettings(settings);
    if (!parsed) {
        return false;
    }
    line_ = *parsed;
    port_.setBaudRate(line_.baud);
    port_.setParity(line_.parity);
    port_.setDataBits(line_.dataBits);
    port_.setStopBits(line_.stopBits);
    return true;
}

void SerialCommPort::SetHandshaking(Handshaking h) {
    handshaking_ = h;
    ApplyFlowControl();
}

void SerialCommPort::ApplyFlowControl() {
    port_.setFlowControl(handshaking_ == Handshaking::XonXoff ? QSerialPort::SoftwareControl
                                                              : QSerialPort::HardwareControl);
    if (port_.isOpen() && handshaking_ == Handshaking::XonXoff) {
        SetSoftwareFlowCharacters(port_);
    }
}

bool SerialCommPort::Open(QString* error) {
    if (port_.isOpen()) {
        return true;
    }
    const QString device = DeviceName();
    port_.setPortName(device);
    port_.setBaudRate(line_.baud);
    port_.setParity(line_.parity);
    port_.setDataBits(line_.dataBits);
    port_.setStopBits(line_.stopBits);
    opening_ = true;
    const bool ok = port_.open(QIODevice::ReadWrite);
    opening_ = false;
    if (!ok) {
        if (error) {
            *error = QCoreApplication::translate("SerialPort", "通信ポート（%1）を開けません\n%2")
                         .arg(device, SerialDeviceAdvice()) +
                     QLatin1Char('\n') + port_.errorString();
        }
        port_.clearError();
        return false;
    }
    ApplyFlowControl();
    lastCount_ = 0;
    return true;
}

void SerialCommPort::Close() {
    osQueuePoll_.stop();
    if (!port_.isOpen()) {
        return;
    }
    // Hand what Qt still buffers to the system, so a last end marker is not thrown away.
    if (port_.bytesToWrite() > 0) {
        port_.flush();
    }
    port_.close();
    port_.clearError();
}

QByteArray SerialCommPort::ReadAll() {
    return port_.isOpen() ? port_.readAll() : QByteArray();
}

bool SerialCommPort::Write(const QByteArray& data, QString* error) {
    if (!port_.isOpen()) {
        if (error) {
            *error = DeviceName() + QStringLiteral(": ") + QSerialPort::tr("Device is not open");
        }
        return false;
    }
    const qint64 n = port_.write(data);
    if (n != data.size()) {
        if (error) {
            *error = DeviceName() + QStringLiteral(": ") + port_.errorString();
        }
        return false;
    }
    lastCount_ = OutBufferCount();
    return true;
}

int SerialCommPort::OutBufferSize() const {
    return kDefaultOutBufferSize;
}

int SerialCommPort::OsQueueCount() const {
    return port_.isOpen() ? QueuedInDriver(port_) : 0;
}

int SerialCommPort::OutBufferCount() const {
    if (!port_.isOpen()) {
        return 0;
    }
    return static_cast<int>(std::min<qint64>(port_.bytesToWrite() + OsQueueCount(), INT_MAX));
}

void SerialCommPort::OnBytesWritten() {
    lastCount_ = OutBufferCount();
    emit OutputDrained();
    if (lastCount_ > 0 && port_.bytesToWrite() == 0) {
        PollOsQueue();
    }
}

void SerialCommPort::PollOsQueue() {
    const int count = OutBufferCount();
    if (count < lastCount_ || count == 0) {
        lastCount_ = count;
        emit OutputDrained();
    }
    if (count > 0 && port_.isOpen() && port_.bytesToWrite() == 0) {
        // About half the time the line needs for what is left: at 9600 baud a full buffer
        // is checked every quarter second or so, a few bytes within milliseconds.
        const qint64 bitsPerByte = 10;
        const qint64 ms = count * bitsPerByte * 1000 / std::max<qint32>(line_.baud, 1) / 2;
        osQueuePoll_.start(static_cast<int>(std::clamp<qint64>(ms, 2, 250)));
    }
}

void SerialCommPort::PostEvent(CommEvent event, const QString& text) {
    // Listeners show message boxes; delivering later keeps their event loops out of
    // QSerialPort's own notification handlers.
    QMetaObject::invokeMethod(
        this, [this, event, text] { emit Event(event, text); }, Qt::QueuedConnection);
}

void SerialCommPort::OnError(QSerialPort::SerialPortError error) {
    if (error == QSerialPort::NoError || opening_) {
        return;
    }
    if (WriteWouldBlock(port_)) {
        // A wait, not an error: the send goes on when the organiser sends XON, however late.
        port_.clearError();
        return;
    }
    const QString text = DeviceName() + QStringLiteral(": ") + port_.errorString();
    switch (error) {
        case QSerialPort::ReadError:
        case QSerialPort::WriteError:
        case QSerialPort::ResourceError:
            // On hot unplug of a USB adapter Qt repeats the error for as long as the port is
            // open, spinning a core: close at once and report once.
            if (port_.isOpen()) {
                osQueuePoll_.stop();
                port_.close();
                PostEvent(CommEvent::DeviceLost, text);
            }
            break;
        case QSerialPort::TimeoutError:
        case QSerialPort::NotOpenError:
        case QSerialPort::DeviceNotFoundError:
        case QSerialPort::PermissionError:
        case QSerialPort::OpenError:
            // Reported by the call that caused them.
            break;
        default:
            PostEvent(CommEvent::Unknown, text);
            break;
    }
    port_.clearError();
}

}  // namespace qomvar
