// SPDX-License-Identifier: MIT
#include "app/recentfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "os/privateprofile.h"

namespace qomvar {
namespace {
const QString kSection = QStringLiteral("Recent");

QString Key(int i) {
    return QStringLiteral("File%1").arg(i + 1);
}

QString Absolute(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// The same file under another name (a link, "./"), where both exist; else the same name.
bool SameFile(const QString& a, const QString& b) {
    const QFileInfo fa(a);
    const QFileInfo fb(b);
    if (fa.exists() && fb.exists()) {
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    }
    return Absolute(a) == Absolute(b);
}

// The bytes stored for path, or empty when they would not read back as path.
QByteArray StoredPath(const QString& path) {
    const QByteArray bytes = QFile::encodeName(path);
    const bool breaksLine = bytes.contains('\r') || bytes.contains('\n') || bytes.contains('\0');
    if (breaksLine || bytes.size() > RecentFiles::kMaxPathBytes ||
        QFile::decodeName(bytes) != path) {
        return {};
    }
    return bytes;
}
}  // namespace

void RecentFiles::Add(const QString& path) {
    if (path.isEmpty()) {
        return;
    }
    paths_.removeIf([&path](const QString& p) { return SameFile(p, path); });
    paths_.prepend(Absolute(path));
    while (paths_.size() > kMaxFiles) {
        paths_.removeLast();
    }
}

void RecentFiles::Remove(const QString& path) {
    paths_.removeAll(path);
}

RecentFiles ReadRecentFiles(const PrivateProfile& ini) {
    QStringList stored;
    for (int i = 0; i < RecentFiles::kMaxFiles; ++i) {
        const QByteArray bytes = ini.ReadText(kSection, Key(i), RecentFiles::kMaxPathBytes);
        if (!bytes.isEmpty()) {
            stored << QFile::decodeName(bytes);
        }
    }
    RecentFiles recent;
    // Oldest first, so that the first key ends on top and a repeated file keeps its first place.
    std::for_each(stored.crbegin(), stored.crend(), [&recent](const QString& p) { recent.Add(p); });
    return recent;
}

void WriteRecentFiles(PrivateProfile& ini, const RecentFiles& recent) {
    int key = 0;
    for (const QString& path : recent.Paths()) {
        const QByteArray bytes = StoredPath(path);
        if (!bytes.isEmpty()) {
            ini.WriteText(kSection, Key(key++), bytes);
        }
    }
    // Keys beyond the list are emptied where a longer list had them; none are added.
    for (; key < RecentFiles::kMaxFiles; ++key) {
        if (!ini.ReadText(kSection, Key(key), RecentFiles::kMaxPathBytes).isEmpty()) {
            ini.WriteText(kSection, Key(key), {});
        }
    }
}

}  // namespace qomvar
