// SPDX-License-Identifier: MIT
#pragma once
// A lock on a file this copy has open: a lock file ".NAME.lock" beside it, in the folder of the
// file's canonical path, so that every spelling of the path and every symbolic link to the file
// meet at the same lock. The lock file names the process that holds it; one that names no
// running process of its program on this host (a crash, a reused process id), or that is empty
// or garbled (a power loss), is taken over, however old it is.

#include <QString>
#include <memory>

class QLockFile;

namespace qomvar {

class FileLock {
  public:
    enum class [[nodiscard]] Result{
        Locked,       // this lock now holds the file
        InUse,        // another running process holds it
        Unavailable,  // no lock file can be made there (a folder we may not write, say)
        Unreadable    // a lock file is there but cannot be read: whose it is is unknown
    };

    FileLock();
    ~FileLock();  // releases the lock
    FileLock(FileLock&&) noexcept;
    FileLock& operator=(FileLock&&) noexcept;  // releases the lock held before

    // Locks path, releasing whatever this lock held before unless the result is InUse. Taking
    // the file this lock holds already answers Locked and changes nothing.
    Result Take(const QString& path);
    void Release();

    // True when this lock holds path (under any of its spellings).
    bool Holds(const QString& path) const;

    // The one path a file goes by: canonical, also for a file not made yet (its folder's).
    static QString CanonicalPath(const QString& path);
    static QString LockFilePath(const QString& path);

  private:
    std::unique_ptr<QLockFile> lock_;
    QString held_;  // canonical path of the locked file
};

}  // namespace qomvar
