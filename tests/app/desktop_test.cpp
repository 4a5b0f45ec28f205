// SPDX-License-Identifier: MIT
// The main window's keyboard and mouse conventions beside the access keys: the standard
// shortcuts, one meaning per key, and what a first start shows.
#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <map>

#include "app/filecommands.h"
#include "app/mainwindow.h"
#include "apphooks.h"
#include "fake_prompter.h"
#include "fixtures.h"
#include "forms/entrydialog.h"
#include "forms/searchdialog.h"
#include "tooltips.h"
#include "widgets/hintlist.h"

using namespace qomvar;
using qomvar::test::FakePrompter;

namespace {

// Runs act and tells whether it opened a modal window of type D, which is closed again as soon
// as it shows (some commands open theirs after the button's visible press).
template <class D>
bool OpensModal(const std::function<void()>& act) {
    bool opened = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&opened] {
        if (auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget())) {
            opened = true;
            dialog->reject();
        }
    });
    poll.start(5);
    act();
    return QTest::qWaitFor([&opened] { return opened; }, 2000);
}

class Desktop : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        hooks.showHelp = [this] { ++helps; };
        form = std::make_unique<MainWindow>(session, prompter, hooks);
    }

    void Start(const QString& file) {
        form->Load(file);
        form->show();
        Activate();
    }

    // Shortcuts work in the active window only; a closed dialog does not give it back here.
    void Activate() {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->EntryList()->setFocus();
    }

    QMenu* Menu(const char* name) const {
        return form->menuBar()->findChild<QMenu*>(QLatin1String(name));
    }

    QTemporaryDir dir;
    Session session;
    FakePrompter prompter;
    MainWindow::Hooks hooks = test::AppHooks();
    int helps = 0;
    std::unique_ptr<MainWindow> form;
};

// Every key of the window does one thing: an Alt key shared by a button and a menu (as 表示
// and ヘルプ once shared Alt+H) does nothing at all in Qt.
TEST_F(Desktop, EveryKeyOfTheMainWindowHasOneMeaning) {
    Start(QString());
    std::map<QString, QStringList> users;
    const auto use = [&users](const QKeySequence& key, const QString& who) {
        if (!key.isEmpty()) {
            users[key.toString()] << who;
        }
    };
    for (const QPushButton* b : form->findChildren<QPushButton*>()) {
        use(QKeySequence::mnemonic(b->text()), b->objectName());
    }
    for (const QShortcut* s : form->findChildren<QShortcut*>()) {
        use(s->key(), QStringLiteral("kana key of ") + s->parent()->objectName());
    }
    for (const QAction* top : form->menuBar()->actions()) {
        use(QKeySequence::mnemonic(top->text()), top->text());
        QStringList latin;  // within one open menu
        QList<QMenu*> menus = top->menu()->findChildren<QMenu*>();
        menus << top->menu();
        for (const QMenu* menu : menus) {
            for (const QAction* a : menu->actions()) {
                use(a->shortcut(), a->text());
                const QKeySequence m = QKeySequence::mnemonic(a->text());
                if (!m.isEmpty()) {
                    EXPECT_FALSE(latin.contains(m.toString()))
                        << a->text().toStdString() << " in " << top->text().toStdString();
                    latin << m.toString();
                }
            }
        }
    }
    for (const auto& [key, who] : users) {
        EXPECT_EQ(who.size(), 1) << key.toStdString() << ": " << who.join(", ").toStdString();
    }
    EXPECT_EQ(users.count(QStringLiteral("Alt+H")), 1u);
}

TEST_F(Desktop, StandardShortcutsRunTheirCommands) {
    const QString path = test::CopyInto(dir, QStringLiteral(QOMVAR_TEST_DATA "/three.TXT"));
    Start(path);
    HintList* list = form->EntryList();
    list->setFocus();
    QSignalSpy saved(&form->Files(), &FileCommands::Saved);
    using Kind = test::Shown::Kind;
    const auto dialogShown = [this](Kind kind) {
        return !prompter.shown.isEmpty() && prompter.shown.back().kind == kind;
    };
    const auto press = [list](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        return [=] { QTest::keyClick(list, key, modifiers); };
    };

    prompter.files = {QString(), QString()};  // both dialogs cancelled
    QTest::keyClick(list, Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(dialogShown(Kind::OpenDialog));
    QTest::keyClick(list, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(dialogShown(Kind::SaveDialog));
    prompter.shown.clear();
    QTest::keyClick(list, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saved.count(), 1);
    EXPECT_TRUE(prompter.shown.isEmpty());  // the file has a name: no dialog
    QTest::keyClick(list, Qt::Key_F1);
    EXPECT_EQ(helps, 1);
    // Ctrl+F goes to the filter box; 検索 keeps its access key.
    QTest::keyClick(list, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), form->FilterBox());
    EXPECT_TRUE(OpensModal<SearchDialog>(press(Qt::Key_S, Qt::AltModifier)));
    form->FullList();
    Activate();
    list->setFocus();

    // The entry: Return in the list, Alt+H through 表示.
    EXPECT_TRUE(OpensModal<EntryDialog>(press(Qt::Key_Return, Qt::NoModifier)));
    Activate();
    EXPECT_TRUE(OpensModal<EntryDialog>(press(Qt::Key_H, Qt::AltModifier)));
    Activate();

    ASSERT_EQ(session.directory.Tables().LiveCount(), 3);
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(session.directory.Tables().LiveCount(), 2);
    EXPECT_EQ(session.file.changed, 1);
    prompter.answers = {BoxAnswer::No};  // to the save question before 新規作成
    QTest::keyClick(list, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(session.directory.Tables().LiveCount(), 0);
    EXPECT_EQ(form->windowTitle(), u"電話帳 (無題)"_qs);

    prompter.answers = {BoxAnswer::No};  // to the save question
    QTest::keyClick(list, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(form->isVisible());
}

// A button's access key runs its command before the event loop turns, as Return does: the
// list has changed when the key press returns.
TEST_F(Desktop, AButtonsAccessKeyRunsItsCommandAtOnce) {
    Start(QStringLiteral(QOMVAR_TEST_DATA "/three.TXT"));
    ASSERT_EQ(session.view.listView, ListView::Full);
    QTest::sendKeyEvent(QTest::Press, form->EntryList(), Qt::Key_P, u"p"_qs, Qt::AltModifier);
    EXPECT_EQ(session.view.listView, ListView::Personal);
    QTest::sendKeyEvent(QTest::Press, form->EntryList(), Qt::Key(u'ｲ'), u"ｲ"_qs, Qt::AltModifier);
    EXPECT_EQ(session.view.listView, ListView::Full);
}

TEST_F(Desktop, HelpMenuKeepsItsKanaKey) {
    Start(QString());
    QMenu* help = Menu("HelpIndexMenu");
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->title(), u"ヘルプ"_qs);
    QTest::sendKeyEvent(QTest::Press, form->EntryList(), Qt::Key(u'ﾍ'), u"ﾍ"_qs, Qt::AltModifier);
    EXPECT_EQ(form->menuBar()->activeAction(), help->menuAction());
    EXPECT_TRUE(QTest::qWaitFor([help] { return help->isVisible(); }));
    help->hide();
}

// 最近使ったファイル: the files opened or saved last, each opened as ﾌｧｲﾙ読込み opens it; one
// that has gone is dropped with a message when chosen.
TEST_F(Desktop, RecentFilesOpenAsTheOpenCommandAndDropTheMissingWithAMessage) {
    const QString three = test::CopyInto(dir, QStringLiteral(QOMVAR_TEST_DATA "/three.TXT"));
    const QString cut = test::CopyInto(dir, QStringLiteral(QOMVAR_TEST_DATA "/truncated.TXT"));
    const QString gone = dir.filePath(QStringLiteral("gone.TXT"));
    session.recentFiles.Add(gone);
    session.recentFiles.Add(three);
    form = std::make_unique<MainWindow>(session, prompter, hooks);
    Start(QString());
    QMenu* recent = form->RecentFileMenu();
    const auto items = [recent] {
        QStringList texts;
        for (const QAction* a : recent->actions()) {
            texts << a->text();
        }
        return texts;
    };
    EXPECT_EQ(items(), (QStringList{u"&1 "_qs + three, u"&2 "_qs + gone}));
    EXPECT_TRUE(recent->menuAction()->isEnabled());

    recent->actions()[1]->trigger();
    ASSERT_EQ(prompter.Boxes().size(), 1);
    EXPECT_EQ(
        prompter.Boxes()[0].text,
        u"ファイル（"_qs + gone + u"）が見つかりません。\n最近使ったファイルから外しました。"_qs);
    EXPECT_TRUE(prompter.Boxes()[0].beepBefore);
    EXPECT_EQ(items(), QStringList{u"&1 "_qs + three});

    session.file.changed = 1;
    prompter.answers = {BoxAnswer::No};  // the save question, as ﾌｧｲﾙ読込み asks it
    recent->actions()[0]->trigger();
    EXPECT_EQ(session.file.currentFile, three);
    EXPECT_EQ(form->windowTitle(), u"電話帳 ("_qs + three + u")"_qs);
    EXPECT_EQ(session.directory.Tables().LiveCount(), 3);
    EXPECT_FALSE(session.file.changed);  // a whole file just opened
    ASSERT_EQ(prompter.Boxes().size(), 2);
    EXPECT_EQ(prompter.Boxes()[1].text,
              u"ファイル（無題）の内容は変更されています。\n保存しますか？"_qs);

    // Opened through the dialog (a file read only in part too), then saved under a new name:
    // each goes to the top.
    const QString saved = dir.filePath(QStringLiteral("saved.TXT"));
    prompter.files = {cut, saved};
    form->Files().Open();
    ASSERT_TRUE(form->Files().SaveAs());
    EXPECT_EQ(session.recentFiles.Paths(), (QStringList{saved, cut, three}));
    // New and append-read name no file.
    form->Files().New();
    prompter.files = {three};
    form->Files().AppendRead();
    EXPECT_EQ(session.recentFiles.Paths(), (QStringList{saved, cut, three}));
    EXPECT_EQ(items().size(), 3);
}

TEST_F(Desktop, TheCommandLineFileJoinsTheRecentFilesAndNoneLeavesTheMenuOff) {
    Start(QString());
    EXPECT_FALSE(form->RecentFileMenu()->menuAction()->isEnabled());
    const QString path = test::CopyInto(dir, QStringLiteral(QOMVAR_TEST_DATA "/three.TXT"));
    MainWindow window(session, prompter, hooks);
    window.Load(path);
    EXPECT_EQ(session.recentFiles.Paths(), QStringList{path});
    EXPECT_TRUE(window.RecentFileMenu()->menuAction()->isEnabled());
    // A file another copy holds is not this copy's, nor a recent one.
    Session other;
    MainWindow second(other, prompter, {});
    second.Load(path);
    EXPECT_TRUE(other.recentFiles.Paths().isEmpty());
}

TEST_F(Desktop, EveryButtonOfTheMainWindowHasATooltip) {
    Start(QString());
    const test::ButtonTips tips = test::CheckButtonTips(*form);
    EXPECT_EQ(tips.buttons, 7 + kKanaTabCount + 2);  // commands, kana tabs, telephones
    EXPECT_TRUE(tips.missing.isEmpty()) << tips.missing.join(", ").toStdString();
    EXPECT_EQ(form->KanaTab(1)->toolTip(), u"読みがか行の人"_qs);
}

// The empty list of a directory without entries says how to begin, and nothing else does.
TEST_F(Desktop, AnEmptyDirectoryShowsHowToBeginUntilItHoldsAnEntry) {
    Start(QString());
    auto* list = dynamic_cast<HintList*>(form->EntryList());
    ASSERT_NE(list, nullptr);
    // Drawn: the empty list's area is not all one colour.
    const auto drawn = [list] {
        const QImage shot = list->viewport()->grab().toImage();
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                if (shot.pixel(x, y) != shot.pixel(0, 0)) {
                    return true;
                }
            }
        }
        return false;
    };
    const QString hint = list->EmptyHint();
    EXPECT_TRUE(hint.contains(u"「Open」"_qs) && hint.contains(u"「追加」"_qs))
        << hint.toStdString();
    EXPECT_TRUE(drawn());

    // An empty kana row, or empty search results, of a directory with entries: no hint.
    EXPECT_EQ(form->Files().ReadInto(QStringLiteral(QOMVAR_TEST_DATA "/three.TXT")).status,
              ReadResult::Status::Ok);
    form->PersonalList();
    form->SelectKanaTab(9);
    ASSERT_EQ(list->LineCount(), 0);
    EXPECT_TRUE(list->EmptyHint().isEmpty());
    EXPECT_FALSE(drawn());

    // Every listed entry deleted: the locked secret one is still there.
    form->FullList();
    form->EntryList()->selectAll();
    form->Delete();
    ASSERT_EQ(list->LineCount(), 0);
    EXPECT_EQ(session.directory.Tables().LiveCount(), 1);
    EXPECT_TRUE(list->EmptyHint().isEmpty());
    // 新規作成 empties the directory.
    prompter.answers = {BoxAnswer::No};  // to the save question
    form->Files().New();
    EXPECT_EQ(list->EmptyHint(), hint);
}

}  // namespace
