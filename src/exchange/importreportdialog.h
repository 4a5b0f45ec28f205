// SPDX-License-Identifier: MIT
#pragma once
// ImportReportDialog, the one window after an import: how many entries were added and, per
// entry, what was changed or left out.

#include <QDialog>

#include "exchange/exchange.h"

namespace qomvar {

class ImportReportDialog : public QDialog {
    Q_OBJECT
  public:
    explicit ImportReportDialog(const ImportReport& report, QWidget* parent = nullptr);

    // A hostile file can leave out thousands of entries; the window lists this many lines.
    static constexpr int kMaxLines = 2000;
};

}  // namespace qomvar
