// SPDX-License-Identifier: MIT
#pragma once
// Undo and redo of every change of the directory. Each change is one step on a QUndoStack that
// holds the bytes of every field it touched, before and after, and how the list looked around
// it; the directory's changed flag follows the stack's saved state.

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "app/session.h"
#include "phonebook/directory.h"

namespace qomvar {

// How the list looked around a step: its view and where the user was in it.
struct ViewMark {
    decltype(ViewState::listView) listView{};
    int currentTab = 0;
    decltype(ViewState::searchKind) searchKind{};
    QByteArray searchTerm;
    std::vector<int> selected;  // record indices of the selected lines
    int current = -1;           // record index of the list's current line; -1: none
    int lastListPos = 0;
    int scroll = 0;  // the list's scroll position
};

// What the main window lends the history. Any of them may be empty (no window).
struct HistoryView {
    std::function<ViewMark()> mark;
    std::function<void(const ViewMark&)> restore;  // rebuilds the list as the mark says
    std::function<void()> showFullList;
};

// One field of one slot, or its kind (field kKindField), before and after a step.
struct FieldEdit {
    static constexpr int kKindField = -1;
    int slot = 0;
    int field = kKindField;
    QByteArray before;
    QByteArray after;
};

class DirectoryHistory : public QObject {
    Q_OBJECT
  public:
    // Steps the stack keeps; older ones are dropped.
    static constexpr int kUndoLimit = 100;
    // The bytes the steps may hold before the oldest are dropped (the newest step always
    // stays): a few times a directory of 50,000 entries (about 9 MB), so that a hundred edits
    // of any size never hold more than the directory itself several times over, while one
    // replace of the whole directory, or hundreds of ordinary edits, can still be undone.
    static constexpr std::size_t kUndoByteLimit = 32u * 1024 * 1024;

    DirectoryHistory(Directory& directory, FileState& file, HistoryView view,
                     QObject* parent = nullptr);
    ~DirectoryHistory() override;

    QUndoStack& Stack() { return *stack_; }

    // What the steps on the stack hold, counted as their fields' bytes (shared or not) and the
    // steps' own memory.
    std::size_t BytesHeld() const;

    // The directory and the list before a change: the entry count and the view here; the
    // slots themselves the directory keeps as they are first changed (its journal).
    struct Before {
        int count = 0;
        ViewMark view;
    };

    // Every change of the directory goes this way: Mark, change it, show the result,
    // then Push. The step holds what differs between `before` and the tables now, and the
    // list as it is now for redo; it counts as a change even when nothing differs (the
    // commands that always mark the directory changed).
    Before Mark();
    // Mark for a reader that fills the free slots itself (an append read, a receive).
    Before MarkBeforeRead();
    void Push(const QString& name, Before before);

    // Import's two ways in, each one step named `name` after which the full list shows:
    // every entry replaced by those of `imported`, slot for slot;
    void ReplaceEntries(const QString& name, const RecordTables& imported);
    // `records` added as live entries after the others, as many as there are free slots.
    // Returns how many were added.
    int AppendEntries(const QString& name, std::span<const Record> records);

    // New and open: no steps; the directory is the file's (changed false) or not.
    void Restart(bool changed);
    // Save: the directory as it is now is what the file holds.
    void MarkSaved();
    // The directory no longer belongs to the file it was saved to (a replace receive empties it
    // and drops the file name): no step leads back to the saved state.
    void ForgetSavedState();

  private:
    // The only writer of the changed flag.
    void SetChangedFlag(bool changed);
    // Drops the oldest steps while the steps hold more than kUndoByteLimit, keeping the newest.
    void DropOldestBeyondByteLimit();

    Directory& directory_;
    FileState& file_;
    HistoryView view_;
    std::unique_ptr<QUndoStack> stack_;  // after view_: its steps use it until they go
};

// A slot whose identity a step changed (a replace makes new entries in the same slots).
struct IdEdit {
    int slot = 0;
    EntryId before;
    EntryId after;
};

}  // namespace qomvar
