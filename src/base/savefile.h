#pragma once
// Saving a whole file so that a failed save never destroys the file it replaces. Every writer
// of a user's file goes through here.

#include <QByteArrayView>
#include <QString>

namespace qomvar {

struct SaveResult {
    bool ok = true;
    QString error;  // the system's reason when not ok
};

// Writes data to path through a save file: the old file stays whole unless every byte reached
// the disk.
SaveResult SaveWholeFile(const QString& path, QByteArrayView data);

}  // namespace qomvar
