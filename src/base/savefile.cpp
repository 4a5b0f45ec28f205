// SPDX-License-Identifier: MIT
#include "base/savefile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace qomvar {
namespace {

std::filesystem::path NativePath(const QString& path) {
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

// A rename lasts only once the folder holding the name is on the disk; until then a power loss
// can bring the old file back. The file is in place already when this runs, so a folder that
// cannot be synced (a file system without the call) does not undo the save.
void SyncFolder(const QString& folder) {
#ifdef Q_OS_UNIX
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(folder);
#endif
}

// The folder whose entry a save through path replaced: a save file follows a symbolic link and
// replaces the file it names, in that file's folder.
QString FolderOfSavedFile(const QString& path) {
    const QString real = QFileInfo(path).canonicalFilePath();
    return QFileInfo(real.isEmpty() ? path : real).absolutePath();
}

// Puts a new file's data on the disk before it is renamed into place, so that a crash never
// leaves an empty file under the name. Empty, or the system's reason.
QString SyncFile(QFileDevice& file) {
#ifdef Q_OS_UNIX
    if (::fsync(file.handle()) != 0) {
        return QString::fromLocal8Bit(std::strerror(errno));
    }
#else
    Q_UNUSED(file);
#endif
    return {};
}

// Copies source to target in pieces, so a large file costs no more memory than one piece. The
// copy goes to a fresh file beside target that is then renamed over it: whatever stood at the
// name (a symbolic link to another file, a file linked elsewhere too) is replaced, never
// written into. A save file would write into a link's target.
SaveResult CopyWhole(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        return {false, in.errorString(), target};
    }
    QTemporaryFile out(target + QStringLiteral(".XXXXXX"));
    if (!out.open()) {
        return {false, out.errorString(), target};
    }
    // A new backup would otherwise get the default permissions, and show a private directory
    // to everyone who may read the folder.
    out.setPermissions(in.permissions());
    constexpr qint64 kPiece = 1 << 20;
    QByteArray piece;
    for (;;) {
        piece = in.read(kPiece);
        if (piece.isEmpty()) {
            break;
        }
        if (out.write(piece) != piece.size()) {
            return {false, out.errorString(), target};
        }
    }
    if (in.error() != QFileDevice::NoError) {
        return {false, in.errorString(), target};
    }
    if (!out.flush()) {
        return {false, out.errorString(), target};
    }
    if (const QString reason = SyncFile(out); !reason.isEmpty()) {
        return {false, reason, target};
    }
    std::error_code renamed;
    std::filesystem::rename(NativePath(out.fileName()), NativePath(target), renamed);
    if (renamed) {
        return {false, QString::fromLocal8Bit(renamed.message()), target};
    }
    out.setAutoRemove(false);
    SyncFolder(QFileInfo(target).absolutePath());
    return {};
}

// Before any byte is written, so that no other user ever sees the data. Empty, or the
// system's reason.
QString MakeOwnerOnly(QFileDevice& file) {
#ifdef Q_OS_UNIX
    if (::fchmod(file.handle(), S_IRUSR | S_IWUSR) != 0) {
        return QString::fromLocal8Bit(std::strerror(errno));
    }
#else
    Q_UNUSED(file);
#endif
    return {};
}

SaveResult SaveThroughSaveFile(const QString& path, QByteArrayView data, NewFile newFile) {
    // A save file copies the permissions of a file it replaces and gives a new one the usual.
    const bool isNew = !QFileInfo::exists(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return {false, file.errorString()};
    }
    if (isNew && newFile == NewFile::OwnerOnly) {
        if (const QString reason = MakeOwnerOnly(file); !reason.isEmpty()) {
            file.cancelWriting();
            return {false, reason};
        }
    }
    // commit() renames over the old file even when flushing its buffer failed (a full disk
    // with a file smaller than the buffer), so the write and the flush are checked first.
    if (file.write(data.data(), data.size()) != data.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return {false, reason};
    }
    // Without this the rename can reach the disk before the data, and a power loss leave an
    // empty file under the name.
    if (const QString reason = SyncFile(file); !reason.isEmpty()) {
        file.cancelWriting();
        return {false, reason};
    }
    if (!file.commit()) {
        return {false, file.errorString()};
    }
    SyncFolder(FolderOfSavedFile(path));
    return {};
}

}  // namespace

SaveResult SaveWholeFile(const QString& path, QByteArrayView data) {
    return SaveThroughSaveFile(path, data, NewFile::Usual);
}

QString BackupPath(const QString& path) {
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    if (suffix.isEmpty() || info.completeBaseName().isEmpty() ||
        suffix.compare(QLatin1String("BAK"), Qt::CaseInsensitive) == 0) {
        return path + QStringLiteral(".BAK");
    }
    return path.left(path.size() - suffix.size()) + QStringLiteral("BAK");
}

SaveResult SaveWholeFile(const QString& path, QByteArrayView data, Backup backup, NewFile newFile) {
    // Only a regular file has a previous version to keep; anything else the save reports.
    if (backup == Backup::Keep && QFileInfo(path).isFile()) {
        const SaveResult kept = CopyWhole(path, BackupPath(path));
        if (!kept.ok) {
            return kept;
        }
    }
    return SaveThroughSaveFile(path, data, newFile);
}

CreateResult CreateNewFile(const QString& path, QFile& file) {
    CreateResult result;
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) {
            result.status = CreateResult::Status::Link;
            return result;
        }
        if (!S_ISREG(st.st_mode)) {
            result.status = CreateResult::Status::NotRegular;
            return result;
        }
        ::unlink(name.constData());
    }
    // O_EXCL: whatever appeared at the name since is refused, not opened.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd < 0) {
        result.status = CreateResult::Status::Error;
        result.error = QString::fromLocal8Bit(std::strerror(errno));
        return result;
    }
    if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        ::unlink(name.constData());
        result.status = CreateResult::Status::Error;
        result.error = file.errorString();
    }
#else
    const QFileInfo info(path);
    if (info.isSymLink()) {
        result.status = CreateResult::Status::Link;
        return result;
    }
    if (info.exists() && !info.isFile()) {
        result.status = CreateResult::Status::NotRegular;
        return result;
    }
    QFile::remove(path);
    file.setFileName(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        result.status = CreateResult::Status::Error;
        result.error = file.errorString();
    }
#endif
    return result;
}

}  // namespace qomvar
