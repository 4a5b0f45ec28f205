// SPDX-License-Identifier: MIT
#include "os/memoryfile.h"

namespace qomvar {

// No memory files here: callers fall back to a temporary file.
MemoryFile::MemoryFile() = default;
MemoryFile::~MemoryFile() = default;

QString MemoryFile::Path() const {
    return {};
}

}  // namespace qomvar
