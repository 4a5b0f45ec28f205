// SPDX-License-Identifier: MIT
#include "app/entrylistview.h"

#include <algorithm>
#include <utility>

#include "widgets/hintlist.h"

namespace qomvar {

EntryListView::EntryListView(HintList& list, const Directory& directory, QObject* parent)
    : QObject(parent), list_(list), directory_(directory), model_(directory) {
    list_.setModel(&model_);
    connect(&directory_, &Directory::EntryChanged, this, &EntryListView::ShowChange);
    connect(&directory_, &Directory::EntryAdded, this, [this] { NoteEntriesCameOrWent(false); });
    connect(&directory_, &Directory::EntryRemoved, this, [this] { NoteEntriesCameOrWent(false); });
    connect(&directory_, &Directory::Reset, this, [this] {
        NoteEntriesCameOrWent(true);
        emit EntriesReset();
    });
}

void EntryListView::NoteEntriesCameOrWent(bool everyEntryNew) {
    everyEntryNew_ = everyEntryNew_ || everyEntryNew;
    if (outOfDate_) {
        return;
    }
    outOfDate_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (outOfDate_) {
                outOfDate_ = false;
                emit LinesOutOfDate(std::exchange(everyEntryNew_, false));
            }
        },
        Qt::QueuedConnection);
}

void EntryListView::Fill(const std::vector<int>& records, LineOf lineOf) {
    outOfDate_ = false;
    everyEntryNew_ = false;
    // Cleared first, as a list box's clear does, so that whoever follows the selection hears
    // that no line is selected or current.
    list_.selectionModel()->clear();
    rowOfRecord_.assign(static_cast<std::size_t>(directory_.Count()), -1);
    std::vector<int> lines;
    lines.reserve(records.size());
    for (const int r : records) {
        if (r >= 0 && r < directory_.Count()) {
            rowOfRecord_[static_cast<std::size_t>(r)] = static_cast<int>(lines.size());
            lines.push_back(r);
        }
    }
    model_.Fill(std::move(lines), lineOf);
    // Until the directory holds an entry, its empty list says how to begin.
    list_.SetEmptyHint(directory_.Tables().LiveCount() == 0
                           ? tr("「Open」でファイルを開くか、\n"
                                "「追加」で登録を始めて下さい\n"
                                "ファイルをここにドロップしても開けます")
                           : QString());
}

std::vector<int> EntryListView::Listed() const {
    return model_.Records();
}

std::vector<int> EntryListView::Selected() const {
    std::vector<int> records;
    for (const int row : list_.SelectedRows()) {
        records.push_back(model_.Records()[static_cast<std::size_t>(row)]);
    }
    return records;
}

int EntryListView::Current() const {
    const int row = list_.CurrentRow();
    return row >= 0 ? model_.Records()[static_cast<std::size_t>(row)] : -1;
}

int EntryListView::SelectedCurrent() const {
    const int row = list_.CurrentRow();
    return row >= 0 && list_.IsLineSelected(row) ? model_.Records()[static_cast<std::size_t>(row)]
                                                 : -1;
}

std::optional<int> EntryListView::RowOf(int record) const {
    if (record < 0 || static_cast<std::size_t>(record) >= rowOfRecord_.size()) {
        return std::nullopt;
    }
    const int row = rowOfRecord_[static_cast<std::size_t>(record)];
    return row >= 0 ? std::optional<int>(row) : std::nullopt;
}

void EntryListView::Select(const std::vector<int>& selected, int current) {
    std::vector<int> rows;
    rows.reserve(selected.size());
    for (const int r : selected) {
        if (const std::optional<int> row = RowOf(r)) {
            rows.push_back(*row);
        }
    }
    std::sort(rows.begin(), rows.end());
    // One range for each run of neighbouring lines: a selection of every line is one range.
    QItemSelection selection;
    for (std::size_t i = 0; i < rows.size();) {
        std::size_t last = i;
        while (last + 1 < rows.size() && rows[last + 1] <= rows[last] + 1) {
            ++last;
        }
        selection.select(model_.index(rows[i], 0), model_.index(rows[last], 0));
        i = last + 1;
    }
    QItemSelectionModel* selectionModel = list_.selectionModel();
    if (const std::optional<int> currentRow = RowOf(current)) {
        selectionModel->setCurrentIndex(model_.index(*currentRow, 0),
                                        QItemSelectionModel::NoUpdate);
    }
    selectionModel->select(selection, QItemSelectionModel::ClearAndSelect);
}

void EntryListView::ShowChange(EntryId id, ChangedFields fields) {
    // A new reading or secret mark moves the line or hides it: the command that made the change
    // shows its list again.
    if (model_.rowCount() == 0 || fields[static_cast<std::size_t>(Field::Reading)] ||
        fields[static_cast<std::size_t>(Field::Secret)]) {
        return;
    }
    const std::optional<int> slot = directory_.SlotOf(id);
    if (!slot) {
        return;
    }
    if (const std::optional<int> row = RowOf(*slot)) {
        model_.LineChanged(*row);
    }
}

}  // namespace qomvar
