// SPDX-License-Identifier: MIT
// The directory's identities and notices: each change is announced once, naming the entry it
// touched, and an entry keeps its identity until it leaves the directory.
#include "phonebook/directory.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <functional>

using namespace qomvar;

namespace {

Record Entry(const char* name, const char* phone = "03-1111-2222") {
    Record r;
    r.kind = kLiveKind;
    r[Field::Name] = name;
    r[Field::Reading] = name;
    r[Field::Phone] = phone;
    return r;
}

QString Tag(Field f) {
    return QString::fromLatin1(InfoOf(f).tag);
}

// Every notice as a line: "added 4", "changed 2 Phone", "removed 1", "reset".
class Notices {
  public:
    explicit Notices(Directory& d) {
        QObject::connect(&d, &Directory::EntryAdded,
                         [this](EntryId id) { lines << QStringLiteral("added %1").arg(id.value); });
        QObject::connect(&d, &Directory::EntryRemoved, [this](EntryId id) {
            lines << QStringLiteral("removed %1").arg(id.value);
        });
        QObject::connect(&d, &Directory::Reset, [this] { lines << QStringLiteral("reset"); });
        QObject::connect(&d, &Directory::EntryChanged, [this](EntryId id, ChangedFields fields) {
            QString line = QStringLiteral("changed %1").arg(id.value);
            for (int f = 0; f < kFieldCount; ++f) {
                if (fields[static_cast<std::size_t>(f)]) {
                    line += u' ' + Tag(static_cast<Field>(f));
                }
            }
            lines << line;
        });
    }
    QStringList lines;
};

class DirectoryTest : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"a", "b", "c"}) {
            ids.push_back(*directory.Add(Entry(name)));
        }
    }
    Directory directory;
    std::vector<EntryId> ids;
};

struct NoticeCase {
    const char* label;
    std::function<void(Directory&, const std::vector<EntryId>&)> change;
    QStringList expected;
};

TEST(Directory, EachChangeIsAnnouncedOnceNamingItsEntry) {
    const QString phoneTag = Tag(Field::Phone);
    const QString nameTag = Tag(Field::Name);
    const NoticeCase cases[] = {
        {"add", [](Directory& d, auto&) { d.Add(Entry("d")); }, {"added 4"}},
        {"change one field",
         [](Directory& d, auto& ids) { d.ChangeField(ids[1], Field::Phone, "06-0000-0000"); },
         {"changed 2 " + phoneTag}},
        {"change two fields",
         [](Directory& d, auto& ids) { d.Change(ids[0], Entry("x", "0")); },
         {"changed 1 " + nameTag + " " + Tag(Field::Reading) + " " + phoneTag}},
        {"change to the same bytes",
         [](Directory& d, auto& ids) { d.Change(ids[2], Entry("c")); },
         {}},
        {"remove, then remove again",
         [](Directory& d, auto& ids) {
             d.Remove(ids[1]);
             d.Remove(ids[1]);
             d.ChangeField(ids[1], Field::Phone, "1");  // a deleted entry is not changed
         },
         {"removed 2"}},
        {"append",
         [](Directory& d, auto&) {
             const Record more[] = {Entry("d"), Entry("e")};
             EXPECT_EQ(d.Append(more), 2);
         },
         {"added 4", "added 5"}},
        {"replace",
         [](Directory& d, auto&) {
             RecordTables t;
             t.Add(Entry("z"));
             d.Replace(t);
         },
         {"reset"}},
        {"replace with tables handed over",
         [](Directory& d, auto&) {
             RecordTables t;
             t.Add(Entry("z"));
             d.Replace(std::move(t));
         },
         {"reset"}},
        {"empty", [](Directory& d, auto&) { d.Empty(); }, {"reset"}},
    };
    for (const NoticeCase& c : cases) {
        Directory d;
        std::vector<EntryId> own;
        for (const char* name : {"a", "b", "c"}) {
            own.push_back(*d.Add(Entry(name)));
        }
        Notices notices(d);
        c.change(d, own);
        EXPECT_EQ(notices.lines, c.expected) << c.label;
    }
}

TEST_F(DirectoryTest, AFullDirectoryAddsNothingAndSaysNothing) {
    std::vector<Record> many(RecordTables::kSlotCount, Entry("m"));
    EXPECT_EQ(directory.Append(many), RecordTables::kSlotCount - 3);
    Notices notices(directory);
    EXPECT_FALSE(directory.Add(Entry("n")));
    EXPECT_EQ(directory.Append(many), 0);
    EXPECT_TRUE(notices.lines.isEmpty());
}

TEST_F(DirectoryTest, AnEntryKeepsItsIdentityAndSlotUntilItLeavesTheDirectory) {
    directory.Remove(ids[0]);
    directory.ChangeField(ids[2], Field::Phone, "1");
    directory.Add(Entry("d"));
    EXPECT_EQ(directory.SlotOf(ids[0]), 0);  // deleted, still in its slot
    EXPECT_EQ(directory.SlotOf(ids[2]), 2);
    EXPECT_EQ(directory.IdAt(2), ids[2]);

    // After an empty or a replace the old identities name nothing, and none comes again.
    RecordTables three;
    for (const char* name : {"a", "b", "c"}) {
        three.Add(Entry(name));
    }
    directory.Replace(three);
    std::vector<EntryId> seen = ids;
    seen.push_back(directory.IdAt(3));
    for (const EntryId old : ids) {
        EXPECT_FALSE(directory.SlotOf(old)) << old.value;
    }
    // Tables handed over whole (an open) do the same, and hold what they held.
    const std::vector<EntryId> ofThree = {directory.IdAt(0), directory.IdAt(1), directory.IdAt(2)};
    RecordTables two;
    two.Add(Entry("f"));
    two.Add(Entry("g", "06-1234-5678"));
    directory.Replace(std::move(two));
    ASSERT_EQ(directory.Tables().Count(), 2);
    EXPECT_EQ(directory.Tables().At(1)[Field::Phone], "06-1234-5678");
    EXPECT_EQ(directory.SlotOf(directory.IdAt(1)), 1);
    for (const EntryId old : ofThree) {
        EXPECT_FALSE(directory.SlotOf(old)) << old.value;
    }
    EXPECT_NE(directory.IdAt(0), ofThree[0]);
    directory.Empty();
    directory.Add(Entry("e"));
    for (int slot = 0; slot < 3; ++slot) {
        seen.push_back(directory.IdAt(slot));
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
}

TEST_F(DirectoryTest, RestoringSlotsAnnouncesWhatCameBackWentOrDiffers) {
    const Record before = directory.Tables().At(1);
    directory.Remove(ids[0]);
    directory.ChangeField(ids[1], Field::Phone, "1");
    directory.Add(Entry("d"));
    Notices notices(directory);
    // As undo brings them back: the deleted entry live, the changed one's bytes, the added one
    // gone with the count.
    Record wasLive = directory.Tables().At(0);
    wasLive.kind = kLiveKind;
    const SlotContent back[] = {
        {0, ids[0], wasLive}, {1, ids[1], before}, {3, directory.IdAt(3), Record{}}};
    directory.RestoreSlots(back, 3);
    EXPECT_EQ(notices.lines,
              QStringList({"added 1", "changed 2 " + Tag(Field::Phone), "removed 4"}));
    EXPECT_EQ(directory.Count(), 3);
    EXPECT_EQ(directory.SlotOf(ids[0]), 0);

    // A slot that comes back holding another entry: the one there goes, the other comes.
    notices.lines.clear();
    const SlotContent other[] = {{2, EntryId{99}, Entry("q")}};
    directory.RestoreSlots(other, 3);
    EXPECT_EQ(notices.lines, QStringList({"removed 3", "added 99"}));
    EXPECT_FALSE(directory.SlotOf(ids[2]));
    EXPECT_EQ(directory.SlotOf(EntryId{99}), 2);
}

TEST_F(DirectoryTest, SlotsAReaderAddedBecomeEntriesOnce) {
    Notices notices(directory);
    RecordTables& reader = directory.SlotsForReader();
    reader.Add(Entry("d"));
    reader.Add(Entry("e"));
    reader.Delete(4);
    directory.AdoptNewSlots();
    directory.AdoptNewSlots();
    EXPECT_EQ(notices.lines, QStringList({"added 4"}));  // the deleted one is not announced
    EXPECT_EQ(directory.SlotOf(directory.IdAt(4)), 4);
    EXPECT_EQ(directory.SlotOf(ids[0]), 0);

    // A reader after an empty: every slot is a new entry, also when an add comes first.
    directory.Empty();
    reader.Add(Entry("f"));
    notices.lines.clear();
    directory.AdoptNewSlots();
    EXPECT_EQ(notices.lines, QStringList({"added 6"}));
    reader.Add(Entry("g"));
    notices.lines.clear();
    directory.Add(Entry("h"));
    EXPECT_EQ(notices.lines, QStringList({"added 7", "added 8"}));
    EXPECT_EQ(directory.SlotOf(EntryId{7}), 1);
}

// An undo step holds only what the change touched: each slot once, as it was before the first
// change of it, and the free slots only when a reader is about to fill them.
TEST_F(DirectoryTest, TheJournalKeepsEachChangedSlotOnceAsItWas) {
    const Record first = directory.Tables().At(1);
    directory.BeginJournal();
    directory.ChangeField(ids[1], Field::Phone, "1");
    directory.ChangeField(ids[1], Field::Phone, "2");
    directory.Remove(ids[1]);
    directory.Add(Entry("d"));
    const Directory::Journal journal = directory.TakeJournal();
    EXPECT_EQ(journal.count, 3);
    ASSERT_EQ(journal.before.size(), 2u);
    EXPECT_EQ(journal.before[0].slot, 1);
    EXPECT_EQ(journal.before[0].id, ids[1]);
    EXPECT_EQ(journal.before[0].record.fields, first.fields);
    EXPECT_TRUE(journal.before[0].record.IsLive());
    EXPECT_EQ(journal.before[1].slot, 3);
    EXPECT_FALSE(journal.before[1].id.IsValid());

    // Without a journal begun nothing is kept. For a reader, the free slots once written are
    // kept as they were, and those it fills beyond as empty: never every free slot.
    directory.Remove(ids[0]);
    directory.BeginJournal();
    directory.KeepFreeSlots();
    RecordTables& reader = directory.SlotsForReader();
    for (int slot = 4; slot < 7; ++slot) {
        reader.At(slot) = first;
    }
    reader.SetCount(7);
    directory.AdoptNewSlots();
    const Directory::Journal read = directory.TakeJournal();
    ASSERT_EQ(read.before.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        const SlotContent& was = read.before[static_cast<std::size_t>(k)];
        EXPECT_EQ(was.slot, 4 + k);
        EXPECT_FALSE(was.id.IsValid());
        EXPECT_FALSE(was.record.IsLive());
        EXPECT_TRUE(was.record[Field::Name].isEmpty());
    }
}

}  // namespace

// Identities are found by their slot order; an undo may put them out of it (slots brought back
// in any order, two entries' slots exchanged), and each must still name its own slot.
TEST_F(DirectoryTest, IdentitiesOutOfSlotOrderStillNameTheirSlots) {
    directory.Add(Entry("d"));
    const EntryId d = directory.IdAt(3);
    const Record a = directory.Tables().At(0);
    const Record c = directory.Tables().At(2);
    const SlotContent exchanged[] = {{2, ids[0], a}, {0, ids[2], c}};
    directory.RestoreSlots(exchanged, 4);
    const std::pair<EntryId, int> expected[] = {{ids[2], 0}, {ids[1], 1}, {ids[0], 2}, {d, 3}};
    for (const auto& [id, slot] : expected) {
        EXPECT_EQ(directory.SlotOf(id), slot) << id.value;
        EXPECT_EQ(directory.IdAt(slot), id) << slot;
    }
    // A later add and a remove keep to the same identities.
    const EntryId e = *directory.Add(Entry("e"));
    directory.Remove(ids[0]);
    EXPECT_EQ(directory.SlotOf(e), 4);
    EXPECT_EQ(directory.SlotOf(ids[0]), 2);
    EXPECT_FALSE(directory.Tables().At(2).IsLive());

    // An identity an undo brings back after the others, and an add after that.
    Directory other;
    for (const char* name : {"a", "b", "c"}) {
        other.Add(Entry(name));
    }
    const EntryId first = other.IdAt(0);
    const EntryId third = other.IdAt(2);
    const SlotContent later[] = {{2, EntryId{third.value + 100}, c}};
    other.RestoreSlots(later, 3);
    for (const bool afterAdd : {false, true}) {
        const EntryId added = afterAdd ? *other.Add(Entry("d")) : EntryId{};
        EXPECT_EQ(other.SlotOf(first), 0) << afterAdd;
        EXPECT_EQ(other.SlotOf(EntryId{third.value + 100}), 2) << afterAdd;
        EXPECT_FALSE(other.SlotOf(third)) << afterAdd;
        EXPECT_EQ(other.SlotOf(added), afterAdd ? std::optional<int>(3) : std::nullopt);
    }

    // An open gives new identities in slot order; none of the old ones names a slot.
    RecordTables two;
    two.Add(Entry("f"));
    two.Add(Entry("g"));
    directory.Replace(std::move(two));
    EXPECT_EQ(directory.SlotOf(directory.IdAt(0)), 0);
    EXPECT_EQ(directory.SlotOf(directory.IdAt(1)), 1);
    for (const EntryId old : {ids[0], ids[1], ids[2], d, e}) {
        EXPECT_FALSE(directory.SlotOf(old)) << old.value;
    }
}
