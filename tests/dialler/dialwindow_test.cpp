// SPDX-License-Identifier: MIT
#include "dialler/dialwindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QtTest/QTest>

#include "dialler/dialler.h"
#include "dialler/modemsettingsdialog.h"
#include "dialler/picturebutton.h"
#include "fake_commport.h"
#include "fake_prompter.h"
#include "manual_ticksource.h"
#include "phonebook/sjis.h"
#include "tooltips.h"

using namespace qomvar;
using qomvar::test::FakeCommPort;
using qomvar::test::FakePrompter;
using qomvar::test::ManualTickSource;
using qomvar::test::Shown;

namespace {

class DialWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        settings.outsideLinePrefix = "0";
        settings.dialMode = "T";
        settings.reDial = 2;
        settings.redialPause = 1;
        settings.carrierPrefix = "0077";
        main.setGeometry(100, 100, 600, 400);
        main.show();
    }
    void TearDown() override {
        // Windows a test left open refer to this fixture's state.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            delete qobject_cast<DialWindow*>(w);
        }
    }

    DialWindow* Open(const QByteArray& phone, bool carrier = false) {
        return OpenDialWindow(ctx, phone, carrier);
    }
    QString Msg(DialWindow* f) { return f->findChild<QLabel*>("MessageLabel")->text(); }
    QPushButton* Button(DialWindow* f, const char* name) {
        return f->findChild<QPushButton*>(name);
    }
    // Drives the open window's run to the first dial command.
    void ToFirstAttempt() {
        ticks->Advance(2);
        port->Drain();
        port->Receive("OK\r\n");
        ticks->Advance(4);
        port->Drain();
    }

    FakePrompter prompter;
    TransferMode transferMode = TransferMode::Idle;
    DialSettings settings;
    QWidget main;
    FakeCommPort* port = nullptr;
    ManualTickSource* ticks = nullptr;
    int portsMade = 0;
    DiallerContext ctx{transferMode,
                       prompter,
                       &main,
                       {},
                       settings,
                       [this] {
                           auto p = std::make_unique<FakeCommPort>();
                           port = p.get();
                           ++portsMade;
                           return p;
                       },
                       [this] {
                           auto t = std::make_unique<ManualTickSource>();
                           ticks = t.get();
                           return t;
                       }};
};

TEST_F(DialWindowTest, OpensOverTheMainWindowAndDialsTheFirstLine) {
    QPointer<DialWindow> form = Open(
        "03-1234-5678\x1f"
        "090-1111-2222");
    ASSERT_TRUE(form);
    EXPECT_EQ(transferMode, TransferMode::Dialling);
    EXPECT_FALSE(main.isEnabled());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("電話をかける"));
    const QRect m = main.frameGeometry();
    EXPECT_EQ(form->pos(), QPoint(m.left() + m.width() / 2 - form->width() / 2,
                                  m.top() + m.height() / 2 - form->height() / 2));
    EXPECT_EQ(form->findChild<QLabel*>("NumberLabel")->text(), QStringLiteral("03-1234-5678"));
    EXPECT_EQ(form->findChild<QLabel*>("NumberLabel")->textFormat(), Qt::PlainText);
    EXPECT_TRUE(port->IsOpen());
    EXPECT_FALSE(Button(form, "RedialButton")->isEnabled());

    ToFirstAttempt();
    EXPECT_EQ(port->writes, (QList<QByteArray>{"ATZ\r\n", "ATDT0,03-1234-5678\r\n"}));
    EXPECT_EQ(Msg(form), QStringLiteral("1回目 ダイヤル中"));
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(DialWindowTest, CarrierPrefixGoesInFrontAndItsDashIsDroppedOnEvenAttempts) {
    DialWindow* form = Open("03-1234-5678", true);
    EXPECT_EQ(form->findChild<QLabel*>("NumberLabel")->text(), QStringLiteral("0077-03-1234-5678"));
    ToFirstAttempt();
    port->Receive("BUSY\r\n");
    EXPECT_EQ(Msg(form), QStringLiteral("1回目 話中　ﾘﾀﾞｲｱﾙ待機中"));
    ticks->Advance(3);
    port->Drain();
    EXPECT_EQ(port->writes.mid(1),
              (QList<QByteArray>{"ATDT0,0077-03-1234-5678\r\n", "ATDT0,007703-1234-5678\r\n"}));
}

TEST_F(DialWindowTest, FullWidthCharactersAreRefusedAndNothingIsSent) {
    for (const auto& [phone, carrier] : {std::pair{sjis::Literal(u"03-1234-567８"), false},
                                         std::pair{QByteArray("03-1234-5678"), true}}) {
        settings.carrierPrefix = sjis::Literal(u"００77");
        prompter.shown.clear();
        QPointer<DialWindow> form = Open(phone, carrier);
        ASSERT_TRUE(form);
        ASSERT_EQ(prompter.Boxes().size(), 1);
        const Shown box = prompter.Boxes().first();
        EXPECT_EQ(box.text, QStringLiteral("１行目の電話番号に全角文字が含まれている為\n"
                                           "ダイヤルできません"));
        EXPECT_EQ(box.icon, BoxIcon::Exclamation);
        EXPECT_TRUE(box.beepBefore);
        EXPECT_EQ(port->openCount, 0);
        EXPECT_TRUE(form->isVisible());
        EXPECT_FALSE(Button(form, "RedialButton")->isEnabled());
        form->close();
        EXPECT_EQ(transferMode, TransferMode::Idle);
    }
}

TEST_F(DialWindowTest, RedialIsOfferedOnceTheRunHasEndedNotDuringIt) {
    DialWindow* form = Open("03-1234-5678");
    ToFirstAttempt();
    port->Receive("BUSY");
    EXPECT_FALSE(Button(form, "RedialButton")->isEnabled());
    ticks->Advance(3);
    port->Drain();
    port->Receive("BUSY");
    EXPECT_EQ(Msg(form), QStringLiteral("話中"));
    ASSERT_TRUE(Button(form, "RedialButton")->isEnabled());
    EXPECT_TRUE(port->IsOpen());

    Button(form, "RedialButton")->click();
    EXPECT_EQ(port->openCount, 2);
    EXPECT_FALSE(Button(form, "RedialButton")->isEnabled());
    ticks->Advance(2);
    EXPECT_EQ(Msg(form), QStringLiteral("MODEM初期化中"));
    EXPECT_EQ(port->writes.last(), QByteArray("ATZ\r\n"));
}

TEST_F(DialWindowTest, FailuresShowTheirBoxesAndOfferRedial) {
    DialWindow* form = Open("03-1234-5678");
    ticks->Advance(2);
    port->Drain();
    ticks->Advance(kOkTicks + 1);
    ASSERT_EQ(prompter.Boxes().size(), 1);
    EXPECT_EQ(prompter.Boxes().first().text, QStringLiteral("初期化に失敗しました"));
    EXPECT_EQ(prompter.Boxes().first().icon, BoxIcon::None);
    EXPECT_FALSE(port->IsOpen());
    EXPECT_EQ(Msg(form), QStringLiteral("初期化に失敗しました"));
    EXPECT_TRUE(Button(form, "RedialButton")->isEnabled());
    form->close();

    // A device that vanishes while the modem dials.
    prompter.shown.clear();
    form = Open("03-1234-5678");
    ToFirstAttempt();
    port->Close();
    port->RaiseEvent(CommEvent::DeviceLost, QStringLiteral("/dev/ttyUSB0: Input/output error"));
    ASSERT_EQ(prompter.Boxes().size(), 1);
    EXPECT_EQ(prompter.Boxes().first().text,
              *SerialAlertText(CommEvent::DeviceLost, "/dev/ttyUSB0: Input/output error"));
    EXPECT_EQ(prompter.Boxes().first().icon, BoxIcon::Exclamation);
    EXPECT_EQ(Msg(form), QStringLiteral("通信機器が見つかりません"));
    EXPECT_TRUE(Button(form, "RedialButton")->isEnabled());
    form->close();

    prompter.shown.clear();
    ctx.makePort = [this] {
        auto p = std::make_unique<FakeCommPort>();
        p->openError = QStringLiteral("ポートが使用中です");
        port = p.get();
        return p;
    };
    form = Open("03-1234-5678");
    ASSERT_EQ(prompter.Boxes().size(), 1);
    EXPECT_EQ(prompter.Boxes().first().text, QStringLiteral("ポートが使用中です"));
    EXPECT_EQ(prompter.Boxes().first().icon, BoxIcon::Exclamation);
    EXPECT_TRUE(Button(form, "RedialButton")->isEnabled());
}

TEST_F(DialWindowTest, AFailedCallIsSaidInTheWindowAndRedialDialsAgain) {
    DialWindow* form = Open("03-1234-5678");
    ToFirstAttempt();
    port->Receive("ATDT0,03-1234-5678\r\r\nNO CARRIER\r\n");
    EXPECT_EQ(Msg(form), QStringLiteral("1回目 つながりませんでした"));
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_FALSE(port->IsOpen());
    ASSERT_TRUE(Button(form, "RedialButton")->isEnabled());

    Button(form, "RedialButton")->click();
    EXPECT_EQ(port->openCount, 2);
    EXPECT_FALSE(Button(form, "RedialButton")->isEnabled());
    ToFirstAttempt();
    EXPECT_EQ(port->writes.last(), QByteArray("ATDT0,03-1234-5678\r\n"));
    EXPECT_EQ(Msg(form), QStringLiteral("1回目 ダイヤル中"));
}

TEST_F(DialWindowTest, SerialEventsAskAndCancelClosesThePort) {
    Open("03-1234-5678");
    prompter.answers = {BoxAnswer::Ok, BoxAnswer::Cancel};
    port->RaiseEvent(CommEvent::Overrun);
    EXPECT_TRUE(port->IsOpen());
    port->RaiseEvent(CommEvent::CtsTimeout);
    EXPECT_FALSE(port->IsOpen());
    port->RaiseEvent(CommEvent::ParityError);
    ASSERT_EQ(prompter.Boxes().size(), 2);
    for (const Shown& box : prompter.Boxes()) {
        EXPECT_EQ(box.title, QStringLiteral("Press Cancel to Quit, Ok to ignore."));
        EXPECT_EQ(box.buttons, BoxButtons::OkCancel);
        EXPECT_TRUE(box.beepBefore);
    }
    EXPECT_EQ(prompter.BoxTexts(), (QStringList{"Overrun Error", "CTS Timeout"}));
}

TEST_F(DialWindowTest, ClosingAtAnyMomentEndsTheRun) {
    // 閉じる and the window frame's close button, each while waiting for BUSY.
    for (const bool frame : {false, true}) {
        SCOPED_TRACE(frame);
        QPointer<DialWindow> form = Open("03-1234-5678");
        ToFirstAttempt();
        const qsizetype written = port->writes.size();
        if (frame) {
            form->close();
        } else {
            Button(form, "OkButton")->click();
        }
        EXPECT_EQ(transferMode, TransferMode::Idle);
        EXPECT_TRUE(main.isEnabled());
        EXPECT_FALSE(port->IsOpen());
        EXPECT_FALSE(ticks->IsRunning());
        port->Receive("BUSY");
        EXPECT_EQ(port->writes.size(), written);
        EXPECT_TRUE(prompter.shown.isEmpty());
        EXPECT_TRUE(QTest::qWaitFor([&] { return form.isNull(); }));
    }
}

TEST_F(DialWindowTest, NothingOpensWhileBusyOrForAnEmptyNumber) {
    EXPECT_EQ(Open(""), nullptr);
    EXPECT_EQ(Open("\x1f"
                   "03-1234-5678"),
              nullptr);
    transferMode = TransferMode::Receive;
    EXPECT_EQ(Open("03-1234-5678"), nullptr);
    EXPECT_EQ(portsMade, 0);
    EXPECT_TRUE(main.isEnabled());
}

TEST(PictureButton, ShowsThePressedFaceWhileDownAndReportsTheRelease) {
    QWidget parent;
    PictureButton* tel = MakeImageTel(&parent);
    PictureButton* carrier = MakeCarrierPicture(&parent);
    EXPECT_EQ(tel->objectName(), QStringLiteral("PhonePicture"));
    EXPECT_EQ(carrier->objectName(), QStringLiteral("CarrierPicture"));
    EXPECT_NE(tel->Face().toImage(), carrier->Face().toImage());
    parent.show();
    int released = 0;
    QObject::connect(tel, &PictureButton::Released, [&] { ++released; });
    const QImage up = tel->Face().toImage();
    QTest::mousePress(tel, Qt::LeftButton);
    EXPECT_TRUE(tel->IsPressed());
    EXPECT_NE(tel->Face().toImage(), up);
    EXPECT_EQ(released, 0);
    QTest::mouseRelease(tel, Qt::LeftButton);
    EXPECT_FALSE(tel->IsPressed());
    EXPECT_EQ(tel->Face().toImage(), up);
    EXPECT_EQ(released, 1);
    QTest::mouseClick(tel, Qt::RightButton);
    EXPECT_EQ(released, 1);
}

// A keyboard reaches the telephone buttons with Tab and presses them as any button: Space on
// its release, Return at once; Space held as the focus leaves dials nothing.
TEST(PictureButton, TabReachesItAndSpaceOrReturnPressesIt) {
    QWidget parent;
    auto* before = new QPushButton(QStringLiteral("前"), &parent);
    PictureButton* tel = MakeImageTel(&parent);
    parent.show();
    QApplication::setActiveWindow(&parent);
    before->setFocus();
    int released = 0;
    QObject::connect(tel, &PictureButton::Released, [&] { ++released; });
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(tel->hasFocus());

    QTest::keyPress(tel, Qt::Key_Space);
    EXPECT_TRUE(tel->IsPressed());
    EXPECT_EQ(released, 0);
    QTest::keyRelease(tel, Qt::Key_Space);
    EXPECT_FALSE(tel->IsPressed());
    EXPECT_EQ(released, 1);
    QTest::keyClick(tel, Qt::Key_Return);
    EXPECT_EQ(released, 2);

    QTest::keyPress(tel, Qt::Key_Space);
    before->setFocus();
    QTest::keyRelease(tel, Qt::Key_Space);
    EXPECT_FALSE(tel->IsPressed());
    EXPECT_EQ(released, 2);
}

TEST_F(DialWindowTest, EveryButtonOfTheModemWindowsHasATooltip) {
    QPointer<DialWindow> dial = Open("03-1234-5678");
    ASSERT_TRUE(dial);
    ModemSettingsDialog setup(settings, prompter, {});
    for (const QWidget* form :
         {static_cast<QWidget*>(dial.data()), static_cast<QWidget*>(&setup)}) {
        const test::ButtonTips tips = test::CheckButtonTips(*form);
        EXPECT_EQ(tips.buttons, 2) << form->objectName().toStdString();
        EXPECT_TRUE(tips.missing.isEmpty()) << tips.missing.join(", ").toStdString();
    }
}

}  // namespace
