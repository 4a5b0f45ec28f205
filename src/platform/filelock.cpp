/*
 * Holds at most one QLockFile at a time, placed beside the file it stands for. Paths go through
 * CanonicalPath before they are compared or turned into a lock name. lock_ and held_ change
 * together: Take sets both, Release clears both, and an InUse answer leaves both as they were.
 */
#include "platform/filelock.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace qomvar {

// Defined here because the header only declares QLockFile, and unique_ptr needs the whole type to
// destroy it.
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
    // canonicalFilePath is empty for a file that does not exist, so the folder is resolved and the
    // name added. If the folder is missing too, the absolute path has to do.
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
    auto lock = std::make_unique<QLockFile>(LockFilePath(path));
    // A directory stays open for hours: only a dead holder makes a lock stale, never its age.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        // The previous lock is let go only here, once the new one is taken.
        lock_ = std::move(lock);
        held_ = file.filePath();
        return Result::Locked;
    }
    if (lock->error() == QLockFile::LockFailedError) {
        return Result::InUse;
    }
    Release();
    return Result::Unavailable;
}

void FileLock::Release() {
    lock_.reset();
    held_.clear();
}

bool FileLock::Holds(const QString& path) const {
    return lock_ != nullptr && CanonicalPath(path) == held_;
}

}  // namespace qomvar
