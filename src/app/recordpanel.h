// SPDX-License-Identifier: MIT
#pragma once
// The record panel: the fields of the entry the user is on, shown again whenever the directory
// announces a change of that entry.

#include <QObject>
#include <array>

#include "app/mainwindow_layout.h"
#include "phonebook/directory.h"

class QLabel;

namespace qomvar {

class RecordPanel : public QObject {
    Q_OBJECT
  public:
    using Values = std::array<QLabel*, layout::kPanelRowCount>;

    // marks: the line of the entry's four marks.
    RecordPanel(const Values& values, QLabel* marks, const Directory& directory,
                QObject* parent = nullptr);

    // The entry of slot `record`; none (-1, or a slot not in use) clears the panel.
    void Show(int record);
    void Clear();

  private:
    QString MarksText(const Record& record) const;

    const Values values_;
    QLabel* const marks_;
    const Directory& directory_;
    EntryId shown_;
};

}  // namespace qomvar
