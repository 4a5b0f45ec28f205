// SPDX-License-Identifier: MIT
#include "widgets/hintlist.h"

#include <QPainter>
#include <algorithm>

namespace qomvar {

void HintList::SetEmptyHint(const QString& hint) {
    if (hint != hint_) {
        hint_ = hint;
        viewport()->update();
    }
}

int HintList::LineCount() const {
    return model() ? model()->rowCount() : 0;
}

QModelIndex HintList::IndexOf(int row) const {
    return model() ? model()->index(row, 0) : QModelIndex();
}

int HintList::CurrentRow() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void HintList::SetCurrentRow(int row) {
    const QItemSelectionModel::SelectionFlags command =
        selectionMode() == NoSelection       ? QItemSelectionModel::NoUpdate
        : selectionMode() == SingleSelection ? QItemSelectionModel::ClearAndSelect
                                             : QItemSelectionModel::SelectCurrent;
    SetCurrentRow(row, command);
}

void HintList::SetCurrentRow(int row, QItemSelectionModel::SelectionFlags command) {
    if (selectionModel()) {
        selectionModel()->setCurrentIndex(IndexOf(row), command);
    }
}

QString HintList::LineText(int row) const {
    return LineData(row, Qt::DisplayRole).toString();
}

QVariant HintList::LineData(int row, int role) const {
    return IndexOf(row).data(role);
}

bool HintList::IsLineSelected(int row) const {
    const QModelIndex at = IndexOf(row);
    return at.isValid() && selectionModel() && selectionModel()->isSelected(at);
}

void HintList::SetLineSelected(int row, bool selected) {
    const QModelIndex at = IndexOf(row);
    if (at.isValid() && selectionModel()) {
        selectionModel()->select(
            at, selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
    }
}

std::vector<int> HintList::SelectedRows() const {
    std::vector<int> rows;
    if (!selectionModel()) {
        return rows;
    }
    // By ranges: a select-all of a long list is one range, not a model index per line.
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            rows.push_back(row);
        }
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void HintList::paintEvent(QPaintEvent* event) {
    QListView::paintEvent(event);
    if (LineCount() > 0 || hint_.isEmpty()) {
        return;
    }
    QPainter p(viewport());
    p.setPen(palette().color(QPalette::PlaceholderText));
    const int margin = fontMetrics().averageCharWidth();
    p.drawText(viewport()->rect().adjusted(margin, margin, -margin, -margin),
               Qt::AlignCenter | Qt::TextWordWrap, hint_);
}

}  // namespace qomvar
