// SPDX-License-Identifier: MIT
#include "link/linkcontroller.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "fake_commport.h"
#include "fake_prompter.h"
#include "link/transferdialog.h"
#include "link_fixture.h"
#include "phonebook/directoryfile.h"
#include "transfer/transfermode.h"

// What the transfer does on its own (the port, the work file, the directory, the bytes sent) is
// checked in linktransfer_test.cpp; here the window, the boxes and the main window's hooks.

using namespace qomvar;
using qomvar::test::Entry;
using qomvar::test::FakeCommPort;
using qomvar::test::FakePrompter;
using qomvar::test::OrganiserStream;

namespace {

class LinkControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        tables.Add(Entry(u"佐藤", u"さとう"));
        mainWindow.show();
        Observe(controller);
    }
    LinkContext Context() {
        return LinkContext{tables, transferMode, settings, prompter, &mainWindow, ScaleFactors{}};
    }
    // Counts what the main window would be asked to do.
    void Observe(LinkController& c) {
        QObject::connect(&c, &LinkController::EntriesRead, [this] { ++changed; });
        QObject::connect(&c, &LinkController::ReplacingDirectory, [this] {
            ++emptied;
            tables.Empty();
        });
        QObject::connect(&c, &LinkController::ReceiveEnded, [this] { ++listShown; });
        QObject::connect(&c, &LinkController::SendAllEnded, [this] { ++viewShown; });
    }
    template <typename T>
    T* Child(const char* name) {
        return controller.Dialog() ? controller.Dialog()->findChild<T*>(QString::fromLatin1(name))
                                   : nullptr;
    }
    void Click(const char* name) {
        QAbstractButton* b = Child<QAbstractButton>(name);
        ASSERT_NE(b, nullptr) << name;
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << name;
        b->click();
    }
    // Drains the fake port until the send has ended.
    void DrainToEnd() {
        for (int guard = 0; transferMode != TransferMode::Idle && guard < 100000; ++guard) {
            port.Drain();
        }
    }

    QTemporaryDir dir;
    RecordTables tables;
    TransferMode transferMode = TransferMode::Idle;
    LinkSettings settings{3, "4800", Handshaking::XonXoff};
    FakePrompter prompter;
    FakeCommPort port;
    QWidget mainWindow;
    int changed = 0;
    int emptied = 0;
    int listShown = 0;
    int viewShown = 0;
    // Stays last, because Context() hands out references to the members above and they must
    // already exist.
    LinkController controller{Context(), port, dir.path()};
};

TEST_F(LinkControllerTest, AppendReceiveShowsItsWindowAndCountThenTheFullList) {
    controller.ReceiveAppend();
    EXPECT_EQ(transferMode, TransferMode::Receive);
    ASSERT_NE(controller.Dialog(), nullptr);
    EXPECT_EQ(controller.Dialog()->windowTitle(), "電子手帳からの受信");
    EXPECT_FALSE(Child<QAbstractButton>("StartButton")->isVisible());
    EXPECT_EQ(Child<QLabel>("InstructionLabel")->text(), "機能→ｵﾌﾟｼｮﾝ→ｵﾌﾟｼｮﾝﾎﾟｰﾄ15での通信→送信");
    EXPECT_FALSE(mainWindow.isEnabled());
    EXPECT_TRUE(controller.Dialog()->isEnabled());
    EXPECT_TRUE(port.IsOpen());

    const QByteArray stream = OrganiserStream(3);
    port.Receive(stream.left(stream.size() - 1));
    EXPECT_EQ(Child<QLabel>("CountLabel")->text(), "3");
    EXPECT_EQ(transferMode, TransferMode::Receive);
    port.Receive("\x1a");

    EXPECT_EQ(transferMode, TransferMode::Idle);
    EXPECT_EQ(controller.Dialog(), nullptr);
    EXPECT_TRUE(mainWindow.isEnabled());
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(listShown, 1);
    EXPECT_TRUE(prompter.Boxes().isEmpty());
}

TEST_F(LinkControllerTest, ReplaceReceiveAsksFirstAndEmptiesOnlyOnYes) {
    prompter.answers = {BoxAnswer::No};
    controller.ReceiveReplace();
    ASSERT_EQ(prompter.Boxes().size(), 1);
    const test::Shown ask = prompter.Boxes().at(0);
    EXPECT_EQ(ask.text, "現在のデーターは消去されます\nよろしいですね？");
    EXPECT_EQ(ask.icon, BoxIcon::Question);
    EXPECT_EQ(ask.buttons, BoxButtons::YesNo);
    EXPECT_TRUE(ask.beepBefore);
    EXPECT_EQ(transferMode, TransferMode::Idle);
    EXPECT_EQ(emptied, 0);
    EXPECT_EQ(port.openCount, 0);

    prompter.answers = {BoxAnswer::Yes};
    controller.ReceiveReplace();
    EXPECT_EQ(emptied, 0);  // only when the received data are imported
    EXPECT_EQ(transferMode, TransferMode::Receive);
    port.Receive(OrganiserStream(2));
    EXPECT_EQ(transferMode, TransferMode::Idle);
    EXPECT_EQ(emptied, 1);
    EXPECT_EQ(tables.Count(), 2);
}

TEST_F(LinkControllerTest, WorkFileThatCannotBeCreatedIsToldWithoutAWindow) {
    LinkController blocked(Context(), port, dir.filePath("missing/folder"));
    Observe(blocked);
    prompter.answers = {BoxAnswer::Yes};
    blocked.ReceiveReplace();
    EXPECT_EQ(port.openCount, 0);
    EXPECT_EQ(blocked.Dialog(), nullptr);
    ASSERT_EQ(prompter.Boxes().size(), 2);
    EXPECT_TRUE(prompter.Boxes().at(1).text.startsWith("作業ファイルを作成できないため"));
    EXPECT_EQ(prompter.Boxes().at(1).icon, BoxIcon::Exclamation);
    EXPECT_FALSE(prompter.Boxes().at(1).beepBefore);
    EXPECT_TRUE(mainWindow.isEnabled());
}

TEST_F(LinkControllerTest, CancelOrTheWindowFrameEndsAReceiveWithoutImporting) {
    for (const bool throughFrame : {false, true}) {
        SCOPED_TRACE(throughFrame);
        controller.ReceiveAppend();
        // A SUB inside a line does not end the receive.
        port.Receive(OrganiserStream(2).chopped(3) + "\x1a");
        EXPECT_EQ(transferMode, TransferMode::Receive);
        if (throughFrame) {
            controller.Dialog()->close();
        } else {
            Click("CancelButton");
        }
        EXPECT_EQ(transferMode, TransferMode::Idle);
        EXPECT_EQ(controller.Dialog(), nullptr);
        EXPECT_TRUE(mainWindow.isEnabled());
        EXPECT_EQ(changed, 0);
    }
}

TEST_F(LinkControllerTest, ReaderRefusalIsToldAfterTheWindowCloses) {
    controller.ReceiveAppend();
    port.Receive("\"x\",\"y\"\r\n\"memo\"\r\n\x1a");
    EXPECT_EQ(transferMode, TransferMode::Idle);
    EXPECT_EQ(prompter.BoxTexts(), QStringList{"電話帳データーではありません"});
    EXPECT_TRUE(prompter.Boxes().at(0).beepBefore);
    EXPECT_EQ(changed, 1);
}

TEST_F(LinkControllerTest, SendAllRunsFromItsWindowThenTheListShowsItsView) {
    tables.Add(Entry(u"安藤", u"あんどう", true));
    Record withBirthday = Entry(u"井上", u"いのうえ");
    withBirthday[Field::Birthday] = "19800202";
    tables.Add(withBirthday);
    controller.SendAll();
    EXPECT_EQ(transferMode, TransferMode::SendAll);
    ASSERT_NE(controller.Dialog(), nullptr);
    EXPECT_EQ(controller.Dialog()->windowTitle(), "電子手帳への送信");
    EXPECT_EQ(Child<QLabel>("UnitLabel")->text(), "/3件");
    EXPECT_EQ(Child<QLabel>("InstructionLabel")->text(), "機能→ｵﾌﾟｼｮﾝ→ｵﾌﾟｼｮﾝﾎﾟｰﾄ15での通信→受信");
    EXPECT_TRUE(port.IsOpen());
    EXPECT_TRUE(port.written.isEmpty());

    Click("StartButton");
    DrainToEnd();
    EXPECT_EQ(transferMode, TransferMode::Idle);
    EXPECT_EQ(viewShown, 1);  // the main list shows its view again
    EXPECT_EQ(listShown, 0);
    EXPECT_EQ(controller.Dialog(), nullptr);
    EXPECT_TRUE(mainWindow.isEnabled());
    EXPECT_FALSE(port.IsOpen());
    EXPECT_TRUE(prompter.Boxes().isEmpty());
}

TEST_F(LinkControllerTest, SendSelectedWindowCountsTheSelection) {
    tables.Add(Entry(u"安藤", u"あんどう"));
    tables.Add(Entry(u"井上", u"いのうえ"));
    controller.SendSelected({2, 0});
    EXPECT_EQ(controller.Dialog()->windowTitle(), "電子手帳への送信（選択アイテム）");
    EXPECT_EQ(Child<QLabel>("UnitLabel")->text(), "/2件");
    Click("StartButton");
    DrainToEnd();
    EXPECT_EQ(transferMode, TransferMode::Idle);
    EXPECT_EQ(viewShown, 0);  // the selection stays
}

TEST_F(LinkControllerTest, SendSelectedWithNothingOrTooMuchSelected) {
    controller.SendSelected({});
    EXPECT_EQ(prompter.BoxTexts(), QStringList{"一件も選択されていません"});
    EXPECT_EQ(prompter.Boxes().at(0).icon, BoxIcon::None);
    EXPECT_EQ(port.openCount, 0);
    EXPECT_EQ(transferMode, TransferMode::Idle);

    std::vector<int> many;
    for (int i = 0; i < 150; ++i) {
        tables.Add(Entry(u"鈴木", u"すずき"));
        many.push_back(150 - i);
    }
    prompter.answers = {BoxAnswer::Cancel, BoxAnswer::Ok};
    controller.SendSelected(many);
    EXPECT_EQ(transferMode, TransferMode::Idle);
    EXPECT_EQ(port.openCount, 0);
    controller.SendSelected(many);
    ASSERT_EQ(prompter.Boxes().size(), 3);
    EXPECT_EQ(
        prompter.Boxes().at(2).text,
        "一度に選択送信できるのは100件までです\n選択された150件のうち、先頭の100件を送信します");
    EXPECT_EQ(Child<QLabel>("UnitLabel")->text(), "/100件");
    Click("StartButton");
    DrainToEnd();
    EXPECT_EQ(port.written,
              DirectoryBytes(tables, std::vector<int>(many.begin(), many.begin() + 100)) + "\x1a");
}

TEST_F(LinkControllerTest, CancelBeforeStartClosesWithoutSending) {
    controller.SendAll();
    Click("CancelButton");
    EXPECT_EQ(transferMode, TransferMode::Idle);
    EXPECT_EQ(viewShown, 1);
    EXPECT_EQ(controller.Dialog(), nullptr);
}

TEST_F(LinkControllerTest, PortThatWillNotOpenIsToldAndTheWindowStillComesUp) {
    port.openError = "/dev/ttyS2: No such file or directory";
    controller.ReceiveAppend();
    EXPECT_EQ(prompter.BoxTexts(), QStringList{"/dev/ttyS2: No such file or directory"});
    EXPECT_EQ(prompter.Boxes().at(0).icon, BoxIcon::Exclamation);
    ASSERT_NE(controller.Dialog(), nullptr);
    Click("CancelButton");
    EXPECT_EQ(transferMode, TransferMode::Idle);
    EXPECT_TRUE(mainWindow.isEnabled());
}

TEST_F(LinkControllerTest, VanishedDeviceEndsTheTransferWithOneMessage) {
    for (const TransferMode mode : {TransferMode::Receive, TransferMode::SendAll}) {
        SCOPED_TRACE(static_cast<int>(mode));
        prompter.shown.clear();
        if (mode == TransferMode::Receive) {
            controller.ReceiveAppend();
            port.Receive(OrganiserStream(2).left(300));
        } else {
            controller.SendAll();
            Click("StartButton");
        }
        port.Close();
        port.RaiseEvent(CommEvent::DeviceLost, "/dev/ttyUSB0: Input/output error");
        port.RaiseEvent(CommEvent::DeviceLost, "/dev/ttyUSB0: Input/output error");
        EXPECT_EQ(transferMode, TransferMode::Idle);
        EXPECT_EQ(controller.Dialog(), nullptr);
        EXPECT_TRUE(mainWindow.isEnabled());
        ASSERT_EQ(prompter.Boxes().size(), 1);
        // What happened, what to check, then the system's reason.
        EXPECT_EQ(prompter.Boxes().at(0).text,
                  QStringLiteral("%1を中止しました\n"
                                 "通信機器が見つからなくなりました\n"
                                 "ケーブルやUSB変換器の接続を確かめてください\n"
                                 "/dev/ttyUSB0: Input/output error")
                      .arg(mode == TransferMode::Receive ? "受信" : "送信"));
        EXPECT_EQ(prompter.Boxes().at(0).icon, BoxIcon::Exclamation);
        EXPECT_TRUE(prompter.Boxes().at(0).beepBefore);
        EXPECT_EQ(changed, 0);
    }
}

TEST_F(LinkControllerTest, ErrorEventsAskAndCancelClosesThePortOnly) {
    // Every event with a text of SerialAlertText is asked about; the rest are not.
    const CommEvent events[] = {
        CommEvent::CtsTimeout,     CommEvent::DsrTimeout,   CommEvent::Overrun,
        CommEvent::CarrierTimeout, CommEvent::RxOverflow,   CommEvent::TxFull,
        CommEvent::Unknown,        CommEvent::Send,         CommEvent::LineChange,
        CommEvent::EofReceived,    CommEvent::FramingError, CommEvent::ParityError,
    };
    controller.ReceiveAppend();
    int asked = 0;
    for (const CommEvent e : events) {
        SCOPED_TRACE(static_cast<int>(e));
        prompter.shown.clear();
        prompter.answers = {BoxAnswer::Ok};
        port.RaiseEvent(e, "detail");
        EXPECT_TRUE(port.IsOpen());
        const std::optional<QString> text = SerialAlertText(e, "detail");
        if (!text) {
            EXPECT_TRUE(prompter.Boxes().isEmpty());
            prompter.answers.clear();
            continue;
        }
        ++asked;
        ASSERT_EQ(prompter.Boxes().size(), 1);
        EXPECT_EQ(prompter.Boxes().at(0).text, *text);
        EXPECT_EQ(prompter.Boxes().at(0).title, "Press Cancel to Quit, Ok to ignore.");
        EXPECT_EQ(prompter.Boxes().at(0).buttons, BoxButtons::OkCancel);
        EXPECT_TRUE(prompter.Boxes().at(0).beepBefore);
    }
    EXPECT_EQ(asked, 7);
    prompter.answers = {BoxAnswer::Cancel};
    port.RaiseEvent(CommEvent::Overrun);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(transferMode, TransferMode::Receive);
    EXPECT_NE(controller.Dialog(), nullptr);
    Click("CancelButton");
    EXPECT_EQ(transferMode, TransferMode::Idle);
}

TEST_F(LinkControllerTest, CommandsDoNothingWhileAnotherTransferRuns) {
    transferMode = TransferMode::Dialling;
    prompter.answers = {BoxAnswer::Yes};
    controller.ReceiveReplace();
    controller.ReceiveAppend();
    controller.SendAll();
    controller.SendSelected({0});
    controller.OpenOptions();
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_EQ(port.openCount, 0);
    EXPECT_EQ(controller.Dialog(), nullptr);
    EXPECT_EQ(transferMode, TransferMode::Dialling);
}

TEST_F(LinkControllerTest, OptionsOkAppliesPortAndLineAtOnceAndHandshakingLater) {
    port.SetPortNumber(1);
    port.handshaking = Handshaking::RtsCts;
    auto answer = [](const char* option, bool ok) {
        QTimer::singleShot(0, [option, ok] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            if (option) {
                dialog->findChild<QAbstractButton*>(QString::fromLatin1(option))->click();
            }
            dialog->findChild<QAbstractButton*>(ok ? "OkButton" : "CancelButton")->click();
        });
    };
    answer("LinkSpeedOption0", false);
    controller.OpenOptions();
    EXPECT_EQ(settings, (LinkSettings{3, "4800", Handshaking::XonXoff}));
    EXPECT_EQ(port.PortNumber(), 1);

    answer("LinkPortOption3", true);
    controller.OpenOptions();
    EXPECT_EQ(settings, (LinkSettings{4, "4800", Handshaking::XonXoff}));
    EXPECT_EQ(port.PortNumber(), 4);
    EXPECT_EQ(port.lineSettings, "4800,n,8,1");
    EXPECT_EQ(port.handshaking, Handshaking::RtsCts);
    controller.ReceiveAppend();
    EXPECT_EQ(port.handshaking, Handshaking::XonXoff);
}

}  // namespace
