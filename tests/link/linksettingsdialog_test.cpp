// SPDX-License-Identifier: MIT
#include "link/linksettingsdialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <set>
#include <vector>

#include "link/transferdialog.h"
#include "phonebook/records.h"
#include "tooltips.h"
#include "transfer/transfermode.h"

using namespace qomvar;

namespace {

bool Checked(const QWidget& w, const char* name) {
    return w.findChild<QRadioButton*>(QString::fromLatin1(name))->isChecked();
}
QString Text(const QWidget& w, const char* name) {
    return w.findChild<QLabel*>(QString::fromLatin1(name))->text();
}

TEST(LinkSettingsDialog, OpensWithTheStoredChoicesAndTheirReminders) {
    LinkSettingsDialog form({3, "4800", Handshaking::RtsCts}, ScaleFactors{});
    EXPECT_EQ(form.windowTitle(), "通信条件設定");
    EXPECT_TRUE(Checked(form, "LinkPortOption2"));
    EXPECT_TRUE(Checked(form, "LinkSpeedOption2"));
    EXPECT_TRUE(Checked(form, "FlowOption2"));
    EXPECT_EQ(Text(form, "SummaryPart0"), "ﾎﾞｰﾚｰﾄ   :4800");
    EXPECT_EQ(Text(form, "SummaryPart1"), "ﾃﾞｰﾀｰ長  :8");
    EXPECT_EQ(Text(form, "SummaryPart2"), "ｽﾄｯﾌﾟﾋﾞｯﾄ:1");
    EXPECT_EQ(Text(form, "SummaryPart3"), "ﾊﾟﾘﾃｨﾋﾞｯﾄ:無");
    EXPECT_EQ(Text(form, "SummaryPart4"), "Xﾊﾟﾗﾒｰﾀ  :無");
    EXPECT_EQ(Text(form, "SummaryPart5"), "CSﾓﾆﾀｰ   :無");
    EXPECT_EQ(form.Settings(), (LinkSettings{3, "4800", Handshaking::RtsCts}));
}

TEST(LinkSettingsDialog, OpensCentredOnTheScreenOfItsParent) {
    QWidget main;
    main.show();
    LinkSettingsDialog form({1, "9600", Handshaking::XonXoff}, ScaleFactors{}, &main);
    const QRect s = main.screen()->geometry();
    EXPECT_EQ(form.pos(), QPoint(s.left() + (s.width() - form.width()) / 2,
                                 s.top() + (s.height() - form.height()) / 2));
}

TEST(LinkSettingsDialog, RemindersFollowTheClicks) {
    LinkSettingsDialog form({1, "9600", Handshaking::RtsCts}, ScaleFactors{});
    form.findChild<QRadioButton*>("LinkSpeedOption0")->click();
    form.findChild<QRadioButton*>("FlowOption1")->click();
    form.findChild<QRadioButton*>("LinkPortOption3")->click();
    EXPECT_EQ(Text(form, "SummaryPart0"), "ﾎﾞｰﾚｰﾄ   :1200");
    EXPECT_EQ(Text(form, "SummaryPart4"), "Xﾊﾟﾗﾒｰﾀ  :有");
    EXPECT_EQ(form.Settings(), (LinkSettings{4, "1200", Handshaking::XonXoff}));
    EXPECT_FALSE(Checked(form, "LinkPortOption0"));
}

TEST(LinkSettingsDialog, StoredValuesOutsideTheListsShowTheDefaults) {
    // The dialog shows them as reading the settings file leaves them.
    const LinkSettings stored{SaneLinkPort(7), SaneLinkSpeed("38400"),
                              SaneHandshaking(static_cast<Handshaking>(9))};
    LinkSettingsDialog form(stored, ScaleFactors{});
    EXPECT_TRUE(Checked(form, "LinkPortOption1"));
    EXPECT_TRUE(Checked(form, "LinkSpeedOption3"));
    EXPECT_TRUE(Checked(form, "FlowOption2"));
    EXPECT_EQ(Text(form, "SummaryPart0"), "ﾎﾞｰﾚｰﾄ   :9600");
    EXPECT_EQ(form.Settings(), (LinkSettings{2, "9600", Handshaking::RtsCts}));
}

// The first pixel column where the label's colon and what follows it are drawn: the label
// with its whole text against the label with only the part before the colon.
int ColonX(QLabel* label) {
    const QString text = label->text();
    const QImage whole = label->grab().toImage();
    label->setText(text.left(text.indexOf(u':')));
    const QImage before = label->grab().toImage();
    label->setText(text);
    for (int x = 0; x < whole.width(); ++x) {
        for (int y = 0; y < whole.height(); ++y) {
            if (whole.pixel(x, y) != before.pixel(x, y)) {
                return x;
            }
        }
    }
    return -1;
}

TEST(LinkSettingsDialog, TheRemindersColonsLineUp) {
    // The dialog's fixed-pitch font, and a proportional one standing in where it is missing.
    for (const QString& family : {QString(), QStringLiteral("IPAPGothic")}) {
        SCOPED_TRACE(family.toStdString());
        LinkSettingsDialog form({1, "9600", Handshaking::XonXoff}, ScaleFactors{});
        std::vector<QLabel*> labels;
        std::set<int> prefixWidths;
        for (int i = 0; i < 6; ++i) {
            QLabel* l = form.findChild<QLabel*>(QStringLiteral("SummaryPart%1").arg(i));
            ASSERT_NE(l, nullptr);
            if (!family.isEmpty()) {
                QFont f = l->font();
                f.setFamilies({family});
                l->setFont(f);
                ASSERT_EQ(QFontInfo(f).family(), family);
            }
            prefixWidths.insert(
                QFontMetrics(l->font()).horizontalAdvance(l->text().left(l->text().indexOf(u':'))));
            labels.push_back(l);
        }
        // In the fixed-pitch font the blanks alone line the colons up; in the other they do not.
        ASSERT_EQ(prefixWidths.size() == 1, family.isEmpty());
        form.show();
        const int first = ColonX(labels[0]);
        EXPECT_GT(first, 0);
        for (int i = 1; i < 6; ++i) {
            EXPECT_EQ(ColonX(labels[static_cast<std::size_t>(i)]), first) << "SummaryPart" << i;
        }
    }
}

TEST(LinkWindows, EveryButtonHasATooltip) {
    LinkSettingsDialog options({1, "9600", Handshaking::RtsCts}, ScaleFactors{});
    QWidget main;
    TransferDialog transfer(TransferMode::SendAll, ScaleFactors{}, &main, [](bool) {});
    for (const QWidget* form :
         {static_cast<QWidget*>(&options), static_cast<QWidget*>(&transfer)}) {
        const test::ButtonTips tips = test::CheckButtonTips(*form);
        EXPECT_EQ(tips.buttons, 2) << form->objectName().toStdString();
        EXPECT_TRUE(tips.missing.isEmpty()) << tips.missing.join(", ").toStdString();
    }
}

// A send of a full directory: the count and the total of 50,000 show whole.
TEST(LinkWindows, TheTransferCountsOfAFullDirectoryShowWhole) {
    QWidget main;
    TransferDialog transfer(TransferMode::SendAll, ScaleFactors{}, &main, [](bool) {});
    transfer.SetCount(RecordTables::kSlotCount);
    transfer.SetTotal(RecordTables::kSlotCount);
    transfer.show();
    for (const char* name : {"CountLabel", "UnitLabel"}) {
        const auto* label = transfer.findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_GE(label->contentsRect().width(),
                  label->fontMetrics().horizontalAdvance(label->text()))
            << name << ": " << label->text().toStdString();
    }
}

}  // namespace

// Tab goes from group to group onto the option chosen in each, as the arrows choose within one.
TEST(LinkSettingsDialog, TabLandsOnTheCheckedOptionOfEachGroup) {
    LinkSettingsDialog form({3, "4800", Handshaking::XonXoff}, ScaleFactors{});
    form.show();
    QApplication::setActiveWindow(&form);
    QWidget* start = form.findChild<QWidget*>(QStringLiteral("LinkPortOption2"));
    start->setFocus(Qt::TabFocusReason);
    QStringList visited{start->objectName()};
    for (int i = 0; i < 2; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(visited, (QStringList{"LinkPortOption2", "LinkSpeedOption2", "FlowOption1"}));

    // An arrow chooses another speed; Tab from the ports then lands on it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_TRUE(Checked(form, "LinkSpeedOption3"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("LinkSpeedOption3"));
}
