// SPDX-License-Identifier: MIT
// The main window's side of the record commands (add, show/modify, delete, the TEL conversions):
// the entry form and the lines shown after each; and the search and About forms.
#include <QLabel>
#include <QListView>
#include <QPushButton>

#include "app/entrycommands.h"
#include "app/entrylistview.h"
#include "app/mainwindow.h"
#include "forms/aboutdialog.h"
#include "forms/entrycontext.h"
#include "forms/entrydialog.h"
#include "forms/searchdialog.h"
#include "phonebook/kanarows.h"
#include "phonebook/readingindex.h"
#include "phonebook/search.h"
#include "phonebook/sjis.h"
#include "postal/filedictionary.h"
#include "widgets/widgets.h"

namespace qomvar {

void MainWindow::PreparePostalLookups() {
    if (!postal_) {
        postal_ = OpenInstalledPostalDictionary();
    }
    postal_->PrepareInBackground();
}

std::optional<EntryOutcome> MainWindow::OpenEntryForm(EntryMode mode, const Record& stored) {
    if (!postal_) {
        postal_ = OpenInstalledPostalDictionary();
    }
    const EntryContext ctx{.entryMode = mode,
                           .stored = stored,
                           .full = session_.directory.Tables().IsFull(),
                           .copyBuffer = session_.copyBuffer,
                           .prompter = prompter_,
                           .scale = scale_,
                           .postal = postal_.get()};
    EntryDialog form(ctx, this);
    form.exec();
    return form.Outcome();
}

void MainWindow::Add() {
    records_->Add();
}

void MainWindow::ShowAdded(int record) {
    // The new entry's kana row becomes the current tab; a reading that no row takes (a kanji,
    // a symbol) leaves the tab where it was.
    session_.view.currentTab = KanaTabOf(session_.directory.Tables().At(record)[Field::Reading])
                                   .value_or(session_.view.currentTab);
    // A filter typed does not hide the entry the user has just added.
    keptRecord_ = record;
    ShowFullList(FirstLine::Leave);
    if (const std::optional<int> row = listView_->RowOf(record)) {
        SelectLine(*row);
    }
}

void MainWindow::ShowModify() {
    records_->ShowModify(session_.view.currentEntry);
}

void MainWindow::ShowAfterModify(bool registered) {
    if (registered) {
        // Nor the one just changed, though it may no longer match.
        keptRecord_ = session_.view.currentEntry;
        RebuildCurrentView();
    }
    SelectLastListPos();
}

void MainWindow::SelectLastListPos() {
    entryList_->setFocus();
    if (entryList_->LineCount() > 0) {
        SelectLine(std::min(session_.view.lastListPos, entryList_->LineCount() - 1));
    }
}

void MainWindow::ShowSearchResults(const std::vector<int>& results) {
    session_.view.index = results;
    FillList(results, FullListLine);
}

void MainWindow::Search() {
    // The results follow the search's own rules: no filter narrows them as they arrive.
    ResetFilterQuietly();
    session_.view.searchKind = SearchKind::Name;
    session_.view.listView = ListView::Search;
    session_.view.searchTerm.clear();
    searchTermLabel_->clear();
    searchTermLabel_->show();
    FillList({}, FullListLine);  // empty until the results arrive
    SetTabsVisible(false);
    ClearPanel();
    SetAllBarsNormal();
    SetBarHighlight(Lines().searchBar, true);

    SearchContext ctx{session_.directory.Tables(), session_.secret.visible,
                      session_.view.searchKind, prompter_, scale_};
    SearchDialog dialog(ctx, this);
    connect(&dialog, &SearchDialog::Searched, this, [this](const SearchOutcome& outcome) {
        session_.view.searchTerm = outcome.term;
        searchTermLabel_->setText(sjis::Decode(outcome.term));
        ShowSearchResults(outcome.results);
    });
    if (dialog.exec() == QDialog::Accepted && entryList_->LineCount() > 0) {
        SelectLine(0);
    }
}

void MainWindow::RunSearchAgain() {
    // Undo may come back to the results from another view.
    searchTermLabel_->setText(sjis::Decode(session_.view.searchTerm));
    searchTermLabel_->show();
    SetTabsVisible(false);
    SetAllBarsNormal();
    SetBarHighlight(Lines().searchBar, true);
    ShowSearchResults(RunSearch(session_.directory.Tables(), session_.secret.visible,
                                session_.view.searchKind, session_.view.searchTerm));
}

void MainWindow::ShowAbout() {
    AboutDialog(prompter_, scale_, this).exec();
}

void MainWindow::Delete() {
    // The Delete key reaches it while the list has the focus.
    if (Can(Command::Delete)) {
        records_->Delete(SelectedRecords());
    }
}

void MainWindow::ShowAfterDelete() {
    RebuildCurrentView();
    SelectLastListPos();
}

void MainWindow::ConvertTelWidth(bool toHalfWidth) {
    if (Can(Command::ConvertTel)) {
        records_->ConvertTelWidth(toHalfWidth);
    }
}

void MainWindow::ShowAfterTelConversion() {
    FullList();
    entryList_->setFocus();
    if (entryList_->LineCount() > 0) {
        SelectLine(0);
    }
}

void MainWindow::ConvertTelToHalfWidth() {
    ConvertTelWidth(true);
}

void MainWindow::ConvertTelToFullWidth() {
    ConvertTelWidth(false);
}

}  // namespace qomvar
