// SPDX-License-Identifier: MIT
#include "widgets/helpviewer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QWidget>

#include "eventually.h"

using namespace qomvar;

namespace {

const QString kShippedHelp = QStringLiteral(QOMVAR_HELP_DIR);

QTextBrowser* Browser(const HelpViewer& v) {
    return v.Window() ? v.Window()->findChild<QTextBrowser*>("HelpBrowser") : nullptr;
}

}  // namespace

TEST(HelpViewer, SearchesItsFoldersInOrder) {
    QTemporaryDir empty;
    QTemporaryDir own;
    {
        QFile f(own.filePath("qomvar.html"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html><body>own</body></html>");
    }
    const QString shipped = kShippedHelp + "/qomvar.html";
    const struct {
        QStringList dirs;
        QString found;
    } cases[] = {
        {{empty.path(), kShippedHelp}, shipped},
        {{own.path(), kShippedHelp}, own.filePath("qomvar.html")},
        {{"", empty.path() + "/missing", empty.path()}, ""},
        {{}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HelpViewer(c.dirs).FindHelpFile(), c.found) << c.dirs.join(';').toStdString();
    }
    EXPECT_FALSE(HelpViewer({empty.path()}).ShowContents(nullptr));
}

TEST(HelpViewer, OpensOneWindowAtTheContentsAndClosesIt) {
    QWidget mainWindow;
    mainWindow.resize(475, 298);
    mainWindow.show();
    HelpViewer viewer({kShippedHelp});
    ASSERT_TRUE(viewer.ShowContents(&mainWindow));
    QWidget* window = viewer.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->windowTitle(), "電話帳 QOMVAR ヘルプ");
    QTextBrowser* browser = Browser(viewer);
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->toPlainText().contains("目次"));

    // Read further down, close it, then ask again: the same window, back at the top.
    browser->scrollToAnchor("settings");
    ASSERT_GT(browser->verticalScrollBar()->value(), 0);
    viewer.Close();
    EXPECT_EVENTUALLY(!window->isVisible());
    ASSERT_TRUE(viewer.ShowContents(&mainWindow));
    EXPECT_EQ(viewer.Window(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(browser->verticalScrollBar()->value(), 0);
    viewer.Close();
    EXPECT_EVENTUALLY(!window->isVisible());
}

// The contents list is the way into the document: every link in it must lead somewhere.
TEST(HelpDocument, EveryInternalLinkHasItsAnchorAndEveryFeatureASection) {
    QFile f(kShippedHelp + "/qomvar.html");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    QSet<QString> anchors;
    for (const auto& m : QRegularExpression(R"re(name="([^"]+)")re").globalMatch(html)) {
        anchors.insert(m.captured(1));
    }
    int links = 0;
    for (const auto& m : QRegularExpression(R"re(href="#([^"]+)")re").globalMatch(html)) {
        EXPECT_TRUE(anchors.contains(m.captured(1))) << m.captured(1).toStdString();
        ++links;
    }
    EXPECT_GT(links, 0);
    for (const char* section : {"window", "lists", "entry", "checklist", "search", "secret",
                                "telconv", "files", "organiser", "serial", "modem", "settings"}) {
        EXPECT_TRUE(anchors.contains(section)) << section;
    }
    EXPECT_TRUE(html.contains("COM1=/dev/ttyUSB0"));
}

// The help window closes on Esc and on Ctrl+W, wherever in it the focus is.
TEST(HelpViewer, EscAndCtrlWCloseTheWindow) {
    for (const QKeyCombination keys :
         {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::ControlModifier, Qt::Key_W)}) {
        HelpViewer viewer({kShippedHelp});
        ASSERT_TRUE(viewer.ShowContents(nullptr));
        QWidget* window = viewer.Window();
        QApplication::setActiveWindow(window);
        Browser(viewer)->setFocus();
        QTest::keyClick(Browser(viewer), keys.key(), keys.keyboardModifiers());
        EXPECT_FALSE(window->isVisible()) << QKeySequence(keys).toString().toStdString();
    }
}

// Alt+C goes back to the contents before any timer of an animated press could fire.
TEST(HelpViewer, AccessKeysActAtOnce) {
    HelpViewer viewer({kShippedHelp});
    ASSERT_TRUE(viewer.ShowContents(nullptr));
    QWidget* window = viewer.Window();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto* contents = window->findChild<QPushButton*>("HelpContentsButton");
    ASSERT_NE(contents, nullptr);
    int clicks = 0;
    QObject::connect(contents, &QPushButton::clicked, [&] { ++clicks; });
    QTest::sendKeyEvent(QTest::Press, window, Qt::Key_C, u"c"_qs, Qt::AltModifier);
    EXPECT_EQ(clicks, 1);
    QTest::sendKeyEvent(QTest::Release, window, Qt::Key_C, u"c"_qs, Qt::AltModifier);
    window->close();
}

// A line break in the source shows as a blank, which Japanese text never has between two of its
// characters; the help's lines break only next to Latin text or a block's tags. Blanks written
// on purpose (between a setting and its value) stay.
TEST(HelpDocument, NoLineBreaksBetweenTwoJapaneseCharacters) {
    QFile f(kShippedHelp + "/qomvar.html");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    const QString japanese =
        u"[\\x{3000}-\\x{30FF}\\x{3400}-\\x{9FFF}\\x{F900}-\\x{FAFF}\\x{FF00}-\\x{FFEF}]"_qs;
    // Tags that stay inside a line of text, so that a break beside them still shows.
    const QString inline_ = u"</?(?:a|b|i|em|strong|code|span|kbd|tt)\\b[^>]*>"_qs;
    const QRegularExpression brokenLine(
        u"%1(?:%2|[ \\t])*\\n(?:%2|\\s)*%1"_qs.arg(japanese, inline_));
    ASSERT_TRUE(brokenLine.isValid()) << brokenLine.errorString().toStdString();
    QStringList breaks;
    for (const auto& m : brokenLine.globalMatch(html)) {
        breaks << m.captured(0);
    }
    EXPECT_TRUE(breaks.isEmpty()) << breaks.size() << " line breaks, at:\n"
                                  << breaks.join(u"\n--\n").toStdString();
}
