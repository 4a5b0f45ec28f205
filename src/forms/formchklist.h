#pragma once
// FormChkList: the modal check list in which the four greeting and gift marks of one entry are
// chosen. 終了 writes them straight into the entry's slot, before the entry form registers.

#include <QDialog>
#include <array>

#include "forms/entrycontext.h"

class QComboBox;

namespace qomvar {

class FormChkList : public QDialog {
    Q_OBJECT
  public:
    FormChkList(EntryContext& ctx, QWidget* parent = nullptr);

  private:
    // The slot whose marks are edited: the entry in show/modify mode, the new entry's slot in
    // add mode.
    int Slot() const;
    void Store();

    EntryContext& ctx_;
    std::array<QComboBox*, 4> combo_{};
};

}  // namespace qomvar
