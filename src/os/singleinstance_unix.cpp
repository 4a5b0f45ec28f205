// SPDX-License-Identifier: MIT
#include "os/singleinstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>

#include "os/endpoints.h"
#include "os/localsocket.h"

namespace qomvar {
namespace {

// Copies that find a crashed first copy's endpoint at the same time take it over one after the
// other, so none removes the endpoint another has just made. Held for a few system calls; the
// system drops it with the process.
class TakeOverGuard {
  public:
    explicit TakeOverGuard(const QString& dir) {
        fd_ = ::open(QFile::encodeName(dir + QStringLiteral("/qomvar.takeover")).constData(),
                     O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
        while (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                ::close(fd_);
                fd_ = -1;
            }
        }
    }
    ~TakeOverGuard() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    TakeOverGuard(const TakeOverGuard&) = delete;
    TakeOverGuard& operator=(const TakeOverGuard&) = delete;
    bool Held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

}  // namespace

bool IsPrivateFolder(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    if (::mkdir(name.constData(), S_IRWXU) == 0) {
        ::chmod(name.constData(), S_IRWXU);  // the umask may have taken some of our bits away
    }
    struct stat st {};
    return ::lstat(name.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 07777) == S_IRWXU;
}

QString FallbackEndpointDir() {
    return QDir::tempPath() + QStringLiteral("/qomvar-") + QString::number(::geteuid());
}

// The endpoint file is the socket itself.
QString ServerNameFor(const QString& endpointPath) {
    return endpointPath;
}

bool MarkEndpoint(const QString&) {
    return true;  // the listener's socket file is the mark
}

void UnmarkEndpoint(const QString&) {}  // the listener removed its socket file

bool SingleInstance::ClaimFirst(const QString& path) {
    // Binding fails while the name exists, so of copies listening at once exactly one gets it.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (ListenOn(path)) {
            return first_ = true;
        }
        const LocalKnock knocked = KnockAt(path);
        if (knocked == LocalKnock::Answers || knocked == LocalKnock::Unknown) {
            return false;  // FindRunning asks it
        }
        if (knocked == LocalKnock::Refused) {
            const TakeOverGuard guard(endpointDir_);
            if (!guard.Held()) {
                return false;
            }
            // Knocked again under the guard: a copy that held it before us has taken it over.
            switch (KnockAt(path)) {
                case LocalKnock::Refused:
                    ::unlink(QFile::encodeName(path).constData());
                    break;
                case LocalKnock::Missing:
                    break;
                default:
                    return false;
            }
            if (ListenOn(path)) {
                return first_ = true;
            }
        }
    }
    return false;
}

}  // namespace qomvar
