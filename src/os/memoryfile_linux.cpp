// SPDX-License-Identifier: MIT
#include "os/memoryfile.h"

#include <sys/mman.h>
#include <unistd.h>

namespace qomvar {

MemoryFile::MemoryFile() : fd_(memfd_create("qomvar-pdf", MFD_CLOEXEC)) {}

MemoryFile::~MemoryFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

QString MemoryFile::Path() const {
    return fd_ >= 0 ? QStringLiteral("/proc/self/fd/%1").arg(fd_) : QString();
}

}  // namespace qomvar
