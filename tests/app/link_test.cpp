// SPDX-License-Identifier: MIT
// The organiser link through the main window's 通信 menu, with the test playing the organiser on
// a pseudo-terminal behind the program's real serial port.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <map>

#include "app/mainwindow.h"
#include "apphooks.h"
#include "dialler/dialwindow.h"
#include "fake_prompter.h"
#include "fixtures.h"
#include "forms/searchdialog.h"
#include "link/linkcontroller.h"
#include "link/transferdialog.h"
#include "phonebook/directoryfile.h"
#include "phonebook/readingindex.h"
#include "phonebook/sjis.h"
#include "pty.h"

using namespace qomvar;
using qomvar::test::FakePrompter;
using qomvar::test::FileBytes;
using qomvar::test::Fixture;
using qomvar::test::PtyPair;

namespace {

class LinkThroughMainWindow : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(pty.IsOpen()) << pty.Error().toStdString();
        ASSERT_TRUE(work.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(work.path());  // the work file lies in the current directory
        for (int port = 1; port <= kLinkPortCount; ++port) {
            session.settings.devices[port] = pty.SlaveName();
        }
        form = std::make_unique<MainWindow>(session, prompter, test::AppHooks());
        form->Load(test::CopyInto(files, Fixture("three.TXT")));
        form->show();
    }
    void TearDown() override {
        form.reset();
        QDir::setCurrent(previous);
    }

    PtyPair pty;
    QTemporaryDir work;
    QTemporaryDir files;
    QString previous;
    Session session;
    FakePrompter prompter;
    std::unique_ptr<MainWindow> form;

    // Chooses an item of the 通信 menu by its caption, as a click on it would.
    void TriggerLinkMenu(const QString& caption) {
        QMenu* menu = form->findChild<QMenu*>(QStringLiteral("LinkMenu"));
        // A failed ASSERT leaves only this helper, not the test that called it. A caller that
        // depends on the command having started should check the transfer mode itself.
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions()) {
            // The caption has to match in full, mnemonic included, as in 置換え受信(&R).
            if (action->text() == caption) {
                action->trigger();
                return;
            }
        }
        FAIL() << "no item " << caption.toStdString();
    }

    // 全送信 through to the end marker, the organiser receiving everything.
    void SendAllToTheEnd() {
        form->Link().SendAll();
        ASSERT_NE(form->Link().Dialog(), nullptr);
        form->Link().Dialog()->findChild<QPushButton*>(QStringLiteral("StartButton"))->click();
        QByteArray received;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                received += pty.ReadAvailable();
                return received.endsWith('\x1a') && session.transferMode == TransferMode::Idle;
            },
            10000));
    }
};

TEST_F(LinkThroughMainWindow, AppendReceiveImportsTheOrganisersEntries) {
    std::vector<EntryId> ids;
    for (int slot = 0; slot < session.directory.Count(); ++slot) {
        ids.push_back(session.directory.IdAt(slot));
    }
    form->Link().ReceiveAppend();
    EXPECT_EQ(session.transferMode, TransferMode::Receive);
    EXPECT_FALSE(form->isEnabled());
    EXPECT_TRUE(QFile::exists(work.filePath("ReadData.$$$")));
    form->FullList();  // every command waits while the transfer runs
    EXPECT_EQ(session.view.listView, ListView::Full);

    const QByteArray organiser = FileBytes(Fixture("brth.TXT"));
    ASSERT_TRUE(pty.Write(organiser.left(organiser.size() - 2)));  // without the last CR LF
    ASSERT_TRUE(pty.Write("\r\n\x1a"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.transferMode == TransferMode::Idle; }, 10000));

    EXPECT_TRUE(form->isEnabled());
    EXPECT_FALSE(QFile::exists(work.filePath("ReadData.$$$")));
    EXPECT_EQ(session.directory.Tables().LiveCount(), 4);
    EXPECT_EQ(session.file.changed, 1);
    EXPECT_EQ(form->EntryList()->LineCount(), 3);  // two earlier visible entries and the new one
    EXPECT_TRUE(prompter.Boxes().isEmpty()) << prompter.BoxTexts().join(" / ").toStdString();
    // The earlier entries are the same entries; the received one is a new one.
    for (int slot = 0; slot < session.directory.Count(); ++slot) {
        const EntryId id = session.directory.IdAt(slot);
        if (static_cast<std::size_t>(slot) < ids.size()) {
            EXPECT_EQ(id, ids[static_cast<std::size_t>(slot)]) << slot;
        } else {
            EXPECT_TRUE(id.IsValid()) << slot;
            EXPECT_EQ(std::find(ids.begin(), ids.end(), id), ids.end()) << slot;
        }
    }
}

// Every menu item and button of the main window, by caption or name, and whether it is enabled.
std::map<QString, bool> CommandStates(const MainWindow& form) {
    std::map<QString, bool> states;
    for (const char* menu : {"FileMenu", "EditMenu", "LinkMenu", "PhoneMenu", "HelpIndexMenu"}) {
        for (const QAction* item : form.findChild<QMenu*>(QLatin1String(menu))->actions()) {
            if (!item->isSeparator()) {
                states[item->text()] = item->isEnabled();
            }
        }
    }
    for (const QAbstractButton* button : form.centralWidget()->findChildren<QAbstractButton*>()) {
        states[button->objectName()] = button->isEnabled();
    }
    for (const char* picture : {"PhonePicture", "CarrierPicture"}) {
        states[QLatin1String(picture)] =
            form.findChild<QWidget*>(QLatin1String(picture))->isEnabled();
    }
    return states;
}

TEST_F(LinkThroughMainWindow, EveryCommandIsOffWhileATransferOrADialRunsAndOnAgainAfter) {
    ASSERT_GE(session.view.currentEntry, 0);  // the full list's first line: every command on
    emit form->EditMenu()->aboutToShow();
    const std::map<QString, bool> before = CommandStates(*form);
    for (const char* on : {"ShowButton", "DeleteButton", "PhonePicture", "削除(&D)", "保存(&S)"}) {
        EXPECT_TRUE(before.at(QString::fromUtf8(on))) << on;
    }
    const auto expectAllOff = [this](const char* what) {
        for (const auto& [command, enabled] : CommandStates(*form)) {
            EXPECT_FALSE(enabled) << what << ": " << command.toStdString();
        }
    };

    TriggerLinkMenu(QStringLiteral("追加受信(&A)"));
    ASSERT_EQ(session.transferMode, TransferMode::Receive);
    expectAllOff("receiving");
    form->Link().Dialog()->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
    ASSERT_EQ(session.transferMode, TransferMode::Idle);
    EXPECT_EQ(CommandStates(*form), before);

    form->Dial(false);
    ASSERT_EQ(session.transferMode, TransferMode::Dialling);
    expectAllOff("dialling");
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<DialWindow*>(window)) {
            window->close();
        }
    }
    ASSERT_EQ(session.transferMode, TransferMode::Idle);
    EXPECT_EQ(CommandStates(*form), before);
}

// Dialling needs no mouse: Ctrl+D on the list dials the line the user is on, as the telephone
// button does.
TEST_F(LinkThroughMainWindow, CtrlDDialsTheLineTheUserIsOn) {
    ASSERT_GE(session.view.currentEntry, 0);
    form->show();
    QApplication::setActiveWindow(form.get());
    form->EntryList()->setFocus();
    QTest::keyClick(form->EntryList(), Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(session.transferMode, TransferMode::Dialling);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<DialWindow*>(window)) {
            window->close();
        }
    }
    EXPECT_EQ(session.transferMode, TransferMode::Idle);
}

TEST_F(LinkThroughMainWindow, ReplaceReceiveOfRejectedDataKeepsTheDirectory) {
    const QString title = form->windowTitle();
    const int lines = form->EntryList()->LineCount();
    prompter.answers = {BoxAnswer::Yes};
    TriggerLinkMenu(QStringLiteral("置換え受信(&R)"));
    ASSERT_EQ(session.transferMode, TransferMode::Receive);

    // The organiser's memo application answered instead of its telephone one.
    ASSERT_TRUE(pty.Write(
        sjis::Literal(u"\"i\",\"MEMO\"\r\n\"T\",\"メモ\"\r\n\"D\",\"買い物\"\r\n") + "\x1a"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.transferMode == TransferMode::Idle; }, 10000));

    EXPECT_EQ(prompter.BoxTexts(), (QStringList{"現在のデーターは消去されます\nよろしいですね？",
                                                "電話帳データーではありません"}));
    EXPECT_EQ(session.directory.Tables().LiveCount(), 3);
    EXPECT_EQ(form->EntryList()->LineCount(), lines);
    EXPECT_EQ(form->windowTitle().toStdString(), title.toStdString());
    EXPECT_FALSE(QFile::exists(work.filePath("ReadData.$$$")));
}

// Received data the reader takes nothing from leave the directory as it was: no step to undo,
// not changed, so the exit asks nothing.
TEST_F(LinkThroughMainWindow, AReceiveThatImportsNothingChangesNothing) {
    const QByteArray header = DirectoryBytes(RecordTables{}, {});
    const struct {
        const char* label;
        bool replace;
        QByteArray data;
    } cases[] = {
        {"another application", false,
         sjis::Literal(u"\"i\",\"MEMO\"\r\n\"T\",\"メモ\"\r\n\"D\",\"買い物\"\r\n")},
        {"another kind", false, header + "\"X\",\"\",\"a\"\r\n"},
        {"cut off", false, header + "\"D\",\"\",\"abc\r\n"},
        {"another kind, replacing", true, header + "\"X\",\"\",\"a\"\r\n"},
    };
    for (const auto& c : cases) {
        prompter.shown.clear();
        if (c.replace) {
            prompter.answers = {BoxAnswer::Yes};
            form->Link().ReceiveReplace();
        } else {
            form->Link().ReceiveAppend();
        }
        ASSERT_EQ(session.transferMode, TransferMode::Receive) << c.label;
        ASSERT_TRUE(pty.Write(c.data + "\x1a"));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return session.transferMode == TransferMode::Idle; }, 10000));
        EXPECT_EQ(prompter.Boxes().size(), c.replace ? 2 : 1) << c.label;
        EXPECT_EQ(session.directory.Tables().LiveCount(), 3) << c.label;
        EXPECT_FALSE(session.file.changed) << c.label;
        EXPECT_FALSE(form->UndoMenu()->isEnabled()) << c.label;
    }
    prompter.shown.clear();
    form->Exit();
    EXPECT_TRUE(prompter.Boxes().isEmpty());
}

TEST_F(LinkThroughMainWindow, ReplaceReceiveOfADirectoryReplacesIt) {
    prompter.answers = {BoxAnswer::Yes};
    TriggerLinkMenu(QStringLiteral("置換え受信(&R)"));
    ASSERT_TRUE(pty.Write(FileBytes(Fixture("brth.TXT")) + "\x1a"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.transferMode == TransferMode::Idle; }, 10000));

    EXPECT_EQ(prompter.BoxTexts().size(), 1);
    EXPECT_EQ(session.directory.Tables().LiveCount(), 1);
    EXPECT_EQ(form->EntryList()->LineCount(), 1);
    EXPECT_EQ(form->windowTitle(), "電話帳 (無題)");
    EXPECT_EQ(session.file.changed, 1);
}

TEST_F(LinkThroughMainWindow, SendAllWritesEveryEntrySecretIncludedThenSub) {
    form->Link().SendAll();
    EXPECT_EQ(session.transferMode, TransferMode::SendAll);
    TransferDialog* dialog = form->Link().Dialog();
    ASSERT_NE(dialog, nullptr);
    QPushButton* start = dialog->findChild<QPushButton*>(QStringLiteral("StartButton"));
    ASSERT_NE(start, nullptr);
    start->click();
    QByteArray received;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            received += pty.ReadAvailable();
            return received.endsWith('\x1a');
        },
        10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.transferMode == TransferMode::Idle; }, 10000));
    const QByteArray expected =
        DirectoryBytes(session.directory.Tables(),
                       RebuildReadingIndex(session.directory.Tables(), true)) +
        "\x1a";
    EXPECT_EQ(received, expected);
    EXPECT_EQ(received, FileBytes(Fixture("three.TXT")) + "\x1a");
}

TEST_F(LinkThroughMainWindow, AfterSendAllTheListShowsItsViewAgain) {
    // Search results give way to the full list.
    QTimer::singleShot(0, [] {
        auto* search = qobject_cast<SearchDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(search, nullptr);
        search->findChild<QLineEdit*>(QStringLiteral("SearchBox"))->setText(QStringLiteral("さ"));
        search->findChild<QPushButton*>(QStringLiteral("NameSearchButton"))->click();
        search->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
    });
    form->Search();
    ASSERT_EQ(session.view.listView, ListView::Search);
    ASSERT_EQ(form->EntryList()->LineCount(), 1);
    SendAllToTheEnd();
    EXPECT_EQ(session.view.listView, ListView::Full);
    EXPECT_EQ(form->EntryList()->LineCount(), 2);  // the secret entry stays hidden
    EXPECT_FALSE(form->SearchTermLabel()->isVisible());

    // The personal list stays, on its tab.
    form->PersonalList();
    form->SelectKanaTab(2);  // さ
    SendAllToTheEnd();
    EXPECT_EQ(session.view.listView, ListView::Personal);
    EXPECT_EQ(session.view.currentTab, 2);
    ASSERT_EQ(form->EntryList()->LineCount(), 1);
    EXPECT_EQ(form->EntryList()->CurrentRow(), 0);
}

// Either receive is one step: undo gives back the directory and the list it found, redo the
// received one. After a replace the directory has no file any more, so it stays changed.
TEST_F(LinkThroughMainWindow, AReceiveIsOneStepToUndo) {
    auto saved = [this] {
        return DirectoryBytes(session.directory.Tables(),
                              RebuildReadingIndex(session.directory.Tables(), true));
    };
    auto lines = [this] {
        QStringList out;
        for (int row = 0; row < form->EntryList()->LineCount(); ++row) {
            out << form->EntryList()->LineText(row);
        }
        return out;
    };
    const QByteArray organiser = FileBytes(QStringLiteral(QOMVAR_TEST_DATA "/brth.TXT"));
    for (const bool replace : {false, true}) {
        const QByteArray before = saved();
        const QStringList shown = lines();
        if (replace) {
            prompter.answers = {BoxAnswer::Yes};
            TriggerLinkMenu(QStringLiteral("置換え受信(&R)"));
        } else {
            TriggerLinkMenu(QStringLiteral("追加受信(&A)"));
        }
        ASSERT_EQ(session.transferMode, TransferMode::Receive);
        ASSERT_TRUE(pty.Write(organiser + "\x1a"));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return session.transferMode == TransferMode::Idle; }, 10000));
        EXPECT_EQ(form->UndoMenu()->text(), u"元に戻す: 受信 (1件)(&U)"_qs) << replace;
        const QByteArray after = saved();
        ASSERT_NE(after, before);

        form->Undo();
        EXPECT_EQ(saved(), before) << replace;
        EXPECT_EQ(lines(), shown) << replace;
        EXPECT_EQ(static_cast<bool>(session.file.changed), replace);
        form->Redo();
        EXPECT_EQ(saved(), after) << replace;
        form->Undo();
        EXPECT_EQ(saved(), before) << replace;
    }
    EXPECT_EQ(form->windowTitle(), u"電話帳 (無題)"_qs);  // the replace took the file name
}

}  // namespace
