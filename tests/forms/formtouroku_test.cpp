#include "forms/formtouroku.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "forms/formchklist.h"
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
        WhenModal<FormChkList>([items](FormChkList* d) {
            for (int i = 0; i < 4; ++i) {
                if (items[i] != -2) {
                    d->findChild<QComboBox*>(QStringLiteral("Combo%1").arg(i))
                        ->setCurrentIndex(items[i]);
                }
            }
            d->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        });
    }

    // The slot may lie at or beyond Count(), which is how tests see the marks of an entry that is
    // still being added.
    QByteArray Mark(int slot, Field f) const { return tables.At(slot)[f]; }
};

TEST_F(EntryForm, AddStoresTheBoxesInStoredFormInAFreshSlot) {
    // An emptied directory leaves old values in its slots; none may reach the new entry.
    tables.Add(Entry(u"旧", u"きゅう"));
    // Marks and birth date have no box that this test fills, so leftovers in them would show up in
    // the new entry.
    tables.At(0)[Field::Chk1] = S(u"○");
    tables.At(0)[Field::Brth] = "1960/1/1";
    tables.Empty();

    EntryContext ctx = Ctx(EntryMode::Add);
    FormTouroku f(ctx);
    f.show();
    EXPECT_EQ(f.windowTitle(), u"追加登録");
    EXPECT_EQ(f.focusWidget(), Box(f, "TextKojinMei"));
    Box(f, "TextKojinMei")->setPlainText(u"山田\n\"太郎\""_qs);
    Type(Line(f, "TextKojinYomi"), u"やまだ"_qs);
    Box(f, "TextTelNo")->setPlainText(u"03-1111\n090-2222"_qs);
    Box(f, "TextBikou")->setPlainText(u"abc"_qs);
    Click(f, "OkBotn");

    EXPECT_EQ(f.result(), QDialog::Accepted);
    ASSERT_EQ(tables.Count(), 1);
    EXPECT_EQ(currentRecord, 0);
    EXPECT_EQ(entryConfirmed, 1);
    EXPECT_EQ(changed, 1);
    const Record& r = tables.At(0);
    EXPECT_TRUE(r.IsLive());
    // A line break is stored as the byte 0x1f, and double quotes become single ones.
    EXPECT_EQ(r[Field::Name], S(u"山田\x1f'太郎'"));
    EXPECT_EQ(r[Field::Napr], S(u"やまだ"));
    EXPECT_EQ(r[Field::Tel1],
              "03-1111\x1f"
              "090-2222");
    EXPECT_EQ(r[Field::Zipc], "");
    EXPECT_EQ(r[Field::Adr1], "");
    // The remarks get the tag MEM1: in front when stored.
    EXPECT_EQ(r[Field::Rmrk], "MEM1:abc");
    // An entry that is not secret holds one space here, not an empty field.
    EXPECT_EQ(r[Field::Scrt], " ");
    EXPECT_EQ(r[Field::Chk1], "");
    EXPECT_EQ(r[Field::Brth], "");
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(EntryForm, ModifyShowsTheEntryAndRegisteringUnchangedKeepsIt) {
    Record e = Entry(u"山田\x1f太郎", u"やまだ");
    e[Field::Adr1] = S(u"東京都\x1f港区");
    e[Field::Scrt] = kSecretMark;
    e[Field::Chk3] = S(u"△");
    tables.Add(Entry(u"他", u"ほか"));
    tables.Add(e);
    currentRecord = 1;
    // A copy, since registering writes into this same slot.
    const Record before = tables.At(1);

    EntryContext ctx = Ctx(EntryMode::Modify);
    FormTouroku f(ctx);
    f.show();
    EXPECT_EQ(f.windowTitle(), u"表示／変更");
    EXPECT_EQ(Box(f, "TextKojinMei")->toPlainText(), u"山田\n太郎");
    EXPECT_EQ(Box(f, "TextJyuusho")->toPlainText(), u"東京都\n港区");
    EXPECT_EQ(Box(f, "TextBikou")->toPlainText(), u"");
    EXPECT_TRUE(Child<QCheckBox>(f, "ChkSecret")->isChecked());
    Click(f, "OkBotn");

    EXPECT_EQ(tables.Count(), 2);
    EXPECT_EQ(currentRecord, 1);
    EXPECT_EQ(entryConfirmed, 1);
    // Registering sets the flag even though no field differs.
    EXPECT_EQ(changed, 1);
    // Compares all fields, so it also covers the check mark, which has to survive although the
    // check list was not opened.
    EXPECT_EQ(tables.At(1).fields, before.fields);
}

TEST_F(EntryForm, EmptyNameOrReadingIsRefusedWithTheNameMessage) {
    // A missing reading is refused with the same message as a missing name, which asks for the
    // name.
    const std::pair<QString, QString> cases[] = {{u""_qs, u"やま"_qs}, {u"山"_qs, u""_qs}};
    for (const auto& [name, reading] : cases) {
        prompter.shown.clear();
        EntryContext ctx = Ctx(EntryMode::Add);
        FormTouroku f(ctx);
        f.show();
        Box(f, "TextKojinMei")->setPlainText(name);
        Line(f, "TextKojinYomi")->setText(reading);
        Click(f, "OkBotn");
        ASSERT_EQ(prompter.Boxes().size(), 1);
        const Shown box = prompter.Boxes().first();
        EXPECT_EQ(box.text, u"個人名を入力して下さい");
        EXPECT_TRUE(box.beepBefore);
        EXPECT_EQ(box.icon, BoxIcon::None);
        EXPECT_EQ(box.title, kAppTitle);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(tables.Count(), 0);
        EXPECT_EQ(entryConfirmed, 0);
        EXPECT_EQ(changed, 0);
    }
}

TEST_F(EntryForm, CharacterShiftJisCannotHoldIsNamedAndNothingIsStored) {
    EntryContext ctx = Ctx(EntryMode::Add);
    FormTouroku f(ctx);
    f.show();
    // Name and reading are filled so that the refusal can only come from the address.
    Box(f, "TextKojinMei")->setPlainText(u"山田"_qs);
    Line(f, "TextKojinYomi")->setText(u"やまだ"_qs);
    Box(f, "TextJyuusho")->setPlainText(u"港区🏠"_qs);
    Click(f, "OkBotn");
    ASSERT_EQ(prompter.Boxes().size(), 1);
    EXPECT_TRUE(prompter.Boxes().first().text.contains(u"🏠"_qs));
    // The message names the field as well as the character.
    EXPECT_TRUE(prompter.Boxes().first().text.contains(u"住所"_qs));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(Box(f, "TextJyuusho")->toPlainText(), u"港区🏠");
    EXPECT_EQ(tables.Count(), 0);
    EXPECT_EQ(entryConfirmed, 0);
}

TEST_F(EntryForm, AddWithEverySlotUsedStoresNothing) {
    // Each name is its slot number, so a slot that was overwritten can be recognised.
    for (int i = 0; i < RecordTables::kSlotCount; ++i) {
        tables.Add(Entry(QString::number(i), u"あ"));
    }
    EntryContext ctx = Ctx(EntryMode::Add);
    FormTouroku f(ctx);
    f.show();
    Box(f, "TextKojinMei")->setPlainText(u"新"_qs);
    Line(f, "TextKojinYomi")->setText(u"しん"_qs);
    // The check list has no slot to write into either.
    ChooseMarks({1, 1, 1, 1});
    Click(f, "ChkListBotn");
    Click(f, "OkBotn");
    // One message comes from confirming the check list, the other from 登録.
    EXPECT_EQ(prompter.BoxTexts(), QStringList({kTablesFullMessage, kTablesFullMessage}));
    EXPECT_TRUE(f.isVisible());
    Click(f, "CancelBotn");
    EXPECT_EQ(tables.Count(), RecordTables::kSlotCount);
    // A sample from the used slots: neither the attempted marks nor the new name has landed there.
    EXPECT_EQ(tables.At(500)[Field::Name], "500");
    EXPECT_EQ(tables.At(500)[Field::Chk1], "");
    EXPECT_EQ(entryConfirmed, 0);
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
    // The limits are 16 bytes for the reading and 8 for the postal code, with kana and kanji of
    // full width counting two bytes and half-width kana one. Nine hiragana need 18 bytes, so eight
    // stay. Fifteen letters leave one byte, too little for あ, which is refused whole. A paste is
    // cut to what fits, and the text already there is kept: 14 letters leave room for XY of XYZ,
    // or for あ of あい. Line breaks in a paste are dropped.
    const Case cases[] = {
        {"TextKojinYomi", {}, 0, u"あいうえおかきくけ"_qs, false, u"あいうえおかきく"_qs},
        {"TextKojinYomi", u"abcdefghijklmno"_qs, 15, u"あ"_qs, false, u"abcdefghijklmno"_qs},
        {"TextKojinYomi", {}, 0, u"ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁ"_qs, true, u"ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀ"_qs},
        {"TextKojinYomi", u"abcdefghijklmn"_qs, 2, u"XYZ"_qs, true, u"abXYcdefghijklmn"_qs},
        {"TextKojinYomi", u"abcdefghijklmn"_qs, 2, u"あい"_qs, true, u"abあcdefghijklmn"_qs},
        {"TextKojinYomi", u"ab"_qs, 2, u"c\r\nd\ne"_qs, true, u"abcde"_qs},
        {"TextYuubinNo", {}, 0, u"123-45678"_qs, false, u"123-4567"_qs},
        {"TextYuubinNo", {}, 0, u"1234567あ"_qs, true, u"1234567"_qs},
    };
    EntryContext ctx = Ctx(EntryMode::Add);
    FormTouroku f(ctx);
    f.show();
    for (const Case& c : cases) {
        QLineEdit* edit = Line(f, c.box);
        edit->setText(c.before);
        // setText leaves the cursor at the end, so the position is set after it.
        edit->setCursorPosition(c.at);
        if (c.paste) {
            // insert() puts the whole text in at once, which is how a paste reaches the box.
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
    } boxes[] = {{Field::Name, "TextKojinMei", "Label0"}, {Field::Napr, "TextKojinYomi", "Label1"},
                 {Field::Tel1, "TextTelNo", "Label2"},    {Field::Zipc, "TextYuubinNo", "Label3"},
                 {Field::Adr1, "TextJyuusho", "Label4"},  {Field::Rmrk, "TextBikou", "Label5"}};
    EntryContext ctx = Ctx(EntryMode::Add);
    FormTouroku f(ctx);
    f.show();
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.box);
        const FieldSpec& spec = SpecOf(b.field);
        EXPECT_EQ(Child<QLabel>(f, b.caption)->text(), spec.formCaption.toString());
        QWidget* box = Child<QWidget>(f, b.box);
        if (spec.lines == FieldLines::Many) {
            EXPECT_NE(qobject_cast<QPlainTextEdit*>(box), nullptr);
            continue;
        }
        auto* edit = qobject_cast<QLineEdit*>(box);
        ASSERT_NE(edit, nullptr);
        edit->insert(QString(spec.inputLimitBytes + 4, u'1'));
        EXPECT_EQ(edit->text().size(),
                  spec.inputLimitBytes > 0 ? spec.inputLimitBytes : spec.inputLimitBytes + 4);
    }
    EXPECT_EQ(Child<QCheckBox>(f, "ChkSecret")->text(), SpecOf(Field::Scrt).formCaption.toString());
}

// The form has no default button: Return registers only from a focused 登録.
TEST_F(EntryForm, ReturnRegistersOnlyOnTheRegisterButton) {
    const struct {
        const char* focus;
        bool registers;
    } cases[] = {
        {"ChkSecret", false},    {"TextKojinYomi", false},
        {"TextYuubinNo", false}, {"TextKojinMei", false},  // a line break in the name
        {"OkBotn", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.focus);
        tables.Empty();
        // The flag and the tables belong to the fixture and would carry over from the case before.
        entryConfirmed = 0;
        EntryContext ctx = Ctx(EntryMode::Add);
        FormTouroku f(ctx);
        f.show();
        f.activateWindow();
        // A widget gets keyboard focus only in the active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        Box(f, "TextKojinMei")->setPlainText(u"山田"_qs);
        Type(Line(f, "TextKojinYomi"), u"やまだ"_qs);
        auto* target = Child<QWidget>(f, c.focus);
        target->setFocus();
        ASSERT_TRUE(target->hasFocus());
        QTest::keyClick(target, Qt::Key_Return);
        // Tries the keypad's Enter as well, which Qt reports as a different key from Return. If
        // Return has registered, the form is already hidden and a second press would have no
        // target.
        if (f.isVisible()) {
            QTest::keyClick(target, Qt::Key_Enter, Qt::KeypadModifier);
        }
        EXPECT_EQ(entryConfirmed, c.registers ? 1 : 0);
        EXPECT_EQ(tables.Count(), c.registers ? 1 : 0);
        EXPECT_EQ(f.isVisible(), !c.registers);
        // Neither key may tick the box, even when the box has the focus.
        EXPECT_FALSE(Child<QCheckBox>(f, "ChkSecret")->isChecked());
    }
}

TEST_F(EntryForm, StoredReadingBeyondTheLimitShowsWholeAndCanBeShortened) {
    tables.Add(Entry(u"長", u"あいうえおかきくけこ"));  // 20 bytes, from a file
    currentRecord = 0;
    EntryContext ctx = Ctx(EntryMode::Modify);
    FormTouroku f(ctx);
    f.show();
    QLineEdit* yomi = Line(f, "TextKojinYomi");
    EXPECT_EQ(yomi->text(), u"あいうえおかきくけこ");
    Type(yomi, u"さ"_qs);
    // The reading is over the limit of 16 bytes, so nothing can be added, but the stored text is
    // not cut.
    EXPECT_EQ(yomi->text(), u"あいうえおかきくけこ");
    QTest::keyClick(yomi, Qt::Key_Backspace);
    // Nine characters are 18 bytes, still too many, yet the deletion is accepted. Without that, a
    // long reading could not be shortened step by step.
    EXPECT_EQ(yomi->text(), u"あいうえおかきくけ");
}

// A field of megabytes from a file: its box shows the start, says so, cannot be typed into,
// and 登録 leaves the whole field as it was. A remark of exactly the bound is shown whole.
TEST_F(EntryForm, AFieldTooLongForItsBoxIsShownCutAndKeptWhole) {
    constexpr qsizetype kBound = FormTouroku::kMaxBoxBytes;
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
        {Field::Name, "TextKojinMei", big, u"名前"_qs},
        {Field::Napr, "TextKojinYomi", big, u"読み"_qs},
        {Field::Rmrk, "TextBikou", "MEM1:" + big, u"備考"_qs},
        {Field::Rmrk, "TextBikou", "MEM1:" + exact, {}},  // the prefix is not counted
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        tables.Empty();
        prompter.shown.clear();
        Record e = Entry(u"山田", u"やまだ");
        e[c.field] = c.stored;
        tables.Add(e);
        currentRecord = 0;
        const Record before = tables.At(0);

        EntryContext ctx = Ctx(EntryMode::Modify);
        FormTouroku f(ctx);
        f.show();
        QWidget* box = Child<QWidget>(f, c.box);
        const auto text = [box] {
            auto* line = qobject_cast<QLineEdit*>(box);
            return line ? line->text() : static_cast<QPlainTextEdit*>(box)->toPlainText();
        };
        const QString shown = text();
        QString whole = sjis::Decode(c.field == Field::Rmrk ? c.stored.sliced(5) : c.stored);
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
        Click(f, "OkBotn");
        EXPECT_EQ(entryConfirmed, 1);
        EXPECT_EQ(tables.At(0).fields, before.fields);
    }
}

// 張付け replaces a cut box whole, so what it pasted is what 登録 stores.
TEST_F(EntryForm, PastingOverACutBoxStoresThePastedText) {
    tables.Add(Entry(u"山田", u"やまだ"));
    tables.At(0)[Field::Rmrk] = "MEM1:" + QByteArray(FormTouroku::kMaxBoxBytes + 1, 'a');
    currentRecord = 0;
    copyBuffer.texts = {u"鈴木"_qs, u"すずき"_qs, {}, {}, {}, u"友人"_qs};
    EntryContext ctx = Ctx(EntryMode::Modify);
    FormTouroku f(ctx);
    f.show();
    Click(f, "PasteBotn");
    QPlainTextEdit* remark = Box(f, "TextBikou");
    EXPECT_EQ(remark->toPlainText(), u"友人");
    EXPECT_FALSE(remark->isReadOnly());
    Click(f, "OkBotn");
    EXPECT_EQ(tables.At(0)[Field::Rmrk], S(u"MEM1:友人"));
}

TEST_F(EntryForm, CloseButtonAndEscClearAnAbandonedAddsMarksTheWindowCloseDoesNot) {
    enum class How { Button, Esc, Window };
    const std::pair<How, bool> cases[] = {
        {How::Button, true}, {How::Esc, true}, {How::Window, false}};
    for (const auto& [how, cleared] : cases) {
        // With no entries, slot 0 is the one the add would use, so this mark stands for one set
        // through the check list. It is written for each case because the case before may have
        // cleared it.
        tables.At(0)[Field::Chk2] = S(u"○");
        EntryContext ctx = Ctx(EntryMode::Add);
        FormTouroku f(ctx);
        f.show();
        if (how == How::Button) {
            Click(f, "CancelBotn");
        } else if (how == How::Esc) {
            QTest::keyClick(Box(f, "TextKojinMei"), Qt::Key_Escape);
        } else {
            f.close();
        }
        EXPECT_FALSE(f.isVisible());
        // The result is the same for all three ways of closing, so only the mark tells them apart.
        EXPECT_EQ(f.result(), QDialog::Rejected);
        EXPECT_EQ(Mark(0, Field::Chk2), cleared ? "" : S(u"○")) << static_cast<int>(how);
        EXPECT_EQ(tables.Count(), 0);
    }
}

TEST_F(EntryForm, ModifyThroughTheCheckListThenCloseKeepsMarksAndTexts) {
    tables.Add(Entry(u"山田", u"やまだ"));
    currentRecord = 0;
    const Record before = tables.At(0);
    EntryContext ctx = Ctx(EntryMode::Modify);
    FormTouroku f(ctx);
    f.show();
    // This edit is not registered and has to be lost, unlike the marks set next.
    Box(f, "TextKojinMei")->setPlainText(u"変更したが登録しない"_qs);
    ChooseMarks({-2, 1, 3, -2});
    Click(f, "ChkListBotn");
    // Already set before the form closes, because confirming the check list has changed the stored
    // record.
    EXPECT_EQ(changed, 1);
    Click(f, "CancelBotn");
    EXPECT_EQ(Mark(0, Field::Chk1), "");
    // When modifying, the close button leaves confirmed marks in place; it clears them only for an
    // entry being added.
    EXPECT_EQ(Mark(0, Field::Chk2), S(u"○"));
    EXPECT_EQ(Mark(0, Field::Chk3), S(u"△"));
    EXPECT_EQ(tables.At(0)[Field::Name], before[Field::Name]);
    EXPECT_EQ(entryConfirmed, 0);
}

TEST_F(EntryForm, AddKeepsTheMarksConfirmedLastAndDropsThemWhenClosed) {
    tables.Add(Entry(u"既存", u"きそん"));
    // The cancelled add comes first, so that the second one starts from a slot that the first has
    // used and cleared.
    for (const bool registered : {false, true}) {
        EntryContext ctx = Ctx(EntryMode::Add);
        FormTouroku f(ctx);
        f.show();
        Box(f, "TextKojinMei")->setPlainText(u"新"_qs);
        Line(f, "TextKojinYomi")->setText(u"しん"_qs);
        // Sets × in the first mark of slot 1, the next free one; the second confirmation below has
        // to replace it.
        ChooseMarks({2, -2, -2, -2});
        Click(f, "ChkListBotn");
        // Opened again during the same add, the list starts from "？" and is confirmed as is.
        WhenModal<FormChkList>([](FormChkList* d) {
            EXPECT_EQ(d->findChild<QComboBox*>(QStringLiteral("Combo0"))->currentIndex(), 0);
            d->findChild<QComboBox*>(QStringLiteral("Combo3"))->setCurrentIndex(1);
            d->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        });
        Click(f, "ChkListBotn");
        Click(f, registered ? "OkBotn" : "CancelBotn");
        if (!registered) {
            // The count stays at the one existing entry, and the mark in the free slot behind it
            // is gone.
            EXPECT_EQ(tables.Count(), 1);
            EXPECT_EQ(Mark(1, Field::Chk4), "");
        } else {
            ASSERT_EQ(tables.Count(), 2);
            // The second list opened with an empty first mark and was confirmed that way, which
            // wiped out the × from the first. Only the ○ chosen in the second list remains.
            EXPECT_EQ(Mark(1, Field::Chk1), "");
            EXPECT_EQ(Mark(1, Field::Chk4), S(u"○"));
        }
    }
}

TEST_F(EntryForm, CopyOneEntryAndPasteIntoAnotherKeepsItsOwnMarks) {
    Record a = Entry(u"山田\x1f太郎", u"やまだ");
    a[Field::Tel1] = "03-1111";
    a[Field::Zipc] = "105";
    a[Field::Adr1] = S(u"港区");
    a[Field::Rmrk] = S(u"MEM1:友人");
    tables.Add(a);
    Record b = Entry(u"鈴木", u"すずき");
    b[Field::Scrt] = kSecretMark;
    b[Field::Chk1] = S(u"×");
    tables.Add(b);
    {
        currentRecord = 0;
        EntryContext ctx = Ctx(EntryMode::Modify);
        FormTouroku f(ctx);
        f.show();
        // The texts go into copyBuffer, which belongs to the fixture and so outlives this form.
        Click(f, "CopyBotn");
        Click(f, "CancelBotn");
    }
    currentRecord = 1;
    EntryContext ctx = Ctx(EntryMode::Modify);
    FormTouroku f(ctx);
    f.show();
    // Fills the boxes only; the record changes when 登録 is pressed.
    Click(f, "PasteBotn");
    Click(f, "OkBotn");
    for (Field field :
         {Field::Name, Field::Napr, Field::Tel1, Field::Zipc, Field::Adr1, Field::Rmrk}) {
        // The line break in the name and the MEM1: tag of the remarks have to come back in stored
        // form after passing through the boxes.
        EXPECT_EQ(tables.At(1)[field], a[field]) << static_cast<int>(field);
    }
    // The secret mark and the check marks are not part of the copy, so the second entry keeps its
    // own.
    EXPECT_EQ(tables.At(1)[Field::Scrt], kSecretMark);
    EXPECT_EQ(tables.At(1)[Field::Chk1], S(u"×"));
}

}  // namespace
