// SPDX-License-Identifier: MIT
#pragma once
// Reading a whole file that comes from outside. Only regular files are read: a FIFO would block
// the open and a device (a symlink to /dev/zero) never ends, and the size a file reports is not
// trusted, so at most maxBytes + 1 bytes are ever taken in.

#include <QByteArray>
#include <QString>

namespace qomvar {

struct [[nodiscard]] ReadFileResult {
    enum class Status {
        Ok,
        Missing,     // nothing at that path
        NotRegular,  // a folder, FIFO, socket or device, or a symlink to one
        TooLarge,    // more than maxBytes
        Error,       // cannot be opened or read; error gives the system's reason
    };
    Status status = Status::Ok;
    QByteArray bytes;  // the whole file when Ok
    QString error;

    bool ok() const { return status == Status::Ok; }
};

ReadFileResult ReadRegularFile(const QString& path, qint64 maxBytes);

}  // namespace qomvar
