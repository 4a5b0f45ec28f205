// SPDX-License-Identifier: MIT
// The dialling window over the real serial port, against a modem played on a pseudo-terminal.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest/QTest>

#include "dialler/dialler.h"
#include "dialler/dialwindow.h"
#include "fake_prompter.h"
#include "hayes_modem.h"
#include "manual_ticksource.h"
#include "os/serialport.h"
#include "pty.h"

using namespace qomvar;
using qomvar::test::FakePrompter;
using qomvar::test::HayesModem;
using qomvar::test::ManualTickSource;
using qomvar::test::PtyPair;

namespace {

// Short enough to run the whole dialogue in a moment, long enough for the modem's answers to
// arrive well within the limits counted in ticks.
constexpr int kTestTickMs = 100;

class DialOverPty : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(pty.IsOpen()) << pty.Error().toStdString();
        settings.telPort = 4;
        settings.telSpeed = "19200";
        settings.dialMode = "T";
        settings.outsideLinePrefix = "0";
        settings.modemIni = "ATZ";
        settings.reDial = 3;
        settings.redialPause = 1;
        main.show();
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            delete qobject_cast<DialWindow*>(w);
        }
    }

    QString Msg() const { return form->findChild<QLabel*>("MessageLabel")->text(); }

    PtyPair pty;
    HayesModem modem{pty};
    FakePrompter prompter;
    TransferMode transferMode = TransferMode::Idle;
    DialSettings settings;
    QWidget main;
    QPointer<DialWindow> form;
    DiallerContext ctx{
        transferMode,
        prompter,
        &main,
        {},
        settings,
        [this] {
            // Maps port number 4, the one SetUp puts in telPort, to the slave side of the pty, so
            // the real port class opens it like a device.
            return std::make_unique<SerialCommPort>(PortDevices{{4, pty.SlaveName()}});
        },
        [] { return std::make_unique<TimerTickSource>(kTestTickMs); }};
};

TEST_F(DialOverPty, EchoingModemAnswersBusyToEveryAttempt) {
    form = OpenDialWindow(ctx,
                          "03-1234-5678\x1f"
                          "045-000-1111",
                          false);
    ASSERT_TRUE(form);
    QPushButton* redial = form->findChild<QPushButton*>("RedialButton");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return redial->isEnabled() || !prompter.shown.isEmpty(); }, 20000));
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.BoxTexts().join(" / ").toStdString();
    EXPECT_EQ(modem.received, QByteArray("ATZ\r\n"
                                         "ATDT0,03-1234-5678\r\n"
                                         "ATDT0,031234-5678\r\n"
                                         "ATDT0,03-1234-5678\r\n"));
    EXPECT_EQ(Msg(), QStringLiteral("話中"));
    EXPECT_EQ(form->findChild<QLabel*>("NumberLabel")->text(), QStringLiteral("03-1234-5678"));
    EXPECT_TRUE(form->Port().IsOpen());

    // ﾘﾀﾞｲｱﾙ starts over from the initialisation.
    redial->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return modem.commands.size() >= 5; }, 20000));
    EXPECT_EQ(modem.commands.at(4), QByteArray("ATZ"));

    form->findChild<QPushButton*>("OkButton")->click();
    EXPECT_EQ(transferMode, TransferMode::Idle);
    EXPECT_TRUE(main.isEnabled());
}

TEST_F(DialOverPty, SilentModemFailsTheInitialisation) {
    modem.answerOk = false;
    form = OpenDialWindow(ctx, "03-1234-5678", false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompter.shown.isEmpty(); }, 20000));
    EXPECT_EQ(prompter.BoxTexts(), QStringList{QStringLiteral("初期化に失敗しました")});
    EXPECT_EQ(modem.received, QByteArray("ATZ\r\n"));
    EXPECT_FALSE(form->Port().IsOpen());
    EXPECT_EQ(Msg(), QStringLiteral("初期化に失敗しました"));
    EXPECT_TRUE(form->findChild<QPushButton*>("RedialButton")->isEnabled());
}

// Ticks given by hand: what ends "at once" ends without another tick.
class DialOverPtyByHand : public DialOverPty {
  protected:
    void SetUp() override {
        DialOverPty::SetUp();
        ctx.makeTicks = [this] {
            auto t = std::make_unique<ManualTickSource>();
            ticks = t.get();
            return t;
        };
    }
    // Opens the window and brings the run to the wait for the answer to its first dial.
    void DialFirst() {
        form = OpenDialWindow(ctx, "03-1234-5678", false);
        ASSERT_TRUE(form);
        ticks->Advance(kSettleTicks + 1);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return form->findChild<DialSequence*>()->CurrentState() ==
                   DialSequence::State::PausingAfterOk;
        }));
        ticks->Advance(kAfterOkTicks + 1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return modem.commands.size() >= 2; }));
    }
    QPushButton* Redial() const { return form->findChild<QPushButton*>("RedialButton"); }

    ManualTickSource* ticks = nullptr;
};

TEST_F(DialOverPtyByHand, ModemAnswersThatTheCallFailedEndTheDialAtOnce) {
    const std::pair<QByteArray, QString> cases[] = {
        {"NO CARRIER", QStringLiteral("1回目 つながりませんでした")},
        {"NO DIALTONE", QStringLiteral("1回目 発信音がありません")},
        {"NO ANSWER", QStringLiteral("1回目 相手が出ません")},
        {"ERROR", QStringLiteral("1回目 MODEMエラー")},
    };
    for (const auto& [answer, text] : cases) {
        SCOPED_TRACE(answer.toStdString());
        modem.dialAnswer = answer;
        modem.commands.clear();
        DialFirst();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Redial()->isEnabled(); })) << Msg().toStdString();
        EXPECT_EQ(Msg(), text);
        EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.BoxTexts().join(" / ").toStdString();
        EXPECT_EQ(modem.commands, (QList<QByteArray>{"ATZ", "ATDT0,03-1234-5678"}));
        EXPECT_FALSE(form->Port().IsOpen());
        form->findChild<QPushButton*>("OkButton")->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return form.isNull(); }));
    }
}

TEST_F(DialOverPtyByHand, AModemThatVanishesWhileDiallingIsSaidAtOnce) {
    modem.answerBusy = false;
    DialFirst();
    pty.CloseMaster();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Redial()->isEnabled(); }))
        << Msg().toStdString() << prompter.BoxTexts().join(" / ").toStdString();
    ASSERT_EQ(prompter.Boxes().size(), 1);
    EXPECT_TRUE(prompter.Boxes().at(0).text.startsWith(
        "通信機器が見つからなくなりました\nケーブルやUSB変換器の接続を確かめてください\n"));
    EXPECT_EQ(Msg(), QStringLiteral("通信機器が見つかりません"));
    EXPECT_FALSE(form->Port().IsOpen());
}

}  // namespace
