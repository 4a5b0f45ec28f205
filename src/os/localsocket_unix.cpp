// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <utility>

#include "os/localsocket.h"

namespace qomvar {

namespace {

// A listener whose queue of callers is full refuses for the moment; it is asked again this often
// for about a second, the most a starting copy waits for its answers.
constexpr int kRetryMs = 20;
constexpr int kRetries = 50;

bool AddressOf(const QByteArray& path, sockaddr_un& addr) {
    addr = {};
    addr.sun_family = AF_UNIX;
    if (path.isEmpty() || static_cast<size_t>(path.size()) >= sizeof addr.sun_path) {
        return false;
    }
    std::memcpy(addr.sun_path, path.constData(), static_cast<size_t>(path.size()));
    return true;
}

int NewSocket() {
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
}

LocalConnection::Failure FailureOf(int error) {
    switch (error) {
        case ECONNREFUSED:
            return LocalConnection::Failure::Refused;
        case ENOENT:
            return LocalConnection::Failure::Missing;
        default:
            return LocalConnection::Failure::Other;
    }
}

}  // namespace

LocalKnock KnockAt(const QString& path) {
    sockaddr_un addr;
    if (!AddressOf(QFile::encodeName(path), addr)) {
        return LocalKnock::Unknown;
    }
    const int fd = NewSocket();
    if (fd < 0) {
        return LocalKnock::Unknown;
    }
    const int error =
        ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 ? 0 : errno;
    ::close(fd);
    switch (error) {
        case 0:
        case EAGAIN:  // its queue of callers is full: it runs
        case EINPROGRESS:
            return LocalKnock::Answers;
        case ECONNREFUSED:
            return LocalKnock::Refused;
        case ENOENT:
            return LocalKnock::Missing;
        default:
            return LocalKnock::Unknown;
    }
}

LocalConnection::LocalConnection() = default;

LocalConnection::LocalConnection(int acceptedFd) : fd_(acceptedFd), connected_(true) {
    Watch();
}

LocalConnection::~LocalConnection() {
    Close();
}

std::unique_ptr<LocalConnection> LocalConnection::ConnectTo(const QString& path) {
    std::unique_ptr<LocalConnection> c(new LocalConnection);
    c->address_ = QFile::encodeName(path);
    // Signals only from the event loop, once the caller has connected to them.
    QTimer::singleShot(0, c.get(), &LocalConnection::TryConnect);
    return c;
}

void LocalConnection::TryConnect() {
    if (aborted_) {
        return;
    }
    sockaddr_un addr;
    if (!AddressOf(address_, addr)) {
        Fail(Failure::Other);
        return;
    }
    fd_ = NewSocket();
    if (fd_ < 0) {
        Fail(Failure::Other);
        return;
    }
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
        connected_ = true;
        Watch();
        emit Connected();
        if (fd_ >= 0 && !out_.isEmpty()) {
            WriteSome();
        }
        return;
    }
    const int error = errno;
    if (error == EINPROGRESS) {
        Watch();
        writable_->setEnabled(true);  // WriteSome finds out how the connect ended
        return;
    }
    Close();
    if (error == EAGAIN && retries_++ < kRetries) {
        QTimer::singleShot(kRetryMs, this, &LocalConnection::TryConnect);
        return;
    }
    Fail(FailureOf(error));
}

void LocalConnection::Watch() {
    readable_ = new QSocketNotifier(static_cast<qintptr>(fd_), QSocketNotifier::Read, this);
    connect(readable_, &QSocketNotifier::activated, this, &LocalConnection::ReadSome);
    writable_ = new QSocketNotifier(static_cast<qintptr>(fd_), QSocketNotifier::Write, this);
    writable_->setEnabled(false);
    connect(writable_, &QSocketNotifier::activated, this, &LocalConnection::WriteSome);
}

void LocalConnection::ReadSome() {
    bool ended = false;
    bool arrived = false;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n > 0) {
            in_.append(buffer, n);
            arrived = true;
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        ended = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        break;
    }
    if (arrived) {
        emit ReadyRead();
    }
    if (ended && fd_ >= 0) {  // a slot may have closed it
        Fail(Failure::Other);
    }
}

void LocalConnection::WriteSome() {
    if (!connected_) {
        int error = 0;
        socklen_t length = sizeof error;
        if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length) != 0) {
            error = errno;
        }
        if (error != 0) {
            Fail(FailureOf(error));
            return;
        }
        connected_ = true;
        emit Connected();
        if (fd_ < 0) {
            return;
        }
    }
    while (!out_.isEmpty()) {
        // No SIGPIPE for a caller that has gone: it would end the whole program.
        const ssize_t n =
            ::send(fd_, out_.constData(), static_cast<size_t>(out_.size()), MSG_NOSIGNAL);
        if (n > 0) {
            out_.remove(0, n);
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            writable_->setEnabled(true);
            return;
        }
        Fail(Failure::Other);
        return;
    }
    writable_->setEnabled(false);
    if (finishing_) {
        Close();
    }
}

void LocalConnection::Write(const QByteArray& bytes) {
    out_ += bytes;
    if (connected_ && fd_ >= 0) {
        WriteSome();
    }
}

QByteArray LocalConnection::ReadAll() {
    return std::exchange(in_, {});
}

void LocalConnection::Finish() {
    finishing_ = true;
    if (out_.isEmpty() || fd_ < 0) {
        Close();
    }
}

void LocalConnection::Abort() {
    aborted_ = true;
    Close();
}

void LocalConnection::Fail(Failure failure) {
    Close();
    if (!aborted_) {
        emit Failed(failure);
    }
}

void LocalConnection::Close() {
    // Deleted later: this may run inside one of their own signals.
    for (QSocketNotifier** n : {&readable_, &writable_}) {
        if (*n != nullptr) {
            (*n)->setEnabled(false);
            (*n)->deleteLater();
            *n = nullptr;
        }
    }
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    connected_ = false;
}

LocalListener::LocalListener() = default;

LocalListener::~LocalListener() {
    delete notifier_;  // before its descriptor goes
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(address_.constData());
    }
}

bool LocalListener::Listen(const QString& path) {
    if (fd_ >= 0) {
        return false;
    }
    const QByteArray address = QFile::encodeName(path);
    sockaddr_un addr;
    if (!AddressOf(address, addr)) {
        return false;
    }
    const int fd = NewSocket();
    if (fd < 0) {
        return false;
    }
    // Binding fails while anything has the name: that is what makes a name a lock.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return false;
    }
    if (::listen(fd, 64) != 0) {
        ::close(fd);
        ::unlink(address.constData());
        return false;
    }
    fd_ = fd;
    address_ = address;
    notifier_ = new QSocketNotifier(static_cast<qintptr>(fd_), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &LocalListener::NewConnection);
    return true;
}

std::unique_ptr<LocalConnection> LocalListener::NextPending() {
    if (fd_ < 0) {
        return nullptr;
    }
    for (;;) {
        const int fd = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd >= 0) {
            return std::unique_ptr<LocalConnection>(new LocalConnection(fd));
        }
        if (errno != EINTR && errno != ECONNABORTED) {
            return nullptr;
        }
    }
}

}  // namespace qomvar
