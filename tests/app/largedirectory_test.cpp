// SPDX-License-Identifier: MIT
// A directory of 50,000 entries, the most it holds, through every command's own functions:
// open, edit and undo, save, export and import, send and print selection. The windows at this
// size are the list's own tests.
#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "app/undo.h"
#include "exchange/exchange.h"
#include "link/sendstream.h"
#include "phonebook/directoryfile.h"
#include "phonebook/readingindex.h"
#include "print/postcardlayout.h"
#include "print/printselection.h"

using namespace qomvar;

namespace {

constexpr int kEntries = RecordTables::kSlotCount;

class FullDirectoryOfFiftyThousand : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // As open reads a file: into the directory's slots, which then become entries.
        const ReadResult r =
            ReadDirectoryFile(directory.SlotsForReader(), QStringLiteral(QOMVAR_LARGE_DIRECTORY));
        directory.AdoptNewSlots();
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
        ASSERT_EQ(r.added, kEntries);
    }

    std::vector<int> All() const { return RebuildReadingIndex(directory.Tables(), true); }
    QByteArray Saved() const { return DirectoryBytes(directory.Tables(), All()); }

    QTemporaryDir dir;
    Directory directory;
    FileState file;
    DirectoryHistory history{directory, file, HistoryView{}};
};

TEST_F(FullDirectoryOfFiftyThousand, OpensFullAndRefusesOneMore) {
    EXPECT_EQ(directory.Count(), kEntries);
    EXPECT_TRUE(directory.Tables().IsFull());
    EXPECT_EQ(static_cast<int>(All().size()), kEntries);
    EXPECT_TRUE(directory.IdAt(kEntries - 1).IsValid());
    EXPECT_EQ(directory.SlotOf(directory.IdAt(kEntries - 1)), kEntries - 1);
    EXPECT_FALSE(directory.Add(directory.Tables().At(0)));
    EXPECT_EQ(directory.Count(), kEntries);
}

TEST_F(FullDirectoryOfFiftyThousand, EditsUndoToTheSameBytesAndSaveAndReadBack) {
    const QByteArray before = Saved();
    const EntryId first = directory.IdAt(0);
    const EntryId last = directory.IdAt(kEntries - 1);
    DirectoryHistory::Before mark = history.Mark();
    directory.ChangeField(first, Field::Phone, "03-0000-0000");
    directory.Remove(last);
    history.Push(QStringLiteral("edit"), std::move(mark));
    const QByteArray edited = Saved();
    EXPECT_NE(edited, before);

    const QString path = dir.filePath(QStringLiteral("large.TXT"));
    ASSERT_TRUE(WriteDirectoryFile(path, edited).ok);
    RecordTables again;
    const ReadResult r = ReadDirectoryFile(again, path);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.added, kEntries - 1);  // the deleted entry is not saved
    EXPECT_EQ(DirectoryBytes(again, RebuildReadingIndex(again, true)), edited);

    history.Stack().undo();
    EXPECT_EQ(Saved(), before);
    EXPECT_TRUE(directory.Tables().At(kEntries - 1).IsLive());
    history.Stack().redo();
    EXPECT_EQ(Saved(), edited);
}

TEST_F(FullDirectoryOfFiftyThousand, ExportsAndImportsEveryEntryAndCountsWhatFindsNoRoom) {
    const QByteArray cards = Export(directory.Tables(), All(), ExportFormat::VCard30);
    const ImportResult into = Import(cards, {});
    ASSERT_TRUE(into.report.ok());
    EXPECT_EQ(static_cast<int>(into.records.size()), kEntries);
    EXPECT_EQ(into.report.leftOut, 0);

    // Into the full directory nothing fits: every card is counted, none read.
    const ImportResult full = Import(cards, {UnstorablePolicy::ReplaceWithGeta, 0});
    EXPECT_TRUE(full.records.empty());
    EXPECT_EQ(full.report.found, kEntries);
    EXPECT_EQ(full.report.leftOut, kEntries);
    EXPECT_TRUE(full.report.entries.empty());
}

TEST_F(FullDirectoryOfFiftyThousand, SendsAndSelectsEveryEntryForPrint) {
    const std::vector<int> all = All();
    // The organiser gets the lines of a saved file and its end marker, whatever it can hold.
    EXPECT_EQ(SendStreamBytes(directory.Tables(), all), Saved() + '\x1a');

    PrintOptions options;
    options.what = PrintWhat::Listed;
    options.layout = PrintLayout::Postcard;
    const std::vector<int> printed = SelectForPrint(directory.Tables(), all, {}, true, options);
    EXPECT_EQ(printed, all);
    EXPECT_EQ(PostcardLayout(directory.Tables(), printed, options).PageCount(), kEntries);
    options.what = PrintWhat::Selected;
    EXPECT_EQ(SelectForPrint(directory.Tables(), all, {kEntries - 1, 0}, true, options).size(), 2u);
}

}  // namespace
