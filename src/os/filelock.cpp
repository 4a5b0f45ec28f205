// SPDX-License-Identifier: MIT
#include "os/filelock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

#include "base/readfile.h"
#include "os/runningprogram.h"

namespace qomvar {
namespace {

// Who a lock file found at a path belongs to.
enum class Holder {
    None,        // no lock file there
    Live,        // a running copy, or one that cannot be told apart from one
    Stale,       // nobody: empty, garbled, or naming a process of ours that no longer runs
    Unreadable,  // there, but it cannot be read
};

// Reads the lock file QLockFile writes: the holder's process id, program and host, a line each.
Holder LookAt(const QString& lockPath) {
    constexpr qint64 kMaxLockBytes = 4096;
    const ReadFileResult file = ReadRegularFile(lockPath, kMaxLockBytes);
    switch (file.status) {
        case ReadFileResult::Status::Ok:
            break;
        case ReadFileResult::Status::Missing:
            return Holder::None;
        case ReadFileResult::Status::TooLarge:
            return Holder::Stale;
        case ReadFileResult::Status::NotRegular:
            return Holder::Unreadable;
        case ReadFileResult::Status::Error:
            // A name the folder cannot even hold is no lock file: making one fails as well.
            return QFileInfo::exists(lockPath) ? Holder::Unreadable : Holder::None;
    }
    const QList<QByteArray> lines = file.bytes.split('\n');
    bool isNumber = false;
    const qint64 pid = lines.value(0).trimmed().toLongLong(&isNumber);
    if (!isNumber || pid <= 0 || lines.size() < 3) {
        return Holder::Stale;  // what a power loss leaves: nobody's
    }
    const QString host = QString::fromUtf8(lines.value(2)).trimmed();
    if (!host.isEmpty() && host != QSysInfo::machineHostName()) {
        return Holder::Live;  // another machine's process cannot be looked at from here
    }
    const std::optional<bool> runs = RunsProgram(pid, QString::fromUtf8(lines.value(1)).trimmed());
    if (!runs) {
        return Holder::None;  // QLockFile's own check of the process decides
    }
    return *runs ? Holder::Live : Holder::Stale;
}

}  // namespace

FileLock::FileLock() = default;
FileLock::~FileLock() = default;
FileLock::FileLock(FileLock&&) noexcept = default;
FileLock& FileLock::operator=(FileLock&&) noexcept = default;

QString FileLock::CanonicalPath(const QString& path) {
    const QFileInfo file(path);
    const QString canonical = file.canonicalFilePath();
    if (!canonical.isEmpty()) {
        return canonical;
    }
    const QString folder = file.absoluteDir().canonicalPath();
    return folder.isEmpty() ? file.absoluteFilePath() : folder + u'/' + file.fileName();
}

QString FileLock::LockFilePath(const QString& path) {
    const QFileInfo file(CanonicalPath(path));
    return file.absolutePath() + QStringLiteral("/.") + file.fileName() + QStringLiteral(".lock");
}

FileLock::Result FileLock::Take(const QString& path) {
    if (Holds(path)) {
        return Result::Locked;
    }
    // A device or a pipe gets no lock file in its folder.
    const QFileInfo file(CanonicalPath(path));
    if (file.exists() && !file.isFile()) {
        Release();
        return Result::Unavailable;
    }
    const QString lockPath = LockFilePath(path);
    auto lock = std::make_unique<QLockFile>(lockPath);
    // A directory stays open for hours: only a dead holder makes a lock stale, never its age.
    lock->setStaleLockTime(0);
    // Whose a lock file is, is decided here before QLockFile looks: it keeps an empty or
    // garbled one for good, and takes one whose program name differs from its file's in case.
    // Twice: another copy may make its lock between the look and the try.
    for (int attempt = 0; attempt < 2; ++attempt) {
        switch (LookAt(lockPath)) {
            case Holder::Live:
                return Result::InUse;
            case Holder::Unreadable:
                return Result::Unreadable;
            case Holder::Stale: {
                // One copy at a time removes it, and only while it still is stale: two copies
                // starting together must not remove each other's fresh lock. QLockFile removes
                // it only when no running process holds its system lock on it.
                QLockFile removing(lockPath + QStringLiteral(".rmlock"));
                if (removing.tryLock(0) && LookAt(lockPath) == Holder::Stale) {
                    lock->removeStaleLockFile();
                }
                break;
            }
            case Holder::None:
                break;
        }
        if (lock->tryLock(0)) {
            lock_ = std::move(lock);
            held_ = file.filePath();
            return Result::Locked;
        }
        if (lock->error() != QLockFile::LockFailedError) {
            Release();
            return Result::Unavailable;
        }
    }
    return Result::InUse;
}

void FileLock::Release() {
    lock_.reset();
    held_.clear();
}

bool FileLock::Holds(const QString& path) const {
    return lock_ != nullptr && CanonicalPath(path) == held_;
}

}  // namespace qomvar
