// SPDX-License-Identifier: MIT
// Every window fits a 1024 x 768 screen at twice the scale: whole, or with its contents in a
// scroll area that still holds every control.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

#include "allwindows.h"
#include "widgets/screenfit.h"

using namespace qomvar;

namespace {

TEST(ScreenFit, TheScreenIsTheSmallOneAtTwiceTheScale) {
    EXPECT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(512, 384));
}

TEST(ScreenFit, EveryWindowFitsTheScreenItOpensOn) {
    test::AllWindows all;
    int scrolling = 0;
    for (const test::WindowMaker& maker : all.Makers()) {
        const std::unique_ptr<QWidget> window = maker.make();
        const int buttons = static_cast<int>(window->findChildren<QAbstractButton*>().size());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get())) << maker.name;
        const QRect free = window->screen()->availableGeometry();
        EXPECT_TRUE(free.contains(window->geometry()))
            << maker.name << " at " << window->x() << "," << window->y() << " " << window->width()
            << "x" << window->height();
        // Nothing is lost on the way into a scroll area.
        EXPECT_EQ(window->findChildren<QAbstractButton*>().size(), buttons) << maker.name;
        // Every button of a scrolling window can be scrolled into view.
        if (auto* scroll = window->findChild<QScrollArea*>(QStringLiteral("ScrollArea"))) {
            ++scrolling;
            for (QAbstractButton* b : scroll->widget()->findChildren<QAbstractButton*>()) {
                if (b->isVisibleTo(window.get())) {
                    scroll->ensureWidgetVisible(b);
                    EXPECT_EQ(b->visibleRegion().boundingRect(), b->rect())
                        << maker.name << " / " << b->text().toStdString();
                }
            }
        }
    }
    // The print dialog is taller than this screen.
    EXPECT_GE(scrolling, 1);
}

// A fixed form taller than the screen scrolls, and keeps its controls' places and tab order.
TEST(ScreenFit, AFixedFormTooTallScrollsWithItsControlsInOrder) {
    QWidget form;
    auto control = [&form](const char* name, int y) {
        auto* w = new QWidget(&form);
        w->setObjectName(QLatin1String(name));
        w->setFocusPolicy(Qt::StrongFocus);
        w->setGeometry(10, y, 50, 20);
        return w;
    };
    QWidget* top = control("Top", 10);
    QWidget* middle = control("Middle", 300);
    QWidget* bottom = control("Bottom", 700);
    QWidget::setTabOrder(bottom, middle);
    ASSERT_EQ(top->nextInFocusChain(), bottom);
    ASSERT_EQ(bottom->nextInFocusChain(), middle);
    form.setFixedSize(300, 800);
    form.show();

    const QRect free = form.screen()->availableGeometry();
    EXPECT_LE(form.height(), free.height());
    auto* scroll = form.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(bottom->parentWidget(), scroll->widget());
    EXPECT_EQ(bottom->geometry(), QRect(10, 700, 50, 20));
    EXPECT_EQ(top->nextInFocusChain(), bottom);
    EXPECT_EQ(bottom->nextInFocusChain(), middle);
}

}  // namespace

int main(int argc, char** argv) {
    // A 1024 x 768 screen, seen at twice the scale.
    QTemporaryDir dir;
    const QString config = QDir(dir.path()).filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) {
        return 2;
    }
    file.write(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 1024,
                  "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    FitWindowsOnScreen();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
