#include "records.h"

#include <algorithm>
#include <stdexcept>

#include "readingcache.h"

namespace qomvar {

RecordTables::RecordTables() = default;
RecordTables::~RecordTables() = default;
RecordTables::RecordTables(RecordTables&&) noexcept = default;
RecordTables& RecordTables::operator=(RecordTables&&) noexcept = default;

RecordTables::RecordTables(const RecordTables& other)
    : slots_(other.slots_), count_(other.count_) {}

RecordTables& RecordTables::operator=(const RecordTables& other) {
    if (this != &other) {
        slots_ = other.slots_;
        count_ = other.count_;
    }
    return *this;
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
    for (int i = 0; i < count_; ++i) {
        At(i).kind.clear();
    }
    count_ = 0;
}

void RecordTables::SetCount(int count) {
    if (count < 0 || count > kSlotCount) {
        throw std::out_of_range("record count outside the slots");
    }
    count_ = count;
}

int RecordTables::LiveCount() const {
    return static_cast<int>(std::count_if(slots_.begin(), slots_.begin() + count_,
                                          [](const Record& r) { return r.IsLive(); }));
}

}  // namespace qomvar
