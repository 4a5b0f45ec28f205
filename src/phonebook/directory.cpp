// SPDX-License-Identifier: MIT
#include "directory.h"

#include <algorithm>
#include <utility>

namespace qomvar {

Directory::Directory(QObject* parent) : QObject(parent) {}

Directory::~Directory() = default;

EntryId Directory::NewId() {
    return EntryId{++lastId_};
}

void Directory::SetId(int slot, EntryId id) {
    const auto index = static_cast<std::size_t>(slot);
    if (idsInRun_) {
        if (IdAt(slot) == id) {
            return;
        }
        if (index == runLength_ && id.IsValid() &&
            (runLength_ == 0 || id.value == runFirst_ + runLength_)) {
            runFirst_ = runLength_ == 0 ? id.value : runFirst_;
            ++runLength_;  // an add after the others, with the next identity
            return;
        }
        if (index + 1 == runLength_ && !id.IsValid()) {
            --runLength_;  // the last add undone
            return;
        }
        // Out of the run: one identity per slot from now on.
        idsInRun_ = false;
        ids_.resize(runLength_);
        for (std::size_t s = 0; s < runLength_; ++s) {
            ids_[s] = EntryId{runFirst_ + s};
        }
        runLength_ = 0;
    }
    if (index >= ids_.size()) {
        if (!id.IsValid()) {
            return;  // a slot never used holds no identity already
        }
        ids_.resize(std::max(index + 1, std::min(ids_.size() * 2, static_cast<std::size_t>(
                                                                      RecordTables::kSlotCount))));
    }
    EntryId& held = ids_[index];
    if (held == id) {
        return;
    }
    if (!idsAscending_) {
        const auto it = slotOfId_.constFind(held);
        if (held.IsValid() && it != slotOfId_.cend() && *it == slot) {
            slotOfId_.remove(held);
        }
        held = id;
        if (id.IsValid()) {
            slotOfId_.insert(id, slot);
        }
        return;
    }
    held = id;
    const EntryId next = index + 1 < ids_.size() ? ids_[index + 1] : EntryId{};
    const bool inOrder =
        id.IsValid() ? (index == 0 || (ids_[index - 1].IsValid() && ids_[index - 1] < id)) &&
                           (!next.IsValid() || id < next)
                     : !next.IsValid();
    if (!inOrder) {
        TableSlotsOfIds();
    }
}

void Directory::TableSlotsOfIds() {
    idsAscending_ = false;
    slotOfId_.clear();
    slotOfId_.reserve(static_cast<qsizetype>(ids_.size()));
    for (std::size_t s = 0; s < ids_.size(); ++s) {
        if (ids_[s].IsValid()) {
            slotOfId_.insert(ids_[s], static_cast<int>(s));
        }
    }
}

void Directory::RenumberSlots(int count) {
    // Slots beyond the entries that once held one keep an identity, a new one too, so that none
    // of the old ones comes back with them.
    const auto entries = static_cast<std::size_t>(count);
    QHash<EntryId, int>().swap(slotOfId_);
    idsAscending_ = true;
    if (idsInRun_) {
        runLength_ = std::max(runLength_, entries);
    } else {
        // The slots that get one must be the first ones for a run; a slot without one among
        // them keeps a table of identities.
        std::size_t numbered = 0;
        bool run = true;
        for (std::size_t s = 0; s < ids_.size(); ++s) {
            if (s < entries || ids_[s].IsValid()) {
                run = run && numbered == s;
                numbered = s + 1;
            }
        }
        numbered = std::max(numbered, entries);
        if (!run) {
            if (ids_.size() < entries) {
                ids_.resize(entries);
            }
            for (std::size_t s = 0; s < ids_.size(); ++s) {
                if (s < entries || ids_[s].IsValid()) {
                    ids_[s] = NewId();
                }
            }
            TableSlotsOfIds();
            return;
        }
        std::vector<EntryId>().swap(ids_);
        idsInRun_ = true;
        runLength_ = numbered;
    }
    runFirst_ = lastId_ + 1;
    lastId_ += runLength_;
}

std::size_t Directory::SlotsWithIds() const {
    return idsInRun_ ? runLength_ : ids_.size();
}

EntryId Directory::IdAt(int slot) const {
    if (slot < 0 || static_cast<std::size_t>(slot) >= SlotsWithIds()) {
        return {};
    }
    const auto index = static_cast<std::size_t>(slot);
    return idsInRun_ ? EntryId{runFirst_ + index} : ids_[index];
}

std::optional<int> Directory::SlotOf(EntryId id) const {
    if (!id.IsValid()) {
        return std::nullopt;
    }
    int slot = -1;
    if (idsInRun_) {
        if (id.value >= runFirst_ && id.value - runFirst_ < runLength_) {
            slot = static_cast<int>(id.value - runFirst_);
        }
    } else if (idsAscending_) {
        // Invalid identities come last: they sort after every valid one.
        const auto it = std::lower_bound(ids_.begin(), ids_.end(), id, [](EntryId held, EntryId x) {
            return held.IsValid() && held < x;
        });
        if (it != ids_.end() && *it == id) {
            slot = static_cast<int>(it - ids_.begin());
        }
    } else if (const auto it = slotOfId_.constFind(id); it != slotOfId_.cend()) {
        slot = *it;
    }
    if (slot < 0 || slot >= tables_.Count()) {
        return std::nullopt;
    }
    return slot;
}

ChangedFields FieldsThatDiffer(const Record& a, const Record& b) {
    ChangedFields changed;
    for (std::size_t f = 0; f < a.fields.size(); ++f) {
        // Most fields are still shared between the two; only changed ones need comparing.
        changed[f] = !a.fields[f].isSharedWith(b.fields[f]) && a.fields[f] != b.fields[f];
    }
    return changed;
}

void Directory::BeginJournal() {
    journaling_ = true;
    journal_ = Journal{tables_.Count(), {}};
    kept_.clear();  // sized as slots are kept
    neverWrittenFrom_.reset();
}

void Directory::Keep(int from, int to) {
    if (!journaling_) {
        return;
    }
    to = std::min(to, RecordTables::kSlotCount);
    if (to > static_cast<int>(kept_.size())) {
        kept_.resize(static_cast<std::size_t>(to), false);
    }
    for (int slot = std::max(from, 0); slot < to; ++slot) {
        if (!kept_[static_cast<std::size_t>(slot)]) {
            kept_[static_cast<std::size_t>(slot)] = true;
            if (neverWrittenFrom_ && slot >= *neverWrittenFrom_) {
                // A reader may have filled it already: before the read it was empty.
                journal_.before.push_back({slot, EntryId{}, Record{}});
            } else {
                journal_.before.push_back({slot, IdAt(slot), std::as_const(tables_).At(slot)});
            }
        }
    }
}

void Directory::KeepFreeSlots() {
    // Only the free slots that were once written hold anything to keep; those beyond are empty
    // and without identity, which TakeJournal notes for the ones a reader has filled since.
    const int written = std::max(tables_.WrittenSlots(), static_cast<int>(SlotsWithIds()));
    Keep(tables_.Count(), written);
    if (journaling_) {
        neverWrittenFrom_ = std::max(written, tables_.Count());
    }
}

Directory::Journal Directory::TakeJournal() {
    if (journaling_ && neverWrittenFrom_) {
        for (int slot = *neverWrittenFrom_; slot < tables_.Count(); ++slot) {
            if (static_cast<std::size_t>(slot) >= kept_.size() ||
                !kept_[static_cast<std::size_t>(slot)]) {
                journal_.before.push_back({slot, EntryId{}, Record{}});
            }
        }
    }
    neverWrittenFrom_.reset();
    journaling_ = false;
    std::vector<bool>().swap(kept_);  // nothing of the journal stays behind
    return std::exchange(journal_, Journal{});
}

std::optional<EntryId> Directory::Add(Record record) {
    AdoptNewSlots();  // a reader's entries never go without an identity
    Keep(tables_.Count(), tables_.Count() + 1);
    const std::optional<int> slot = tables_.Add(std::move(record));
    if (!slot) {
        return std::nullopt;
    }
    const EntryId id = NewId();
    SetId(*slot, id);
    announcedCount_ = tables_.Count();
    emit EntryAdded(id);
    return id;
}

bool Directory::Change(EntryId id, const Record& record) {
    const std::optional<int> slot = SlotOf(id);
    if (!slot || !tables_.At(*slot).IsLive()) {
        return false;
    }
    Record& stored = tables_.At(*slot);
    const ChangedFields changed = FieldsThatDiffer(stored, record);
    if (changed.none()) {
        return true;
    }
    Keep(*slot, *slot + 1);
    stored.fields = record.fields;
    emit EntryChanged(id, changed);
    return true;
}

bool Directory::ChangeField(EntryId id, Field field, const QByteArray& value) {
    const std::optional<int> slot = SlotOf(id);
    if (!slot) {
        return false;
    }
    Record changed = tables_.At(*slot);
    changed[field] = value;
    return Change(id, changed);
}

void Directory::Remove(EntryId id) {
    const std::optional<int> slot = SlotOf(id);
    if (!slot || !tables_.At(*slot).IsLive()) {
        return;
    }
    Keep(*slot, *slot + 1);
    tables_.Delete(*slot);
    emit EntryRemoved(id);
}

int Directory::Append(std::span<const Record> records) {
    int added = 0;
    for (const Record& r : records) {
        if (!Add(r)) {
            break;
        }
        ++added;
    }
    return added;
}

void Directory::Replace(const RecordTables& tables) {
    Keep(0, std::max(tables_.Count(), tables.Count()));
    tables_.Empty();
    tables_.Reserve(tables.Count());
    for (int slot = 0; slot < tables.Count(); ++slot) {
        tables_.At(slot) = tables.At(slot);
    }
    tables_.SetCount(tables.Count());
    RenumberSlots(tables_.Count());
    announcedCount_ = tables_.Count();
    emit Reset();
}

void Directory::Replace(RecordTables&& tables) {
    Keep(0, std::max(tables_.Count(), tables.Count()));
    tables_ = std::move(tables);
    RenumberSlots(tables_.Count());
    announcedCount_ = tables_.Count();
    emit Reset();
}

void Directory::Empty() {
    Keep(0, tables_.Count());
    tables_.Empty();
    announcedCount_ = 0;
    emit Reset();
}

void Directory::AdoptNewSlots() {
    // A reader only adds after the entries it found, or after emptying the directory (which
    // was announced as it happened).
    const int from = std::min(announcedCount_, tables_.Count());
    Keep(from, tables_.Count());
    announcedCount_ = tables_.Count();
    for (int slot = from; slot < tables_.Count(); ++slot) {
        const EntryId id = NewId();
        SetId(slot, id);
        if (tables_.At(slot).IsLive()) {
            emit EntryAdded(id);
        }
    }
}

void Directory::RestoreSlots(std::span<const SlotContent> contents, int count) {
    struct Was {
        int slot;
        EntryId id;
        bool live;
        Record record;
    };
    const int countBefore = tables_.Count();
    const auto liveAt = [this](int slot, int entries) {
        return slot < entries && std::as_const(tables_).At(slot).IsLive();
    };
    std::vector<Was> was;
    was.reserve(contents.size());
    for (const SlotContent& s : contents) {
        was.push_back(
            {s.slot, IdAt(s.slot), liveAt(s.slot, countBefore), std::as_const(tables_).At(s.slot)});
        tables_.At(s.slot) = s.record;
        SetId(s.slot, s.id);
    }
    tables_.SetCount(count);
    announcedCount_ = count;
    for (const Was& w : was) {
        const EntryId id = IdAt(w.slot);
        const bool live = liveAt(w.slot, count);
        if (w.id != id || w.live != live) {
            if (w.live) {
                emit EntryRemoved(w.id);
            }
            if (live) {
                emit EntryAdded(id);
            }
        } else if (live) {
            const ChangedFields changed =
                FieldsThatDiffer(w.record, std::as_const(tables_).At(w.slot));
            if (changed.any()) {
                emit EntryChanged(id, changed);
            }
        }
    }
}

}  // namespace qomvar
