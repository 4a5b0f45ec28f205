// SPDX-License-Identifier: MIT
#pragma once
// A list box over a model that shows a line of guidance in its empty area while it has no lines,
// with the row-wise calls of a list box so that its users need not speak in model indices.

#include <QListView>
#include <QString>
#include <vector>

namespace qomvar {

class HintList : public QListView {
  public:
    using QListView::QListView;

    // Shown while the list is empty; empty: nothing.
    void SetEmptyHint(const QString& hint);
    const QString& EmptyHint() const { return hint_; }

    // Lines of the model; 0 without one.
    int LineCount() const;
    // The line the user is on; -1: none.
    int CurrentRow() const;
    // Makes `row` the current line as a click does in a list of several choices: it is
    // selected too. -1 leaves no line current.
    void SetCurrentRow(int row);
    void SetCurrentRow(int row, QItemSelectionModel::SelectionFlags command);
    // A line's text as drawn, and its data in `role`.
    QString LineText(int row) const;
    QVariant LineData(int row, int role) const;
    bool IsLineSelected(int row) const;
    void SetLineSelected(int row, bool selected);
    // The selected lines, in list order.
    std::vector<int> SelectedRows() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QModelIndex IndexOf(int row) const;

    QString hint_;
};

}  // namespace qomvar
