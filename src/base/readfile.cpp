// SPDX-License-Identifier: MIT
#include "base/readfile.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdint>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace qomvar {
namespace {

// A buffer of megabytes is filled by faults of one small page after another, which cost more
// than copying the bytes: its whole large pages are asked for where the system offers them.
void AskForLargePages([[maybe_unused]] char* begin, [[maybe_unused]] qsizetype size) {
#if defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t kLargePage = 2u << 20;
    if (size < 2 * static_cast<qsizetype>(kLargePage)) {
        return;
    }
    const auto from =
        (reinterpret_cast<std::uintptr_t>(begin) + kLargePage - 1) & ~(kLargePage - 1);
    const auto to = (reinterpret_cast<std::uintptr_t>(begin) + static_cast<std::uintptr_t>(size)) &
                    ~(kLargePage - 1);
    if (to > from) {
        ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);  // a hint only
    }
#endif
}

ReadFileResult Failed(ReadFileResult::Status status, const QString& error = QString()) {
    ReadFileResult r;
    r.status = status;
    r.error = error;
    return r;
}

#ifdef Q_OS_UNIX
// Opens path only if it is a regular file. The type is checked before opening, so a device is
// never opened at all, and again on the open descriptor, so nothing swapped in between is read;
// O_NONBLOCK keeps a FIFO swapped in from blocking the open.
ReadFileResult OpenRegular(const QString& path, QFile& file) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) {
        return Failed(
            errno == ENOENT ? ReadFileResult::Status::Missing : ReadFileResult::Status::Error,
            QString::fromLocal8Bit(std::strerror(errno)));
    }
    if (!S_ISREG(st.st_mode)) {
        return Failed(ReadFileResult::Status::NotRegular);
    }
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return Failed(ReadFileResult::Status::Error, QString::fromLocal8Bit(std::strerror(errno)));
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Failed(ReadFileResult::Status::NotRegular);
    }
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Failed(ReadFileResult::Status::Error, file.errorString());
    }
    return {};
}
#else
ReadFileResult OpenRegular(const QString& path, QFile& file) {
    const QFileInfo info(path);
    if (!info.exists()) {
        return Failed(ReadFileResult::Status::Missing);
    }
    if (!info.isFile()) {
        return Failed(ReadFileResult::Status::NotRegular);
    }
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        return Failed(ReadFileResult::Status::Error, file.errorString());
    }
    return {};
}
#endif

}  // namespace

ReadFileResult ReadRegularFile(const QString& path, qint64 maxBytes) {
    QFile file;
    ReadFileResult result = OpenRegular(path, file);
    if (!result.ok()) {
        return result;
    }
    // The reported size only sizes the buffer (it is 0 for /proc files); the bound is what is
    // actually read.
    const qint64 limit = maxBytes + 1;
    QByteArray& bytes = result.bytes;
    bytes.reserve(std::clamp<qint64>(file.size(), 0, maxBytes) + 1);
    AskForLargePages(bytes.data(), bytes.capacity());
    constexpr qint64 kChunk = 64 * 1024;
    while (bytes.size() < limit) {
        const qint64 spare = bytes.capacity() - bytes.size();
        const qint64 want = std::min(limit - bytes.size(), spare > 0 ? spare : kChunk);
        const qsizetype at = bytes.size();
        bytes.resize(at + want);
        const qint64 got = file.read(bytes.data() + at, want);
        if (got < 0) {
            return Failed(ReadFileResult::Status::Error, file.errorString());
        }
        bytes.resize(at + got);
        if (got == 0) {
            break;
        }
    }
    if (bytes.size() > maxBytes) {
        return Failed(ReadFileResult::Status::TooLarge);
    }
    return result;
}

}  // namespace qomvar
