// SPDX-License-Identifier: MIT
#pragma once
// The directory in memory: up to 50,000 record slots, each a kind and twelve Shift-JIS fields.

#include <QByteArray>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "fields.h"

namespace qomvar {

// The marker a stored "SCRT" holds for a secret entry.
inline const QByteArray kSecretMark = QByteArrayLiteral("*");
// Every stored remark starts with this prefix.
inline const QByteArray kRemarkPrefix = QByteArrayLiteral("MEM1:");
// Kind of a live entry; a deleted entry has the empty kind.
inline const QByteArray kLiveKind = QByteArrayLiteral("D");

// The byte limits of the reading and the postal code, as the entry form applies them to what it
// takes in (see the field table).
constexpr qsizetype kReadingLimitBytes = InfoOf(Field::Reading).inputLimitBytes;
constexpr qsizetype kPostalCodeLimitBytes = InfoOf(Field::PostalCode).inputLimitBytes;

// A slot's kind: live (stored as kLiveKind) or deleted (stored as nothing), the only kinds the
// file and the organiser know. A byte rather than bytes: there may be 50,000 slots.
class RecordKind {
  public:
    RecordKind() = default;
    RecordKind(const QByteArray& stored) : live_(stored == kLiveKind) {}
    RecordKind& operator=(const QByteArray& stored) {
        live_ = stored == kLiveKind;
        return *this;
    }
    void clear() { live_ = false; }
    bool IsLive() const { return live_; }
    // As stored: kLiveKind or empty.
    QByteArray Bytes() const { return live_ ? kLiveKind : QByteArray(); }
    friend bool operator==(RecordKind, RecordKind) = default;

  private:
    bool live_ = false;
};

struct Record {
    RecordKind kind;
    std::array<QByteArray, kFieldCount> fields;

    QByteArray& operator[](Field f) { return fields[static_cast<int>(f)]; }
    const QByteArray& operator[](Field f) const { return fields[static_cast<int>(f)]; }
    bool IsLive() const { return kind.IsLive(); }
    bool IsSecret() const { return (*this)[Field::Secret] == kSecretMark; }
};

// Where each field of an entry lies in a block of bytes: start and size; size 0 for none.
using FieldSpans = std::array<std::pair<qsizetype, qsizetype>, kFieldCount>;

// Puts an entry's fields into record from block, where each field (at its span) is followed by
// a zero byte (the last may use the one QByteArray keeps after its data). The fields share the
// block's allocation, each a QByteArray over its own part of it, so an entry costs one
// allocation instead of one a field and a field of megabytes is never copied. Changing a field
// detaches it as for any shared QByteArray; the block goes when its last field does.
void StoreFieldsSharing(Record& record, QByteArray block, const FieldSpans& spans);

// The same over bytes that hold many entries (a file read whole, each field already followed by
// a zero byte where it lies): the fields share its allocation, which goes when the last field of
// any entry does; bytes must not be shared beyond such fields. The fields are not counted as
// users of bytes here, so that readers on several threads do not all wait on one count: the
// number of fields made is returned, for AddUsers before any of them can go.
int StoreFieldsInPlaceUncounted(Record& record, QByteArray& bytes, const FieldSpans& spans);
void AddUsers(QByteArray& bytes, int users);

namespace detail {
struct ReadingOrderCache;

// Memory for the slots: a table of many entries takes its memory in large pages where the
// system offers them, so that a read of 50,000 entries does not wait on thousands of faults of
// small pages.
void* AllocateSlots(std::size_t bytes);
void FreeSlots(void* memory, std::size_t bytes);

template <class T>
struct SlotAllocator {
    using value_type = T;
    SlotAllocator() = default;
    template <class U>
    SlotAllocator(const SlotAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(AllocateSlots(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { FreeSlots(p, n * sizeof(T)); }
    friend bool operator==(const SlotAllocator&, const SlotAllocator&) { return true; }
};
}  // namespace detail

class RecordTables {
  public:
    // The most slots a directory holds, deleted entries included. Only the slots in use take
    // memory: the table grows as entries come.
    static constexpr int kSlotCount = 50000;
    // The slots of the organiser and of the program's first versions: a file of more entries
    // cannot be read by them.
    static constexpr int kClassicSlotCount = 501;

    RecordTables();
    ~RecordTables();
    // A copy starts without the remembered reading order (it is made when first asked for).
    RecordTables(const RecordTables& other);
    RecordTables& operator=(const RecordTables& other);
    RecordTables(RecordTables&& other) noexcept;
    RecordTables& operator=(RecordTables&& other) noexcept;

    int Count() const { return count_; }
    bool IsFull() const { return count_ >= kSlotCount; }

    // index must be within 0..kSlotCount-1. A slot never used reads as an empty record; writing
    // one makes room for it (and for those before it).
    const Record& At(int index) const;
    Record& At(int index);

    // Room for count slots in all, for a reader that knows about how many entries come.
    void Reserve(int count);

    // Stores record as a live entry in the next free slot; nullopt when every slot is used.
    // Deleted slots are not reused: they are dropped only by saving and reading again.
    std::optional<int> Add(Record record);

    // Marks the entry deleted; its slot and the entry count stay.
    void Delete(int index);

    // The directory becomes empty.
    void Empty();

    // Slots 0..count-1 become the entries in use; for readers that filled slots themselves.
    void SetCount(int count);

    int LiveCount() const;

    // The slots that hold memory, from slot 0: every slot at or beyond it was never written.
    int WrittenSlots() const { return static_cast<int>(slots_.size()); }

  private:
    friend std::vector<int> RebuildReadingIndex(const RecordTables& tables, bool secretsVisible);

    // The slots ever written; those beyond are empty.
    std::vector<Record, detail::SlotAllocator<Record>> slots_;
    int count_ = 0;
    // The last reading order and what it was made from (readingindex.cpp), checked against the
    // slots at every rebuild, so no writer needs to know of it.
    mutable std::unique_ptr<detail::ReadingOrderCache> orderCache_;
};

}  // namespace qomvar
