// SPDX-License-Identifier: MIT
#include "app/entrylistview.h"

#include <utility>

#include "phonebook/readingindex.h"
#include "phonebook/textforms.h"
#include "widgets/hintlist.h"

namespace qomvar {

EntryListView::EntryListView(HintList& list, const Directory& directory, QObject* parent)
    : QObject(parent), list_(list), directory_(directory) {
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
    lineOf_ = lineOf;
    outOfDate_ = false;
    everyEntryNew_ = false;
    list_.clear();
    rowOfRecord_.assign(static_cast<std::size_t>(directory_.Count()), -1);
    for (const int r : records) {
        if (r >= 0 && r < directory_.Count()) {
            rowOfRecord_[static_cast<std::size_t>(r)] = list_.count();
        }
        auto* item = new QListWidgetItem;
        ShowLine(*item, directory_.Tables().At(r));
        item->setData(Qt::UserRole, r);
        list_.addItem(item);
    }
    // Until the directory holds an entry, its empty list says how to begin.
    list_.SetEmptyHint(directory_.Tables().LiveCount() == 0
                           ? QStringLiteral("「Open」でファイルを開くか、\n"
                                            "「追加」で登録を始めて下さい\n"
                                            "ファイルをここにドロップしても開けます")
                           : QString());
}

void EntryListView::ShowLine(QListWidgetItem& item, const Record& record) const {
    item.setText(ShownText(lineOf_(record)));
    // The line's name column is cut to its width; the tip holds the name as the panel shows it,
    // made alone rather than with every other text of the panel for each line of the list.
    item.setToolTip(ShownText(ToSingleLine(record[Field::Name])));
}

std::vector<int> EntryListView::Listed() const {
    std::vector<int> records;
    records.reserve(static_cast<std::size_t>(list_.count()));
    for (int row = 0; row < list_.count(); ++row) {
        records.push_back(list_.item(row)->data(Qt::UserRole).toInt());
    }
    return records;
}

std::vector<int> EntryListView::Selected() const {
    std::vector<int> records;
    for (int row = 0; row < list_.count(); ++row) {
        if (list_.item(row)->isSelected()) {
            records.push_back(list_.item(row)->data(Qt::UserRole).toInt());
        }
    }
    return records;
}

int EntryListView::Current() const {
    const QListWidgetItem* current = list_.currentItem();
    return current ? current->data(Qt::UserRole).toInt() : -1;
}

int EntryListView::SelectedCurrent() const {
    const QListWidgetItem* item = list_.currentItem();
    return item && item->isSelected() ? item->data(Qt::UserRole).toInt() : -1;
}

std::optional<int> EntryListView::RowOf(int record) const {
    if (record < 0 || static_cast<std::size_t>(record) >= rowOfRecord_.size()) {
        return std::nullopt;
    }
    const int row = rowOfRecord_[static_cast<std::size_t>(record)];
    return row >= 0 ? std::optional<int>(row) : std::nullopt;
}

void EntryListView::Select(const std::vector<int>& selected, int current) {
    std::vector<bool> wanted(static_cast<std::size_t>(directory_.Count()), false);
    for (const int r : selected) {
        if (r >= 0 && r < directory_.Count()) {
            wanted[static_cast<std::size_t>(r)] = true;
        }
    }
    QItemSelection selection;
    int currentRow = -1;
    for (int row = 0; row < list_.count(); ++row) {
        const int r = list_.item(row)->data(Qt::UserRole).toInt();
        if (r >= 0 && static_cast<std::size_t>(r) < wanted.size() &&
            wanted[static_cast<std::size_t>(r)]) {
            const QModelIndex at = list_.model()->index(row, 0);
            selection.select(at, at);
        }
        if (r == current) {
            currentRow = row;
        }
    }
    QItemSelectionModel* model = list_.selectionModel();
    if (currentRow >= 0) {
        model->setCurrentIndex(list_.model()->index(currentRow, 0), QItemSelectionModel::NoUpdate);
    }
    model->select(selection, QItemSelectionModel::ClearAndSelect);
}

void EntryListView::ShowChange(EntryId id, ChangedFields fields) {
    // A new reading or secret mark moves the line or hides it: the command that made the change
    // shows its list again.
    if (!lineOf_ || fields[static_cast<std::size_t>(Field::Reading)] ||
        fields[static_cast<std::size_t>(Field::Secret)]) {
        return;
    }
    const std::optional<int> slot = directory_.SlotOf(id);
    if (!slot) {
        return;
    }
    if (const std::optional<int> row = RowOf(*slot)) {
        ShowLine(*list_.item(*row), directory_.Tables().At(*slot));
    }
}

}  // namespace qomvar
