// SPDX-License-Identifier: MIT
#pragma once
// ExportDialog, the export dialog: all or only the selected entries, and the format.

#include <QDialog>
#include <array>
#include <optional>

#include "exchange/exchange.h"

class QRadioButton;

namespace qomvar {

struct ExportChoice {
    bool selectedOnly = false;
    ExportFormat format = ExportFormat::VCard30;
    bool operator==(const ExportChoice&) const = default;
};

class ExportDialog : public QDialog {
    Q_OBJECT
  public:
    // allCount and selectedCount are shown beside their options; with nothing selected the
    // option for the selected entries is disabled and all entries are chosen.
    ExportDialog(const ExportChoice& initial, int allCount, int selectedCount,
                 QWidget* parent = nullptr);

    ExportChoice Choice() const;

    // The choice on OK, nullopt on Cancel.
    static std::optional<ExportChoice> Run(QWidget* parent, const ExportChoice& initial,
                                           int allCount, int selectedCount);

  private:
    QRadioButton* allOption_ = nullptr;
    QRadioButton* selectedOption_ = nullptr;
    std::array<QRadioButton*, 4> formatOptions_{};  // in the order of ExportFormat
};

}  // namespace qomvar
