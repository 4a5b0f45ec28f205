// SPDX-License-Identifier: MIT
// The main window's record commands (add, show/modify, delete, the TEL conversions) and the
// search and About forms.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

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
#include "phonebook/telwidth.h"
#include "postal/filedictionary.h"
#include "widgets/widgets.h"

namespace qomvar {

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
    DirectoryHistory::Before before = history_->Mark();
    const std::optional<EntryOutcome> outcome = OpenEntryForm(EntryMode::Add, {});
    if (!outcome) {
        return;
    }
    // The form saw a free slot; nothing else adds while it is open, but an entry typed is never
    // dropped unsaid.
    const std::optional<EntryId> added = session_.directory.Add(outcome->entry);
    if (!added) {
        prompter_.Message(this, {}, kTablesFullMessage, BoxIcon::Exclamation, BoxButtons::Ok);
        return;
    }
    // The new entry's kana row becomes the current tab; a reading that no row takes (a kanji,
    // a symbol) leaves the tab where it was.
    const int r = *session_.directory.SlotOf(*added);
    session_.view.currentTab = KanaTabOf(session_.directory.Tables().At(r)[Field::Reading])
                                   .value_or(session_.view.currentTab);
    ShowFullList(FirstLine::Leave);
    if (const std::optional<int> row = listView_->RowOf(r)) {
        SelectLine(*row);
    }
    history_->Push(QStringLiteral("追加登録"), std::move(before));
}

void MainWindow::ShowModify() {
    const int r = session_.view.currentEntry;
    if (r < 0 || r >= session_.directory.Tables().Count() ||
        !session_.directory.Tables().At(r).IsLive()) {
        return;
    }
    DirectoryHistory::Before before = history_->Mark();
    const std::optional<EntryOutcome> outcome =
        OpenEntryForm(EntryMode::Modify, session_.directory.Tables().At(r));
    // Check marks are stored even when the entry itself is not registered.
    if (outcome) {
        session_.directory.Change(session_.directory.IdAt(r), outcome->entry);
        if (outcome->registered) {
            RebuildCurrentView();
        }
    }
    entryList_->setFocus();
    if (entryList_->count() > 0) {
        SelectLine(std::min(session_.view.lastListPos, entryList_->count() - 1));
    }
    if (outcome) {
        history_->Push(QStringLiteral("変更"), std::move(before));
    }
}

void MainWindow::ShowSearchResults(const std::vector<int>& results) {
    session_.view.index = results;
    FillList(results, FullListLine);
}

void MainWindow::Search() {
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
    if (dialog.exec() == QDialog::Accepted && entryList_->count() > 0) {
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
    if (!Can(Command::Delete)) {
        return;
    }
    const std::vector<int> selected = SelectedRecords();
    DirectoryHistory::Before before = history_->Mark();
    for (const int r : selected) {
        session_.directory.Remove(session_.directory.IdAt(r));
    }
    RebuildCurrentView();
    entryList_->setFocus();
    if (entryList_->count() > 0) {
        SelectLine(std::min(session_.view.lastListPos, entryList_->count() - 1));
    }
    history_->Push(QStringLiteral("削除 (%1件)").arg(selected.size()), std::move(before));
}

void MainWindow::ConvertTelWidth(bool toHalfWidth) {
    if (!Can(Command::ConvertTel)) {
        return;
    }
    DirectoryHistory::Before before = history_->Mark();
    {
        const WaitPointer wait;
        Directory& directory = session_.directory;
        for (int i = 0; i < directory.Count(); ++i) {
            const QByteArray& tel = directory.Tables().At(i)[Field::Phone];
            directory.ChangeField(directory.IdAt(i), Field::Phone,
                                  toHalfWidth ? TelToHalfWidth(tel) : TelToFullWidth(tel));
        }
    }
    FullList();
    entryList_->setFocus();
    if (entryList_->count() > 0) {
        SelectLine(0);
    }
    history_->Push(
        toHalfWidth ? QStringLiteral("TEL全角→半角変換") : QStringLiteral("TEL半角→全角変換"),
        std::move(before));
}

void MainWindow::ConvertTelToHalfWidth() {
    ConvertTelWidth(true);
}

void MainWindow::ConvertTelToFullWidth() {
    ConvertTelWidth(false);
}

}  // namespace qomvar
