// SPDX-License-Identifier: MIT
#include "forms/entrydialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "forms/marksdialog.h"
#include "forms_fixture.h"

using namespace qomvar;
using namespace qomvar::test;

namespace {

class EntryForm : public FormsTest {
  protected:
    QPlainTextEdit* Box(const QWidget& f, const char* name) {
        return Child<QPlainTextEdit>(f, name);
    }
    QLineEdit* Line(const QWidget& f, const char* name) { return Child<QLineEdit>(f, name); }
    void Click(const QWidget& f, const char* name) { Child<QPushButton>(f, name)->click(); }

    // Chooses item of every combo (-2 keeps the list as it opened) and presses 終了.
    static void ChooseMarks(std::array<int, 4> items) {
        WhenModal<MarksDialog>([items](MarksDialog* d) {
            for (int i = 0; i < 4; ++i) {
                if (items[i] != -2) {
                    d->findChild<QComboBox*>(QStringLiteral("MarkBox%1").arg(i))
                        ->setCurrentIndex(items[i]);
                }
            }
            d->findChild<QPushButton*>(QStringLiteral("StoreButton"))->click();
        });
    }

    QByteArray Mark(int slot, Field f) const { return tables.At(slot)[f]; }
};

TEST_F(EntryForm, AddStoresTheBoxesInStoredFormInAFreshSlot) {
    // An emptied directory leaves old values in its slots; none may reach the new entry.
    tables.Add(Entry(u"旧", u"きゅう"));
    tables.At(0)[Field::Mark1] = S(u"○");
    tables.At(0)[Field::Birthday] = "1960/1/1";
    tables.Empty();

    EntryContext ctx = Ctx(EntryMode::Add);
    EntryDialog f(ctx);
    f.show();
    EXPECT_EQ(f.windowTitle(), u"追加登録");
    EXPECT_EQ(f.focusWidget(), Box(f, "NameBox"));
    Box(f, "NameBox")->setPlainText(u"山田\n\"太郎\""_qs);
    Type(Line(f, "ReadingBox"), u"やまだ"_qs);
    Box(f, "PhoneBox")->setPlainText(u"03-1111\n090-2222"_qs);
    Box(f, "RemarksBox")->setPlainText(u"abc"_qs);
    Click(f, "OkButton");
    Apply(ctx, f);

    EXPECT_EQ(f.result(), QDialog::Accepted);
    ASSERT_EQ(tables.Count(), 1);
    EXPECT_EQ(currentEntry, 0);
    EXPECT_EQ(registered, 1);
    EXPECT_EQ(changed, 1);
    const Record& r = tables.At(0);
    EXPECT_TRUE(r.IsLive());
    EXPECT_EQ(r[Field::Name], S(u"山田\x1f'太郎'"));
    EXPECT_EQ(r[Field::Reading], S(u"やまだ"));
    EXPECT_EQ(r[Field::Phone],
              "03-1111\x1f"
              "090-2222");
    EXPECT_EQ(r[Field::PostalCode], "");
    EXPECT_EQ(r[Field::Address], "");
    EXPECT_EQ(r[Field::Remarks], "MEM1:abc");
    EXPECT_EQ(r[Field::Secret], " ");
    EXPECT_EQ(r[Field::Mark1], "");
    EXPECT_EQ(r[Field::Birthday], "");
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(EntryForm, ModifyShowsTheEntryAndRegisteringUnchangedKeepsIt) {
    Record e = Entry(u"山田\x1f太郎", u"やまだ");
    e[Field::Address] = S(u"東京都\x1f港区");
    e[Field::Secret] = kSecretMark;
    e[Field::Mark3] = S(u"△");
    tables.Add(Entry(u"他", u"ほか"));
    tables.Add(e);
    currentEntry = 1;
    const Record before = tables.At(1);

    EntryContext ctx = Ctx(EntryMode::Modify);
    EntryDialog f(ctx);
    f.show();
    EXPECT_EQ(f.windowTitle(), u"表示／変更");
    EXPECT_EQ(Box(f, "NameBox")->toPlainText(), u"山田\n太郎");
    EXPECT_EQ(Box(f, "AddressBox")->toPlainText(), u"東京都\n港区");
    EXPECT_EQ(Box(f, "RemarksBox")->toPlainText(), u"");
    EXPECT_TRUE(Child<QCheckBox>(f, "SecretCheck")->isChecked());
    Click(f, "OkButton");
    Apply(ctx, f);

    EXPECT_EQ(tables.Count(), 2);
    EXPECT_EQ(currentEntry, 1);
    EXPECT_EQ(registered, 1);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(tables.At(1).fields, before.fields);
}

TEST_F(EntryForm, EmptyNameOrReadingIsRefusedWithTheNameMessage) {
    const std::pair<QString, QString> cases[] = {{u""_qs, u"やま"_qs}, {u"山"_qs, u""_qs}};
    for (const auto& [name, reading] : cases) {
        prompter.shown.clear();
        EntryContext ctx = Ctx(EntryMode::Add);
        EntryDialog f(ctx);
        f.show();
        Box(f, "NameBox")->setPlainText(name);
        Line(f, "ReadingBox")->setText(reading);
        Click(f, "OkButton");
        Apply(ctx, f);
        ASSERT_EQ(prompter.Boxes().size(), 1);
        const Shown box = prompter.Boxes().first();
        EXPECT_EQ(box.text, u"個人名を入力して下さい");
        EXPECT_TRUE(box.beepBefore);
        EXPECT_EQ(box.icon, BoxIcon::None);
        EXPECT_EQ(box.title, kAppTitle);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(tables.Count(), 0);
        EXPECT_EQ(registered, 0);
        EXPECT_EQ(changed, 0);
    }
}

TEST_F(EntryForm, CharacterShiftJisCannotHoldIsNamedAndNothingIsStored) {
    EntryContext ctx = Ctx(EntryMode::Add);
    EntryDialog f(ctx);
    f.show();
    Box(f, "NameBox")->setPlainText(u"山田"_qs);
    Line(f, "ReadingBox")->setText(u"やまだ"_qs);
    Box(f, "AddressBox")->setPlainText(u"港区🏠"_qs);
    Click(f, "OkButton");
    Apply(ctx, f);
    ASSERT_EQ(prompter.Boxes().size(), 1);
    EXPECT_TRUE(prompter.Boxes().first().text.contains(u"🏠"_qs));
    EXPECT_TRUE(prompter.Boxes().first().text.contains(u"住所"_qs));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(Box(f, "AddressBox")->toPlainText(), u"港区🏠");
    EXPECT_EQ(tables.Count(), 0);
    EXPECT_EQ(registered, 0);
}

TEST_F(EntryForm, AddWithEverySlotUsedStoresNothing) {
    for (int i = 0; i < RecordTables::kSlotCount; ++i) {
        tables.Add(Entry(QString::number(i), u"あ"));
    }
    EntryContext ctx = Ctx(EntryMode::Add);
    EntryDialog f(ctx);
    f.show();
    Box(f, "NameBox")->setPlainText(u"新"_qs);
    Line(f, "ReadingBox")->setText(u"しん"_qs);
    // The check list has no slot to write into either.
    ChooseMarks({1, 1, 1, 1});
    Click(f, "MarksButton");
    Click(f, "OkButton");
    EXPECT_EQ(prompter.BoxTexts(), QStringList({TablesFullMessage(), TablesFullMessage()}));
    EXPECT_TRUE(f.isVisible());
    prompter.answers = {BoxAnswer::Yes};  // 破棄
    Click(f, "CancelButton");
    Apply(ctx, f);
    EXPECT_EQ(tables.Count(), RecordTables::kSlotCount);
    EXPECT_EQ(tables.At(500)[Field::Name], "500");
    EXPECT_EQ(tables.At(500)[Field::Mark1], "");
    EXPECT_EQ(registered, 0);
    EXPECT_EQ(changed, 0);
}

TEST_F(EntryForm, OneLineBoxesKeepTheirShiftJisByteLimit) {
    struct Case {
        const char* box;
        QString before;  // already in the box, cursor at `at`
        int at;
        QString typed;
        bool paste;  // inserted at once rather than key by key
        QString expected;
    };
    const Case cases[] = {
        {"ReadingBox", {}, 0, u"あいうえおかきくけ"_qs, false, u"あいうえおかきく"_qs},
        {"ReadingBox", u"abcdefghijklmno"_qs, 15, u"あ"_qs, false, u"abcdefghijklmno"_qs},
        {"ReadingBox", {}, 0, u"ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁ"_qs, true, u"ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀ"_qs},
        {"ReadingBox", u"abcdefghijklmn"_qs, 2, u"XYZ"_qs, true, u"abXYcdefghijklmn"_qs},
        {"ReadingBox", u"abcdefghijklmn"_qs, 2, u"あい"_qs, true, u"abあcdefghijklmn"_qs},
        {"ReadingBox", u"ab"_qs, 2, u"c\r\nd\ne"_qs, true, u"abcde"_qs},
        {"PostalCodeBox", {}, 0, u"123-45678"_qs, false, u"123-4567"_qs},
        {"PostalCodeBox", {}, 0, u"1234567あ"_qs, true, u"1234567"_qs},
    };
    EntryContext ctx = Ctx(EntryMode::Add);
    EntryDialog f(ctx);
    f.show();
    for (const Case& c : cases) {
        QLineEdit* edit = Line(f, c.box);
        edit->setText(c.before);
        edit->setCursorPosition(c.at);
        if (c.paste) {
            edit->insert(c.typed);
        } else {
            Type(edit, c.typed);
        }
        EXPECT_EQ(edit->text(), c.expected) << c.typed.toStdString();
    }
}

// Each box is captioned, shaped and limited as the field table says, so a form that kept a
// caption or limit of its own would part from the import and the panel.
TEST_F(EntryForm, EveryBoxFollowsTheFieldTable) {
    const struct {
        Field field;
        const char* box;
        const char* caption;
    } boxes[] = {{Field::Name, "NameBox", "FieldCaption0"},
                 {Field::Reading, "ReadingBox", "FieldCaption1"},
                 {Field::Phone, "PhoneBox", "FieldCaption2"},
                 {Field::PostalCode, "PostalCodeBox", "FieldCaption3"},
                 {Field::Address, "AddressBox", "FieldCaption4"},
                 {Field::Remarks, "RemarksBox", "FieldCaption5"}};
    EntryContext ctx = Ctx(EntryMode::Add);
    EntryDialog f(ctx);
    f.show();
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.box);
        const FieldInfo& info = InfoOf(b.field);
        EXPECT_EQ(Child<QLabel>(f, b.caption)->text(), info.formCaption.toString());
        QWidget* box = Child<QWidget>(f, b.box);
        if (info.lines == FieldLines::Many) {
            EXPECT_NE(qobject_cast<QPlainTextEdit*>(box), nullptr);
            continue;
        }
        auto* edit = qobject_cast<QLineEdit*>(box);
        ASSERT_NE(edit, nullptr);
        edit->insert(QString(info.inputLimitBytes + 4, u'1'));
        EXPECT_EQ(edit->text().size(),
                  info.inputLimitBytes > 0 ? info.inputLimitBytes : info.inputLimitBytes + 4);
    }
    EXPECT_EQ(Child<QCheckBox>(f, "SecretCheck")->text(),
              InfoOf(Field::Secret).formCaption.toString());
}

// The form has no default button: Return registers only from a focused 登録.
TEST_F(EntryForm, ReturnRegistersOnlyOnTheRegisterButton) {
    const struct {
        const char* focus;
        bool registers;
    } cases[] = {
        {"SecretCheck", false},   {"ReadingBox", false},
        {"PostalCodeBox", false}, {"NameBox", false},  // a line break in the name
        {"OkButton", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.focus);
        tables.Empty();
        registered = 0;
        EntryContext ctx = Ctx(EntryMode::Add);
        EntryDialog f(ctx);
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        Box(f, "NameBox")->setPlainText(u"山田"_qs);
        Type(Line(f, "ReadingBox"), u"やまだ"_qs);
        auto* target = Child<QWidget>(f, c.focus);
        target->setFocus();
        ASSERT_TRUE(target->hasFocus());
        QTest::keyClick(target, Qt::Key_Return);
        if (f.isVisible()) {
            QTest::keyClick(target, Qt::Key_Enter, Qt::KeypadModifier);
        }
        Apply(ctx, f);
        EXPECT_EQ(registered, c.registers ? 1 : 0);
        EXPECT_EQ(tables.Count(), c.registers ? 1 : 0);
        EXPECT_EQ(f.isVisible(), !c.registers);
        EXPECT_FALSE(Child<QCheckBox>(f, "SecretCheck")->isChecked());
    }
}

TEST_F(EntryForm, StoredReadingBeyondTheLimitShowsWholeAndCanBeShortened) {
    tables.Add(Entry(u"長", u"あいうえおかきくけこ"));  // 20 bytes, from a file
    currentEntry = 0;
    EntryContext ctx = Ctx(EntryMode::Modify);
    EntryDialog f(ctx);
    f.show();
    QLineEdit* reading = Line(f, "ReadingBox");
    EXPECT_EQ(reading->text(), u"あいうえおかきくけこ");
    Type(reading, u"さ"_qs);
    EXPECT_EQ(reading->text(), u"あいうえおかきくけこ");
    QTest::keyClick(reading, Qt::Key_Backspace);
    EXPECT_EQ(reading->text(), u"あいうえおかきくけ");
}

// A field of megabytes from a file: its box shows the start, says so, cannot be typed into,
// and 登録 leaves the whole field as it was. A remark of exactly the bound is shown whole.
TEST_F(EntryForm, AFieldTooLongForItsBoxIsShownCutAndKeptWhole) {
    constexpr qsizetype kBound = kMaxEntryBoxBytes;
    // An odd number of bytes a unit, so that double-byte characters meet the bound off step.
    const QByteArray unit = "A" + S(u"東京都港区") + "\x1f" + "1-2 ";
    QByteArray big;
    while (big.size() < 3 * 1024 * 1024) {
        big += unit;
    }
    const QByteArray exact = QByteArray(kBound - 1, 'a') + "\x1f";
    const struct {
        Field field;
        const char* box;
        QByteArray stored;
        QString caption;  // empty: shown whole
    } cases[] = {
        {Field::Name, "NameBox", big, u"名前"_qs},
        {Field::Reading, "ReadingBox", big, u"読み"_qs},
        {Field::Remarks, "RemarksBox", "MEM1:" + big, u"備考"_qs},
        {Field::Remarks, "RemarksBox", "MEM1:" + exact, {}},  // the prefix is not counted
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        tables.Empty();
        prompter.shown.clear();
        Record e = Entry(u"山田", u"やまだ");
        e[c.field] = c.stored;
        tables.Add(e);
        currentEntry = 0;
        const Record before = tables.At(0);

        EntryContext ctx = Ctx(EntryMode::Modify);
        EntryDialog f(ctx);
        f.show();
        QWidget* box = Child<QWidget>(f, c.box);
        const auto text = [box] {
            auto* line = qobject_cast<QLineEdit*>(box);
            return line ? line->text() : static_cast<QPlainTextEdit*>(box)->toPlainText();
        };
        const QString shown = text();
        QString whole = sjis::Decode(c.field == Field::Remarks ? c.stored.sliced(5) : c.stored);
        whole.replace(u'\x1f', u'\n');
        if (c.caption.isEmpty()) {
            EXPECT_TRUE(shown == whole);
            EXPECT_TRUE(prompter.Boxes().isEmpty());
            continue;
        }
        EXPECT_LE(shown.size(), kBound);
        EXPECT_GE(shown.size(), kBound / 2);
        EXPECT_TRUE(whole.startsWith(shown));
        EXPECT_EQ(
            prompter.BoxTexts(),
            QStringList{u"%1 は長いため、先頭だけを表示します。\n"
                        "この欄は変更できず、登録しても元のまま残ります。"_qs.arg(c.caption)});
        box->setFocus();
        Type(box, u"x"_qs);
        EXPECT_TRUE(text() == shown);
        QTest::keyClick(box, Qt::Key_Backspace);
        EXPECT_TRUE(text() == shown);
        Click(f, "OkButton");
        Apply(ctx, f);
        EXPECT_EQ(registered, 1);
        EXPECT_EQ(tables.At(0).fields, before.fields);
    }
}

// 張付け replaces a cut box whole, so what it pasted is what 登録 stores.
TEST_F(EntryForm, PastingOverACutBoxStoresThePastedText) {
    tables.Add(Entry(u"山田", u"やまだ"));
    tables.At(0)[Field::Remarks] = "MEM1:" + QByteArray(kMaxEntryBoxBytes + 1, 'a');
    currentEntry = 0;
    copyBuffer.texts = {u"鈴木"_qs, u"すずき"_qs, {}, {}, {}, u"友人"_qs};
    EntryContext ctx = Ctx(EntryMode::Modify);
    EntryDialog f(ctx);
    f.show();
    Click(f, "PasteButton");
    QPlainTextEdit* remark = Box(f, "RemarksBox");
    EXPECT_EQ(remark->toPlainText(), u"友人");
    EXPECT_FALSE(remark->isReadOnly());
    Click(f, "OkButton");
    Apply(ctx, f);
    EXPECT_EQ(tables.At(0)[Field::Remarks], S(u"MEM1:友人"));
}

// However an add is closed unregistered, neither it nor the marks chosen for it are kept: the
// next add starts without them.
TEST_F(EntryForm, CloseButtonEscAndTheWindowCloseAbandonAnAddWithItsMarks) {
    enum class How { Button, Esc, Window };
    for (const How how : {How::Button, How::Esc, How::Window}) {
        SCOPED_TRACE(static_cast<int>(how));
        tables.Empty();
        {
            EntryContext ctx = Ctx(EntryMode::Add);
            EntryDialog f(ctx);
            f.show();
            Box(f, "NameBox")->setPlainText(u"捨"_qs);
            Line(f, "ReadingBox")->setText(u"すて"_qs);
            ChooseMarks({-2, 1, -2, -2});
            Click(f, "MarksButton");
            prompter.answers = {BoxAnswer::Yes};  // 破棄
            if (how == How::Button) {
                Click(f, "CancelButton");
            } else if (how == How::Esc) {
                QTest::keyClick(Box(f, "NameBox"), Qt::Key_Escape);
            } else {
                f.close();
            }
            EXPECT_EQ(prompter.BoxTexts().constLast(), u"変更を破棄しますか？"_qs);
            EXPECT_FALSE(f.isVisible());
            EXPECT_EQ(f.result(), QDialog::Rejected);
            Apply(ctx, f);
            EXPECT_EQ(tables.Count(), 0);
        }
        EntryContext ctx = Ctx(EntryMode::Add);
        EntryDialog f(ctx);
        f.show();
        Box(f, "NameBox")->setPlainText(u"新"_qs);
        Line(f, "ReadingBox")->setText(u"しん"_qs);
        Click(f, "OkButton");
        Apply(ctx, f);
        ASSERT_EQ(tables.Count(), 1);
        EXPECT_EQ(Mark(0, Field::Mark2), "");
    }
}

// Closing a form throws away what was typed: with a box or the secret mark changed since it
// opened the form asks first, and 戻る keeps it open as it was; an untouched form, and one whose
// change was typed back, closes without a word.
// The keyboard fills the form: Return in the reading box goes on to the telephone box (and
// registers nothing), Alt+K opens the check list.
TEST_F(EntryForm, ReturnInTheReadingBoxMovesOnAndAltKOpensTheCheckList) {
    EntryContext ctx = Ctx(EntryMode::Add);
    EntryDialog f(ctx);
    f.show();
    QApplication::setActiveWindow(&f);
    Line(f, "ReadingBox")->setFocus();
    Line(f, "ReadingBox")->setText(u"やまだ"_qs);
    QTest::keyClick(Line(f, "ReadingBox"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), Box(f, "PhoneBox"));
    EXPECT_TRUE(f.isVisible());

    // An access key clicks from the event loop, so the list opens some time after the key.
    bool opened = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&opened] {
        if (auto* d = qobject_cast<MarksDialog*>(QApplication::activeModalWidget())) {
            opened = true;
            d->reject();
        }
    });
    closer.start(0);
    QTest::sendKeyEvent(QTest::Click, &f, Qt::Key_K, u"k"_qs, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&opened] { return opened; }));
    closer.stop();
    prompter.answers = {BoxAnswer::Yes};  // 破棄
}

TEST_F(EntryForm, ClosingAChangedFormAsksBeforeDiscarding) {
    tables.Add(Entry(u"山田", u"やまだ", u"03-1111-2222"));
    currentEntry = 0;
    const struct {
        const char* label;
        std::function<void(EntryDialog&)> change;
        bool asks;
    } cases[] = {
        {"untouched", [](EntryDialog&) {}, false},
        {"the name", [this](EntryDialog& f) { Box(f, "NameBox")->setPlainText(u"山田 花子"_qs); },
         true},
        {"the postal code",
         [this](EntryDialog& f) { Line(f, "PostalCodeBox")->setText("1000005"); }, true},
        {"the secret mark",
         [this](EntryDialog& f) {
             f.findChild<QCheckBox*>(QStringLiteral("SecretCheck"))->click();
         },
         true},
        {"typed back",
         [this](EntryDialog& f) {
             Line(f, "ReadingBox")->setText(u"やまだた"_qs);
             Line(f, "ReadingBox")->setText(u"やまだ"_qs);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EntryContext ctx = Ctx(EntryMode::Modify);
        EntryDialog f(ctx);
        f.show();
        c.change(f);
        prompter.shown.clear();
        if (c.asks) {
            prompter.answers = {BoxAnswer::No};  // 戻る
            QTest::keyClick(Box(f, "NameBox"), Qt::Key_Escape);
            ASSERT_EQ(prompter.BoxTexts(), QStringList{u"変更を破棄しますか？"_qs});
            EXPECT_EQ(prompter.shown[0].buttons, BoxButtons::DiscardBack);
            EXPECT_TRUE(f.isVisible());
            prompter.answers = {BoxAnswer::Yes};  // 破棄
        }
        Click(f, "CancelButton");
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(prompter.BoxTexts().size(), c.asks ? 2 : 0);
        Apply(ctx, f);
        EXPECT_EQ(tables.At(0)[Field::Name], S(u"山田"));
        EXPECT_FALSE(tables.At(0).IsSecret());
    }
}

TEST_F(EntryForm, ModifyThroughTheCheckListThenCloseKeepsMarksAndTexts) {
    tables.Add(Entry(u"山田", u"やまだ"));
    currentEntry = 0;
    const Record before = tables.At(0);
    EntryContext ctx = Ctx(EntryMode::Modify);
    EntryDialog f(ctx);
    f.show();
    Box(f, "NameBox")->setPlainText(u"変更したが登録しない"_qs);
    ChooseMarks({-2, 1, 3, -2});
    Click(f, "MarksButton");
    prompter.answers = {BoxAnswer::Yes};  // 破棄
    Click(f, "CancelButton");
    Apply(ctx, f);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(Mark(0, Field::Mark1), "");
    EXPECT_EQ(Mark(0, Field::Mark2), S(u"○"));
    EXPECT_EQ(Mark(0, Field::Mark3), S(u"△"));
    EXPECT_EQ(tables.At(0)[Field::Name], before[Field::Name]);
    EXPECT_EQ(registered, 0);
}

TEST_F(EntryForm, AddKeepsTheMarksConfirmedLastAndDropsThemWhenClosed) {
    tables.Add(Entry(u"既存", u"きそん"));
    for (const bool registering : {false, true}) {
        EntryContext ctx = Ctx(EntryMode::Add);
        EntryDialog f(ctx);
        f.show();
        Box(f, "NameBox")->setPlainText(u"新"_qs);
        Line(f, "ReadingBox")->setText(u"しん"_qs);
        ChooseMarks({2, -2, -2, -2});
        Click(f, "MarksButton");
        // Opened again during the same add, the list starts from "？" and is confirmed as is.
        WhenModal<MarksDialog>([](MarksDialog* d) {
            EXPECT_EQ(d->findChild<QComboBox*>(QStringLiteral("MarkBox0"))->currentIndex(), 0);
            d->findChild<QComboBox*>(QStringLiteral("MarkBox3"))->setCurrentIndex(1);
            d->findChild<QPushButton*>(QStringLiteral("StoreButton"))->click();
        });
        Click(f, "MarksButton");
        if (!registering) {
            prompter.answers = {BoxAnswer::Yes};  // 破棄
        }
        Click(f, registering ? "OkButton" : "CancelButton");
        Apply(ctx, f);
        if (!registering) {
            EXPECT_EQ(tables.Count(), 1);
            EXPECT_EQ(Mark(1, Field::Mark4), "");
        } else {
            ASSERT_EQ(tables.Count(), 2);
            EXPECT_EQ(Mark(1, Field::Mark1), "");
            EXPECT_EQ(Mark(1, Field::Mark4), S(u"○"));
        }
    }
}

TEST_F(EntryForm, CopyOneEntryAndPasteIntoAnotherKeepsItsOwnMarks) {
    Record a = Entry(u"山田\x1f太郎", u"やまだ");
    a[Field::Phone] = "03-1111";
    a[Field::PostalCode] = "105";
    a[Field::Address] = S(u"港区");
    a[Field::Remarks] = S(u"MEM1:友人");
    tables.Add(a);
    Record b = Entry(u"鈴木", u"すずき");
    b[Field::Secret] = kSecretMark;
    b[Field::Mark1] = S(u"×");
    tables.Add(b);
    {
        currentEntry = 0;
        EntryContext ctx = Ctx(EntryMode::Modify);
        EntryDialog f(ctx);
        f.show();
        Click(f, "CopyButton");
        Click(f, "CancelButton");
    }
    currentEntry = 1;
    EntryContext ctx = Ctx(EntryMode::Modify);
    EntryDialog f(ctx);
    f.show();
    Click(f, "PasteButton");
    Click(f, "OkButton");
    Apply(ctx, f);
    for (Field field : {Field::Name, Field::Reading, Field::Phone, Field::PostalCode,
                        Field::Address, Field::Remarks}) {
        EXPECT_EQ(tables.At(1)[field], a[field]) << static_cast<int>(field);
    }
    EXPECT_EQ(tables.At(1)[Field::Secret], kSecretMark);
    EXPECT_EQ(tables.At(1)[Field::Mark1], S(u"×"));
}

}  // namespace
