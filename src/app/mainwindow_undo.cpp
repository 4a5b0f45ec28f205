// SPDX-License-Identifier: MIT
// The main window's side of undo and redo: the commands, their captions, and the list as a
// step remembers and restores it.
#include <QListView>
#include <QScrollBar>
#include <QUndoStack>

#include "app/entrylistview.h"
#include "app/mainwindow.h"
#include "widgets/accesskeys.h"

namespace qomvar {
namespace {

// "元に戻す(&U&ﾓ)", or with the step it would undo: "元に戻す: 削除 (3件)(&U&ﾓ)".
QString StepCaption(const QString& command, const QString& keys, QString step) {
    if (step.isEmpty()) {
        return command + keys;
    }
    step.replace(u'&', QStringLiteral("&&"));
    return command + QStringLiteral(": ") + step + keys;
}

}  // namespace

// Their shortcuts are the window's, also while the list has the focus.
void MainWindow::Undo() {
    if (Can(Command::Undo)) {
        history_->Stack().undo();
    }
}

void MainWindow::Redo() {
    if (Can(Command::Redo)) {
        history_->Stack().redo();
    }
}

void MainWindow::UpdateUndoItems() {
    const QUndoStack& stack = history_->Stack();
    undoMenu_->setText(ParseCaption(StepCaption(QStringLiteral("元に戻す"),
                                                QStringLiteral("(&U&ﾓ)"), stack.undoText()))
                           .text);
    redoMenu_->setText(ParseCaption(StepCaption(QStringLiteral("やり直し"),
                                                QStringLiteral("(&R&ﾔ)"), stack.redoText()))
                           .text);
    UpdateCommands();
}

ViewMark MainWindow::MarkView() const {
    ViewMark m;
    m.listView = session_.view.listView;
    m.currentTab = session_.view.currentTab;
    m.searchKind = session_.view.searchKind;
    m.searchTerm = session_.view.searchTerm;
    m.selected = SelectedRecords();
    m.current = listView_->Current();
    m.lastListPos = session_.view.lastListPos;
    m.scroll = entryList_->verticalScrollBar()->value();
    return m;
}

void MainWindow::RestoreView(const ViewMark& m) {
    session_.view.listView = m.listView;
    session_.view.currentTab = m.currentTab;
    session_.view.searchKind = m.searchKind;
    session_.view.searchTerm = m.searchTerm;
    // The entry the step was about stays in view under a filter typed since.
    keptRecord_ = m.current;
    RebuildCurrentView();  // the lines selected come from the mark, not the first one

    entryList_->setFocus();
    listView_->Select(m.selected, m.current);
    session_.view.lastListPos = m.lastListPos;
    entryList_->verticalScrollBar()->setValue(m.scroll);
    SyncCurrentEntry();
}

void MainWindow::RecordReceive() {
    const int added =
        receiving_ ? session_.directory.Tables().Count() - (receiveEmptied_ ? 0 : receiving_->count)
                   : 0;
    // Data the reader took nothing from leave the directory as it was: no step, no change.
    if (receiving_ && receiveImported_ && (receiveEmptied_ || added > 0)) {
        history_->Push(QStringLiteral("受信 (%1件)").arg(added), std::move(*receiving_));
    }
    receiving_.reset();
}

}  // namespace qomvar
