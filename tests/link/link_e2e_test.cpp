// SPDX-License-Identifier: MIT
// The link's commands over the product's serial port, with the test playing the organiser on
// the master side of a pseudo-terminal pair.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <random>

#include "fake_prompter.h"
#include "link/linkcontroller.h"
#include "link/transferdialog.h"
#include "os/serialport.h"
#include "phonebook/directoryfile.h"
#include "phonebook/readingindex.h"
#include "phonebook/sjis.h"
#include "pty.h"
#include "transfer/transfermode.h"

using namespace qomvar;
using qomvar::test::FakePrompter;
using qomvar::test::PtyPair;

namespace {

Record Entry(int i) {
    Record r;
    r[Field::Name] = sjis::Literal(QStringLiteral("山田 太郎") + QString::number(i));
    r[Field::Reading] = sjis::Literal(QStringLiteral("やまだたろう") + QString::number(i));
    r[Field::Phone] =
        "03-1234-5678\x1f"
        "090-1234-5678";
    r[Field::Address] = sjis::Literal(
        u"東京都千代田区\x1f"
        u"一番地");
    r[Field::Remarks] = sjis::Literal(u"MEM1:ソ表能");
    r[Field::Mark2] = sjis::Literal(u"○");
    if (i % 5 == 0) {
        r[Field::Secret] = kSecretMark;
    }
    return r;
}

class LinkEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(pty.IsOpen()) << pty.Error().toStdString();
        ASSERT_TRUE(dir.isValid());
    }
    // Needs an open dialog, so a send command has to come before it.
    void Start(const char* button) {
        auto* b = controller.Dialog()->findChild<QAbstractButton*>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr);
        b->click();
    }

    PtyPair pty;
    QTemporaryDir dir;
    RecordTables tables;
    TransferMode transferMode = TransferMode::Idle;
    LinkSettings settings{1, "9600", Handshaking::RtsCts};
    FakePrompter prompter;
    QWidget mainWindow;
    SerialCommPort port{{{settings.port, pty.SlaveName()}}};
    LinkController controller{
        LinkContext{tables, transferMode, settings, prompter, &mainWindow, {}}, port, dir.path()};
};

TEST_F(LinkEndToEnd, ReceivesADirectorySentInRandomChunks) {
    RecordTables organiser;
    for (int i = 0; i < 60; ++i) {
        organiser.Add(Entry(i));
    }
    const std::vector<int> order = RebuildReadingIndex(organiser, true);
    const QByteArray stream = DirectoryBytes(organiser, order) + "\x1a";

    controller.ReceiveAppend();
    ASSERT_TRUE(port.IsOpen()) << prompter.BoxTexts().join(' ').toStdString();
    // The fixed seed cuts the stream at the same places in each run, so a failure can be repeated.
    std::mt19937 rng(42);
    for (qsizetype pos = 0; pos < stream.size();) {
        const qsizetype n = std::min<qsizetype>(
            std::uniform_int_distribution<qsizetype>(1, 300)(rng), stream.size() - pos);
        ASSERT_TRUE(pty.Write(QByteArrayView(stream).sliced(pos, n)));
        pos += n;
        // Each chunk reaches the program before the next is written.
        ASSERT_TRUE(QTest::qWaitFor([&] { return pty.SlaveUnread() == 0; }));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return transferMode == TransferMode::Idle; }));
    EXPECT_TRUE(prompter.Boxes().isEmpty()) << prompter.BoxTexts().join(' ').toStdString();
    ASSERT_EQ(tables.Count(), 60);
    for (int i = 0; i < 60; ++i) {
        // The stream was written in reading order, so the entry received at place i is the
        // organiser's entry number order[i].
        EXPECT_EQ(tables.At(i).fields, organiser.At(order[static_cast<std::size_t>(i)]).fields);
    }
    EXPECT_FALSE(port.IsOpen());
}

TEST_F(LinkEndToEnd, ReceiveIntoANearlyFullDirectorySaysHowManyEntriesWereLeftOut) {
    while (tables.Count() < RecordTables::kSlotCount - 3) {
        tables.Add(Entry(tables.Count()));
    }
    RecordTables organiser;
    for (int i = 0; i < 8; ++i) {
        organiser.Add(Entry(1000 + i));
    }
    controller.ReceiveAppend();
    ASSERT_TRUE(port.IsOpen()) << prompter.BoxTexts().join(' ').toStdString();
    ASSERT_TRUE(
        pty.Write(DirectoryBytes(organiser, RebuildReadingIndex(organiser, true)) + "\x1a"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return transferMode == TransferMode::Idle; }));
    EXPECT_EQ(prompter.BoxTexts(), QStringList{QStringLiteral(
                                       "電話帳がいっぱいです（削除した分を含めて最大 50000 件）。\n"
                                       "受信した8件のうち5件は取り込めませんでした。")});
    EXPECT_EQ(tables.Count(), RecordTables::kSlotCount);
    EXPECT_EQ(controller.Dialog(), nullptr);
    EXPECT_FALSE(QFile::exists(controller.WorkFilePath()));
}

TEST_F(LinkEndToEnd, SendsTheDirectoryByteForByte) {
    for (int i = 0; i < 40; ++i) {
        tables.Add(Entry(i));
    }
    controller.SendAll();
    ASSERT_TRUE(port.IsOpen());
    Start("StartButton");
    QByteArray got;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        got += pty.ReadAvailable();
        return got.endsWith('\x1a') && transferMode == TransferMode::Idle;
    }));
    EXPECT_EQ(got, DirectoryBytes(tables, RebuildReadingIndex(tables, true)) + "\x1a");
    EXPECT_TRUE(prompter.Boxes().isEmpty());
}

TEST_F(LinkEndToEnd, XoffHoldsASendUntilXonAndNothingIsLost) {
    settings.handshaking = Handshaking::XonXoff;
    for (int i = 0; i < 200; ++i) {
        tables.Add(Entry(i));
    }
    const QByteArray expected = DirectoryBytes(tables, RebuildReadingIndex(tables, true)) + "\x1a";
    QByteArray got;
    qsizetype settled = -1;
    qsizetype held = -1;
    // The organiser's buffer is full after two blocks: its XOFF stops the line just as the
    // program goes on with the next block. It reads on, and sends XON five seconds later.
    int drains = 0;
    QObject::connect(&port, &CommPort::OutputDrained, &port, [&] {
        if (++drains != 2) {
            return;
        }
        ASSERT_TRUE(pty.Write("\x13"));
        ASSERT_TRUE(pty.WaitSlaveOutputStopped());
        QTimer::singleShot(1000, [&] { settled = got.size(); });
        QTimer::singleShot(5000, [&] {
            held = got.size();
            pty.Write("\x11");
        });
    });
    controller.SendAll();
    ASSERT_TRUE(port.IsOpen());
    Start("StartButton");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            got += pty.ReadAvailable();
            return transferMode == TransferMode::Idle && (held >= 0 || !prompter.Boxes().isEmpty());
        },
        20000))
        << got.size() << " of " << expected.size() << " bytes";
    got += pty.ReadAvailable();
    EXPECT_TRUE(prompter.Boxes().isEmpty()) << prompter.BoxTexts().join('|').toStdString();
    EXPECT_EQ(held, settled);  // nothing went out while stopped
    EXPECT_LT(held, expected.size());
    EXPECT_EQ(got.size(), expected.size());
    EXPECT_TRUE(got == expected);
    EXPECT_FALSE(port.IsOpen());
}

TEST_F(LinkEndToEnd, CancelWhileXoffHoldsTheLineDeliversTheRecordAndTheEndAtXon) {
    settings.handshaking = Handshaking::XonXoff;
    for (int i = 0; i < 50; ++i) {
        tables.Add(Entry(i));
    }
    controller.SendAll();
    ASSERT_TRUE(port.IsOpen());
    ASSERT_TRUE(pty.Write("\x13"));
    ASSERT_TRUE(pty.WaitSlaveOutputStopped());
    Start("StartButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return port.OutBufferCount() > 0; }));
    Start("CancelButton");
    EXPECT_TRUE(pty.ReadAvailable().isEmpty());  // nothing passes while stopped
    EXPECT_TRUE(port.IsOpen());
    EXPECT_NE(controller.Dialog(), nullptr);

    ASSERT_TRUE(pty.Write("\x11"));
    QByteArray got;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            got += pty.ReadAvailable();
            return controller.Dialog() == nullptr;
        },
        5000))
        << got.size() << " bytes";
    got += pty.ReadAvailable();
    EXPECT_TRUE(prompter.Boxes().isEmpty()) << prompter.BoxTexts().join('|').toStdString();
    EXPECT_FALSE(port.IsOpen());
    // The records handed out before 中止, each whole, then the end marker.
    const qsizetype records = got.count("\r\n") - 2;
    ASSERT_GT(records, 0);
    ASSERT_LT(records, 50);
    const std::vector<int> order = RebuildReadingIndex(tables, true);
    EXPECT_TRUE(got ==
                DirectoryBytes(tables, std::vector<int>(order.begin(), order.begin() + records)) +
                    "\x1a");
}

TEST_F(LinkEndToEnd, UnpluggedDeviceDuringAReceiveEndsItWithOneMessage) {
    tables.Add(Entry(1));
    controller.ReceiveAppend();
    ASSERT_TRUE(port.IsOpen());
    RecordTables organiser;
    organiser.Add(Entry(2));
    // The entry is complete but no end marker follows, so the receive is still running when the
    // device goes and the entry must not be imported.
    ASSERT_TRUE(pty.Write(DirectoryBytes(organiser, std::vector<int>{0})));
    // The data must have been read before the master closes; otherwise the hang-up could overtake
    // them.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pty.SlaveUnread() == 0; }));
    pty.CloseMaster();
    ASSERT_TRUE(QTest::qWaitFor([&] { return transferMode == TransferMode::Idle; }));
    ASSERT_EQ(prompter.Boxes().size(), 1);
    EXPECT_TRUE(prompter.Boxes().at(0).text.startsWith(
        "受信を中止しました\n通信機器が見つからなくなりました\n"));
    EXPECT_EQ(tables.Count(), 1);
    EXPECT_EQ(controller.Dialog(), nullptr);
    EXPECT_TRUE(mainWindow.isEnabled());
    EXPECT_FALSE(QFile::exists(controller.WorkFilePath()));
}

TEST_F(LinkEndToEnd, UnpluggedDeviceDuringASendEndsItWithOneMessage) {
    for (int i = 0; i < 500; ++i) {
        tables.Add(Entry(i));
    }
    controller.SendAll();
    Start("StartButton");
    // Nobody reads the master: the system's buffer fills and the sender waits for a drain.
    ASSERT_TRUE(QTest::qWaitFor([&] { return port.OutBufferCount() > 0; }));
    pty.CloseMaster();
    ASSERT_TRUE(QTest::qWaitFor([&] { return transferMode == TransferMode::Idle; }));
    ASSERT_EQ(prompter.Boxes().size(), 1) << prompter.BoxTexts().join('|').toStdString();
    EXPECT_TRUE(prompter.Boxes().at(0).text.startsWith(
        "送信を中止しました\n通信機器が見つからなくなりました\n"));
    EXPECT_EQ(controller.Dialog(), nullptr);
    EXPECT_FALSE(port.IsOpen());
}

}  // namespace
