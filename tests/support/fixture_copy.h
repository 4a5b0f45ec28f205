#pragma once
// A window that opens a directory file locks it, and tests run side by side in processes of
// their own: each opens a private copy of a shared fixture.

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

namespace qomvar::test {

inline QString CopyInto(const QTemporaryDir& dir, const QString& source) {
    const QString copy = dir.filePath(QFileInfo(source).fileName());
    QFile::remove(copy);
    QFile::copy(source, copy);
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    return copy;
}

}  // namespace qomvar::test
