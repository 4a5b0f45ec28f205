// SPDX-License-Identifier: MIT
#pragma once
// The entry list's lines as a model: the record index of each line, and a line's text made from
// its record only when the view asks for it, so that a long list costs an int per line until
// it is drawn.

#include <QAbstractListModel>
#include <QByteArray>
#include <vector>

#include "phonebook/directory.h"

namespace qomvar {

class EntryListModel : public QAbstractListModel {
  public:
    using LineOf = QByteArray (*)(const Record&);
    // The record index of a line.
    static constexpr int kRecordRole = Qt::UserRole;

    explicit EntryListModel(const Directory& directory, QObject* parent = nullptr);

    // One line per record, as lineOf builds it.
    void Fill(std::vector<int> records, LineOf lineOf);
    const std::vector<int>& Records() const { return records_; }
    // A line's record changed: its text is made again when next drawn.
    void LineChanged(int row);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

  private:
    const Directory& directory_;
    LineOf lineOf_ = nullptr;
    std::vector<int> records_;
};

}  // namespace qomvar
