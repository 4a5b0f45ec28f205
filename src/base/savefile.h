#pragma once
// Saving a whole file so that a failed save never destroys the file it replaces. Every writer
// of a user's file goes through here.

#include <QByteArrayView>
#include <QString>

namespace qomvar {

struct SaveResult {
    bool ok = true;
    QString error;     // the system's reason when not ok
    QString backup{};  // the backup that could not be written, when that stopped the save
};

// Writes data to path through a save file: the old file stays whole unless every byte reached
// the disk.
SaveResult SaveWholeFile(const QString& path, QByteArrayView data);

// Whether a save first keeps the file it replaces as BackupPath(path).
enum class Backup { Keep, None };

// Where the previous version of path is kept: beside it, its suffix replaced by "BAK"
// ("a.TXT" -> "a.BAK"); a name without a suffix, or whose suffix is BAK already, gets ".BAK"
// added, so a backup never names the file it keeps.
QString BackupPath(const QString& path);

// SaveWholeFile; with Backup::Keep an existing file at path is first copied to BackupPath(path)
// (replacing the previous backup, itself through a save file, with the file's permissions). When
// the backup cannot be written nothing is saved, and the result names the backup.
SaveResult SaveWholeFile(const QString& path, QByteArrayView data, Backup backup);

}  // namespace qomvar
