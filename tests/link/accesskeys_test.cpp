/*
 * Checks captions that carry two access keys, one Latin and one kana. The first test splits
 * captions as plain text; the second puts one on a real button and follows the kana key through a
 * separate shortcut to the button's click.
 */
#include "link/accesskeys.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QShortcut>

using namespace qomvar;

TEST(TwoKeyCaption, ShowsTheLatinKeyAndKeepsTheKanaKeyApart) {
    struct Case {
        QString caption;
        QString shown;
        QChar kana;
    };
    // A caption with a Latin key alone, or with no key at all, comes back unchanged and with a
    // null kana.
    const Case cases[] = {
        {"OK(&O&ｵ)", "OK(&O)", u'ｵ'},          {"送信開始(&S&ｽ)", "送信開始(&S)", u'ｽ'},
        {"中止(&C&ｷ)", "中止(&C)", u'ｷ'},      {"DB-Z通信条件(&O&ﾂ)", "DB-Z通信条件(&O)", u'ﾂ'},
        {"Cancel(&C)", "Cancel(&C)", QChar()}, {"ﾊﾟｽﾜｰﾄﾞ設定", "ﾊﾟｽﾜｰﾄﾞ設定", QChar()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        const TwoKeyCaption t = SplitTwoKeyCaption(c.caption);
        EXPECT_EQ(t.shown, c.shown);
        EXPECT_EQ(t.kana, c.kana);
    }
}

TEST(TwoKeyCaption, KanaShortcutClicksTheButton) {
    QWidget window;
    auto* button = new QPushButton(&window);
    button->setObjectName("OkBotn");
    SetTwoKeyCaption(button, "OK(&O&ｵ)");
    window.show();
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    // The shortcut goes by the button's object name with Kana added, so the button is named before
    // its caption is set.
    auto* shortcut = window.findChild<QShortcut*>("OkBotnKana");
    ASSERT_NE(shortcut, nullptr);
    EXPECT_EQ(shortcut->key(), QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(u'ｵ'))));
    emit shortcut->activated();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->text(), "OK(&O)");
}
