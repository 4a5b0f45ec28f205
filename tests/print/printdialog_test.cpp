// SPDX-License-Identifier: MIT
#include "print/printdialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "fake_prompter.h"
#include "phonebook/sjis.h"

using namespace qomvar;
using qomvar::test::FakePrompter;

namespace {

template <class T>
T* Child(const QWidget& form, const char* name) {
    T* w = form.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

bool Checked(const QWidget& form, const char* name) {
    return Child<QAbstractButton>(form, name)->isChecked();
}

PrintOptions EveryChoiceSet() {
    PrintOptions o;
    o.what = PrintWhat::Marked;
    o.mark = 3;
    o.markValue = MarkValue::Triangle;
    o.layout = PrintLayout::Postcard;
    o.destination = PrintDestination::PdfFile;
    o.honorific = Honorific::Dono;
    o.sender = {true, sjis::Literal(u"鈴木 一郎"), "100-0005",
                sjis::Literal(u"東京都千代田区丸の内1-2-3\x1f丸の内ハイツ501")};
    o.offsetX = 12;
    o.offsetY = -5;
    return o;
}

TEST(PrintDialog, ShowsTheStoredChoicesAndGivesThemBackOnOk) {
    FakePrompter prompter;
    const PrintOptions stored = EveryChoiceSet();
    PrintDialog form(stored, true, false, prompter);
    EXPECT_EQ(form.windowTitle(), "印刷");
    EXPECT_TRUE(Checked(form, "MarkedOption"));
    EXPECT_EQ(Child<QComboBox>(form, "MarkCombo")->currentText(), "お歳暮");
    EXPECT_EQ(Child<QComboBox>(form, "MarkValueCombo")->currentText(), "△");
    EXPECT_TRUE(Checked(form, "PostcardOption"));
    EXPECT_TRUE(Checked(form, "PdfOption"));
    EXPECT_EQ(Child<QComboBox>(form, "HonorificCombo")->currentText(), "殿");
    EXPECT_TRUE(Checked(form, "SenderCheck"));
    EXPECT_EQ(Child<QLineEdit>(form, "SenderNameBox")->text(), "鈴木 一郎");
    EXPECT_EQ(Child<QPlainTextEdit>(form, "SenderAddressBox")->toPlainText(),
              "東京都千代田区丸の内1-2-3\n丸の内ハイツ501");
    EXPECT_DOUBLE_EQ(Child<QDoubleSpinBox>(form, "SpinOffsetX")->value(), 1.2);
    EXPECT_DOUBLE_EQ(Child<QDoubleSpinBox>(form, "SpinOffsetY")->value(), -0.5);
    // The words of the program's other boxes.
    EXPECT_EQ(Child<QPushButton>(form, "OkButton")->text(), "OK(&O)");
    EXPECT_EQ(Child<QPushButton>(form, "CancelButton")->text(), "キャンセル(&C)");
    Child<QPushButton>(form, "OkButton")->click();
    ASSERT_TRUE(form.Result());
    EXPECT_EQ(*form.Result(), stored);
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST(PrintDialog, ChoicesFollowTheClicksAndOnlyWhatAppliesIsEnabled) {
    FakePrompter prompter;
    PrintOptions stored;
    stored.what = PrintWhat::Selected;  // but nothing is selected now
    PrintDialog form(stored, false, false, prompter);
    EXPECT_FALSE(Child<QRadioButton>(form, "SelectedOption")->isEnabled());
    EXPECT_TRUE(Checked(form, "ListedOption"));
    EXPECT_FALSE(Child<QComboBox>(form, "MarkCombo")->isEnabled());
    EXPECT_FALSE(Child<QGroupBox>(form, "PostcardGroup")->isEnabled());

    Child<QRadioButton>(form, "MarkedOption")->click();
    Child<QComboBox>(form, "MarkCombo")->setCurrentIndex(1);
    Child<QComboBox>(form, "MarkValueCombo")->setCurrentText("？");
    Child<QRadioButton>(form, "PostcardOption")->click();
    EXPECT_TRUE(Child<QGroupBox>(form, "PostcardGroup")->isEnabled());
    EXPECT_FALSE(Child<QLineEdit>(form, "SenderNameBox")->isEnabled());
    Child<QCheckBox>(form, "SenderCheck")->click();
    EXPECT_TRUE(Child<QLineEdit>(form, "SenderNameBox")->isEnabled());
    Child<QLineEdit>(form, "SenderNameBox")->setText("差出\"人");
    Child<QPlainTextEdit>(form, "SenderAddressBox")->setPlainText("一行目\n二行目\n");
    Child<QComboBox>(form, "HonorificCombo")->setCurrentText("なし");
    Child<QDoubleSpinBox>(form, "SpinOffsetY")->setValue(-20);  // beyond the range
    Child<QPushButton>(form, "OkButton")->click();

    ASSERT_TRUE(form.Result());
    const PrintOptions& o = *form.Result();
    EXPECT_EQ(o.what, PrintWhat::Marked);
    EXPECT_EQ(o.mark, 1);
    EXPECT_EQ(o.markValue, MarkValue::Unset);
    EXPECT_EQ(o.layout, PrintLayout::Postcard);
    EXPECT_EQ(o.honorific, Honorific::None);
    EXPECT_TRUE(o.sender.print);
    EXPECT_EQ(o.sender.name, sjis::Literal(u"差出'人"));  // storable between quotes too
    EXPECT_EQ(o.sender.address, sjis::Literal(u"一行目\x1f二行目\x1f"));
    EXPECT_EQ(o.offsetY, -kMaxOffset);
}

TEST(PrintDialog, PreviewOffersNoOutputChoiceAndKeepsTheStoredOne) {
    FakePrompter prompter;
    PrintOptions stored;
    stored.destination = PrintDestination::PdfFile;
    PrintDialog form(stored, true, true, prompter);
    EXPECT_EQ(form.windowTitle(), "印刷プレビュー");
    EXPECT_FALSE(Child<QGroupBox>(form, "OutputGroup")->isVisibleTo(&form));
    Child<QRadioButton>(form, "PrinterOption")->setChecked(true);
    Child<QPushButton>(form, "OkButton")->click();
    ASSERT_TRUE(form.Result());
    EXPECT_EQ(form.Result()->destination, PrintDestination::PdfFile);
}

TEST(PrintDialog, SenderTextThatShiftJisCannotHoldIsRefused) {
    FakePrompter prompter;
    PrintDialog form({}, true, false, prompter);
    Child<QLineEdit>(form, "SenderNameBox")->setText(u"山田😀"_qs);
    Child<QPushButton>(form, "OkButton")->click();
    EXPECT_FALSE(form.Result());
    ASSERT_EQ(prompter.Boxes().size(), 1);
    EXPECT_EQ(prompter.Boxes()[0].text, u"「😀」は使用できない文字です"_qs);
    EXPECT_TRUE(prompter.Boxes()[0].beepBefore);
    EXPECT_EQ(Child<QLineEdit>(form, "SenderNameBox")->text(), u"山田😀"_qs);
}

}  // namespace
