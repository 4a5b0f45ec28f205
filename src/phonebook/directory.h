// SPDX-License-Identifier: MIT
#pragma once
// The directory's entries, each with an identity that stays while the program runs, and the
// notices of every change to them. The slots stay as the organiser and the file know them: an
// add takes the next slot, a delete leaves its slot, a save writes in reading order.

#include <QHash>
#include <QObject>
#include <bitset>
#include <optional>
#include <span>
#include <vector>

#include "records.h"

namespace qomvar {

// An entry's identity: never 0, never given twice by one directory, kept through changes,
// deletes and their undo, sorting and saving.
struct EntryId {
    quint64 value = 0;
    bool IsValid() const { return value != 0; }
    friend auto operator<=>(const EntryId&, const EntryId&) = default;
};

inline size_t qHash(EntryId id, size_t seed = 0) noexcept {
    return ::qHash(id.value, seed);
}

// The fields a change touched, one bit per Field.
using ChangedFields = std::bitset<kFieldCount>;

// A slot as an undo step brings it back: the identity it held and its record.
struct SlotContent {
    int slot = 0;
    EntryId id;
    Record record;
};

class Directory : public QObject {
    Q_OBJECT
  public:
    explicit Directory(QObject* parent = nullptr);
    ~Directory() override;

    const RecordTables& Tables() const { return tables_; }
    int Count() const { return tables_.Count(); }

    // The identity a slot holds; invalid for a slot never used.
    EntryId IdAt(int slot) const;
    // The slot of an entry, live or deleted, while it is in the directory.
    std::optional<int> SlotOf(EntryId id) const;

    // A new live entry in the next free slot; nullopt when every slot is used.
    std::optional<EntryId> Add(Record record);
    // The entry's fields become record's (its kind stays); announced only when a field differs.
    // False for an entry that is not live.
    bool Change(EntryId id, const Record& record);
    bool ChangeField(EntryId id, Field field, const QByteArray& value);
    // The entry is deleted; its slot stays until a save and a new read drop it.
    void Remove(EntryId id);
    // Records added as new entries after the others, as many as there are free slots. Returns
    // how many were added.
    int Append(std::span<const Record> records);
    // Every entry replaced by those of tables, each a new entry (open, a replace import).
    void Replace(const RecordTables& tables);
    // The same for tables no one needs after: their slots become the directory's as they are,
    // so an open holds one table of slots at a time, not two.
    void Replace(RecordTables&& tables);
    // No entries.
    void Empty();

    // For a reader that writes the slots itself while nothing else changes the directory (the
    // organiser's receive): call AdoptNewSlots when it is done.
    RecordTables& SlotsForReader() { return tables_; }
    // The slots a reader added since the last notice become entries and are announced.
    void AdoptNewSlots();

    // Undo and redo: the slots as a step had them, and the entry count. Each entry that comes,
    // goes or differs is announced.
    void RestoreSlots(std::span<const SlotContent> contents, int count);

    // What an undo step needs of a change, in proportion to it: from BeginJournal on, each slot
    // is kept as it was the first time it is about to change, with the entry count as it was.
    struct Journal {
        int count = 0;
        std::vector<SlotContent> before;  // in the order the slots were first changed
    };
    void BeginJournal();
    // The free slots are kept too, for a reader that is about to fill them itself.
    void KeepFreeSlots();
    Journal TakeJournal();

  signals:
    void EntryAdded(EntryId id);
    void EntryChanged(EntryId id, ChangedFields fields);
    void EntryRemoved(EntryId id);
    // Every entry may differ: whoever shows them starts again.
    void Reset();

  private:
    EntryId NewId();
    // Keeps slots [from, to) in the journal, once each, while one is kept.
    void Keep(int from, int to);
    void SetId(int slot, EntryId id);
    // Every slot of the first count, and every one beyond that holds an identity, gets a new
    // one, in slot order.
    void RenumberSlots(int count);
    // The identities are out of slot order: their slots are looked up in a table from now on.
    void TableSlotsOfIds();
    // The slots from 0 that may hold an identity; none beyond.
    std::size_t SlotsWithIds() const;

    RecordTables tables_;
    // The identity of each slot. Identities are given in slot order: while they run on by one
    // from slot 0 (as an open and adds give them) only the first and how many are kept;
    // otherwise one per slot, nearly always ascending, so that an entry is found by a binary
    // search. Only when an undo puts them out of that order is a table of their slots kept, until
    // the next open numbers the slots again.
    bool idsInRun_ = true;
    quint64 runFirst_ = 0;
    std::size_t runLength_ = 0;
    std::vector<EntryId> ids_;      // while !idsInRun_
    bool idsAscending_ = true;      // valid ids_ ascending by slot, any invalid ones after them all
    QHash<EntryId, int> slotOfId_;  // only while !idsAscending_
    quint64 lastId_ = 0;
    int announcedCount_ = 0;  // the entry count the last notice left
    bool journaling_ = false;
    Journal journal_;
    std::vector<bool> kept_;  // the slots already in the journal
    // While a reader fills the free slots: the first slot never written before it began.
    std::optional<int> neverWrittenFrom_;
};

// The fields that differ between two records.
ChangedFields FieldsThatDiffer(const Record& a, const Record& b);

}  // namespace qomvar
