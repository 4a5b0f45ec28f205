// SPDX-License-Identifier: MIT
#pragma once
// A list box that shows a line of guidance in its empty area while it has no lines.

#include <QListWidget>
#include <QString>

namespace qomvar {

class HintList : public QListWidget {
  public:
    using QListWidget::QListWidget;

    // Shown while the list is empty; empty: nothing.
    void SetEmptyHint(const QString& hint);
    const QString& EmptyHint() const { return hint_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString hint_;
};

}  // namespace qomvar
