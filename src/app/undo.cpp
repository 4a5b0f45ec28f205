// SPDX-License-Identifier: MIT
#include "app/undo.h"

#include <QUndoCommand>
#include <algorithm>
#include <utility>

namespace qomvar {
namespace {

void SetField(Record& r, int field, const QByteArray& value) {
    if (field == FieldEdit::kKindField) {
        r.kind = value;
    } else {
        r.fields[static_cast<std::size_t>(field)] = value;
    }
}

std::size_t BytesOf(const ViewMark& m) {
    return m.selected.capacity() * sizeof(int) + static_cast<std::size_t>(m.searchTerm.size());
}

bool Same(const QByteArray& a, const QByteArray& b) {
    // Most fields are still shared with the snapshot; only changed ones need comparing.
    return a.isSharedWith(b) || a == b;
}

// One step: the same slots get back the same bytes and identities, so the saved file and the
// list come back exactly, a deleted entry in its own slot.
class DirectoryStep : public QUndoCommand {
  public:
    DirectoryStep(const QString& name, Directory& directory, const HistoryView& view,
                  std::vector<FieldEdit> edits, std::vector<IdEdit> ids, int countBefore,
                  int countAfter, ViewMark before, ViewMark after)
        : QUndoCommand(name),
          directory_(directory),
          view_(view),
          edits_(std::move(edits)),
          ids_(std::move(ids)),
          countBefore_(countBefore),
          countAfter_(countAfter),
          before_(std::move(before)),
          after_(std::move(after)) {}

    // The same step in a new command, for a stack rebuilt without its oldest steps; this one is
    // left empty.
    DirectoryStep* TakenOver() {
        auto* step =
            new DirectoryStep(text(), directory_, view_, std::move(edits_), std::move(ids_),
                              countBefore_, countAfter_, std::move(before_), std::move(after_));
        step->setObsolete(isObsolete());
        return step;
    }

    std::size_t Bytes() const {
        std::size_t bytes = sizeof(*this) + static_cast<std::size_t>(text().size()) * 2 +
                            edits_.capacity() * sizeof(FieldEdit) +
                            ids_.capacity() * sizeof(IdEdit) + BytesOf(before_) + BytesOf(after_);
        for (const FieldEdit& e : edits_) {
            bytes += static_cast<std::size_t>(e.before.size() + e.after.size());
        }
        return bytes;
    }

    void undo() override {
        Apply(false);
        if (view_.restore) {
            view_.restore(before_);
        }
    }

    // QUndoStack::push calls redo at once, so the first call only clears the flag; later calls
    // really replay the step.
    void redo() override {
        // The change itself was made before the step was pushed.
        if (std::exchange(firstRedo_, false)) {
            return;
        }
        Apply(true);
        if (view_.restore) {
            view_.restore(after_);
        }
    }

  private:
    void Apply(bool forward) {
        // Every slot the step touched, and those the entry count takes in or leaves out.
        std::vector<int> touched;
        for (const FieldEdit& e : edits_) {
            touched.push_back(e.slot);
        }
        for (const IdEdit& e : ids_) {
            touched.push_back(e.slot);
        }
        for (int slot = std::min(countBefore_, countAfter_);
             slot < std::max(countBefore_, countAfter_); ++slot) {
            touched.push_back(slot);
        }
        std::sort(touched.begin(), touched.end());
        touched.erase(std::unique(touched.begin(), touched.end()), touched.end());

        const RecordTables& tables = directory_.Tables();
        std::vector<SlotContent> contents;
        contents.reserve(touched.size());
        for (const int slot : touched) {
            contents.push_back({slot, directory_.IdAt(slot), tables.At(slot)});
        }
        const auto contentOf = [&contents](int slot) -> SlotContent& {
            return *std::lower_bound(contents.begin(), contents.end(), slot,
                                     [](const SlotContent& c, int s) { return c.slot < s; });
        };
        for (const FieldEdit& e : edits_) {
            SetField(contentOf(e.slot).record, e.field, forward ? e.after : e.before);
        }
        for (const IdEdit& e : ids_) {
            contentOf(e.slot).id = forward ? e.after : e.before;
        }
        directory_.RestoreSlots(contents, forward ? countAfter_ : countBefore_);
    }

    Directory& directory_;
    const HistoryView& view_;
    std::vector<FieldEdit> edits_;
    std::vector<IdEdit> ids_;
    int countBefore_;
    int countAfter_;
    ViewMark before_;
    ViewMark after_;
    bool firstRedo_ = true;
};

}  // namespace

DirectoryHistory::DirectoryHistory(Directory& directory, FileState& file, HistoryView view,
                                   QObject* parent)
    : QObject(parent),
      directory_(directory),
      file_(file),
      view_(std::move(view)),
      stack_(std::make_unique<QUndoStack>()) {
    stack_->setUndoLimit(kUndoLimit);
    connect(stack_.get(), &QUndoStack::cleanChanged, this,
            [this](bool clean) { SetChangedFlag(!clean); });
}

DirectoryHistory::~DirectoryHistory() = default;

void DirectoryHistory::SetChangedFlag(bool changed) {
    file_.changed = changed;
}

DirectoryHistory::Before DirectoryHistory::Mark() {
    directory_.BeginJournal();
    Before before;
    before.count = directory_.Count();
    if (view_.mark) {
        before.view = view_.mark();
    }
    return before;
}

DirectoryHistory::Before DirectoryHistory::MarkBeforeRead() {
    Before before = Mark();
    directory_.KeepFreeSlots();
    return before;
}

void DirectoryHistory::Push(const QString& name, Before before) {
    const Directory::Journal journal = directory_.TakeJournal();
    const RecordTables& tables = directory_.Tables();
    std::vector<FieldEdit> edits;
    std::vector<IdEdit> ids;
    for (const SlotContent& was : journal.before) {
        const Record& now = tables.At(was.slot);
        if (was.record.kind != now.kind) {
            edits.push_back(
                {was.slot, FieldEdit::kKindField, was.record.kind.Bytes(), now.kind.Bytes()});
        }
        for (std::size_t field = 0; field < was.record.fields.size(); ++field) {
            const QByteArray& before = was.record.fields[field];
            const QByteArray& after = now.fields[field];
            if (!Same(before, after)) {
                edits.push_back({was.slot, static_cast<int>(field), before, after});
            }
        }
        if (was.id != directory_.IdAt(was.slot)) {
            ids.push_back({was.slot, was.id, directory_.IdAt(was.slot)});
        }
    }
    edits.shrink_to_fit();
    ids.shrink_to_fit();
    ViewMark after = view_.mark ? view_.mark() : ViewMark{};
    stack_->push(new DirectoryStep(name, directory_, view_, std::move(edits), std::move(ids),
                                   before.count, directory_.Count(), std::move(before.view),
                                   std::move(after)));
    DropOldestBeyondByteLimit();
    // A new step never is the saved state, whatever the flag said before.
    SetChangedFlag(true);
}

std::size_t DirectoryHistory::BytesHeld() const {
    std::size_t bytes = 0;
    for (int i = 0; i < stack_->count(); ++i) {
        bytes += static_cast<const DirectoryStep*>(stack_->command(i))->Bytes();
    }
    return bytes;
}

void DirectoryHistory::DropOldestBeyondByteLimit() {
    const int count = stack_->count();
    std::vector<std::size_t> bytes;
    std::size_t total = 0;
    for (int i = 0; i < count; ++i) {
        bytes.push_back(static_cast<const DirectoryStep*>(stack_->command(i))->Bytes());
        total += bytes.back();
    }
    int drop = 0;
    while (total > kUndoByteLimit && drop < count - 1) {
        total -= bytes[static_cast<std::size_t>(drop++)];
    }
    if (drop == 0) {
        return;
    }
    // QUndoStack drops only by count, and takes a limit only while empty: the steps that stay
    // move into new commands on the emptied stack, which then stands where it stood (after a
    // push, on its newest step) and is clean where it was.
    const int clean = stack_->cleanIndex();
    std::vector<DirectoryStep*> kept;
    for (int i = drop; i < count; ++i) {
        kept.push_back(static_cast<DirectoryStep*>(const_cast<QUndoCommand*>(stack_->command(i)))
                           ->TakenOver());
    }
    stack_->clear();  // clean at its start
    for (std::size_t i = 0; i < kept.size(); ++i) {
        stack_->push(kept[i]);  // a new step's first redo does nothing
        if (static_cast<int>(i) + 1 + drop == clean) {
            stack_->setClean();
        }
    }
    if (clean < drop) {
        stack_->resetClean();  // the saved state was among the dropped steps, or none
    }
}

void DirectoryHistory::ReplaceEntries(const QString& name, const RecordTables& imported) {
    Before before = Mark();
    directory_.Replace(imported);
    if (view_.showFullList) {
        view_.showFullList();
    }
    Push(name, std::move(before));
}

int DirectoryHistory::AppendEntries(const QString& name, std::span<const Record> records) {
    Before before = Mark();
    const int added = directory_.Append(records);
    if (view_.showFullList) {
        view_.showFullList();
    }
    Push(name, std::move(before));
    return added;
}

void DirectoryHistory::Restart(bool changed) {
    // Clearing makes the stack clean, so a directory that differs from its file needs resetClean
    // as well. The flag is set directly because cleanChanged is emitted only when the state
    // changes.
    stack_->clear();
    if (changed) {
        stack_->resetClean();
    }
    SetChangedFlag(changed);
}

void DirectoryHistory::MarkSaved() {
    // Steps are kept: undoing past this point sets the changed flag again, and redoing back to it
    // clears it.
    stack_->setClean();
    SetChangedFlag(false);
}

void DirectoryHistory::ForgetSavedState() {
    // Unlike Restart, this keeps the steps, but undoing them all no longer reaches a clean state
    // that would clear the flag.
    stack_->resetClean();
    SetChangedFlag(true);
}

}  // namespace qomvar
