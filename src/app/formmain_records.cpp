// The main window's commands that open the entry, search and About forms.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "app/formmain.h"
#include "forms/entrycontext.h"
#include "forms/formabout.h"
#include "forms/formseach.h"
#include "forms/formtouroku.h"
#include "phonebook/kanarows.h"
#include "phonebook/readingindex.h"
#include "phonebook/search.h"
#include "phonebook/sjis.h"
#include "postal/filedictionary.h"

namespace qomvar {

void FormMain::OpenEntryForm(int mode) {
    if (!postal_) {
        postal_ = OpenInstalledPostalDictionary();
    }
    EntryContext ctx{session_.tables,
                     mode,
                     session_.view.currentRecord,
                     session_.view.entryConfirmed,
                     session_.file.changed,
                     session_.copyBuffer,
                     prompter_,
                     scale_,
                     postal_.get()};
    FormTouroku(ctx, this).exec();
}

void FormMain::Add() {
    if (Busy()) {
        return;
    }
    session_.view.entryMode = kEntryAdd;
    session_.view.entryConfirmed = 0;
    OpenEntryForm(kEntryAdd);
    if (session_.view.entryConfirmed == 0) {
        return;
    }
    // The new entry's kana row becomes the current tab; a reading that no row takes (a kanji,
    // a symbol) leaves the tab where it was.
    const int r = session_.view.currentRecord;
    session_.view.currentTab =
        KanaTabOf(session_.tables.At(r)[Field::Napr]).value_or(session_.view.currentTab);
    FullList();
    for (int row = 0; row < list1_->count(); ++row) {
        if (list1_->item(row)->data(Qt::UserRole).toInt() == r) {
            SelectLine(row);
            break;
        }
    }
    session_.view.entryConfirmed = 0;
}

void FormMain::ShowModify() {
    if (Busy() || list1_->count() == 0) {
        return;
    }
    const int r = session_.view.currentRecord;
    if (r < 0 || r >= session_.tables.Count() || !session_.tables.At(r).IsLive()) {
        return;
    }
    session_.view.entryMode = kEntryModify;
    session_.view.entryConfirmed = 0;
    OpenEntryForm(kEntryModify);
    if (session_.view.entryConfirmed == 1) {
        RebuildCurrentView();
    }
    list1_->setFocus();
    session_.view.entryConfirmed = 0;
    if (list1_->count() == 0) {
        return;
    }
    SelectLine(std::min(session_.view.lastListPos, list1_->count() - 1));
}

void FormMain::ShowSearchResults(const std::vector<int>& results) {
    list1_->clear();
    for (const int r : results) {
        auto* item = new QListWidgetItem(sjis::Decode(FullListLine(session_.tables.At(r))));
        item->setData(Qt::UserRole, r);
        list1_->addItem(item);
    }
    session_.view.index = results;
    SetRecordCommandsEnabled(list1_->count() > 0);
}

void FormMain::Search() {
    if (Busy()) {
        return;
    }
    SetRecordCommandsEnabled(false);
    session_.view.searchKind = kNameSearch;
    session_.view.listView = ViewSearch;
    newRegMenu_->setEnabled(true);
    session_.view.searchTerm.clear();
    labelKoumoku_->clear();
    labelKoumoku_->show();
    list1_->clear();
    SetTabsVisible(false);
    ClearPanel();
    SetAllBarsNormal();
    SetBar(lineP_[11], true);

    SearchContext ctx{session_.tables, session_.secret.visible == 1, session_.view.searchKind,
                      prompter_, scale_};
    FormSeach dialog(ctx, this);
    connect(&dialog, &FormSeach::Searched, this, [this](const SearchOutcome& outcome) {
        session_.view.searchTerm = outcome.term;
        labelKoumoku_->setText(sjis::Decode(outcome.term));
        ShowSearchResults(outcome.results);
    });
    if (dialog.exec() == QDialog::Accepted && list1_->count() > 0) {
        SelectLine(0);
    }
}

void FormMain::RunSearchAgain() {
    ShowSearchResults(RunSearch(session_.tables, session_.secret.visible == 1,
                                session_.view.searchKind, session_.view.searchTerm));
}

void FormMain::ShowAbout() {
    if (Busy()) {
        return;
    }
    FormAbout(prompter_, scale_, this).exec();
}

}  // namespace qomvar
