// SPDX-License-Identifier: MIT
#pragma once
// EntryList's lines: one per listed entry, filled from the directory and kept in step with the
// changes of entries it announces; which entry each line is and which lines are selected. An
// entry that comes or goes asks, once for all the notices of one change, for the lines again.

#include <QObject>
#include <optional>
#include <vector>

#include "app/entrylistmodel.h"
#include "phonebook/directory.h"

namespace qomvar {

class HintList;

class EntryListView : public QObject {
    Q_OBJECT
  public:
    using LineOf = EntryListModel::LineOf;

    // Puts its model on the list.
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

  signals:
    // Entries came or went since the list was filled, and no fill followed in the same turn of
    // the event loop: whoever knows the view fills it again. After a reset every entry is a new
    // one, and no line the user was on is one of them.
    void LinesOutOfDate(bool everyEntryNew);
    // The directory was reset (new, open, a replace receive): whoever knows the view may fill
    // it now, which stands for LinesOutOfDate.
    void EntriesReset();

  private:
    // A command that changes the directory fills its view itself before the loop turns; a
    // change made otherwise is shown once its notices are all in.
    void NoteEntriesCameOrWent(bool everyEntryNew);
    // A change that leaves the order alone is shown on the entry's own line.
    void ShowChange(EntryId id, ChangedFields fields);

    HintList& list_;
    const Directory& directory_;
    EntryListModel model_;
    std::vector<int> rowOfRecord_;  // the line of each slot as filled; -1: not listed
    bool outOfDate_ = false;
    bool everyEntryNew_ = false;
};

}  // namespace qomvar
