// SPDX-License-Identifier: MIT
// The baseline of bench_startup: a bare Qt Widgets window (QApplication + QMainWindow + show), of
// the main window's design size, with no code of the program. Like qomvar it writes "painted"
// to the descriptor QOMVAR_REPORT_FIRST_PAINT names once its first paint has been flushed.
#include <QApplication>
#include <QMainWindow>

#include "baseline_paint.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(475, 298);  // 7125 x 4470 twips
    qomvar::bench::ReportFirstPaintIfAsked(&window);
    window.show();
    return QApplication::exec();
}
