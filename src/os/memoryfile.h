// SPDX-License-Identifier: MIT
#pragma once
// A file that lives in memory only, for output that must not reach a name before it is whole:
// a whole file per system (memoryfile_linux.cpp, memoryfile_other.cpp, which has none).

#include <QString>

namespace qomvar {

class MemoryFile {
  public:
    MemoryFile();  // makes one where the system can
    ~MemoryFile();
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    // A path by which the file can be opened while this lives; empty when there is none.
    QString Path() const;

  private:
    int fd_ = -1;
};

}  // namespace qomvar
