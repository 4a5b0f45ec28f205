// The organiser link through the main window's 通信 menu, with the test playing the organiser on
// a pseudo-terminal behind the program's real serial port.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/formmain.h"
#include "fake_prompter.h"
#include "fixture_copy.h"
#include "link/formsr.h"
#include "link/linkcontroller.h"
#include "phonebook/directoryfile.h"
#include "phonebook/readingindex.h"
#include "pty.h"

using namespace qomvar;
using qomvar::test::FakePrompter;
using qomvar::test::PtyPair;

namespace {

QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class LinkThroughMainWindow : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(pty.IsOpen()) << pty.Error().toStdString();
        ASSERT_TRUE(work.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(work.path());  // the work file lies in the current directory
        FormMain::Hooks hooks;
        hooks.deviceForPort = [this](int) { return pty.SlaveName(); };
        form = std::make_unique<FormMain>(session, prompter, hooks);
        form->Load(test::CopyInto(files, QStringLiteral(QOMVAR_TEST_DATA "/three.TXT")));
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
    std::unique_ptr<FormMain> form;
};

TEST_F(LinkThroughMainWindow, AppendReceiveImportsTheOrganisersEntries) {
    form->Link().ReceiveAppend();
    EXPECT_EQ(session.transferMode, LinkReceive);
    EXPECT_FALSE(form->isEnabled());
    EXPECT_TRUE(QFile::exists(work.filePath("ReadData.$$$")));
    form->FullList();  // every command waits while the transfer runs
    EXPECT_EQ(session.view.listView, ViewFull);

    const QByteArray organiser = FileBytes(QStringLiteral(QOMVAR_TEST_DATA "/brth.TXT"));
    ASSERT_TRUE(pty.Write(organiser.left(organiser.size() - 2)));  // without the last CR LF
    ASSERT_TRUE(pty.Write("\r\n\x1a"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.transferMode == LinkIdle; }, 10000));

    EXPECT_TRUE(form->isEnabled());
    EXPECT_FALSE(QFile::exists(work.filePath("ReadData.$$$")));
    EXPECT_EQ(session.tables.LiveCount(), 4);
    EXPECT_EQ(session.file.changed, 1);
    EXPECT_EQ(form->List1()->count(), 3);  // two earlier visible entries and the new one
    EXPECT_TRUE(prompter.Boxes().isEmpty()) << prompter.BoxTexts().join(" / ").toStdString();
}

TEST_F(LinkThroughMainWindow, SendAllWritesEveryEntrySecretIncludedThenSub) {
    form->Link().SendAll();
    EXPECT_EQ(session.transferMode, LinkSendAll);
    FormSR* dialog = form->Link().Dialog();
    ASSERT_NE(dialog, nullptr);
    QPushButton* start = dialog->findChild<QPushButton*>(QStringLiteral("StartSendBotn"));
    ASSERT_NE(start, nullptr);
    start->click();
    QByteArray received;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            received += pty.ReadAvailable();
            return received.endsWith('\x1a');
        },
        10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.transferMode == LinkIdle; }, 10000));
    const QByteArray expected =
        DirectoryBytes(session.tables, RebuildReadingIndex(session.tables, true)) + "\x1a";
    EXPECT_EQ(received, expected);
    EXPECT_EQ(received, FileBytes(QStringLiteral(QOMVAR_TEST_DATA "/three.TXT")) + "\x1a");
}

}  // namespace
