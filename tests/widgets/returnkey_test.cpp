// SPDX-License-Identifier: MIT
#include "widgets/returnkey.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace qomvar;

namespace {

// One window with two buttons and a line edit; the filter is installed for the test only.
class ReturnKey : public testing::Test {
  protected:
    void SetUp() override { qApp->installEventFilter(&filter); }

    // Shows window, focuses target and counts the clicks of both buttons.
    void Prepare(QWidget& window) {
        first = new QPushButton(QStringLiteral("削除"), &window);
        second = new QPushButton(QStringLiteral("追加"), &window);
        second->move(0, 40);
        edit = new QLineEdit(&window);
        edit->move(0, 80);
        QObject::connect(first, &QPushButton::clicked, [this] { ++firstClicks; });
        QObject::connect(second, &QPushButton::clicked, [this] { ++secondClicks; });
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    ReturnPressesButton filter;
    QPushButton* first = nullptr;
    QPushButton* second = nullptr;
    QLineEdit* edit = nullptr;
    int firstClicks = 0;
    int secondClicks = 0;
};

TEST_F(ReturnKey, PressesTheFocusedButtonOnceInAWindowAndInADialog) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int clicks;  // of the focused button in a window; a dialog's own buttons take any
                     // Return, with modifiers too
    };
    const Case cases[] = {
        {Qt::Key_Return, Qt::NoModifier, 1},    {Qt::Key_Enter, Qt::KeypadModifier, 1},
        {Qt::Key_Space, Qt::NoModifier, 1},  // as before
        {Qt::Key_Return, Qt::ShiftModifier, 0}, {Qt::Key_Return, Qt::ControlModifier, 0},
    };
    for (const bool dialog : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "dialog " << dialog << " key " << c.key
                                            << " modifiers " << c.modifiers.toInt());
            std::unique_ptr<QWidget> window =
                dialog ? std::make_unique<QDialog>() : std::make_unique<QWidget>();
            firstClicks = secondClicks = 0;
            Prepare(*window);
            if (!dialog) {
                first->setAutoDefault(false);  // as the main window has them
                second->setAutoDefault(false);
            }
            // The second button is focused; a dialog's default button is the first.
            first->setDefault(dialog);
            second->setFocus();
            ASSERT_TRUE(second->hasFocus());
            QTest::keyClick(second, c.key, c.modifiers);
            EXPECT_EQ(secondClicks, dialog ? 1 : c.clicks);
            EXPECT_EQ(firstClicks, 0);
        }
    }
}

TEST_F(ReturnKey, AHeldKeyPressesOnceAndOtherWidgetsKeepTheirReturn) {
    QWidget window;
    Prepare(window);
    first->setFocus();
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
    QApplication::sendEvent(first, &repeat);
    EXPECT_EQ(firstClicks, 0);

    int returns = 0;
    QObject::connect(edit, &QLineEdit::returnPressed, [&] { ++returns; });
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(firstClicks + secondClicks, 0);
}

}  // namespace
