// SPDX-License-Identifier: MIT
#include "os/firstpaint.h"

namespace qomvar {

// The start-up benchmarks run on Unix only: elsewhere there is no descriptor to report to.
void ReportNextPaintIfAsked(QWidget*) {}

}  // namespace qomvar
