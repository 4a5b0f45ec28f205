/*
 * Drives the print dialog through its child widgets, found by object name, and compares the
 * PrintOptions it hands back with what was stored, clicked or typed. Each test builds a form from
 * stored options, two flags (whether a selection exists, whether it is a preview) and a
 * FakePrompter that records message boxes instead of showing them. A click on OkBotn is what makes
 * the form check its fields, after which Result() holds the options or stays empty if the input
 * was refused.
 */
#include "print/formprint.h"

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

// Looks a widget up by object name and class together, so a widget that was renamed or replaced by
// another class fails here with its name in the message.
template <class T>
T* Child(const QWidget& form, const char* name) {
    T* w = form.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Goes through QAbstractButton, the common base of radio buttons and check boxes, so one helper
// serves both.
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
    // \x1f is the stored line break. The dialog shows it as a newline and has to turn it back on
    // OK, or the comparison of the whole struct fails.
    o.sender = {true, sjis::Literal(u"鈴木 一郎"), "100-0005",
                sjis::Literal(u"東京都千代田区丸の内1-2-3\x1f丸の内ハイツ501")};
    // Offsets are stored in tenths of the unit the spin boxes show: 12 appears as 1.2 and -5 as
    // -0.5.
    o.offsetX = 12;
    o.offsetY = -5;
    return o;
}

TEST(FormPrint, ShowsTheStoredChoicesAndGivesThemBackOnOk) {
    FakePrompter prompter;
    const PrintOptions stored = EveryChoiceSet();
    FormPrint form(stored, true, false, prompter);
    EXPECT_EQ(form.windowTitle(), "印刷");
    EXPECT_TRUE(Checked(form, "OptMarked"));
    EXPECT_EQ(Child<QComboBox>(form, "ComboMark")->currentText(), "お歳暮");
    EXPECT_EQ(Child<QComboBox>(form, "ComboMarkValue")->currentText(), "△");
    EXPECT_TRUE(Checked(form, "OptPostcard"));
    EXPECT_TRUE(Checked(form, "OptPdf"));
    EXPECT_EQ(Child<QComboBox>(form, "ComboHonorific")->currentText(), "殿");
    EXPECT_TRUE(Checked(form, "ChkSender"));
    EXPECT_EQ(Child<QLineEdit>(form, "TextSenderName")->text(), "鈴木 一郎");
    EXPECT_EQ(Child<QPlainTextEdit>(form, "TextSenderAddress")->toPlainText(),
              "東京都千代田区丸の内1-2-3\n丸の内ハイツ501");
    EXPECT_DOUBLE_EQ(Child<QDoubleSpinBox>(form, "SpinOffsetX")->value(), 1.2);
    EXPECT_DOUBLE_EQ(Child<QDoubleSpinBox>(form, "SpinOffsetY")->value(), -0.5);
    Child<QPushButton>(form, "OkBotn")->click();
    // An ASSERT, because dereferencing an empty result on the next line would be undefined.
    ASSERT_TRUE(form.Result());
    EXPECT_EQ(*form.Result(), stored);
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST(FormPrint, ChoicesFollowTheClicksAndOnlyWhatAppliesIsEnabled) {
    FakePrompter prompter;
    PrintOptions stored;
    stored.what = PrintWhat::Selected;  // but nothing is selected now
    FormPrint form(stored, false, false, prompter);
    EXPECT_FALSE(Child<QRadioButton>(form, "OptSelected")->isEnabled());
    // The stored choice cannot be honoured without a selection, so the form falls back to the
    // listed entries.
    EXPECT_TRUE(Checked(form, "OptListed"));
    EXPECT_FALSE(Child<QComboBox>(form, "ComboMark")->isEnabled());
    EXPECT_FALSE(Child<QGroupBox>(form, "FramePostcard")->isEnabled());

    Child<QRadioButton>(form, "OptMarked")->click();
    // The index in the combo box is the mark number itself: index 1 comes back as mark 1.
    Child<QComboBox>(form, "ComboMark")->setCurrentIndex(1);
    Child<QComboBox>(form, "ComboMarkValue")->setCurrentText("？");
    Child<QRadioButton>(form, "OptPostcard")->click();
    EXPECT_TRUE(Child<QGroupBox>(form, "FramePostcard")->isEnabled());
    // Choosing the postcard enables its frame, but the sender fields wait for their own check box.
    EXPECT_FALSE(Child<QLineEdit>(form, "TextSenderName")->isEnabled());
    Child<QCheckBox>(form, "ChkSender")->click();
    EXPECT_TRUE(Child<QLineEdit>(form, "TextSenderName")->isEnabled());
    Child<QLineEdit>(form, "TextSenderName")->setText("差出\"人");
    // The newline at the end is kept too, so the stored address ends in a separator.
    Child<QPlainTextEdit>(form, "TextSenderAddress")->setPlainText("一行目\n二行目\n");
    Child<QComboBox>(form, "ComboHonorific")->setCurrentText("なし");
    // The spin box clamps what it is given, so -20 ends at its minimum, which is -kMaxOffset in
    // tenths.
    Child<QDoubleSpinBox>(form, "SpinOffsetY")->setValue(-20);  // beyond the range
    Child<QPushButton>(form, "OkBotn")->click();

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

TEST(FormPrint, PreviewOffersNoOutputChoiceAndKeepsTheStoredOne) {
    FakePrompter prompter;
    PrintOptions stored;
    stored.destination = PrintDestination::PdfFile;
    FormPrint form(stored, true, true, prompter);
    EXPECT_EQ(form.windowTitle(), "印刷プレビュー");
    // The form is never shown, so isVisible() would be false for any child. isVisibleTo() tells
    // whether the frame would appear together with the form.
    EXPECT_FALSE(Child<QGroupBox>(form, "FrameOutput")->isVisibleTo(&form));
    // Changes the hidden button from code, to prove that a preview returns the stored destination
    // whatever the button says.
    Child<QRadioButton>(form, "OptPrinter")->setChecked(true);
    Child<QPushButton>(form, "OkBotn")->click();
    ASSERT_TRUE(form.Result());
    EXPECT_EQ(form.Result()->destination, PrintDestination::PdfFile);
}

TEST(FormPrint, SenderTextThatShiftJisCannotHoldIsRefused) {
    FakePrompter prompter;
    FormPrint form({}, true, false, prompter);
    // The sender check box is off by default and is not clicked here, so the name is checked even
    // when it would not be printed.
    Child<QLineEdit>(form, "TextSenderName")->setText(u"山田😀"_qs);
    Child<QPushButton>(form, "OkBotn")->click();
    EXPECT_FALSE(form.Result());
    ASSERT_EQ(prompter.Boxes().size(), 1);
    EXPECT_EQ(prompter.Boxes()[0].text, u"「😀」は使用できない文字です"_qs);
    EXPECT_TRUE(prompter.Boxes()[0].beepBefore);
    // The refused text stays in its field, where the user can correct it.
    EXPECT_EQ(Child<QLineEdit>(form, "TextSenderName")->text(), u"山田😀"_qs);
}

}  // namespace
