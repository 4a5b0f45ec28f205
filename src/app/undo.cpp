// SPDX-License-Identifier: MIT
#include "app/undo.h"

#include <QUndoCommand>
#include <algorithm>
#include <utility>

namespace qomvar {
namespace {

QByteArray& FieldOf(Record& r, int field) {
    return field == FieldEdit::kKindField ? r.kind : r.fields[static_cast<std::size_t>(field)];
}

const QByteArray& FieldOf(const Record& r, int field) {
    return field == FieldEdit::kKindField ? r.kind : r.fields[static_cast<std::size_t>(field)];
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

    void undo() override {
        Apply(false);
        if (view_.restore) {
            view_.restore(before_);
        }
    }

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
            FieldOf(contentOf(e.slot).record, e.field) = forward ? e.after : e.before;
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
        for (int field = FieldEdit::kKindField; field < kFieldCount; ++field) {
            if (!Same(FieldOf(was.record, field), FieldOf(now, field))) {
                edits.push_back({was.slot, field, FieldOf(was.record, field), FieldOf(now, field)});
            }
        }
        if (was.id != directory_.IdAt(was.slot)) {
            ids.push_back({was.slot, was.id, directory_.IdAt(was.slot)});
        }
    }
    edits.shrink_to_fit();
    ViewMark after = view_.mark ? view_.mark() : ViewMark{};
    stack_->push(new DirectoryStep(name, directory_, view_, std::move(edits), std::move(ids),
                                   before.count, directory_.Count(), std::move(before.view),
                                   std::move(after)));
    // A new step never is the saved state, whatever the flag said before.
    SetChangedFlag(true);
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
    stack_->clear();
    if (changed) {
        stack_->resetClean();
    }
    SetChangedFlag(changed);
}

void DirectoryHistory::MarkSaved() {
    stack_->setClean();
    SetChangedFlag(false);
}

void DirectoryHistory::ForgetSavedState() {
    stack_->resetClean();
    SetChangedFlag(true);
}

}  // namespace qomvar
