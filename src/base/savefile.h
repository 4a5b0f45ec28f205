// SPDX-License-Identifier: MIT
#pragma once
// Saving a whole file so that a failed save never destroys the file it replaces. Every writer
// of a user's file goes through here.

#include <QByteArrayView>
#include <QString>

class QFile;

namespace qomvar {

struct [[nodiscard]] SaveResult {
    bool ok = true;
    QString error;     // the system's reason when not ok
    QString backup{};  // the backup that could not be written, when that stopped the save
};

// Writes data to path through a save file: the old file stays whole unless every byte reached
// the disk. A symbolic link at path is followed (the user chose the file by that name); once
// the file is replaced its folder is synced too, so that the new name outlasts a power loss.
SaveResult SaveWholeFile(const QString& path, QByteArrayView data);

// Whether a save first keeps the file it replaces as BackupPath(path).
enum class Backup { Keep, None };

// Where the previous version of path is kept: beside it, its suffix replaced by "BAK"
// ("a.TXT" -> "a.BAK"); a name without a suffix, or whose suffix is BAK already, gets ".BAK"
// added, so a backup never names the file it keeps.
QString BackupPath(const QString& path);

// Who may read a file that the save makes new; a file that exists keeps its own permissions.
enum class NewFile { Usual, OwnerOnly };

// SaveWholeFile; with Backup::Keep an existing file at path is first copied to BackupPath(path)
// (with the file's permissions). The backup is a fresh file renamed over whatever stood at that
// name: a symbolic link there is replaced itself, and the file it points to is never written.
// When the backup cannot be written nothing is saved, and the result names the backup.
SaveResult SaveWholeFile(const QString& path, QByteArrayView data, Backup backup,
                         NewFile newFile = NewFile::Usual);

struct [[nodiscard]] CreateResult {
    enum class Status {
        Ok,
        Link,        // a symbolic link stands at the path; it is left alone
        NotRegular,  // a folder, FIFO, socket or device stands there; it is left alone
        Error,       // error gives the system's reason
    };
    Status status = Status::Ok;
    QString error;

    bool ok() const { return status == Status::Ok; }
};

// Makes path a new, empty file of our own, readable by the owner only, and opens file on it for
// writing. Nothing that already stands at path is written into: a regular file there (left by a
// run that never ended) is removed first, which costs a file linked to it only this name.
CreateResult CreateNewFile(const QString& path, QFile& file);

}  // namespace qomvar
