// SPDX-License-Identifier: MIT
// The round trips of the record commands through the main window: the entry form, the check
// list and the search dialog driven as a user would, on the offscreen platform.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/filecommands.h"
#include "app/mainwindow.h"
#include "apphooks.h"
#include "dialler/dialwindow.h"
#include "eventually.h"
#include "fake_prompter.h"
#include "fixtures.h"
#include "forms/entrydialog.h"
#include "forms/marksdialog.h"
#include "forms/searchdialog.h"
#include "modal.h"
#include "phonebook/sjis.h"
#include "postal/filedictionary.h"

using namespace qomvar;
using qomvar::test::FakePrompter;
using qomvar::test::FileBytes;
using qomvar::test::Fixture;
using qomvar::test::S;

using qomvar::test::Child;
using qomvar::test::WhenModal;

namespace {

// Runs command and fails if it opens a modal window (which is closed again at once).
void ExpectNoModal(const std::function<void()>& command) {
    bool opened = false;
    QTimer guard;
    guard.setSingleShot(true);
    // The timer can fire only while an event loop runs. If the command opens a modal window, that
    // window's loop lets it fire, and closing the window lets the command return. If none opens,
    // the command comes straight back and the timer is stopped before it has had a chance.
    QObject::connect(&guard, &QTimer::timeout, [&opened] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = true;
            modal->close();
        }
    });
    guard.start(0);
    command();
    guard.stop();
    EXPECT_FALSE(opened) << "a window opened";
}

void Click(const QWidget* parent, const char* name) {
    QPushButton* b = Child<QPushButton>(parent, name);
    // A missing button is skipped here, so the test carries on instead of crashing on a null
    // pointer.
    if (b) {
        b->click();
    }
}

class RecordCommands : public testing::Test {
  protected:
    void SetUp() override {
        form = std::make_unique<MainWindow>(session, prompter, test::AppHooks());
        form->Load(test::CopyInto(files, QStringLiteral(QOMVAR_SAMPLES "/sample.TXT")));
        form->show();
    }

    QString CurrentLine() const { return form->EntryList()->currentIndex().data().toString(); }

    QTemporaryDir files;
    Session session;
    FakePrompter prompter;
    std::unique_ptr<MainWindow> form;
};

// A change the directory announces reaches the entry's line and the panel without a command
// filling the list again; a change of another entry leaves the panel alone.
TEST_F(RecordCommands, TheLineAndThePanelFollowAChangeOfTheirEntry) {
    form->EntryList()->SetCurrentRow(2, QItemSelectionModel::ClearAndSelect);
    const int r = session.view.currentEntry;
    ASSERT_GE(r, 0);
    const QString otherLine = form->EntryList()->LineText(3);
    const int other = form->EntryList()->LineData(3, Qt::UserRole).toInt();

    session.directory.ChangeField(session.directory.IdAt(r), Field::Phone, "099-0000-1111");
    EXPECT_TRUE(CurrentLine().endsWith(u"099-0000-1111"_qs)) << CurrentLine().toStdString();
    EXPECT_EQ(form->PanelValue(1)->text(), u"099-0000-1111"_qs);
    EXPECT_EQ(form->EntryList()->LineText(3), otherLine);

    session.directory.ChangeField(session.directory.IdAt(other), Field::Phone, "06-1234-5678");
    EXPECT_EQ(form->PanelValue(1)->text(), u"099-0000-1111"_qs);
    EXPECT_TRUE(form->EntryList()->LineText(3).endsWith(u"06-1234-5678"_qs));
    EXPECT_EQ(form->EntryList()->CurrentRow(), 2);
}

// Entries that come or go through the directory itself, not through a command, reach the list
// and the panel: the line the user is on stays while it is listed, and goes with its entry; a
// reset shows the new entries from the first line, as an open does.
TEST_F(RecordCommands, TheListAndThePanelFollowEntriesThatComeOrGo) {
    HintList* list = form->EntryList();
    list->SetCurrentRow(2, QItemSelectionModel::ClearAndSelect);
    const int r = session.view.currentEntry;
    ASSERT_GE(r, 0);
    const QString panelName = form->PanelValue(0)->text();
    const int lines = list->LineCount();

    const std::optional<EntryId> added =
        session.directory.Add(test::Entry(u"観察 太郎", u"ｶﾝｻﾂ ﾀﾛｳ", u"03-9999-0000"));
    ASSERT_TRUE(added);
    EXPECT_EVENTUALLY_EQ(list->LineCount(), lines + 1);
    EXPECT_FALSE(list->model()
                     ->match(list->model()->index(0, 0), Qt::DisplayRole, u"03-9999-0000"_qs, 1,
                             Qt::MatchContains)
                     .isEmpty());
    EXPECT_EQ(session.view.currentEntry, r);
    EXPECT_EQ(form->PanelValue(0)->text(), panelName);
    EXPECT_EQ(CurrentLine(), list->LineText(list->CurrentRow()));
    EXPECT_TRUE(list->IsLineSelected(list->CurrentRow()));

    session.directory.Remove(session.directory.IdAt(r));
    EXPECT_EVENTUALLY_EQ(list->LineCount(), lines);
    for (int row = 0; row < list->LineCount(); ++row) {
        EXPECT_NE(list->LineData(row, Qt::UserRole).toInt(), r);
    }
    EXPECT_EQ(session.view.currentEntry, -1);
    EXPECT_EQ(form->PanelValue(0)->text(), QString());

    list->SetCurrentRow(3, QItemSelectionModel::ClearAndSelect);
    RecordTables one;
    ASSERT_TRUE(one.Add(test::Entry(u"新規 花子", u"ｼﾝｷ ﾊﾅｺ", u"06-1111-2222")));
    session.directory.Replace(one);
    EXPECT_EVENTUALLY_EQ(list->LineCount(), 1);
    EXPECT_TRUE(list->LineText(0).contains(u"06-1111-2222"_qs));
    EXPECT_EQ(list->CurrentRow(), 0);
    EXPECT_EQ(session.view.currentEntry, 0);
    EXPECT_EQ(form->PanelValue(0)->text(), u"新規 花子"_qs);
}

TEST_F(RecordCommands, AddSelectsTheNewLineInTheFullListAndSetsItsTab) {
    const int count = session.directory.Tables().Count();
    form->PersonalList();
    WhenModal<EntryDialog>([](EntryDialog* f) {
        Child<QPlainTextEdit>(f, "NameBox")->setPlainText(u"川口 新"_qs);
        Child<QLineEdit>(f, "ReadingBox")->setText(u"かわぐち"_qs);
        Child<QPlainTextEdit>(f, "PhoneBox")->setPlainText(u"03-1111-0000\n090-0000-1111"_qs);
        Click(f, "OkButton");
    });
    form->Add();
    EXPECT_EQ(session.directory.Tables().Count(), count + 1);
    EXPECT_EQ(session.file.changed, 1);
    EXPECT_EQ(session.view.currentTab, 1);  // か
    EXPECT_EQ(session.view.listView, ListView::Full);
    EXPECT_EQ(session.view.currentEntry, count);
    EXPECT_TRUE(CurrentLine().startsWith(u"川口 新"_qs)) << CurrentLine().toStdString();
    EXPECT_EQ(form->PanelValue(1)->text(), u"03-1111-0000 090-0000-1111"_qs);
    EXPECT_EQ(session.directory.Tables().At(count)[Field::Phone],
              "03-1111-0000\x1f"
              "090-0000-1111");

    form->PersonalList();  // the personal list now shows row か
    EXPECT_TRUE(form->TabBar(1)->isVisible());
}

TEST_F(RecordCommands, SecretEntryAddedWhileLockedLeavesNoLineToShowOrDial) {
    WhenModal<EntryDialog>([](EntryDialog* f) {
        Child<QPlainTextEdit>(f, "NameBox")->setPlainText(u"秘密 花子"_qs);
        Child<QLineEdit>(f, "ReadingBox")->setText(u"ひみつ"_qs);
        Child<QPlainTextEdit>(f, "PhoneBox")->setPlainText(u"03-9999-0000"_qs);
        Child<QCheckBox>(f, "SecretCheck")->setChecked(true);
        Click(f, "OkButton");
    });
    form->Add();
    ASSERT_TRUE(session.directory.Tables().At(session.directory.Tables().Count() - 1).IsSecret());
    EXPECT_TRUE(form->EntryList()->selectionModel()->selectedIndexes().isEmpty());
    EXPECT_EQ(session.view.currentEntry, -1);
    EXPECT_EQ(form->PanelValue(0)->text(), QString());
    for (QWidget* command :
         {static_cast<QWidget*>(form->ShowButton()), static_cast<QWidget*>(form->DeleteButton()),
          Child<QWidget>(form.get(), "PhonePicture")}) {
        EXPECT_FALSE(command->isEnabled()) << command->objectName().toStdString();
    }
    EXPECT_FALSE(form->ModifyMenu()->isEnabled());
    EXPECT_FALSE(form->DeleteMenu()->isEnabled());

    ExpectNoModal([this] { form->ShowModify(); });
    form->Dial(false);
    EXPECT_TRUE(form->findChildren<DialWindow*>().isEmpty());
    EXPECT_TRUE(prompter.Boxes().isEmpty());
}

TEST_F(RecordCommands, SearchClosedByTheWindowFrameLeavesNoLineToShowOrDelete) {
    ASSERT_GE(session.view.currentEntry, 0);  // the full list's first line, before the search
    WhenModal<SearchDialog>([](SearchDialog* s) {
        Child<QLineEdit>(s, "SearchBox")->setText(u"さ"_qs);
        Click(s, "NameSearchButton");
        s->close();
    });
    form->Search();
    ASSERT_EQ(form->EntryList()->LineCount(), 2);
    EXPECT_TRUE(form->EntryList()->selectionModel()->selectedIndexes().isEmpty());
    EXPECT_EQ(session.view.currentEntry, -1);
    EXPECT_FALSE(form->ShowButton()->isEnabled());
    EXPECT_FALSE(form->DeleteButton()->isEnabled());
    ExpectNoModal([this] { form->ShowModify(); });
    const int live = session.directory.Tables().LiveCount();
    form->Delete();
    EXPECT_EQ(session.directory.Tables().LiveCount(), live);
    EXPECT_EQ(session.file.changed, 0);

    // Choosing a result makes it the entry shown and opened.
    form->EntryList()->SetCurrentRow(1);
    EXPECT_EQ(session.view.currentEntry, form->EntryList()->LineData(1, Qt::UserRole).toInt());
    EXPECT_TRUE(form->ShowButton()->isEnabled());
    EXPECT_TRUE(form->DeleteButton()->isEnabled());
}

// The list's own menu, from a right-click or the menu key, offers the record commands for the
// lines under it: a right-click on a line not selected picks it alone, the menu key keeps the
// selection as it is.
TEST_F(RecordCommands, TheListsMenuActsOnTheLinesUnderIt) {
    HintList* list = form->EntryList();
    ASSERT_GE(list->LineCount(), 4);
    QMenu* menu = form->ListMenu();
    const auto item = [menu](const QString& caption) {
        for (QAction* a : menu->actions()) {
            if (a->text() == caption) {
                return a;
            }
        }
        ADD_FAILURE() << caption.toStdString();
        return menu->addAction(caption);
    };
    const auto recordAt = [list](int row) { return list->LineData(row, Qt::UserRole).toInt(); };

    list->SetCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    const QPoint onLine2 = list->visualRect(list->model()->index(2, 0)).center();
    const int deleted = recordAt(2);
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, onLine2);
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, onLine2,
                                 list->viewport()->mapToGlobal(onLine2));
    QApplication::sendEvent(list->viewport(), &rightClick);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(list->SelectedRows().size(), 1u);
    EXPECT_EQ(session.view.currentEntry, deleted);
    for (const QString& caption :
         {u"表示/変更(&M)"_qs, u"削除(&D)"_qs, u"ダイヤル(&T)"_qs, u"印刷(&P)…"_qs}) {
        EXPECT_TRUE(item(caption)->isEnabled()) << caption.toStdString();
    }
    menu->hide();
    const int live = session.directory.Tables().LiveCount();
    item(u"削除(&D)"_qs)->trigger();
    EXPECT_EQ(session.directory.Tables().LiveCount(), live - 1);
    EXPECT_FALSE(session.directory.Tables().At(deleted).IsLive());

    // Two lines selected, the user on neither: the menu key deletes both, and offers no command
    // on one entry.
    list->SetCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    list->SetCurrentRow(1, QItemSelectionModel::Select);
    list->SetCurrentRow(2, QItemSelectionModel::NoUpdate);
    const std::vector<int> both = {recordAt(0), recordAt(1)};
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(0, 0),
                              list->mapToGlobal(QPoint(0, 0)));
    QApplication::sendEvent(list, &menuKey);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(list->SelectedRows().size(), 2u);
    EXPECT_FALSE(item(u"表示/変更(&M)"_qs)->isEnabled());
    EXPECT_FALSE(item(u"ダイヤル(&T)"_qs)->isEnabled());
    menu->hide();
    item(u"削除(&D)"_qs)->trigger();
    EXPECT_EQ(session.directory.Tables().LiveCount(), live - 3);
    for (const int r : both) {
        EXPECT_FALSE(session.directory.Tables().At(r).IsLive()) << r;
    }
}

// Tab goes round the window as it reads: the list, the tabs over it, the command row, the
// telephone button of the panel, the filter row under them (the value only once a mark is
// chosen).
TEST_F(RecordCommands, TabGoesFromTheListToTheTabsTheButtonsAndThePanel) {
    form->PersonalList();
    QApplication::setActiveWindow(form.get());
    form->EntryList()->setFocus();
    ASSERT_TRUE(form->ShowButton()->isEnabled());
    QStringList expected{u"EntryList"_qs};
    for (int i = 0; i < 11; ++i) {
        expected << QStringLiteral("KanaTab%1").arg(i);
    }
    expected << u"OpenButton"_qs << u"PersonalListButton"_qs << u"SearchButton"_qs
             << u"FullListButton"_qs << u"ShowButton"_qs << u"AddButton"_qs << u"DeleteButton"_qs
             << u"PhonePicture"_qs << u"FilterBox"_qs << u"MarkCombo"_qs << u"EntryList"_qs;
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (qsizetype i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(visited, expected);
}

// Beside the list stands the number of lines it shows, in every view and after a change.
TEST_F(RecordCommands, TheCountBesideTheListFollowsTheView) {
    const auto shown = [this] { return form->ListCountLabel()->text(); };
    const auto expected = [this] {
        return QStringLiteral("%1件").arg(form->EntryList()->LineCount());
    };
    EXPECT_TRUE(form->ListCountLabel()->isVisible());
    EXPECT_EQ(shown(), expected());
    EXPECT_NE(form->EntryList()->LineCount(), 0);
    form->PersonalList();
    EXPECT_EQ(shown(), expected());
    for (int tab = 0; tab < 3; ++tab) {
        form->SelectKanaTab(tab);
        EXPECT_EQ(shown(), expected()) << tab;
    }
    form->FullList();
    const QString before = shown();
    form->EntryList()->SetCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    form->Delete();
    EXPECT_NE(shown(), before);
    EXPECT_EQ(shown(), expected());
}

TEST_F(RecordCommands, AddLooksTheAddressUpFromThePostalCodeInTheInstalledDictionary) {
    if (InstalledPostalSources().empty()) {
        GTEST_SKIP() << "no postal-code dictionary installed (Debian package skkdic-extra)";
    }
    const int count = session.directory.Tables().Count();
    WhenModal<EntryDialog>([](EntryDialog* f) {
        Child<QPlainTextEdit>(f, "NameBox")->setPlainText(u"千代田 一"_qs);
        Child<QLineEdit>(f, "ReadingBox")->setText(u"ちよだ"_qs);
        Child<QLineEdit>(f, "PostalCodeBox")->setText(u"1000001"_qs);
        Click(f, "AddressLookupButton");
        EXPECT_EQ(Child<QPlainTextEdit>(f, "AddressBox")->toPlainText(), u"東京都千代田区千代田");
        EXPECT_EQ(Child<QLineEdit>(f, "PostalCodeBox")->text(), u"100-0001");
        Click(f, "OkButton");
    });
    form->Add();
    ASSERT_EQ(session.directory.Tables().Count(), count + 1);
    EXPECT_EQ(session.directory.Tables().At(count)[Field::PostalCode], "100-0001");
    EXPECT_EQ(session.directory.Tables().At(count)[Field::Address],
              sjis::Literal(u"東京都千代田区千代田"));
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(RecordCommands, ModifyThroughTheCheckListThenCloseKeepsMarksAndTexts) {
    const int r = session.view.currentEntry;
    const Record before = session.directory.Tables().At(r);
    prompter.answers = {BoxAnswer::Yes};  // 破棄
    WhenModal<EntryDialog>([](EntryDialog* f) {
        WhenModal<MarksDialog>([](MarksDialog* c) {
            Child<QComboBox>(c, "MarkBox1")->setCurrentIndex(2);
            Click(c, "StoreButton");  // 終了
        });
        Child<QPlainTextEdit>(f, "NameBox")->setPlainText(u"書き換え"_qs);
        Click(f, "MarksButton");
        Click(f, "CancelButton");
    });
    form->ShowModify();
    const Record& after = session.directory.Tables().At(r);
    EXPECT_EQ(after[Field::Name], before[Field::Name]);    // 閉じる stores no text
    EXPECT_NE(after[Field::Mark2], before[Field::Mark2]);  // the check list wrote the mark
    EXPECT_EQ(session.file.changed, 1);
}

TEST_F(RecordCommands, SearchShowsResultsAndARefreshRepeatsItAfterADelete) {
    WhenModal<SearchDialog>([](SearchDialog* s) {
        Child<QLineEdit>(s, "SearchBox")->setText(u"さ"_qs);
        Click(s, "NameSearchButton");
        Click(s, "CancelButton");
    });
    form->Search();
    EXPECT_EQ(session.view.listView, ListView::Search);
    EXPECT_EQ(form->SearchTermLabel()->text(), u"さ"_qs);
    EXPECT_TRUE(form->SearchTermLabel()->isVisible());
    ASSERT_EQ(form->EntryList()->LineCount(), 2);   // the two entries read さとう
    EXPECT_EQ(form->EntryList()->CurrentRow(), 0);  // 閉じる selects the first result
    EXPECT_TRUE(form->ShowButton()->isEnabled());

    form->EntryList()->clearSelection();
    form->EntryList()->SetLineSelected(0, true);
    form->Delete();
    EXPECT_EQ(session.view.listView, ListView::Search);
    EXPECT_EQ(form->EntryList()->LineCount(), 1);  // the search ran again with the same term
}

TEST_F(RecordCommands, FreeSearchFindsThePrefixOfEveryRemarkButNoSecretEntry) {
    WhenModal<SearchDialog>([](SearchDialog* s) {
        Child<QLineEdit>(s, "SearchBox")->setText(u"MEM1"_qs);
        Click(s, "FreeSearchButton");
        Click(s, "CancelButton");
    });
    form->Search();
    EXPECT_EQ(session.view.searchKind, SearchKind::Free);
    EXPECT_EQ(form->EntryList()->LineCount(),
              session.directory.Tables().LiveCount() - 3);  // three are secret
}

TEST_F(RecordCommands, SearchWithoutResultsDisablesTheRecordCommands) {
    WhenModal<SearchDialog>([](SearchDialog* s) {
        Child<QLineEdit>(s, "SearchBox")->setText(u"存在しない"_qs);
        Click(s, "NameSearchButton");
        Click(s, "CancelButton");
    });
    form->Search();
    EXPECT_EQ(form->EntryList()->LineCount(), 0);
    EXPECT_FALSE(form->ShowButton()->isEnabled());
    EXPECT_FALSE(form->ModifyMenu()->isEnabled());
    EXPECT_FALSE(form->DeleteButton()->isEnabled());
    EXPECT_FALSE(form->DeleteMenu()->isEnabled());
    form->ShowModify();  // nothing to show: no window opens
}

// Directory files written by other programs (Python's cp932 codec), opened in the main window,
// changed through the entry form and saved again.
class FileFromElsewhere : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        form = std::make_unique<MainWindow>(session, prompter, test::AppHooks());
    }

    QString StartWith(const char* fixture) {
        const QString path = dir.filePath(QLatin1String(fixture));
        EXPECT_TRUE(QFile::copy(Fixture(fixture), path));
        // QFile::copy takes over the permissions of its source. A fixture from a read-only source
        // tree would give a copy that could not be saved to.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        form->Load(path);
        form->show();
        return path;
    }

    // Opens the selected line's entry with 表示, lets act look at or change the boxes, then
    // presses 登録.
    void ModifySelected(std::function<void(EntryDialog*)> act) {
        WhenModal<EntryDialog>([act](EntryDialog* f) {
            act(f);
            Click(f, "OkButton");
        });
        form->ShowModify();
    }

    QTemporaryDir dir;
    Session session;
    FakePrompter prompter;
    std::unique_ptr<MainWindow> form;
};

TEST_F(FileFromElsewhere, RemarkWithoutPrefixIsShownWholeAndKeptUnlessChanged) {
    StartWith("remark_elsewhere.TXT");
    EXPECT_EQ(form->PanelValue(4)->text(), u"電話は夜に"_qs);

    QString shown;
    ModifySelected([&shown](EntryDialog* f) {
        shown = Child<QPlainTextEdit>(f, "RemarksBox")->toPlainText();
    });
    EXPECT_EQ(shown, u"電話は夜に"_qs);
    EXPECT_EQ(session.directory.Tables().At(0)[Field::Remarks], S(u"電話は夜に"));

    ModifySelected([](EntryDialog* f) {
        Child<QPlainTextEdit>(f, "RemarksBox")->setPlainText(u"電話は朝に"_qs);
    });
    EXPECT_EQ(session.directory.Tables().At(0)[Field::Remarks], S(u"MEM1:電話は朝に"));
    EXPECT_EQ(form->PanelValue(4)->text(), u"電話は朝に"_qs);
}

TEST_F(FileFromElsewhere, FieldsLeftAloneKeepTheirBytesThroughRegisterAndSave) {
    // Its name, address and remark hold NEC-selected codes and a stray byte, which a fresh
    // encoding would turn into IBM codes and 0x7F.
    const QString path = StartWith("nec_selected.TXT");
    const QByteArray original = FileBytes(path);

    ModifySelected([](EntryDialog*) {});
    ASSERT_TRUE(form->Files().Save());
    EXPECT_EQ(FileBytes(path).toHex(' ').toStdString(), original.toHex(' ').toStdString());

    // A check mark, a telephone line and an address line added: nothing else of the line
    // changes, and the address keeps its NEC-selected ⅰ.
    ModifySelected([](EntryDialog* f) {
        WhenModal<MarksDialog>([](MarksDialog* c) {
            Child<QComboBox>(c, "MarkBox0")->setCurrentIndex(1);
            Click(c, "StoreButton");
        });
        Click(f, "MarksButton");
        Child<QPlainTextEdit>(f, "PhoneBox")->appendPlainText(u"090-3333-4444"_qs);
        Child<QPlainTextEdit>(f, "AddressBox")->appendPlainText(u"2階"_qs);
    });
    ASSERT_TRUE(form->Files().Save());
    const QByteArray remark = "MEM1:\x80" + S(u"夜に電話");
    QByteArray expected = original;
    expected.replace("\"03-1111-2222\"",
                     "\"03-1111-2222\x1f"
                     "090-3333-4444\"");
    expected.replace(S(u"丁目\""), S(u"丁目\x1f"
                                     u"2階\""));
    expected.replace(remark + "\",\"\",", remark + "\",\"" + S(u"○") + "\",");
    EXPECT_EQ(FileBytes(path).toHex(' ').toStdString(), expected.toHex(' ').toStdString());
}

}  // namespace

namespace {

// Every line of a panel value shows whole: a framed label without an indent of its own indents
// by half an "x".
bool ShowsWhole(const QLabel* value) {
    const QFontMetrics m = value->fontMetrics();
    const int indent = value->indent() >= 0      ? value->indent()
                       : value->frameWidth() > 0 ? m.horizontalAdvance(u'x') / 2
                                                 : 0;
    const QStringList lines = value->text().split(u'\n');
    for (const QString& line : lines) {
        if (m.horizontalAdvance(line) >
            value->contentsRect().width() - 2 * value->margin() - indent) {
            return false;
        }
    }
    return lines.size() * m.lineSpacing() <= value->contentsRect().height();
}

void AddEntry(MainWindow& form, const QString& name, const QString& phone, const QString& address) {
    WhenModal<EntryDialog>([&](EntryDialog* f) {
        Child<QPlainTextEdit>(f, "NameBox")->setPlainText(name);
        Child<QLineEdit>(f, "ReadingBox")->setText(u"ふくおか"_qs);
        Child<QPlainTextEdit>(f, "PhoneBox")->setPlainText(phone);
        Child<QPlainTextEdit>(f, "AddressBox")->setPlainText(address);
        Click(f, "OkButton");
    });
    form.Add();
}

}  // namespace

// With room in the window the panel widens with it, so that an address and a line of two
// numbers show whole; what still does not fit shows whole in the value's tooltip.
TEST_F(RecordCommands, ThePanelShowsItsTextsWholeOrInATooltip) {
    form->resize(900, form->height());
    AddEntry(*form, u"福岡 太郎"_qs, u"092-111-2222\n090-3333-4444"_qs,
             u"福岡県福岡市中央区天神1-1-1"_qs);
    const struct {
        int row;
        QString text;
    } shown[] = {{1, u"092-111-2222 090-3333-4444"_qs}, {3, u"福岡県福岡市中央区天神1-1-1"_qs}};
    for (const auto& [row, text] : shown) {
        const QLabel* value = form->PanelValue(row);
        EXPECT_EQ(value->text(), text) << row;
        EXPECT_TRUE(ShowsWhole(value)) << row;
        EXPECT_EQ(value->toolTip(), QString()) << row;
    }

    // Back at its least width the window cuts the address, which its tooltip then shows.
    form->resize(form->minimumSize());
    const QLabel* address = form->PanelValue(3);
    ASSERT_FALSE(ShowsWhole(address));
    EXPECT_EQ(address->toolTip(), u"福岡県福岡市中央区天神1-1-1"_qs);
}

// The list's name column keeps its width; the line's tooltip shows the whole name.
TEST_F(RecordCommands, AListLineShowsItsWholeNameInItsTooltip) {
    const QString name = u"長谷川 五郎左衛門之助"_qs;
    AddEntry(*form, name, u"092-111-2222"_qs, u"福岡県"_qs);
    const QModelIndex line = form->EntryList()->currentIndex();
    ASSERT_TRUE(line.isValid());
    EXPECT_FALSE(line.data(Qt::DisplayRole).toString().contains(name));
    EXPECT_EQ(line.data(Qt::ToolTipRole).toString(), name);
}
