// SPDX-License-Identifier: MIT
#pragma once
// For start-up benchmarks: a program started with QOMVAR_REPORT_FIRST_PAINT set to an open file
// descriptor writes one line "painted" to it once a widget's next paint has been flushed, so the
// benchmark can stop its clock at what the user first sees. Without the variable nothing happens.

class QWidget;

namespace qomvar {

inline constexpr char kFirstPaintVariable[] = "QOMVAR_REPORT_FIRST_PAINT";

// Reports the next paint of widget (once) to the descriptor the variable names, if any.
void ReportNextPaintIfAsked(QWidget* widget);

}  // namespace qomvar
