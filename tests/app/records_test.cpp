// The round trips of the record commands through the main window: the entry form, the check
// list and the search dialog driven as a user would, on the offscreen platform.
#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "app/formmain.h"
#include "fake_prompter.h"
#include "forms/formchklist.h"
#include "forms/formseach.h"
#include "forms/formtouroku.h"
#include "phonebook/sjis.h"
#include "postal/filedictionary.h"

using namespace qomvar;
using qomvar::test::FakePrompter;

namespace {

template <class T>
T* Child(const QWidget* parent, const char* name) {
    T* w = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Runs act on the modal dialog of type D that the next blocking call opens.
template <class D>
void WhenModal(std::function<void(D*)> act) {
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "the expected window did not open";
            if (QApplication::activeModalWidget()) {
                QApplication::activeModalWidget()->close();
            }
            return;
        }
        act(dialog);
    });
}

void Click(const QWidget* parent, const char* name) {
    QPushButton* b = Child<QPushButton>(parent, name);
    if (b) {
        b->click();
    }
}

class RecordCommands : public testing::Test {
  protected:
    void SetUp() override {
        form = std::make_unique<FormMain>(session, prompter, FormMain::Hooks{});
        form->Load(QStringLiteral(QOMVAR_SAMPLES "/sample.TXT"));
        form->show();
    }

    QString CurrentLine() const {
        QListWidgetItem* item = form->List1()->currentItem();
        return item ? item->text() : QString();
    }

    Session session;
    FakePrompter prompter;
    std::unique_ptr<FormMain> form;
};

TEST_F(RecordCommands, AddSelectsTheNewLineInTheFullListAndSetsItsTab) {
    const int count = session.tables.Count();
    form->PersonalList();
    WhenModal<FormTouroku>([](FormTouroku* f) {
        Child<QPlainTextEdit>(f, "TextKojinMei")->setPlainText(u"川口 新"_qs);
        Child<QLineEdit>(f, "TextKojinYomi")->setText(u"かわぐち"_qs);
        Child<QPlainTextEdit>(f, "TextTelNo")->setPlainText(u"03-1111-0000\n090-0000-1111"_qs);
        Click(f, "OkBotn");
    });
    form->Add();
    EXPECT_EQ(session.tables.Count(), count + 1);
    EXPECT_EQ(session.file.changed, 1);
    EXPECT_EQ(session.view.currentTab, 1);  // か
    EXPECT_EQ(session.view.listView, ViewFull);
    EXPECT_EQ(session.view.currentRecord, count);
    EXPECT_TRUE(CurrentLine().startsWith(u"川口 新"_qs)) << CurrentLine().toStdString();
    EXPECT_EQ(form->LabelA(1)->text(), u"03-1111-0000 090-0000-1111"_qs);
    EXPECT_EQ(session.tables.At(count)[Field::Tel1],
              "03-1111-0000\x1f"
              "090-0000-1111");
    EXPECT_EQ(session.view.entryConfirmed, 0);

    form->PersonalList();  // the personal list now shows row か
    EXPECT_TRUE(form->LineP(1)->isVisible());
}

TEST_F(RecordCommands, AddLooksTheAddressUpFromThePostalCodeInTheInstalledDictionary) {
    if (InstalledPostalSources().empty()) {
        GTEST_SKIP() << "no postal-code dictionary installed (Debian package skkdic-extra)";
    }
    const int count = session.tables.Count();
    WhenModal<FormTouroku>([](FormTouroku* f) {
        Child<QPlainTextEdit>(f, "TextKojinMei")->setPlainText(u"千代田 一"_qs);
        Child<QLineEdit>(f, "TextKojinYomi")->setText(u"ちよだ"_qs);
        Child<QLineEdit>(f, "TextYuubinNo")->setText(u"1000001"_qs);
        Click(f, "JyuushoKensakuBotn");
        EXPECT_EQ(Child<QPlainTextEdit>(f, "TextJyuusho")->toPlainText(), u"東京都千代田区千代田");
        EXPECT_EQ(Child<QLineEdit>(f, "TextYuubinNo")->text(), u"100-0001");
        Click(f, "OkBotn");
    });
    form->Add();
    ASSERT_EQ(session.tables.Count(), count + 1);
    EXPECT_EQ(session.tables.At(count)[Field::Zipc], "100-0001");
    EXPECT_EQ(session.tables.At(count)[Field::Adr1], sjis::Literal(u"東京都千代田区千代田"));
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(RecordCommands, ModifyThroughTheCheckListThenCloseKeepsMarksAndTexts) {
    const int r = session.view.currentRecord;
    const Record before = session.tables.At(r);
    WhenModal<FormTouroku>([](FormTouroku* f) {
        WhenModal<FormChkList>([](FormChkList* c) {
            Child<QComboBox>(c, "Combo1")->setCurrentIndex(2);
            Click(c, "Command1");  // 終了
        });
        Child<QPlainTextEdit>(f, "TextKojinMei")->setPlainText(u"書き換え"_qs);
        Click(f, "ChkListBotn");
        Click(f, "CancelBotn");
    });
    form->ShowModify();
    const Record& after = session.tables.At(r);
    EXPECT_EQ(after[Field::Name], before[Field::Name]);  // 閉じる stores no text
    EXPECT_NE(after[Field::Chk2], before[Field::Chk2]);  // the check list wrote the mark
    EXPECT_EQ(session.file.changed, 1);
}

TEST_F(RecordCommands, SearchShowsResultsAndARefreshRepeatsItAfterADelete) {
    WhenModal<FormSeach>([](FormSeach* s) {
        Child<QLineEdit>(s, "TextSeach")->setText(u"さ"_qs);
        Click(s, "Command1");
        Click(s, "CancelBotn");
    });
    form->Search();
    EXPECT_EQ(session.view.listView, ViewSearch);
    EXPECT_EQ(form->LabelKoumoku()->text(), u"さ"_qs);
    EXPECT_TRUE(form->LabelKoumoku()->isVisible());
    ASSERT_EQ(form->List1()->count(), 2);       // the two entries read さとう
    EXPECT_EQ(form->List1()->currentRow(), 0);  // 閉じる selects the first result
    EXPECT_TRUE(form->HyoujiBotn()->isEnabled());

    form->List1()->clearSelection();
    form->List1()->item(0)->setSelected(true);
    form->Delete();
    EXPECT_EQ(session.view.listView, ViewSearch);
    EXPECT_EQ(form->List1()->count(), 1);  // the search ran again with the same term
}

TEST_F(RecordCommands, FreeSearchFindsThePrefixOfEveryRemarkButNoSecretEntry) {
    WhenModal<FormSeach>([](FormSeach* s) {
        Child<QLineEdit>(s, "TextSeach")->setText(u"MEM1"_qs);
        Click(s, "Command2");
        Click(s, "CancelBotn");
    });
    form->Search();
    EXPECT_EQ(session.view.searchKind, 2);
    EXPECT_EQ(form->List1()->count(), session.tables.LiveCount() - 3);  // three are secret
}

TEST_F(RecordCommands, SearchWithoutResultsDisablesTheRecordCommands) {
    WhenModal<FormSeach>([](FormSeach* s) {
        Child<QLineEdit>(s, "TextSeach")->setText(u"存在しない"_qs);
        Click(s, "Command1");
        Click(s, "CancelBotn");
    });
    form->Search();
    EXPECT_EQ(form->List1()->count(), 0);
    EXPECT_FALSE(form->HyoujiBotn()->isEnabled());
    EXPECT_FALSE(form->ModMenu()->isEnabled());
    EXPECT_FALSE(form->SakujhoBotn()->isEnabled());
    EXPECT_FALSE(form->DelMenu()->isEnabled());
    form->ShowModify();  // nothing to show: no window opens
}

}  // namespace
