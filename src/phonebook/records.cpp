// SPDX-License-Identifier: MIT
#include "records.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

#include "readingcache.h"

namespace qomvar {

namespace detail {
namespace {

// Below this the slots come from the ordinary heap.
constexpr std::size_t kLargeSlots = 4u << 20;
constexpr std::size_t kLargePage = 2u << 20;

std::size_t RoundedToPages(std::size_t bytes) {
    return (bytes + kLargePage - 1) / kLargePage * kLargePage;
}

// Only the large pages the slots fill whole: a large page is resident as a whole once touched,
// so the part of the last one the slots leave unused would hold up to 2 MB for nothing. The
// tail keeps small pages, faulted as it is written.
void AskForLargePages([[maybe_unused]] void* memory, [[maybe_unused]] std::size_t bytes) {
#if defined(MADV_HUGEPAGE)
    const std::size_t whole = bytes / kLargePage * kLargePage;
    if (whole > 0) {
        ::madvise(memory, whole, MADV_HUGEPAGE);  // a hint: without it the pages are small
    }
#endif
}

}  // namespace

void* AllocateSlots(std::size_t bytes) {
    if (bytes < kLargeSlots) {
        return ::operator new(bytes);
    }
    const std::size_t rounded = RoundedToPages(bytes);
    void* memory = ::operator new (rounded, std::align_val_t{kLargePage});
    AskForLargePages(memory, bytes);
    return memory;
}

void FreeSlots(void* memory, std::size_t bytes) {
    if (bytes < kLargeSlots) {
        ::operator delete(memory);
    } else {
        ::operator delete (memory, std::align_val_t{kLargePage});
    }
}

}  // namespace detail

// Defaulted here, not in the header, since destroying orderCache_ needs the complete
// ReadingOrderCache.
RecordTables::RecordTables() = default;
RecordTables::~RecordTables() = default;
RecordTables::RecordTables(RecordTables&&) noexcept = default;
RecordTables& RecordTables::operator=(RecordTables&&) noexcept = default;

RecordTables::RecordTables(const RecordTables& other)
    : slots_(other.slots_), count_(other.count_) {}

// The target keeps its own orderCache_; the next rebuild compares it with the new slots.
RecordTables& RecordTables::operator=(const RecordTables& other) {
    if (this != &other) {
        slots_ = other.slots_;
        count_ = other.count_;
    }
    return *this;
}

namespace {
void CheckSlot(int index) {
    if (index < 0 || index >= RecordTables::kSlotCount) {
        throw std::out_of_range("record index outside the slots");
    }
}
}  // namespace

const Record& RecordTables::At(int index) const {
    CheckSlot(index);
    static const Record kUnused;
    const auto slot = static_cast<std::size_t>(index);
    return slot < slots_.size() ? slots_[slot] : kUnused;
}

Record& RecordTables::At(int index) {
    CheckSlot(index);
    const auto slot = static_cast<std::size_t>(index);
    if (slot >= slots_.size()) {
        // Geometric growth, so a reader filling slot after slot moves each entry O(1) times.
        if (slot >= slots_.capacity()) {
            slots_.reserve(std::min<std::size_t>(std::max(slot + 1, slots_.capacity() * 2),
                                                 static_cast<std::size_t>(kSlotCount)));
        }
        slots_.resize(slot + 1);
    }
    return slots_[slot];
}

void RecordTables::Reserve(int count) {
    const auto wanted = static_cast<std::size_t>(std::clamp(count, 0, kSlotCount));
    if (wanted > slots_.capacity()) {
        slots_.reserve(wanted);
    }
}

std::optional<int> RecordTables::Add(Record record) {
    if (IsFull()) {
        return std::nullopt;
    }
    record.kind = kLiveKind;
    const int index = count_++;
    At(index) = std::move(record);
    return index;
}

void RecordTables::Delete(int index) {
    if (index >= 0 && index < count_) {
        At(index).kind.clear();
    }
}

void RecordTables::Empty() {
    // The memory goes too: a directory of many entries replaced by a small one keeps no room
    // for the many.
    decltype(slots_)().swap(slots_);
    count_ = 0;
}

// 0 to 501 pass; -1 or 502 throws with the count unchanged.
void RecordTables::SetCount(int count) {
    if (count < 0 || count > kSlotCount) {
        throw std::out_of_range("record count outside the slots");
    }
    count_ = count;
}

int RecordTables::LiveCount() const {
    const auto used = std::min(slots_.size(), static_cast<std::size_t>(count_));
    return static_cast<int>(std::count_if(slots_.begin(),
                                          slots_.begin() + static_cast<std::ptrdiff_t>(used),
                                          [](const Record& r) { return r.IsLive(); }));
}

int StoreFieldsInPlaceUncounted(Record& record, QByteArray& bytes, const FieldSpans& spans) {
    int shared = 0;
    QByteArray::DataPointer& whole = bytes.data_ptr();
    for (std::size_t f = 0; f < spans.size(); ++f) {
        const auto [begin, size] = spans[f];
        if (size > 0) {
            record.fields[f] =
                QByteArray(QByteArray::DataPointer(whole.d_ptr(), whole.data() + begin, size));
            ++shared;
        } else {
            record.fields[f].clear();
        }
    }
    return shared;
}

void AddUsers(QByteArray& bytes, int users) {
    if (users > 0) {
        bytes.data_ptr().d_ptr()->ref_.fetchAndAddRelaxed(users);
    }
}

void StoreFieldsSharing(Record& record, QByteArray bytes, const FieldSpans& spans) {
    int shared = 0;
    for (const auto& span : spans) {
        shared += span.second > 0 ? 1 : 0;
    }
    if (shared > 0) {
        if (bytes.capacity() > bytes.size() + bytes.size() / 2) {
            bytes.squeeze();  // a field far larger than the room first reserved
        }
        // Nothing else sees the block yet: its count of users is set once (the fields, and
        // bytes itself until it goes out of scope) rather than counted up field by field.
        bytes.data_ptr().d_ptr()->ref_.storeRelaxed(shared + 1);
    }
    StoreFieldsInPlaceUncounted(record, bytes, spans);
}

}  // namespace qomvar
