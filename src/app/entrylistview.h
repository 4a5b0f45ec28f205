// SPDX-License-Identifier: MIT
#pragma once
// EntryList's lines: one per listed entry, filled from the directory and kept in step with the
// changes of entries it announces; which entry each line is and which lines are selected.

#include <QListWidgetItem>
#include <QObject>
#include <optional>
#include <vector>

#include "phonebook/directory.h"

namespace qomvar {

class HintList;

class EntryListView : public QObject {
    Q_OBJECT
  public:
    using LineOf = QByteArray (*)(const Record&);

    EntryListView(HintList& list, const Directory& directory, QObject* parent = nullptr);

    // One line per record, as lineOf builds it; no line selected.
    void Fill(const std::vector<int>& records, LineOf lineOf);

    // Record indices of every line and of the selected ones, in list order.
    std::vector<int> Listed() const;
    std::vector<int> Selected() const;
    // The record of the line the user is on; -1: none.
    int Current() const;
    // The record of the line the user is on while it is selected; -1: none.
    int SelectedCurrent() const;
    std::optional<int> RowOf(int record) const;

    // Selects the lines of `selected` and makes `current`'s line the current one, as an undo
    // step remembered them; records no longer listed are left out.
    void Select(const std::vector<int>& selected, int current);

  private:
    void ShowLine(QListWidgetItem& item, const Record& record) const;
    // A change that leaves the order alone is shown on the entry's own line.
    void ShowChange(EntryId id, ChangedFields fields);

    HintList& list_;
    const Directory& directory_;
    LineOf lineOf_ = nullptr;
    std::vector<int> rowOfRecord_;  // the line of each slot as filled; -1: not listed
};

}  // namespace qomvar
