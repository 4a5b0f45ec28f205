// SPDX-License-Identifier: MIT
// Undo steps at the directory's full size: a step holds what it changed, whatever the size of
// the directory, and the stack holds a bounded number of bytes.
#include <gtest/gtest.h>
#include <QUndoStack>
#include <functional>

#include "app/undo.h"

using namespace qomvar;

namespace {

Record Person(int i) {
    Record r;
    r[Field::Name] = "name " + QByteArray::number(i);
    r[Field::Reading] = "reading";
    r[Field::Phone] = "03-1234-5678";
    r[Field::Address] = QByteArray(60, 'a');
    r[Field::Remarks] = "MEM1:remark";
    return r;
}

struct Rig {
    Rig() {
        std::vector<Record> people;
        for (int i = 0; i < RecordTables::kSlotCount; ++i) {
            people.push_back(Person(i));
        }
        directory.Append(people);
    }
    Directory directory;
    FileState file;
    // As the window marks a step: its view and the one line selected.
    ViewMark mark{ListView::Full, 0, SearchKind::Name, {}, {}, -1, 0, 0};
    DirectoryHistory history{directory, file,
                             HistoryView{[this] { return mark; }, [](const ViewMark&) {}, {}}};
};

TEST(History, AStepAtFiftyThousandEntriesHoldsOnlyWhatItChanged) {
    Rig rig;
    Directory& d = rig.directory;
    ASSERT_EQ(d.Count(), RecordTables::kSlotCount);
    constexpr int kSlot = RecordTables::kSlotCount / 2;
    const EntryId id = d.IdAt(kSlot);
    const Record was = d.Tables().At(kSlot);
    rig.mark.selected = {kSlot};
    rig.mark.current = kSlot;
    struct Case {
        const char* what;
        std::function<void()> change;
        std::size_t entryBytes;  // the entry's own bytes the step holds: before and after
    };
    const Case cases[] = {
        {"delete", [&] { d.Remove(id); }, 1},
        {"one field", [&] { d.ChangeField(id, Field::Phone, QByteArray(300, '9')); }, 12 + 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rig.history.Restart(false);
        DirectoryHistory::Before mark = rig.history.Mark();
        c.change();
        rig.history.Push(QStringLiteral("step"), std::move(mark));
        const std::size_t step = rig.history.BytesHeld();
        EXPECT_LE(step, 1024 + c.entryBytes) << step << " bytes";
        EXPECT_GE(step, c.entryBytes);
        rig.history.Stack().undo();
        EXPECT_TRUE(d.Tables().At(kSlot).IsLive());
        EXPECT_EQ(d.Tables().At(kSlot).fields, was.fields);
        EXPECT_EQ(d.SlotOf(id), kSlot);
    }
}

// Steps of a large field each: the oldest go once the steps hold more than the bound, those
// that stay undo and redo as before, and the saved state stays where it was.
TEST(History, TheOldestStepsGoWhenTheStepsHoldMoreThanTheBound) {
    Directory directory;
    FileState file;
    DirectoryHistory history(directory, file, HistoryView{});
    const EntryId id = *directory.Add(Person(0));
    constexpr qsizetype kField = 3 * 1024 * 1024;  // each step holds two, before and after
    const auto value = [](int step) { return QByteArray(kField, static_cast<char>('a' + step)); };
    constexpr int kSteps = 12;  // 72 MiB in all
    for (int step = 0; step < kSteps; ++step) {
        DirectoryHistory::Before before = history.Mark();
        directory.ChangeField(id, Field::Remarks, value(step));
        history.Push(QStringLiteral("step %1").arg(step), std::move(before));
        if (step == kSteps - 3) {
            history.MarkSaved();
        }
        EXPECT_LE(history.BytesHeld(), DirectoryHistory::kUndoByteLimit) << step;
    }
    const QUndoStack& stack = history.Stack();
    const int kept = stack.count();
    EXPECT_EQ(kept, static_cast<int>(DirectoryHistory::kUndoByteLimit / (2 * kField)));
    EXPECT_EQ(stack.text(0), QStringLiteral("step %1").arg(kSteps - kept));
    EXPECT_TRUE(file.changed);
    history.Stack().undo();
    history.Stack().undo();
    EXPECT_FALSE(file.changed);  // back at the saved state
    while (history.Stack().canUndo()) {
        history.Stack().undo();
    }
    EXPECT_EQ(directory.Tables().At(0)[Field::Remarks], value(kSteps - kept - 1));
    EXPECT_TRUE(file.changed);
    while (history.Stack().canRedo()) {
        history.Stack().redo();
    }
    EXPECT_EQ(directory.Tables().At(0)[Field::Remarks], value(kSteps - 1));

    // A step larger than the bound is the newest, and stays.
    DirectoryHistory::Before before = history.Mark();
    directory.ChangeField(id, Field::Remarks, QByteArray(DirectoryHistory::kUndoByteLimit, 'z'));
    history.Push(QStringLiteral("huge"), std::move(before));
    EXPECT_EQ(history.Stack().count(), 1);
    history.Stack().undo();
    EXPECT_EQ(directory.Tables().At(0)[Field::Remarks], value(kSteps - 1));
}

}  // namespace
