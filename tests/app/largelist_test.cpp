// SPDX-License-Identifier: MIT
// The main window on the 50,000-entry directory: it opens and lists every entry, a selection of
// thousands of lines is deleted and comes back with its selection on undo.
#include <gtest/gtest.h>
#include <QItemSelectionModel>
#include <QListView>
#include <QTemporaryDir>
#include <algorithm>
#include <iterator>
#include <memory>

#include "app/mainwindow.h"
#include "apphooks.h"
#include "fake_prompter.h"
#include "fixtures.h"
#include "phonebook/readingindex.h"
#include "phonebook/textforms.h"

using namespace qomvar;
using qomvar::test::FakePrompter;

namespace {

std::vector<int> ListedRecords(const HintList& list) {
    std::vector<int> records;
    for (int row = 0; row < list.LineCount(); ++row) {
        records.push_back(list.LineData(row, Qt::UserRole).toInt());
    }
    return records;
}

}  // namespace

TEST(LargeDirectory, ListsEveryEntryAndDeletesAndUndoesThousandsOfSelectedLines) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto owned = std::make_unique<Session>();
    Session& session = *owned;
    FakePrompter prompter;
    MainWindow form(session, prompter, test::AppHooks());
    form.Load(test::CopyInto(dir, QStringLiteral(QOMVAR_LARGE_DIRECTORY)));
    form.show();
    HintList* list = form.EntryList();

    // Every entry not secret, in reading order, each line as the full list writes it.
    const std::vector<int> order = RebuildReadingIndex(session.directory.Tables(), false);
    ASSERT_EQ(session.directory.Tables().Count(), 50000);
    ASSERT_GT(order.size(), 40000u);
    const std::vector<int> listed = ListedRecords(*list);
    EXPECT_EQ(listed, order);
    for (const int row : {0, list->LineCount() / 2, list->LineCount() - 1}) {
        const Record& record = session.directory.Tables().At(order[static_cast<std::size_t>(row)]);
        EXPECT_EQ(list->LineText(row), ShownText(FullListLine(record))) << row;
        EXPECT_EQ(list->LineData(row, Qt::ToolTipRole).toString(),
                  ShownText(ToSingleLine(record[Field::Name])))
            << row;
    }

    // A run of 20,000 lines and a few apart, the user on the first of them.
    QAbstractItemModel* model = list->model();
    list->SetCurrentRow(100, QItemSelectionModel::ClearAndSelect);
    list->selectionModel()->select(QItemSelection(model->index(100, 0), model->index(20099, 0)),
                                   QItemSelectionModel::Select);
    for (const int row : {5, 30000, list->LineCount() - 1}) {
        list->SetLineSelected(row, true);
    }
    const std::vector<int> selectedRows = list->SelectedRows();
    ASSERT_EQ(selectedRows.size(), 20003u);
    std::vector<int> selected;
    for (const int row : selectedRows) {
        selected.push_back(listed[static_cast<std::size_t>(row)]);
    }
    const int live = session.directory.Tables().LiveCount();

    form.Delete();
    EXPECT_EQ(session.directory.Tables().LiveCount(), live - 20003);
    for (const int r : selected) {
        ASSERT_FALSE(session.directory.Tables().At(r).IsLive()) << r;
    }
    // The lines left are the others, still in reading order.
    std::vector<int> left;
    std::copy_if(listed.begin(), listed.end(), std::back_inserter(left),
                 [&](int r) { return session.directory.Tables().At(r).IsLive(); });
    EXPECT_EQ(ListedRecords(*list), left);
    EXPECT_EQ(left.size(), listed.size() - 20003);

    form.Undo();
    EXPECT_EQ(session.directory.Tables().LiveCount(), live);
    EXPECT_EQ(ListedRecords(*list), listed);
    EXPECT_EQ(list->SelectedRows(), selectedRows);
    EXPECT_EQ(list->CurrentRow(), 100);
}
