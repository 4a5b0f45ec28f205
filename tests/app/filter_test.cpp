// SPDX-License-Identifier: MIT
// The filter row of the main window driven as a user would: the box that narrows the list as
// the user types, its folding of spellings, Esc, secrets, the marks choice, and what an edit,
// a delete and undo do while a filter is typed.
#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <iterator>
#include <set>

#include "app/mainwindow.h"
#include "apphooks.h"
#include "fake_prompter.h"
#include "fixtures.h"
#include "forms/entrydialog.h"
#include "modal.h"
#include "phonebook/entryfilter.h"
#include "phonebook/readingindex.h"
#include "phonebook/sjis.h"
#include "phonebook/textforms.h"

using namespace qomvar;
using qomvar::test::Child;
using qomvar::test::S;
using qomvar::test::WhenModal;

namespace {

struct Person {
    const char16_t* name;
    const char16_t* reading;
    const char16_t* tel;
    const char16_t* zip = u"";
    const char16_t* address = u"";
    const char16_t* remark = u"MEM1:";
    const char16_t* newYearCard = u"";  // 年賀状
    bool secret = false;
};

class Filter : public testing::Test {
  protected:
    void SetUp() override {
        const Person people[] = {
            {u"山田 太郎", u"やまだ", u"03-1234-5678", u"100-0005", u"東京都千代田区\x1f丸の内1",
             u"MEM1:ゴルフ仲間", u"○"},                                                  // 0
            {u"ﾀﾅｶ ｲﾁﾛｳ", u"ﾀﾅｶ", u"045-111-2222", u"", u"", u"MEM1:", u"×"},            // 1
            {u"Smith John", u"すみす", u"+1-212-555-0100", u"", u"", u"MEM1:Golf"},      // 2
            {u"ガーデン商会", u"がーでん", u"０６－１１１１－２２２２"},                 // 3
            {u"秘密 花子", u"ひみつ", u"03-9999-0000", u"", u"", u"MEM1:", u"○", true},  // 4
            {u"ヴィラ大森", u"ｳﾞｨﾗ", u"03 5555 0101"},                                   // 5
            {u"山本 次郎", u"やまもと", u"0312-00-0000", u"", u"", u"MEM1:", u"△"},      // 6
        };
        for (const Person& p : people) {
            Record r = test::Entry(p.name, p.reading, p.tel, p.secret);
            r[Field::PostalCode] = S(p.zip);
            r[Field::Address] = S(p.address);
            r[Field::Remarks] = S(p.remark);
            r[Field::Mark2] = S(p.newYearCard);
            ASSERT_TRUE(session.directory.Add(r));
        }
        form = std::make_unique<MainWindow>(session, prompter, test::AppHooks());
        form->Load(QString());
        form->show();
        QApplication::setActiveWindow(form.get());
    }

    // The entries of the current view's unfiltered order that are in wanted, in that order.
    std::vector<int> InListOrder(const std::set<int>& wanted) const {
        std::vector<int> in;
        for (const int r :
             RebuildReadingIndex(session.directory.Tables(), session.secret.visible)) {
            if (wanted.contains(r)) {
                in.push_back(r);
            }
        }
        return in;
    }

    void Type(const QString& text) { form->FilterBox()->setText(text); }

    Session session;
    test::FakePrompter prompter;
    std::unique_ptr<MainWindow> form;
};

TEST_F(Filter, FoldsEveryFieldAndKeepsReadingOrder) {
    const struct {
        const char16_t* typed;
        std::set<int> expected;
    } cases[] = {
        {u"やまだ", {0}},          // reading, as stored
        {u"ヤマダ", {0}},          // katakana for hiragana
        {u"ﾔﾏﾀﾞ", {0}},            // half-width with its voiced mark
        {u"たなか", {1}},          // hiragana for half-width
        {u"ｶﾞｰﾃﾞﾝ", {3}},          // half-width for full-width, in the name
        {u"ヴィラ", {5}},          // ヴ for ｳﾞ
        {u"SMITH", {2}},           // case
        {u"ｓｍｉｔｈ", {2}},      // full-width letters
        {u"山田太郎", {0}},        // the blank of the name
        {u"0312", {0, 6}},         // hyphens in numbers
        {u"0611112222", {3}},      // a full-width number
        {u"035555", {5}},          // blanks in a number
        {u"1000005", {0}},         // postal code
        {u"千代田区丸の内", {0}},  // address, over its line break
        {u"ごるふ", {0}},          // remarks
        {u"golf", {2}},            //
        {u"mem1", {}},             // the remark's prefix is not its text
        {u"やま", {0, 6}},         // several, in reading order
        {u"ひみつ", {}},           // secret
        {u"", {0, 1, 2, 3, 5, 6}},
    };
    for (const auto& c : cases) {
        Type(QString::fromUtf16(c.typed));
        EXPECT_EQ(form->ListedRecords(), InListOrder(c.expected))
            << QString::fromUtf16(c.typed).toStdString();
        EXPECT_EQ(form->ListCountLabel()->text(), QStringLiteral("%1件").arg(c.expected.size()));
    }
}

TEST_F(Filter, EveryKeyNarrowsAndEscBringsTheViewBack) {
    form->FullList();
    QWidget* list = form->EntryList();
    const std::vector<int> full = form->ListedRecords();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(QApplication::focusWidget(), form->FilterBox());

    QTest::keyClicks(form->FilterBox(), u"03"_qs);
    EXPECT_EQ(form->ListedRecords(), InListOrder({0, 5, 6}));
    QTest::keyClicks(form->FilterBox(), u"1"_qs);
    EXPECT_EQ(form->ListedRecords(), InListOrder({0, 6}));
    QTest::keyClicks(form->FilterBox(), u"2"_qs);
    EXPECT_EQ(form->ListedRecords(), InListOrder({0, 6}));
    QTest::keyClick(form->FilterBox(), Qt::Key_Backspace);
    QTest::keyClick(form->FilterBox(), Qt::Key_Backspace);
    EXPECT_EQ(form->ListedRecords(), InListOrder({0, 5, 6}));

    // Down goes to the list's first match; Esc from the box keeps the user on it.
    QTest::keyClick(form->FilterBox(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), list);
    const int chosen = session.view.currentEntry;
    EXPECT_EQ(chosen, InListOrder({0, 5, 6}).front());
    form->FilterBox()->setFocus();
    QTest::keyClick(form->FilterBox(), Qt::Key_Escape);
    EXPECT_TRUE(form->FilterBox()->text().isEmpty());
    EXPECT_EQ(form->ListedRecords(), full);
    EXPECT_EQ(QApplication::focusWidget(), list);
    EXPECT_EQ(session.view.currentEntry, chosen);
    EXPECT_EQ(form->PanelValue(0)->text(),
              sjis::Decode(session.directory.Tables().At(chosen)[Field::Name]));
}

TEST_F(Filter, NarrowsTheKanaRowAndFindsSecretsOnlyWhileShown) {
    Type(u"やま"_qs);
    form->PersonalList();
    form->SelectKanaTab(7);  // や
    EXPECT_EQ(form->ListedRecords(), InListOrder({0, 6}));
    form->SelectKanaTab(3);  // た
    EXPECT_EQ(form->ListedRecords(), std::vector<int>{});
    EXPECT_EQ(form->FilterBox()->text(), u"やま"_qs);  // the filter outlasts the view

    form->FullList();
    Type(u"03"_qs);
    EXPECT_EQ(form->ListedRecords(), InListOrder({0, 5, 6}));
    session.secret.visible = true;
    form->FullList();
    EXPECT_EQ(form->ListedRecords(), InListOrder({0, 4, 5, 6}));
}

TEST_F(Filter, TheMarksChoiceNarrowsAndThePanelShowsTheMarks) {
    form->FullList();
    EXPECT_FALSE(form->MarkValueCombo()->isEnabled());
    form->MarkCombo()->setCurrentIndex(2);  // 年賀状
    EXPECT_EQ(form->MarkCombo()->currentText(), u"年賀状"_qs);
    EXPECT_TRUE(form->MarkValueCombo()->isEnabled());
    const struct {
        const char16_t* value;
        std::set<int> expected;
    } cases[] = {{u"○", {0}}, {u"×", {1}}, {u"△", {6}}, {u"未設定", {2, 3, 5}}};
    for (const auto& c : cases) {
        form->MarkValueCombo()->setCurrentText(QString::fromUtf16(c.value));
        EXPECT_EQ(form->ListedRecords(), InListOrder(c.expected))
            << QString::fromUtf16(c.value).toStdString();
    }
    // With text, both narrow.
    form->MarkValueCombo()->setCurrentText(u"○"_qs);
    Type(u"03"_qs);
    EXPECT_EQ(form->ListedRecords(), InListOrder({0}));
    form->MarkCombo()->setCurrentIndex(1);  // 暑中見舞い: none is set
    EXPECT_EQ(form->ListedRecords(), std::vector<int>{});
    form->MarkCombo()->setCurrentIndex(0);  // 全員
    EXPECT_EQ(form->ListedRecords(), InListOrder({0, 5, 6}));

    // The panel's line of marks, in columns.
    Type(u"山田"_qs);
    QTest::keyClick(form->FilterBox(), Qt::Key_Return);
    EXPECT_EQ(session.view.currentEntry, 0);
    EXPECT_EQ(form->PanelMarks()->text(),
              u"暑中見舞 未設定 年賀状 ○\nお中元   未設定 お歳暮 未設定"_qs);
}

TEST_F(Filter, AnEditedOrAddedEntryStaysInViewUntilTheFilterChanges) {
    form->FullList();
    Type(u"山田"_qs);
    form->EntryList()->setFocus();
    form->EntryList()->setCurrentIndex(form->EntryList()->model()->index(0, 0));
    ASSERT_EQ(session.view.currentEntry, 0);

    // Renamed so that it no longer matches: still listed, still the user's line.
    WhenModal<EntryDialog>([](EntryDialog* f) {
        Child<QPlainTextEdit>(f, "NameBox")->setPlainText(u"森 太郎"_qs);
        Child<QLineEdit>(f, "ReadingBox")->setText(u"もり"_qs);
        Child<QPushButton>(f, "OkButton")->click();
    });
    form->ShowModify();
    EXPECT_EQ(form->ListedRecords(), (std::vector{0}));
    EXPECT_EQ(session.view.currentEntry, 0);
    // Once the filter changes, it goes as any other.
    Type(u"山"_qs);
    EXPECT_EQ(form->ListedRecords(), (std::vector{6}));

    // Undo brings the old name back, and the entry the step was about into view.
    form->Undo();
    EXPECT_EQ(form->ListedRecords(), InListOrder({0, 6}));

    // An entry added under a filter it does not match is shown and selected.
    const int count = session.directory.Tables().Count();
    WhenModal<EntryDialog>([](EntryDialog* f) {
        Child<QPlainTextEdit>(f, "NameBox")->setPlainText(u"川口 新"_qs);
        Child<QLineEdit>(f, "ReadingBox")->setText(u"かわぐち"_qs);
        Child<QPushButton>(f, "OkButton")->click();
    });
    form->Add();
    EXPECT_EQ(form->ListedRecords(), InListOrder({count, 0, 6}));
    EXPECT_EQ(session.view.currentEntry, count);
}

TEST_F(Filter, ADeleteUnderAFilterTakesOnlyTheSelectedMatchAndUndoBringsItBack) {
    form->FullList();
    Type(u"0312"_qs);
    ASSERT_EQ(form->ListedRecords(), InListOrder({0, 6}));
    form->EntryList()->setFocus();
    form->EntryList()->selectAll();
    form->Delete();
    EXPECT_FALSE(session.directory.Tables().At(0).IsLive());
    EXPECT_FALSE(session.directory.Tables().At(6).IsLive());
    EXPECT_EQ(session.directory.Tables().LiveCount(), 5);
    EXPECT_EQ(form->ListedRecords(), std::vector<int>{});
    form->Undo();
    EXPECT_EQ(form->ListedRecords(), InListOrder({0, 6}));
    EXPECT_EQ(form->SelectedRecords(), InListOrder({0, 6}));
}

// The filter row keeps to the window's bottom edge as the list grows; the box widens with the
// list, the marks choice moves with the panel, and the marks line widens with the panel.
TEST_F(Filter, TheFilterRowFollowsTheWindowsBottomAndTheListsWidth) {
    const QSize design = form->size();
    const auto below = [this](const QWidget* w) {
        return form->centralWidget()->height() - w->geometry().bottom();
    };
    const int boxWidth = form->FilterBox()->width();
    const int marksWidth = form->PanelMarks()->width();
    const int markLeft = form->MarkCombo()->x();
    const int gapBelow = below(form->FilterBox());
    form->resize(design.width() + 200, design.height() + 90);
    EXPECT_EQ(below(form->FilterBox()), gapBelow);
    EXPECT_EQ(below(form->MarkValueCombo()), below(form->MarkCombo()));
    EXPECT_EQ(form->FilterBox()->width(), boxWidth + 100);
    EXPECT_EQ(form->MarkCombo()->x(), markLeft + 100);
    EXPECT_EQ(form->PanelMarks()->width(), marksWidth + 100);
    EXPECT_GT(form->MarkCombo()->x(), form->FilterBox()->geometry().right());
}

// Whether any of the searched fields, folded on its own, holds the folded typed text.
bool HoldsTyped(const Record& record, const QString& folded) {
    for (const Field f : {Field::Name, Field::Reading, Field::Phone, Field::PostalCode,
                          Field::Address, Field::Remarks}) {
        const QByteArray& stored = record[f];
        if (FoldForFilter(sjis::Decode(f == Field::Remarks ? RemarkText(stored) : stored))
                .contains(folded)) {
            return true;
        }
    }
    return false;
}

// At 50,000 entries the box and the marks choice narrow the full list as at any size: each line
// listed holds the text (every line left out that is looked at does not), in reading order.
TEST(FilterOfFiftyThousand, NarrowsTheFullListAndEscBringsItBack) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto owned = std::make_unique<Session>();
    Session& session = *owned;
    test::FakePrompter prompter;
    MainWindow form(session, prompter, test::AppHooks());
    form.Load(test::CopyInto(dir, QStringLiteral(QOMVAR_LARGE_DIRECTORY)));
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_EQ(session.directory.Tables().Count(), 50000);
    const std::vector<int> order = form.ListedRecords();

    QTest::keyClick(form.EntryList(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(QApplication::focusWidget(), form.FilterBox());
    form.FilterBox()->insert(u"や"_qs);  // as an input method commits each kana
    form.FilterBox()->insert(u"ま"_qs);
    const QString folded = FoldForFilter(u"やま");
    const std::vector<int> listed = form.ListedRecords();
    ASSERT_FALSE(listed.empty());
    ASSERT_LT(listed.size(), order.size());
    const std::set<int> shown(listed.begin(), listed.end());
    std::vector<int> inOrder;
    std::copy_if(order.begin(), order.end(), std::back_inserter(inOrder),
                 [&](int r) { return shown.contains(r); });
    EXPECT_EQ(listed, inOrder);
    for (const int r : listed) {
        ASSERT_TRUE(HoldsTyped(session.directory.Tables().At(r), folded)) << r;
    }
    for (std::size_t i = 0; i < order.size(); i += 25) {
        if (!shown.contains(order[i])) {
            ASSERT_FALSE(HoldsTyped(session.directory.Tables().At(order[i]), folded)) << order[i];
        }
    }

    form.FilterBox()->clear();
    form.MarkCombo()->setCurrentIndex(2);  // 年賀状 ○
    std::vector<int> newYear;
    std::copy_if(order.begin(), order.end(), std::back_inserter(newYear),
                 [&](int r) { return session.directory.Tables().At(r)[Field::Mark2] == S(u"○"); });
    ASSERT_FALSE(newYear.empty());
    EXPECT_EQ(form.ListedRecords(), newYear);

    form.FilterBox()->setFocus();
    QTest::keyClick(form.FilterBox(), Qt::Key_Escape);
    EXPECT_EQ(form.ListedRecords(), order);
}

}  // namespace
