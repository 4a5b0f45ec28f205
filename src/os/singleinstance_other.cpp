// SPDX-License-Identifier: MIT
#include "os/singleinstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include "os/endpoints.h"
#include "os/localsocket.h"

namespace qomvar {

bool IsPrivateFolder(const QString& path) {
    return QDir().mkpath(path);
}

QString FallbackEndpointDir() {
    return QDir::tempPath() + QStringLiteral("/qomvar");
}

// The endpoint file is a marker naming the pipe, and pipe names are shared by every user of the
// machine.
QString ServerNameFor(const QString& endpointPath) {
    const QFileInfo info(endpointPath);
    return QString::number(qHash(info.absolutePath()), 16) + u'-' + info.fileName();
}

bool MarkEndpoint(const QString& endpointPath) {
    QFile marker(endpointPath);
    return marker.open(QIODevice::WriteOnly);
}

void UnmarkEndpoint(const QString& endpointPath) {
    QFile::remove(endpointPath);
}

bool SingleInstance::ClaimFirst(const QString& path) {
    // A second server may listen on a pipe's name, so a lock file is the lock here.
    firstLock_ = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
    firstLock_->setStaleLockTime(0);
    if (!firstLock_->tryLock(0) || !ListenOn(path)) {
        firstLock_.reset();
        return false;
    }
    return first_ = true;
}

}  // namespace qomvar
