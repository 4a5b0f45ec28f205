// SPDX-License-Identifier: MIT
// vCard and CSV through the main window: the ﾌｧｲﾙ menu's 書出し and 取込み, and files dropped on
// the window.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "app/mainwindow.h"
#include "apphooks.h"
#include "exchange/exportdialog.h"
#include "exchange/importreportdialog.h"
#include "fake_prompter.h"
#include "fixtures.h"
#include "modal.h"

using namespace qomvar;
using qomvar::test::Click;
using qomvar::test::FakePrompter;
using qomvar::test::WhenModal;

namespace {

QStringList ListLines(const MainWindow& form) {
    QStringList lines;
    for (int row = 0; row < form.EntryList()->LineCount(); ++row) {
        lines << form.EntryList()->LineText(row);
    }
    return lines;
}

class ExchangeThroughMainWindow : public testing::Test {
  protected:
    std::unique_ptr<MainWindow> Open(Session& session, const QString& file) {
        auto form = std::make_unique<MainWindow>(session, prompter, test::AppHooks());
        form->Load(file);
        form->show();
        return form;
    }
    void Drop(MainWindow& form, const QString& path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(&form, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &drop);
        ASSERT_TRUE(drop.isAccepted());
    }

    QTemporaryDir files;
    FakePrompter prompter;
};

TEST_F(ExchangeThroughMainWindow, TheSampleExportedAndImportedIntoANewDirectoryListsTheSame) {
    for (const char* format :
         {"VCard30Option", "VCard40Option", "CsvUtf8Option", "CsvSjisOption"}) {
        SCOPED_TRACE(format);
        Session source;
        auto from =
            Open(source, test::CopyInto(files, QStringLiteral(QOMVAR_SAMPLES "/sample.TXT")));
        const QStringList expected = ListLines(*from);
        ASSERT_GT(expected.size(), 20);
        const QString out = files.filePath(QString::fromLatin1(format) + QStringLiteral(".out"));
        prompter.files = {out};
        WhenModal<ExportDialog>([format](ExportDialog* f) {
            Click(f, "AllOption");
            Click(f, format);
            Click(f, "OkButton");
        });
        test::TriggerMenuItem(*from, "FileMenu", QStringLiteral("書出し vCard/CSV(&E)…"));
        ASSERT_TRUE(QFile::exists(out));

        Session fresh;
        auto to = Open(fresh, QString());
        prompter.files = {out};
        WhenModal<ImportReportDialog>([](ImportReportDialog* r) { Click(r, "OkButton"); });
        test::TriggerMenuItem(*to, "FileMenu", QStringLiteral("取込み vCard/CSV(&M)…"));
        EXPECT_EQ(ListLines(*to), expected);
        EXPECT_TRUE(fresh.file.changed);
        EXPECT_TRUE(fresh.file.currentFile.isEmpty());
        // The import is one step to undo.
        to->Undo();
        EXPECT_EQ(fresh.directory.Tables().LiveCount(), 0);
        EXPECT_FALSE(fresh.file.changed);
    }
}

TEST_F(ExchangeThroughMainWindow, ADroppedCardIsImportedAndADroppedDirectoryFileOpened) {
    Session session;
    auto form = Open(session, QString());
    const QString card =
        test::CopyInto(files, QStringLiteral(QOMVAR_TEST_DATA "/exchange/smartphone30.vcf"));
    // The card holds a character the directory cannot store: take it with 〓.
    prompter.answers = {BoxAnswer::Yes};
    Drop(*form, card);
    // The drop acts once its own event is over; the report then opens.
    WhenModal<ImportReportDialog>([](ImportReportDialog* r) { Click(r, "OkButton"); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.directory.Tables().LiveCount() > 0; }, 5000));
    EXPECT_TRUE(session.file.changed);
    EXPECT_TRUE(session.file.currentFile.isEmpty());

    const QString directory = test::CopyInto(files, test::Fixture("three.TXT"));
    prompter.answers = {BoxAnswer::No};  // to the save question: the imported entries go
    Drop(*form, directory);
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.file.currentFile == directory; }, 5000));
    EXPECT_EQ(session.directory.Tables().LiveCount(), 3);
}

using ExchangeThroughMainWindowDeathTest = ExchangeThroughMainWindow;

// A dropped FIFO without a writer would freeze the window in its open, and /dev/zero would fill
// the memory: each drop runs in a child process that an alarm ends, so a hang fails the test.
TEST_F(ExchangeThroughMainWindowDeathTest, ADroppedFifoOrDeviceIsRefusedAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QStringList paths = test::NonRegularFiles(files, QStringLiteral(".csv"));
    ASSERT_EQ(paths.size(), 2);
    for (const QString& path : paths) {
        const QString expected = test::NotRegularFileMessage(path);
        EXPECT_EXIT(
            {
                alarm(5);
                Session session;
                auto form = Open(session, QString());
                Drop(*form, path);
                const bool told = QTest::qWaitFor([&] { return !prompter.shown.isEmpty(); }, 4000);
                std::exit(told && prompter.BoxTexts() == QStringList{expected} &&
                                  session.directory.Tables().LiveCount() == 0
                              ? 0
                              : 1);
            },
            testing::ExitedWithCode(0), "")
            << path.toStdString();
    }
}

}  // namespace
