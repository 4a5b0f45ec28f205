// SPDX-License-Identifier: MIT
#pragma once
// Whether a process named in a lock file still runs the program that wrote it, where the system
// lets us look (runningprogram_unix.cpp); elsewhere it cannot be told (runningprogram_other.cpp).

#include <QString>
#include <optional>

namespace qomvar {

// True when pid is a running process of program, false when it is not (gone, reused by another
// program, or this copy's own id), nullopt when this system cannot say.
std::optional<bool> RunsProgram(qint64 pid, const QString& program);

}  // namespace qomvar
