// SPDX-License-Identifier: MIT
#include "pty.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qomvar::test {

PtyPair::PtyPair() {
    // The POSIX calls behind openpty(); <pty.h> itself is shadowed by this header's name.
    char name[256] = {};
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0 ||
        ::ptsname_r(master_, name, sizeof name) != 0 ||
        (slave_ = ::open(name, O_RDWR | O_NOCTTY)) < 0) {
        error_ = QString::fromLocal8Bit(std::strerror(errno));
        CloseMaster();
        return;
    }
    termios raw{};
    ::tcgetattr(slave_, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(slave_, TCSANOW, &raw);
    slaveName_ = QString::fromLocal8Bit(name);
    const int flags = ::fcntl(master_, F_GETFL);
    ::fcntl(master_, F_SETFL, flags | O_NONBLOCK);
}

PtyPair::~PtyPair() {
    CloseMaster();
    if (slave_ >= 0) {
        ::close(slave_);
    }
}

bool PtyPair::Write(QByteArrayView data) {
    qsizetype done = 0;
    while (done < data.size() && master_ >= 0) {
        const ssize_t n =
            ::write(master_, data.data() + done, static_cast<size_t>(data.size() - done));
        if (n > 0) {
            done += n;
        } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
            return false;
        } else if (n < 0 && errno == EAGAIN) {
            // The slave's input queue is full until the program reads; that is the program's
            // job, so a test writes in pieces small enough to fit (a few kilobytes).
            return false;
        }
    }
    return done == data.size();
}

int PtyPair::SlaveUnread() const {
    int n = 0;
    return slave_ >= 0 && ::ioctl(slave_, FIONREAD, &n) == 0 ? n : 0;
}

bool PtyPair::WaitSlaveOutputStopped(int timeoutMs) const {
    // The line discipline applies a received XOFF a moment after the master wrote it.
    for (int waited = 0; slave_ >= 0 && waited <= timeoutMs; ++waited) {
        pollfd p{slave_, POLLOUT, 0};
        if (::poll(&p, 1, 0) == 0) {
            return true;
        }
        ::usleep(1000);
    }
    return false;
}

QByteArray PtyPair::ReadAvailable() {
    QByteArray out;
    char buf[4096];
    while (master_ >= 0) {
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n > 0) {
            out.append(buf, n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break;
        }
    }
    return out;
}

void PtyPair::CloseMaster() {
    if (master_ >= 0) {
        ::close(master_);
        master_ = -1;
    }
}

}  // namespace qomvar::test
