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

// One step: the same slots get back the same bytes, so the saved file and the list come back
// exactly, a deleted entry in its own slot.
class DirectoryStep : public QUndoCommand {
  public:
    DirectoryStep(const QString& name, RecordTables& tables, const HistoryView& view,
                  std::vector<FieldEdit> edits, int countBefore, int countAfter, ViewMark before,
                  ViewMark after)
        : QUndoCommand(name),
          tables_(tables),
          view_(view),
          edits_(std::move(edits)),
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
        for (const FieldEdit& e : edits_) {
            FieldOf(tables_.At(e.slot), e.field) = forward ? e.after : e.before;
        }
        tables_.SetCount(forward ? countAfter_ : countBefore_);
    }

    RecordTables& tables_;
    const HistoryView& view_;
    std::vector<FieldEdit> edits_;
    int countBefore_;
    int countAfter_;
    ViewMark before_;
    ViewMark after_;
    bool firstRedo_ = true;
};

}  // namespace

std::vector<FieldEdit> DiffSlots(std::span<const Record> before, const RecordTables& after) {
    std::vector<FieldEdit> edits;
    const int end = std::min(static_cast<int>(before.size()), RecordTables::kSlotCount);
    for (int slot = 0; slot < end; ++slot) {
        const Record& was = before[static_cast<std::size_t>(slot)];
        const Record& now = after.At(slot);
        for (int field = FieldEdit::kKindField; field < kFieldCount; ++field) {
            if (!Same(FieldOf(was, field), FieldOf(now, field))) {
                edits.push_back({slot, field, FieldOf(was, field), FieldOf(now, field)});
            }
        }
    }
    edits.shrink_to_fit();
    return edits;
}

DirectoryHistory::DirectoryHistory(RecordTables& tables, FileState& file, HistoryView view,
                                   QObject* parent)
    : QObject(parent),
      tables_(tables),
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

DirectoryHistory::Before DirectoryHistory::Mark() const {
    Before before;
    before.records.reserve(RecordTables::kSlotCount);
    for (int slot = 0; slot < RecordTables::kSlotCount; ++slot) {
        before.records.push_back(tables_.At(slot));
    }
    before.count = tables_.Count();
    if (view_.mark) {
        before.view = view_.mark();
    }
    return before;
}

void DirectoryHistory::Push(const QString& name, Before before) {
    std::vector<FieldEdit> edits = DiffSlots(before.records, tables_);
    ViewMark after = view_.mark ? view_.mark() : ViewMark{};
    stack_->push(new DirectoryStep(name, tables_, view_, std::move(edits), before.count,
                                   tables_.Count(), std::move(before.view), std::move(after)));
    // A new step never is the saved state, whatever the flag said before.
    SetChangedFlag(true);
}

void DirectoryHistory::ReplaceEntries(const QString& name, const RecordTables& imported) {
    Before before = Mark();
    for (int slot = 0; slot < imported.Count(); ++slot) {
        tables_.At(slot) = imported.At(slot);
    }
    tables_.SetCount(imported.Count());
    if (view_.showFullList) {
        view_.showFullList();
    }
    Push(name, std::move(before));
}

int DirectoryHistory::AppendEntries(const QString& name, std::span<const Record> records) {
    Before before = Mark();
    int added = 0;
    for (const Record& r : records) {
        if (!tables_.Add(r)) {
            break;
        }
        ++added;
    }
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
