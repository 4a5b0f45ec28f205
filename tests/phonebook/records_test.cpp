// SPDX-License-Identifier: MIT
#include "phonebook/records.h"

#include <gtest/gtest.h>

using namespace qomvar;

TEST(RecordTables, DeletedSlotsAreNotReusedAndCountStays) {
    RecordTables t;
    Record r;
    r[Field::Name] = "a";
    EXPECT_EQ(t.Add(r), 0);
    EXPECT_EQ(t.Add(r), 1);
    t.Delete(0);
    EXPECT_EQ(t.Count(), 2);
    EXPECT_FALSE(t.At(0).IsLive());
    EXPECT_EQ(t.At(0)[Field::Name], "a");  // fields stay
    // Slot 0 is dead yet not refilled; three added less one deleted leaves two live.
    EXPECT_EQ(t.Add(r), 2);
    EXPECT_EQ(t.LiveCount(), 2);
}

TEST(RecordTables, AddRefusesWhenEverySlotIsUsed) {
    RecordTables t;
    Record r;
    for (int i = 0; i < RecordTables::kSlotCount; ++i) {
        ASSERT_TRUE(t.Add(r).has_value());
    }
    EXPECT_TRUE(t.IsFull());
    EXPECT_EQ(t.Add(r), std::nullopt);
    EXPECT_EQ(t.Count(), RecordTables::kSlotCount);
    t.Empty();
    EXPECT_EQ(t.Count(), 0);
    // Slot 0 can still be read at count 0.
    EXPECT_FALSE(t.At(0).IsLive());
}
