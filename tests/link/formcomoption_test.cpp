#include "link/formcomoption.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QRadioButton>

using namespace qomvar;

namespace {

// The name must be that of a radio button in the form, as the pointer found is used without a test
// for null.
bool Checked(const QWidget& w, const char* name) {
    return w.findChild<QRadioButton*>(QString::fromLatin1(name))->isChecked();
}
QString Text(const QWidget& w, const char* name) {
    return w.findChild<QLabel*>(QString::fromLatin1(name))->text();
}

TEST(FormComOption, OpensWithTheStoredChoicesAndTheirReminders) {
    FormComOption form({3, "4800", 2}, ScaleFactors{});
    EXPECT_EQ(form.windowTitle(), "通信条件設定");
    EXPECT_TRUE(Checked(form, "OptComPort2"));
    EXPECT_TRUE(Checked(form, "OptSpeed2"));
    EXPECT_TRUE(Checked(form, "OptFlow2"));
    EXPECT_EQ(Text(form, "LabelS0"), "ﾎﾞｰﾚｰﾄ   :4800");
    EXPECT_EQ(Text(form, "LabelS1"), "ﾃﾞｰﾀｰ長  :8");
    EXPECT_EQ(Text(form, "LabelS2"), "ｽﾄｯﾌﾟﾋﾞｯﾄ:1");
    EXPECT_EQ(Text(form, "LabelS3"), "ﾊﾟﾘﾃｨﾋﾞｯﾄ:無");
    EXPECT_EQ(Text(form, "LabelS4"), "Xﾊﾟﾗﾒｰﾀ  :無");
    EXPECT_EQ(Text(form, "LabelS5"), "CSﾓﾆﾀｰ   :無");
    EXPECT_EQ(form.Settings(), (LinkSettings{3, "4800", 2}));
}

TEST(FormComOption, RemindersFollowTheClicks) {
    FormComOption form({1, "9600", 2}, ScaleFactors{});
    form.findChild<QRadioButton*>("OptSpeed0")->click();
    form.findChild<QRadioButton*>("OptFlow1")->click();
    form.findChild<QRadioButton*>("OptComPort3")->click();
    EXPECT_EQ(Text(form, "LabelS0"), "ﾎﾞｰﾚｰﾄ   :1200");
    EXPECT_EQ(Text(form, "LabelS4"), "Xﾊﾟﾗﾒｰﾀ  :有");
    EXPECT_EQ(form.Settings(), (LinkSettings{4, "1200", 1}));
    EXPECT_FALSE(Checked(form, "OptComPort0"));
}

TEST(FormComOption, StoredValuesOutsideTheListsShowTheDefaults) {
    FormComOption form({7, "38400", 9}, ScaleFactors{});
    EXPECT_TRUE(Checked(form, "OptComPort1"));
    EXPECT_TRUE(Checked(form, "OptSpeed3"));
    EXPECT_TRUE(Checked(form, "OptFlow2"));
    EXPECT_EQ(Text(form, "LabelS0"), "ﾎﾞｰﾚｰﾄ   :9600");
    EXPECT_EQ(form.Settings(), (LinkSettings{2, "9600", 2}));
}

}  // namespace
