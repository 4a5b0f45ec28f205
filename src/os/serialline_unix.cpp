// SPDX-License-Identifier: MIT
#include "os/serialline.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>

#include <cerrno>

#include "os/serialport.h"

namespace qomvar {
namespace {

// The device has gone: the system reports a hang-up of the line.
bool LineHungUp(const QSerialPort& port) {
    pollfd p{static_cast<int>(port.handle()), 0, 0};  // hang-up and errors are always reported
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

}  // namespace

QString DefaultDeviceForPort(int port) {
    return QStringLiteral("/dev/ttyS%1").arg(port - 1);
}

void SetSoftwareFlowCharacters(QSerialPort& port) {
    termios t{};
    const int fd = static_cast<int>(port.handle());
    if (::tcgetattr(fd, &t) == 0) {
        t.c_iflag &= ~static_cast<tcflag_t>(IXANY);
        t.c_cc[VSTART] = 0x11;
        t.c_cc[VSTOP] = 0x13;
        ::tcsetattr(fd, TCSANOW, &t);
    }
}

int QueuedInDriver(const QSerialPort& port) {
    int queued = 0;
    if (::ioctl(static_cast<int>(port.handle()), TIOCOUTQ, &queued) == 0 && queued > 0) {
        return queued;
    }
    return 0;
}

bool WriteWouldBlock(const QSerialPort& port) {
    return port.error() == QSerialPort::ResourceError &&
           (port.errorString() == qt_error_string(EAGAIN) ||
            port.errorString() == qt_error_string(EWOULDBLOCK)) &&
           !LineHungUp(port);
}

}  // namespace qomvar
