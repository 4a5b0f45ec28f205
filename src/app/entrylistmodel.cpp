// SPDX-License-Identifier: MIT
#include "app/entrylistmodel.h"

#include <utility>

#include "phonebook/readingindex.h"
#include "phonebook/textforms.h"

namespace qomvar {

EntryListModel::EntryListModel(const Directory& directory, QObject* parent)
    : QAbstractListModel(parent), directory_(directory) {}

void EntryListModel::Fill(std::vector<int> records, LineOf lineOf) {
    beginResetModel();
    records_ = std::move(records);
    lineOf_ = lineOf;
    endResetModel();
}

void EntryListModel::LineChanged(int row) {
    const QModelIndex at = index(row, 0);
    emit dataChanged(at, at);
}

int EntryListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(records_.size());
}

QVariant EntryListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const int record = records_[static_cast<std::size_t>(index.row())];
    // A line may name a slot a reset has just taken away, until its view is filled again.
    if (role != kRecordRole && (record < 0 || record >= directory_.Count())) {
        return {};
    }
    switch (role) {
        case kRecordRole:
            return record;
        case Qt::DisplayRole:
            return lineOf_ ? ShownText(lineOf_(directory_.Tables().At(record))) : QString();
        case Qt::ToolTipRole:
            // The line's name column is cut to its width; the tip holds the name as the panel
            // shows it.
            return ShownText(ToSingleLine(directory_.Tables().At(record)[Field::Name]));
        default:
            return {};
    }
}

}  // namespace qomvar
