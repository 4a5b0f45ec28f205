#include "base/savefile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace qomvar {
namespace {

// Copies source to target in pieces, so a large file costs no more memory than one piece.
SaveResult CopyWhole(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        return {false, in.errorString(), target};
    }
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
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
            const QString reason = out.errorString();
            out.cancelWriting();
            return {false, reason, target};
        }
    }
    if (in.error() != QFileDevice::NoError) {
        out.cancelWriting();
        return {false, in.errorString(), target};
    }
    if (!out.flush()) {
        const QString reason = out.errorString();
        out.cancelWriting();
        return {false, reason, target};
    }
    if (!out.commit()) {
        return {false, out.errorString(), target};
    }
    return {};
}

}  // namespace

SaveResult SaveWholeFile(const QString& path, QByteArrayView data) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return {false, file.errorString()};
    }
    // commit() renames over the old file even when flushing its buffer failed (a full disk
    // with a file smaller than the buffer), so the write and the flush are checked first.
    if (file.write(data.data(), data.size()) != data.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return {false, reason};
    }
    if (!file.commit()) {
        return {false, file.errorString()};
    }
    return {};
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

SaveResult SaveWholeFile(const QString& path, QByteArrayView data, Backup backup) {
    // Only a regular file has a previous version to keep; anything else the save reports.
    if (backup == Backup::Keep && QFileInfo(path).isFile()) {
        const SaveResult kept = CopyWhole(path, BackupPath(path));
        if (!kept.ok) {
            return kept;
        }
    }
    return SaveWholeFile(path, data);
}

}  // namespace qomvar
