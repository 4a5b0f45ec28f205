// SPDX-License-Identifier: MIT
#pragma once
// What the last reading-order index of a RecordTables was made from. The tables keep it, and
// RebuildReadingIndex checks it against the slots each time, so the order is made again only
// after a change, by whatever path the change came.

#include <QByteArray>
#include <QCollator>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qomvar::detail {

struct ReadingOrderCache {
    // The order, and what it was made from: the entry count, the visibility of secret entries,
    // and per slot whether it is live and secret and the bytes of its reading that decide its
    // place (both in slotStates[i]: the marks and the size; the bytes follow those of the slots
    // before it in readings).
    int count = -1;
    bool secretsVisible = false;
    std::vector<std::uint16_t> slotStates;
    std::string readings;
    std::vector<std::uint16_t> order;  // slots, kept in 16 bits: there are at most 50,000

    // Collation keys of the readings that need the collator, by slot, with the bytes each was
    // made from; the collator itself once one was needed.
    struct CollatorKey {
        QByteArray reading;
        QCollatorSortKey key;
    };
    std::vector<std::optional<CollatorKey>> collatorKeys;
    std::optional<QCollator> collator;
};

}  // namespace qomvar::detail
