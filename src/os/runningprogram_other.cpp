// SPDX-License-Identifier: MIT
#include "os/runningprogram.h"

namespace qomvar {

// No portable way to see another process: QLockFile's own check decides.
std::optional<bool> RunsProgram(qint64, const QString&) {
    return std::nullopt;
}

}  // namespace qomvar
