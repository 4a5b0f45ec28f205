// SPDX-License-Identifier: MIT
#pragma once
// SearchDialog: the modal search dialog. Each search it runs is handed to the main window at once
// (Searched), which shows the results in its list and the term in SearchTermLabel; the dialog
// stays open for further searches until 閉じる.

#include <QDialog>
#include <optional>
#include <vector>

#include "phonebook/records.h"
#include "phonebook/search.h"
#include "widgets/prompter.h"
#include "widgets/windowadjust.h"

class QLineEdit;

namespace qomvar {

struct [[nodiscard]] SearchOutcome {
    SearchKind searchKind = SearchKind::Name;
    QByteArray term;           // Shift-JIS, as SearchTermLabel shows it
    std::vector<int> results;  // record indices in reading order
};

struct SearchContext {
    const RecordTables& tables;
    bool secretsVisible;
    SearchKind& searchKind;  // set by each search button, even with an empty term
    Prompter& prompter;
    ScaleFactors scale;
};

class SearchDialog : public QDialog {
    Q_OBJECT
  public:
    // The dialog is placed relative to parent's window (the main window).
    SearchDialog(const SearchContext& ctx, QWidget* parent = nullptr);

    // The last search run, nullopt when none was.
    const std::optional<SearchOutcome>& LastSearch() const { return last_; }

    // exec() returns Accepted for 閉じる, after which the main window selects the first result
    // line; Rejected for the window's own close button.

  signals:
    void Searched(const qomvar::SearchOutcome& outcome);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void Run(SearchKind kind);

    SearchContext ctx_;
    QLineEdit* searchBox_ = nullptr;
    std::optional<SearchOutcome> last_;
};

}  // namespace qomvar
