// SPDX-License-Identifier: MIT
#pragma once
// MarksDialog: the modal check list in which the four greeting and gift marks of one entry are
// chosen. 終了 closes it with the marks chosen; the entry form keeps them with its entry.

#include <QDialog>
#include <array>
#include <optional>

#include "forms/entryboxes.h"
#include "widgets/windowadjust.h"

class QComboBox;

namespace qomvar {

class MarksDialog : public QDialog {
    Q_OBJECT
  public:
    // Opens on shown, the entry's marks as stored (all empty for a new entry).
    MarksDialog(const CheckMarks& shown, ScaleFactors scale, QWidget* parent = nullptr);

    // The marks chosen, once 終了 closed the list; none after 中止 or while it is open.
    const std::optional<CheckMarks>& Chosen() const { return chosen_; }

  private:
    void Finish();

    std::array<QComboBox*, 4> markBoxes_{};
    std::optional<CheckMarks> chosen_;
};

}  // namespace qomvar
