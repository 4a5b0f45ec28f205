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

// "元に戻す(&U&ﾓ)", or with the step it would undo: "元に戻す: 削除 (3件)(&U&ﾓ)". The step goes
// before the caption's access keys when they close it in parentheses, else at its end
// ("&Undo: Delete (3)").
QString StepCaption(const QString& caption, QString step) {
    if (step.isEmpty()) {
        return caption;
    }
    step.replace(u'&', QStringLiteral("&&"));
    const qsizetype keys = caption.lastIndexOf(QStringLiteral("(&"));
    const qsizetype at = keys >= 0 && caption.endsWith(u')') ? keys : caption.size();
    return caption.left(at) + QStringLiteral(": ") + step + caption.mid(at);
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
    undoMenu_->setText(ParseCaption(StepCaption(tr("元に戻す(&U&ﾓ)"), stack.undoText())).text);
    redoMenu_->setText(ParseCaption(StepCaption(tr("やり直し(&R&ﾔ)"), stack.redoText())).text);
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
        history_->Push(tr("受信 (%1件)").arg(added), std::move(*receiving_));
    }
    receiving_.reset();
}

}  // namespace qomvar
