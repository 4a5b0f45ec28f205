// SPDX-License-Identifier: MIT
// Undo and redo through the main window: every kind of step goes back to the same bytes in the
// same slots, with the list as it was, and the changed flag follows the saved state.
#include <gtest/gtest.h>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include "app/filecommands.h"
#include "app/mainwindow.h"
#include "apphooks.h"
#include "fake_prompter.h"
#include "fixtures.h"
#include "forms/entrydialog.h"
#include "forms/marksdialog.h"
#include "forms/searchdialog.h"
#include "modal.h"
#include "phonebook/directoryfile.h"
#include "phonebook/readingindex.h"

using namespace qomvar;
using qomvar::test::Child;
using qomvar::test::Click;
using qomvar::test::FakePrompter;
using qomvar::test::FileBytes;
using qomvar::test::WhenModal;

namespace {

// Everything a step may change: every slot byte for byte and the entry it holds, what a save
// writes, and the list.
struct State {
    std::vector<Record> records;
    std::vector<quint64> ids;  // the identity of every slot in use
    int count = 0;
    QByteArray saved;
    int view = 0;
    QStringList lines;
    std::vector<int> selectedRows;
    // Kept apart from the selection, because the current row can change without the selected rows
    // changing.
    int currentRow = -1;
    int scroll = 0;
};

State Take(const Session& session, const MainWindow& form) {
    QCoreApplication::processEvents();  // the list lays itself out late
    State s;
    for (int i = 0; i < RecordTables::kSlotCount; ++i) {
        s.records.push_back(session.directory.Tables().At(i));
    }
    s.count = session.directory.Tables().Count();
    for (int i = 0; i < s.count; ++i) {
        s.ids.push_back(session.directory.IdAt(i).value);
    }
    s.saved = DirectoryBytes(session.directory.Tables(),
                             RebuildReadingIndex(session.directory.Tables(), true));
    s.view = static_cast<int>(session.view.listView);
    const HintList* list = form.EntryList();
    for (int row = 0; row < list->LineCount(); ++row) {
        s.lines << list->LineText(row);
        if (list->IsLineSelected(row)) {
            s.selectedRows.push_back(row);
        }
    }
    s.currentRow = list->CurrentRow();
    s.scroll = list->verticalScrollBar()->value();
    return s;
}

// Both states must come from Take, which fills one record per slot; the loop runs over the slots
// of a and indexes b without comparing the sizes.
bool SameSlots(const State& a, const State& b) {
    for (std::size_t i = 0; i < a.records.size(); ++i) {
        if (a.records[i].kind != b.records[i].kind || a.records[i].fields != b.records[i].fields) {
            return false;
        }
    }
    return a.count == b.count;
}

void ExpectSame(const State& expected, const State& actual, const char* when) {
    EXPECT_TRUE(SameSlots(expected, actual)) << when;
    EXPECT_EQ(expected.ids, actual.ids) << when;
    EXPECT_EQ(expected.saved, actual.saved) << when;
    EXPECT_EQ(expected.view, actual.view) << when;
    EXPECT_EQ(expected.lines, actual.lines) << when;
    EXPECT_EQ(expected.selectedRows, actual.selectedRows) << when;
    EXPECT_EQ(expected.currentRow, actual.currentRow) << when;
    EXPECT_EQ(expected.scroll, actual.scroll) << when;
}

// Selects rows of EntryList, the user last on `current`.
void SelectRows(MainWindow& form, std::initializer_list<int> rows, int current) {
    HintList* list = form.EntryList();
    list->SetCurrentRow(current, QItemSelectionModel::ClearAndSelect);
    for (const int row : rows) {
        list->SetLineSelected(row, true);
    }
}

class UndoFixture : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(files.isValid());
        form = std::make_unique<MainWindow>(session, prompter, test::AppHooks());
        path = test::CopyInto(files, QStringLiteral(QOMVAR_SAMPLES "/sample.TXT"));
        form->Load(path);
        form->resize(form->width(), form->height() / 2 + 200);  // a list that scrolls
        form->show();
    }

    // Processes pending events through Take before reading the list, so it is more than a plain
    // getter.
    State Now() const { return Take(session, *form); }

    QTemporaryDir files;
    QString path;
    Session session;
    FakePrompter prompter;
    std::unique_ptr<MainWindow> form;
};

// One kind of step: how the user gets there, then the step itself, and its name in the menu.
struct StepCase {
    const char* label;
    void (*prepare)(MainWindow& form);
    void (*step)(MainWindow& form, FakePrompter& prompter);
    const char16_t* name;
};

// Without this GoogleTest would print the raw bytes of the struct when a case fails.
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.label;
}

class EveryStep : public UndoFixture, public testing::WithParamInterface<StepCase> {};

void NoPreparation(MainWindow&) {}

// A free search for the prefix every remark has: the results are every entry not secret.
void SearchAndSelect(MainWindow& form, int row) {
    WhenModal<SearchDialog>([](SearchDialog* s) {
        Child<QLineEdit>(s, "SearchBox")->setText(u"MEM1"_qs);
        Click(s, "FreeSearchButton");
        Click(s, "CancelButton");
    });
    form.Search();
    SelectRows(form, {row}, row);
}

RecordTables ThreeEntries() {
    RecordTables t;
    EXPECT_EQ(ReadDirectoryFile(t, QStringLiteral(QOMVAR_TEST_DATA "/three.TXT")).status,
              ReadResult::Status::Ok);
    return t;
}

const StepCase kSteps[] = {
    {"DeleteThreeScrolledDown",
     [](MainWindow& form) {
         SelectRows(form, {30, 31, 34}, 31);
         form.EntryList()->verticalScrollBar()->setValue(20);
     },
     [](MainWindow& form, FakePrompter&) { form.Delete(); }, u"削除 (3件)"},
    {"DeleteInThePersonalList",
     [](MainWindow& form) {
         // This view shows part of the directory, so rows 0 and 2 here are generally not slots 0
         // and 2; undo has to restore the slots as well as the tab.
         form.PersonalList();
         form.SelectKanaTab(1);
         SelectRows(form, {0, 2}, 2);
     },
     [](MainWindow& form, FakePrompter&) { form.Delete(); }, u"削除 (2件)"},
    {"DeleteInSearchResults", [](MainWindow& form) { SearchAndSelect(form, 1); },
     [](MainWindow& form, FakePrompter&) { form.Delete(); }, u"削除 (1件)"},
    {"Add",
     [](MainWindow& form) {
         form.PersonalList();
         SelectRows(form, {1}, 1);
     },
     [](MainWindow& form, FakePrompter&) {
         WhenModal<EntryDialog>([](EntryDialog* f) {
             Child<QPlainTextEdit>(f, "NameBox")->setPlainText(u"川口 新"_qs);
             Child<QLineEdit>(f, "ReadingBox")->setText(u"かわぐち"_qs);
             Click(f, "OkButton");
         });
         form.Add();
     },
     u"追加登録"},
    {"ModifyTheTexts", [](MainWindow& form) { SelectRows(form, {4}, 4); },
     [](MainWindow& form, FakePrompter&) {
         WhenModal<EntryDialog>([](EntryDialog* f) {
             Child<QPlainTextEdit>(f, "NameBox")->setPlainText(u"書き換え\n二行目"_qs);
             Child<QPlainTextEdit>(f, "PhoneBox")->setPlainText(u"０１２"_qs);
             Click(f, "OkButton");
         });
         form.ShowModify();
     },
     u"変更"},
    {"CheckMarksOfAnEntryClosedUnregistered", [](MainWindow& form) { SelectRows(form, {2}, 2); },
     [](MainWindow& form, FakePrompter&) {
         WhenModal<EntryDialog>([](EntryDialog* f) {
             WhenModal<MarksDialog>([](MarksDialog* c) {
                 Child<QComboBox>(c, "MarkBox0")->setCurrentIndex(3);
                 Child<QComboBox>(c, "MarkBox3")->setCurrentIndex(2);
                 Click(c, "StoreButton");
             });
             Click(f, "MarksButton");
             Click(f, "CancelButton");
         });
         form.ShowModify();
     },
     u"変更"},
    {"TelToHalfWidthFromThePersonalList",
     [](MainWindow& form) {
         form.PersonalList();
         form.SelectKanaTab(2);
         SelectRows(form, {1}, 1);
     },
     [](MainWindow& form, FakePrompter&) { form.ConvertTelToHalfWidth(); }, u"TEL全角→半角変換"},
    {"TelToFullWidthScrolledDown",
     [](MainWindow& form) {
         SelectRows(form, {36}, 36);
         form.EntryList()->verticalScrollBar()->setValue(27);
     },
     [](MainWindow& form, FakePrompter&) { form.ConvertTelToFullWidth(); }, u"TEL半角→全角変換"},
    {"AppendRead", NoPreparation,
     [](MainWindow& form, FakePrompter& prompter) {
         prompter.files = {QStringLiteral(QOMVAR_TEST_DATA "/three.TXT")};
         form.Files().AppendRead();
     },
     u"追加読込み (3件)"},
    {"ImportReplacingEveryEntry", NoPreparation,
     [](MainWindow& form, FakePrompter&) {
         form.History().ReplaceEntries(u"インポート"_qs, ThreeEntries());
     },
     u"インポート"},
    {"ImportAppendingEntries", NoPreparation,
     [](MainWindow& form, FakePrompter&) {
         const RecordTables t = ThreeEntries();
         const std::vector<Record> records = {t.At(0), t.At(1), t.At(2)};
         EXPECT_EQ(form.History().AppendEntries(u"インポート (3件)"_qs, records), 3);
     },
     u"インポート (3件)"},
};

TEST_P(EveryStep, UndoAndRedoGiveBackTheSameBytesSlotsAndList) {
    const StepCase& c = GetParam();
    c.prepare(*form);
    const State before = Now();
    c.step(*form, prompter);
    const QString name = QString::fromUtf16(c.name);
    const State after = Now();
    EXPECT_FALSE(SameSlots(before, after));
    EXPECT_TRUE(session.file.changed);
    EXPECT_EQ(form->UndoMenu()->text(), u"元に戻す: "_qs + name + u"(&U)"_qs);
    EXPECT_FALSE(form->RedoMenu()->isEnabled());

    form->Undo();
    ExpectSame(before, Now(), "undo");
    EXPECT_FALSE(session.file.changed);  // back where the file was opened
    EXPECT_EQ(form->RedoMenu()->text(), u"やり直し: "_qs + name + u"(&R)"_qs);
    EXPECT_FALSE(form->UndoMenu()->isEnabled());
    EXPECT_EQ(form->UndoMenu()->text(), u"元に戻す(&U)"_qs);

    form->Redo();
    ExpectSame(after, Now(), "redo");
    EXPECT_TRUE(session.file.changed);
    form->Undo();
    ExpectSame(before, Now(), "undo again");

    // The undone directory saves what it saved before the step, and a save keeps every entry
    // what it was.
    ASSERT_TRUE(form->Files().Save());
    EXPECT_EQ(FileBytes(path), before.saved);
    EXPECT_NE(FileBytes(path), after.saved);
    EXPECT_EQ(Now().ids, before.ids);
    EXPECT_TRUE(prompter.Boxes().isEmpty()) << prompter.BoxTexts().join(" / ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryStep, testing::ValuesIn(kSteps),
                         [](const auto& info) { return std::string(info.param.label); });

// The user has moved on to another view: undo shows the results the step was made in again.
TEST_F(UndoFixture, UndoFromAnotherViewBringsBackTheSearchResults) {
    SearchAndSelect(*form, 2);
    const State before = Now();
    form->Delete();
    form->PersonalList();
    form->Undo();
    ExpectSame(before, Now(), "undo");
    EXPECT_TRUE(form->SearchTermLabel()->isVisible());
    EXPECT_EQ(form->SearchTermLabel()->text(), u"MEM1"_qs);
    EXPECT_FALSE(form->KanaTab(0)->isVisible());
    EXPECT_EQ(session.view.searchKind, SearchKind::Free);
}

// Save, undo past it, redo to it: the flag says whether the directory differs from the file,
// so the exit question asks only then.
TEST_F(UndoFixture, TheChangedFlagFollowsTheSavedState) {
    // Each call pushes exactly one step, so the stack depth can be counted through the rest of the
    // test.
    auto deleteRow = [this](int row) {
        SelectRows(*form, {row}, row);
        form->Delete();
    };
    // Depth 1 is the saved state. The next deletion goes to depth 2, and the undos then pass
    // through depth 1, unchanged, to depth 0, changed.
    deleteRow(0);
    ASSERT_TRUE(form->Files().Save());
    const QByteArray saved = FileBytes(path);
    EXPECT_FALSE(session.file.changed);
    deleteRow(0);
    EXPECT_TRUE(session.file.changed);
    form->Undo();
    EXPECT_FALSE(session.file.changed);
    form->Undo();  // past the save
    EXPECT_TRUE(session.file.changed);
    form->Redo();
    EXPECT_FALSE(session.file.changed);
    form->Undo();
    // A new step where the redo was: the saved state is out of reach.
    deleteRow(3);
    // Depth 0 is the directory as it was opened, but the file now holds the first deletion, so it
    // still counts as changed.
    form->Undo();
    EXPECT_TRUE(session.file.changed);
    form->Redo();
    // Builds the new branch up to depth 2. It passes the depth of the old save, and that must not
    // be taken for the saved state: back at depth 0 the flag is still set.
    deleteRow(0);
    form->Undo();
    form->Undo();
    EXPECT_TRUE(session.file.changed);

    // Undone back to what the file holds: the exit asks nothing.
    form->Redo();
    form->Redo();
    // The second save moves the saved state to depth 2 of the new branch, where the deletion and
    // undo that follow return to it.
    ASSERT_TRUE(form->Files().Save());
    deleteRow(1);
    form->Undo();
    form->Exit();
    EXPECT_TRUE(prompter.Boxes().isEmpty()) << prompter.BoxTexts().join(" / ").toStdString();
    EXPECT_FALSE(form->isVisible());
    // The file holds the second save with its two deletions, not the first with one.
    EXPECT_NE(FileBytes(path), saved);
}

TEST_F(UndoFixture, NewAndOpenEmptyTheStack) {
    const QString other = test::CopyInto(files, QStringLiteral(QOMVAR_TEST_DATA "/three.TXT"));
    for (const bool open : {false, true}) {
        SelectRows(*form, {0}, 0);
        form->Delete();
        SelectRows(*form, {0}, 0);
        form->Delete();
        ASSERT_TRUE(form->UndoMenu()->isEnabled());
        prompter.answers = {BoxAnswer::No};  // the save question: discard
        if (open) {
            prompter.files = {other};
            form->Files().Open();
        } else {
            form->Files().New();
        }
        EXPECT_EQ(form->History().Stack().count(), 0) << open;
        EXPECT_FALSE(form->UndoMenu()->isEnabled()) << open;
        EXPECT_FALSE(form->RedoMenu()->isEnabled()) << open;
        EXPECT_FALSE(session.file.changed) << open;
        form->Undo();
        EXPECT_EQ(session.directory.Tables().LiveCount(), open ? 3 : 0) << open;
        if (!open) {
            EXPECT_EQ(form->Files().ReadInto(path).status, ReadResult::Status::Ok);
            form->FullList();
        }
    }
}

TEST_F(UndoFixture, TheStackKeepsAHundredStepsAndDropsOlderOnes) {
    const int live = session.directory.Tables().LiveCount();
    for (int i = 0; i < 60; ++i) {
        form->ConvertTelToFullWidth();
        form->ConvertTelToHalfWidth();
    }
    SelectRows(*form, {0}, 0);
    form->Delete();
    EXPECT_EQ(form->History().Stack().count(), DirectoryHistory::kUndoLimit);
    int undone = 0;
    while (form->UndoMenu()->isEnabled()) {
        form->Undo();
        ++undone;
    }
    EXPECT_EQ(undone, DirectoryHistory::kUndoLimit);
    EXPECT_EQ(session.directory.Tables().LiveCount(), live);
    EXPECT_TRUE(session.file.changed);  // the first steps are gone: not the file's state
}

// The user's way: three lines, the Delete key, then Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z.
TEST_F(UndoFixture, KeysDeleteUndoAndRedo) {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    SelectRows(*form, {5, 6, 8}, 6);
    const State before = Now();
    const std::vector<int> records = form->SelectedRecords();
    QTest::keyClick(form->EntryList(), Qt::Key_Delete);
    EXPECT_TRUE(prompter.Boxes().isEmpty());  // no question
    for (const int r : records) {
        EXPECT_FALSE(session.directory.Tables().At(r).IsLive()) << r;
    }
    const State after = Now();
    QTest::keyClick(form->EntryList(), Qt::Key_Z, Qt::ControlModifier);
    ExpectSame(before, Now(), "Ctrl+Z");
    EXPECT_EQ(form->SelectedRecords(), records);  // back in their own records
    QTest::keyClick(form->EntryList(), Qt::Key_Y, Qt::ControlModifier);
    ExpectSame(after, Now(), "Ctrl+Y");
    QTest::keyClick(form->EntryList(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(form->EntryList(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    ExpectSame(after, Now(), "Ctrl+Shift+Z");
}

TEST_F(UndoFixture, UndoWaitsWhileATransferRuns) {
    SelectRows(*form, {0}, 0);
    form->Delete();
    const int live = session.directory.Tables().LiveCount();
    session.transferMode = TransferMode::Receive;
    form->Undo();
    EXPECT_EQ(session.directory.Tables().LiveCount(), live);
    session.transferMode = TransferMode::Idle;
    form->Undo();
    EXPECT_EQ(session.directory.Tables().LiveCount(), live + 1);
}

}  // namespace
