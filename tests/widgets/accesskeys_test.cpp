// SPDX-License-Identifier: MIT
#include "widgets/accesskeys.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTest>

using namespace qomvar;

TEST(AccessKeys, ShowsTheLatinKeyAndKeepsTheKanaKeyApart) {
    struct Case {
        QString caption;
        QString shown;
        QChar kana;
    };
    const Case cases[] = {
        {"OK(&O&ｵ)", "OK(&O)", u'ｵ'},
        {"送信開始(&S&ｽ)", "送信開始(&S)", u'ｽ'},
        {"中止(&C&ｷ)", "中止(&C)", u'ｷ'},
        {"DB-Z通信条件(&O&ﾂ)", "DB-Z通信条件(&O)", u'ﾂ'},
        {"Cancel(&C)", "Cancel(&C)", QChar()},
        {"ﾊﾟｽﾜｰﾄﾞ設定", "ﾊﾟｽﾜｰﾄﾞ設定", QChar()},
        // The kana key alone leaves no Latin key and no empty parentheses.
        {"ヘルプ(&ﾍ)", "ヘルプ", u'ﾍ'},
        {"ヘルプ&ﾍ", "ヘルプ", u'ﾍ'},
        {"&1 a&&b.TXT", "&1 a&&b.TXT", QChar()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        const Caption t = ParseCaption(c.caption);
        EXPECT_EQ(t.text, c.shown);
        EXPECT_EQ(t.kana, c.kana);
    }
}

TEST(AccessKeys, KanaShortcutClicksTheButton) {
    QWidget window;
    auto* button = new QPushButton(&window);
    button->setObjectName("OkButton");
    ApplyCaption(button, "OK(&O&ｵ)");
    window.show();
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    auto* shortcut = button->findChild<QShortcut*>();
    ASSERT_NE(shortcut, nullptr);
    EXPECT_EQ(shortcut->key(), QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(u'ｵ'))));
    emit shortcut->activated();
    // Pressed and released visibly, as the Latin access key does it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicks == 1; }));
    EXPECT_EQ(button->text(), "OK(&O)");
}

// Either access key clicks the button before the event loop turns again, so before any timer
// (Qt's own animated click waits 100 ms); the button is not left looking pressed, and a held key
// clicks once.
TEST(AccessKeys, EitherKeyClicksTheButtonAtOnce) {
    struct Case {
        Qt::Key key;
        QString text;
    };
    const Case cases[] = {{Qt::Key_O, u"o"_qs}, {Qt::Key(u'ｵ'), u"ｵ"_qs}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QWidget window;
        auto* button = new QPushButton(&window);
        ApplyCaption(button, "OK(&O&ｵ)");
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        int clicks = 0;
        QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
        QTest::sendKeyEvent(QTest::Press, &window, c.key, c.text, Qt::AltModifier);
        EXPECT_EQ(clicks, 1);
        EXPECT_FALSE(button->isDown());
        // A held key presses once, as Return does.
        for (int repeat = 0; repeat < 2; ++repeat) {
            QTest::simulateEvent(&window, true, c.key, Qt::AltModifier, c.text, true);
        }
        EXPECT_EQ(clicks, 1);
        QTest::sendKeyEvent(QTest::Release, &window, c.key, c.text, Qt::AltModifier);
        QTest::sendKeyEvent(QTest::Press, &window, c.key, c.text, Qt::AltModifier);
        EXPECT_EQ(clicks, 2);
    }
}

// Two buttons that share a key: the key moves between them and clicks neither, as Qt does.
TEST(AccessKeys, AKeyTwoButtonsShareOnlyMovesTheFocus) {
    QWidget window;
    auto* first = new QPushButton(&window);
    auto* second = new QPushButton(&window);
    ApplyCaption(first, "OK(&O)");
    ApplyCaption(second, "Open(&O)");
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    int clicks = 0;
    QObject::connect(first, &QPushButton::clicked, [&] { ++clicks; });
    QObject::connect(second, &QPushButton::clicked, [&] { ++clicks; });
    QTest::sendKeyEvent(QTest::Press, &window, Qt::Key_O, u"o"_qs, Qt::AltModifier);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(first->hasFocus() || second->hasFocus());
}

TEST(AccessKeys, KanaMenuItemAnswersItsKanaKey) {
    KanaMenu menu;
    QAction* item = menu.AddItem(QStringLiteral("新規作成(&N&ﾆ)"));
    EXPECT_EQ(item->text(), QStringLiteral("新規作成(&N)"));
    int triggered = 0;
    QObject::connect(item, &QAction::triggered, [&] { ++triggered; });
    menu.show();
    QKeyEvent kana(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("ﾆ"));
    QApplication::sendEvent(&menu, &kana);
    EXPECT_EQ(triggered, 1);
}

TEST(AccessKeys, KanaKeyOfASubmenuOpensIt) {
    KanaMenu menu;
    menu.AddItem(QStringLiteral("新規作成(&N&ﾆ)"));
    KanaMenu* sub = menu.AddSubMenu(QStringLiteral("最近使ったファイル(&F&ｻ)"));
    sub->addAction(QStringLiteral("&1 a.TXT"));
    EXPECT_EQ(sub->title(), QStringLiteral("最近使ったファイル(&F)"));
    menu.show();
    QKeyEvent kana(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("ｻ"));
    QApplication::sendEvent(&menu, &kana);
    EXPECT_TRUE(sub->isVisible());
    EXPECT_TRUE(menu.isVisible());
}
