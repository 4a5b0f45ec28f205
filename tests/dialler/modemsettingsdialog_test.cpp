// SPDX-License-Identifier: MIT
#include "dialler/modemsettingsdialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>

#include "dialler/dialler.h"
#include "fake_prompter.h"
#include "widgets/accesskeys.h"

using namespace qomvar;
using qomvar::test::FakePrompter;
using qomvar::test::Shown;

namespace {

template <typename T>
T* Find(QWidget* form, const char* name) {
    T* w = form->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

DialSettings Stored() {
    DialSettings s;
    s.telPort = 3;
    s.telSpeed = "19200";
    s.dialMode = "T";
    s.outsideLinePrefix = "9";
    s.modemIni = "AT&F";
    s.reDial = 4;
    s.redialPause = 7;
    s.carrierPrefix = "0077";
    return s;
}

// Presses OK and reports whether the dialog took the values.
bool PressOk(ModemSettingsDialog& form) {
    Find<QPushButton>(&form, "OkButton")->click();
    return form.result() == QDialog::Accepted;
}

TEST(ModemSettingsDialog, OpensWithTheStoredValues) {
    FakePrompter prompter;
    ModemSettingsDialog form(Stored(), prompter, {});
    EXPECT_TRUE(Find<QRadioButton>(&form, "ModemPortOption2")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>(&form, "ModemSpeedOption3")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>(&form, "DialModeOption1")->isChecked());
    EXPECT_EQ(Find<QLineEdit>(&form, "InitCommandBox")->text(), QStringLiteral("AT&F"));
    EXPECT_TRUE(Find<QCheckBox>(&form, "OutsideLineCheck")->isChecked());
    EXPECT_EQ(Find<QLineEdit>(&form, "OutsideLinePrefixBox")->text(), QStringLiteral("9"));
    EXPECT_EQ(Find<QLineEdit>(&form, "AttemptsBox")->text(), QStringLiteral("4"));
    EXPECT_EQ(Find<QLineEdit>(&form, "PauseBox")->text(), QStringLiteral("7"));
    EXPECT_TRUE(Find<QCheckBox>(&form, "CarrierCheck")->isChecked());
    EXPECT_TRUE(Find<QLineEdit>(&form, "CarrierPrefixBox")->isEnabled());
    EXPECT_EQ(Find<QLineEdit>(&form, "CarrierPrefixBox")->text(), QStringLiteral("0077"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("ﾀﾞｲﾔﾙ用MODEM設定"));
    EXPECT_EQ(Find<QPushButton>(&form, "OkButton")->text(), QStringLiteral("OK(&O)"));
    // Unchanged values come back unchanged.
    EXPECT_TRUE(PressOk(form));
    EXPECT_EQ(form.Result(), Stored());
}

TEST(ModemSettingsDialog, OpensCentredOnTheWholeScreen) {
    FakePrompter prompter;
    ModemSettingsDialog form(Stored(), prompter, {});
    const QRect s = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(form.pos(), QPoint(s.left() + (s.width() - form.width()) / 2,
                                 s.top() + (s.height() - form.height()) / 2));
}

TEST(ModemSettingsDialog, DefaultsAndValuesOutsideTheListsShowTheDefaultChoices) {
    // The dialog shows them as reading the settings file leaves them.
    DialSettings hostile;
    hostile.telPort = SaneModemPort(0);
    hostile.telSpeed = SaneModemSpeed("300");
    hostile.dialMode = SaneDialMode("Q");
    FakePrompter prompter;
    ModemSettingsDialog form(hostile, prompter, {});
    EXPECT_TRUE(Find<QRadioButton>(&form, "ModemPortOption1")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>(&form, "ModemSpeedOption2")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>(&form, "DialModeOption0")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(&form, "OutsideLineCheck")->isChecked());
    EXPECT_TRUE(Find<QLineEdit>(&form, "OutsideLinePrefixBox")->text().isEmpty());
    EXPECT_FALSE(Find<QLineEdit>(&form, "CarrierPrefixBox")->isEnabled());
    EXPECT_FALSE(Find<QLabel>(&form, "CarrierCaption")->isEnabled());
    EXPECT_TRUE(PressOk(form));
    EXPECT_EQ(form.Result(), DialSettings{});
}

TEST(ModemSettingsDialog, TypedNumbersFollowTheAttemptsAndPauseRules) {
    struct Case {
        const char16_t* attempts;
        const char16_t* pause;
        int reDial;
        int redialPause;
    };
    const Case cases[] = {
        {u"0", u"0", 1, 0},   {u"abc", u"", 1, 0},       {u"2.9", u"1.5", 2, 1},
        {u"-4", u"-4", 1, 0}, {u" 12", u"30秒", 12, 30}, {u"99999", u"99999", 32767, 32767},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.attempts).toStdString());
        FakePrompter prompter;
        ModemSettingsDialog form(Stored(), prompter, {});
        Find<QLineEdit>(&form, "AttemptsBox")->setText(QString::fromUtf16(c.attempts));
        Find<QLineEdit>(&form, "PauseBox")->setText(QString::fromUtf16(c.pause));
        ASSERT_TRUE(PressOk(form));
        EXPECT_EQ(form.Result().reDial, c.reDial);
        EXPECT_EQ(form.Result().redialPause, c.redialPause);
    }
}

TEST(ModemSettingsDialog, WrongCarrierPrefixIsRefusedAndTheDialogStays) {
    for (const char16_t* typed : {u"００77", u"007", u"", u"0a77"}) {
        const QString text = QString::fromUtf16(typed);
        SCOPED_TRACE(text.toStdString());
        FakePrompter prompter;
        ModemSettingsDialog form(Stored(), prompter, {});
        Find<QLineEdit>(&form, "CarrierPrefixBox")->setText(text);
        Find<QLineEdit>(&form, "AttemptsBox")->setText(QStringLiteral("9"));
        EXPECT_FALSE(PressOk(form));
        ASSERT_EQ(prompter.Boxes().size(), 1);
        const Shown box = prompter.Boxes().first();
        EXPECT_EQ(box.text, QStringLiteral("NCCの番号が誤りです"));
        EXPECT_EQ(box.icon, BoxIcon::None);
        EXPECT_EQ(box.buttons, BoxButtons::Ok);
        EXPECT_TRUE(box.beepBefore);
        EXPECT_EQ(Find<QLineEdit>(&form, "CarrierPrefixBox")->text(), text);
        EXPECT_EQ(form.Result(), Stored());
    }
}

TEST(ModemSettingsDialog, BoxesClearOrFillThePrefixes) {
    FakePrompter prompter;
    DialSettings stored = Stored();
    stored.outsideLinePrefix.clear();
    ModemSettingsDialog form(stored, prompter, {});
    auto* outsideLine = Find<QCheckBox>(&form, "OutsideLineCheck");
    auto* outsideLinePrefix = Find<QLineEdit>(&form, "OutsideLinePrefixBox");
    outsideLine->click();
    EXPECT_EQ(outsideLinePrefix->text(), QStringLiteral("0"));
    outsideLinePrefix->clear();
    // Unticking NCC keeps its text but disables it, and OK drops the prefix.
    auto* chk = Find<QCheckBox>(&form, "CarrierCheck");
    chk->click();
    EXPECT_FALSE(Find<QLineEdit>(&form, "CarrierPrefixBox")->isEnabled());
    EXPECT_EQ(Find<QLineEdit>(&form, "CarrierPrefixBox")->text(), QStringLiteral("0077"));
    ASSERT_TRUE(PressOk(form));
    EXPECT_EQ(form.Result().outsideLinePrefix, QByteArray("0"));
    EXPECT_TRUE(form.Result().carrierPrefix.isEmpty());

    ModemSettingsDialog again(Stored(), prompter, {});
    Find<QCheckBox>(&again, "OutsideLineCheck")->click();
    EXPECT_TRUE(Find<QLineEdit>(&again, "OutsideLinePrefixBox")->text().isEmpty());
    ASSERT_TRUE(PressOk(again));
    EXPECT_TRUE(again.Result().outsideLinePrefix.isEmpty());
}

TEST(ModemSettingsDialog, PastedControlCharactersNeverReachTheModemCommands) {
    FakePrompter prompter;
    ModemSettingsDialog form(Stored(), prompter, {});
    Find<QLineEdit>(&form, "InitCommandBox")->setText(QStringLiteral("AT&F\tE1\r\nATH"));
    Find<QLineEdit>(&form, "OutsideLinePrefixBox")->setText(QStringLiteral("0\x1b"));
    ASSERT_TRUE(PressOk(form));
    EXPECT_EQ(form.Result().modemIni, QByteArray("AT&FE1ATH"));
    EXPECT_EQ(form.Result().outsideLinePrefix, QByteArray("0"));
}

TEST(ModemSettingsDialog, TextShiftJisCannotHoldIsKeptAndNamed) {
    FakePrompter prompter;
    ModemSettingsDialog form(Stored(), prompter, {});
    Find<QLineEdit>(&form, "InitCommandBox")->setText(QStringLiteral("ATZ😀"));
    EXPECT_FALSE(PressOk(form));
    EXPECT_EQ(prompter.BoxTexts(), QStringList{QStringLiteral("「😀」は使用できない文字です")});
    EXPECT_EQ(Find<QLineEdit>(&form, "InitCommandBox")->text(), QStringLiteral("ATZ😀"));
}

// Runs act on the modal dialog as soon as it is up.
void OnModal(std::function<void(QWidget*)> act) {
    QTimer::singleShot(0, [act] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        act(modal);
    });
}

TEST(DialSetup, OkReplacesTheSettingsAndCancelKeepsEverything) {
    FakePrompter prompter;
    TransferMode transferMode = TransferMode::Idle;
    DialSettings settings = Stored();
    QWidget main;
    main.show();
    DiallerContext ctx{transferMode, prompter, &main, {}, settings, {}};

    OnModal([](QWidget* m) {
        m->findChild<QLineEdit*>("AttemptsBox")->setText("2");
        m->findChild<QPushButton*>("CancelButton")->click();
    });
    EXPECT_FALSE(RunDialSetup(ctx));
    EXPECT_EQ(settings, Stored());

    OnModal([](QWidget* m) {
        m->findChild<QCheckBox*>("CarrierCheck")->click();
        m->findChild<QPushButton*>("OkButton")->click();
    });
    EXPECT_TRUE(RunDialSetup(ctx));
    EXPECT_TRUE(settings.carrierPrefix.isEmpty());

    OnModal([](QWidget* m) {
        m->findChild<QCheckBox*>("CarrierCheck")->click();
        m->findChild<QLineEdit*>("CarrierPrefixBox")->setText("0088");
        m->findChild<QPushButton*>("OkButton")->click();
    });
    EXPECT_TRUE(RunDialSetup(ctx));
    EXPECT_EQ(settings.carrierPrefix, QByteArray("0088"));

    transferMode = TransferMode::Receive;
    EXPECT_FALSE(RunDialSetup(ctx));
}

TEST(ModemSettingsDialog, BothAccessKeysPressTheirButtons) {
    struct Case {
        Qt::Key key;
        int result;
    };
    const Case cases[] = {{Qt::Key_O, QDialog::Accepted},
                          {Qt::Key(u'ｵ'), QDialog::Accepted},
                          {Qt::Key_C, QDialog::Rejected},
                          {Qt::Key(u'ｷ'), QDialog::Rejected}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        FakePrompter prompter;
        ModemSettingsDialog form(Stored(), prompter, {});
        form.setResult(-1);
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        // Through the window system, as a keyboard delivers it, so shortcuts are matched.
        QTest::sendKeyEvent(QTest::Click, form.windowHandle(), c.key,
                            QString(QChar(static_cast<char16_t>(c.key))).toLower(),
                            Qt::AltModifier);
        // A mnemonic presses its button with a short animation.
        EXPECT_TRUE(QTest::qWaitFor([&] { return form.result() != -1; }));
        EXPECT_EQ(form.result(), c.result);
    }
}

TEST(Captions, TwoAccessKeysShowTheLatinOneAndKeepTheKanaOne) {
    const Caption ok = ParseCaption(QStringLiteral("OK(&O&ｵ)"));
    EXPECT_EQ(ok.text, QStringLiteral("OK(&O)"));
    EXPECT_EQ(ok.kana, QChar(u'ｵ'));
    const Caption menu = ParseCaption(QStringLiteral("MODEM設定(&D&ｾ)"));
    EXPECT_EQ(menu.text, QStringLiteral("MODEM設定(&D)"));
    EXPECT_EQ(menu.kana, QChar(u'ｾ'));
    const Caption plain = ParseCaption(QStringLiteral("閉じる"));
    EXPECT_EQ(plain.text, QStringLiteral("閉じる"));
    EXPECT_TRUE(plain.kana.isNull());
}

}  // namespace
