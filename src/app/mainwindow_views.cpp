// SPDX-License-Identifier: MIT
// The main window's three views: the personal list by kana row, the full list and the search
// results, and the line the user is on in them.
#include <QFrame>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>

#include "app/entrylistview.h"
#include "app/mainwindow.h"
#include "app/recordpanel.h"
#include "phonebook/kanarows.h"
#include "phonebook/readingindex.h"
#include "widgets/twips.h"
#include "widgets/widgets.h"

namespace qomvar {

void MainWindow::SetTabAndListBarsNormal() {
    for (const LayoutLine& bar : Lines().tabBars) {
        SetBarHighlight(bar, false);
    }
    SetBarHighlight(Lines().searchBar, false);
    SetBarHighlight(Lines().fullListBar, false);
}

void MainWindow::SetAllBarsNormal() {
    SetBarHighlight(Lines().personalBar, false);
    SetTabAndListBarsNormal();
}

void MainWindow::SetTabsVisible(bool visible) {
    for (int i = 0; i < kKanaTabCount; ++i) {
        kanaTabs_[static_cast<std::size_t>(i)]->setVisible(visible);
        Lines().tabBars[static_cast<std::size_t>(i)].frame->setVisible(visible);
    }
}

void MainWindow::ClearPanel() {
    panel_->Clear();
}

void MainWindow::SyncCurrentEntry() {
    // CurrentEntry is the selected line the user is on, or none: an entry that is not listed
    // (a secret one while locked, one outside the search results) is never shown or opened.
    session_.view.currentEntry = listView_->SelectedCurrent();
    panel_->Show(session_.view.currentEntry);
    UpdateCommands();
}

void MainWindow::FillList(const std::vector<int>& records, QByteArray (*lineOf)(const Record&)) {
    unnarrowed_ = records;
    lineOf_ = lineOf;
    listView_->Fill(Narrowed(records), lineOf);
    listCountLabel_->setText(tr("%n件", nullptr, entryList_->LineCount()));
    // A list just built has no line selected.
    SyncCurrentEntry();
}

void MainWindow::SelectLine(int row) {
    if (row < 0 || row >= entryList_->LineCount()) {
        return;
    }
    entryList_->setFocus();
    entryList_->SetCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    LineClicked(row);
}

void MainWindow::SelectFirstLine() {
    if (entryList_->LineCount() > 0) {
        SelectLine(0);
    }
}

void MainWindow::LineClicked(int row) {
    if (row < 0 || row >= entryList_->LineCount()) {
        return;
    }
    session_.view.lastListPos = row;
    SyncCurrentEntry();
}

void MainWindow::PersonalList() {
    ShowPersonalList(FirstLine::Select);
}

void MainWindow::ShowPersonalList(FirstLine first) {
    if (!Can(Command::Lists)) {
        return;
    }
    session_.view.listView = ListView::Personal;
    searchTermLabel_->hide();
    SetTabsVisible(true);
    SetBarHighlight(Lines().personalBar, true);
    SetBarHighlight(Lines().searchBar, false);
    SetBarHighlight(Lines().fullListBar, false);
    session_.view.index = RebuildReadingIndex(session_.directory.Tables(), session_.secret.visible);
    ShowKanaRow(session_.view.currentTab, first);
}

void MainWindow::SelectKanaTab(int tab) {
    ShowKanaRow(tab, FirstLine::Select);
}

void MainWindow::ShowKanaRow(int tab, FirstLine first) {
    if (tab < 0 || tab >= kKanaTabCount) {
        return;
    }
    SetTabAndListBarsNormal();
    SetBarHighlight(Lines().tabBars[static_cast<std::size_t>(tab)], true);
    ClearPanel();
    session_.view.currentTab = tab;
    FillList(FilterKanaRow(session_.directory.Tables(), session_.view.index, tab),
             PersonalListLine);
    if (first == FirstLine::Select) {
        SelectFirstLine();
    }
}

void MainWindow::FullList() {
    ShowFullList(FirstLine::Select);
}

void MainWindow::ShowFullList(FirstLine first) {
    // The file commands' and the undo steps' signals reach it too.
    if (!Can(Command::Lists)) {
        return;
    }
    session_.view.listView = ListView::Full;
    searchTermLabel_->hide();
    SetTabsVisible(false);
    ClearPanel();
    SetAllBarsNormal();
    SetBarHighlight(Lines().fullListBar, true);
    session_.view.index = RebuildReadingIndex(session_.directory.Tables(), session_.secret.visible);
    FillList(session_.view.index, FullListLine);
    if (first == FirstLine::Select) {
        SelectFirstLine();
    }
}

void MainWindow::RebuildCurrentView() {
    switch (session_.view.listView) {
        case ListView::Personal:
            ShowPersonalList(FirstLine::Leave);
            break;
        case ListView::Search:
            RunSearchAgain();
            break;
        default:
            ShowFullList(FirstLine::Leave);
            break;
    }
}

void MainWindow::ShowCurrentViewAgain(bool everyEntryNew) {
    // A transfer fills the list itself when it ends.
    if (!Can(Command::Lists)) {
        return;
    }
    const ViewMark m = MarkView();
    RebuildCurrentView();
    if (everyEntryNew) {
        return;
    }
    listView_->Select(m.selected, m.current);
    session_.view.lastListPos = m.lastListPos;
    entryList_->verticalScrollBar()->setValue(m.scroll);
    SyncCurrentEntry();
}

void MainWindow::RebuildPersonalOrFullList() {
    if (session_.view.listView == ListView::Personal) {
        PersonalList();
    } else {
        FullList();
    }
}

}  // namespace qomvar
