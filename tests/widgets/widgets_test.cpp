// SPDX-License-Identifier: MIT
#include "widgets/widgets.h"

#include <gtest/gtest.h>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>

using namespace qomvar;

namespace {

QRect Screen() {
    return QGuiApplication::primaryScreen()->geometry();
}

TEST(CentreOnScreen, HalvesTheRoomLeftOnTheWholeScreenThenShifts) {
    // Even and odd sizes: the window's own half is never rounded on its own.
    const struct {
        QSize size;
        QPoint offset;
    } cases[] = {
        {{360, 273}, {}},
        {{361, 124}, {}},
        {{181, 92}, {60, 33}},
        {{Screen().width() + 40, 50}, {}},  // wider than the screen: sticks out on both sides
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height());
        QWidget window;
        window.resize(c.size);
        CentreOnScreen(&window, c.offset);
        const QRect s = Screen();
        EXPECT_EQ(window.pos(),
                  QPoint(s.left() + (s.width() - c.size.width()) / 2 + c.offset.x(),
                         s.top() + (s.height() - c.size.height()) / 2 + c.offset.y()));
    }
}

TEST(RaisedBorder, WhiteTopAndLeftGreyBottomAndRightOfTheGivenWidth) {
    for (const int grey : {1, 2}) {
        SCOPED_TRACE(grey);
        QWidget window;
        QPalette p = window.palette();
        p.setColor(QPalette::Window, kFormGrey);
        window.setPalette(p);
        window.setAutoFillBackground(true);
        window.resize(120, 80);
        AddRaisedBorder(&window, QStringLiteral("RaisedBorder"), grey);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NE(window.findChild<QWidget*>(QStringLiteral("RaisedBorder%1").arg(i)), nullptr)
                << i;
        }
        const QImage image = window.grab().toImage();
        const auto at = [&image](int x, int y) { return QColor(image.pixel(x, y)); };
        EXPECT_EQ(at(60, 0), QColor(Qt::white));
        EXPECT_EQ(at(0, 40), QColor(Qt::white));
        EXPECT_EQ(at(0, 0), QColor(Qt::white));
        // The grey edges cover the corners they share with the white ones.
        EXPECT_EQ(at(0, 79), kShadowGrey);
        EXPECT_EQ(at(119, 0), kShadowGrey);
        for (int d = 1; d <= 3; ++d) {
            const QColor inside = d <= grey ? kShadowGrey : kFormGrey;
            EXPECT_EQ(at(60, 80 - d), inside) << d;
            EXPECT_EQ(at(120 - d, 40), inside) << d;
        }
        EXPECT_EQ(at(1, 1), kFormGrey);
    }
}

TEST(FixedPitchFont, KeepsTheSizeAsGivenInPixelsOrPoints) {
    QFont pixels;
    pixels.setPixelSize(23);
    QFont points;
    points.setPointSizeF(17.5);
    points.setBold(true);
    for (const QFont& base : {pixels, points}) {
        const QFont f = FixedPitchFont(base);
        EXPECT_EQ(f.pixelSize(), base.pixelSize());
        EXPECT_EQ(f.pointSizeF(), base.pointSizeF());
        EXPECT_EQ(f.bold(), base.bold());
    }
}

TEST(FixedPitchFont, EveryHalfWidthCharacterTakesOneCellAndFullWidthTwo) {
    for (const int size : {14, 16}) {
        SCOPED_TRACE(size);
        QFont base;
        base.setPixelSize(size);
        const QFontMetrics fm(FixedPitchFont(base));
        const int cell = fm.horizontalAdvance(QStringLiteral("a"));
        EXPECT_EQ(fm.horizontalAdvance(QStringLiteral("iW:ｱ ")), 5 * cell);
        EXPECT_EQ(fm.horizontalAdvance(QStringLiteral("あ漢")), 4 * cell);
    }
}

}  // namespace

TEST(WaitPointer, ShownOnlyWhileAWindowIsOnTheScreenAndAlwaysTakenBack) {
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        // Nothing on the screen: no pointer to change.
        const WaitPointer wait;
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    QWidget window;
    window.resize(100, 80);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    {
        const WaitPointer outer;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        { const WaitPointer inner; }
        EXPECT_NE(QGuiApplication::overrideCursor(), nullptr) << "an inner wait ended the outer";
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
