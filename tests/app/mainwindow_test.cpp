// SPDX-License-Identifier: MIT
// The main window driven as a user would, on the offscreen platform, with a scripted prompter.
#include "app/mainwindow.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <array>

#include "app/filecommands.h"
#include "app/fonts.h"
#include "app/password.h"
#include "app/secretcommands.h"
#include "app/settings.h"
#include "apphooks.h"
#include "dialler/modemsettingsdialog.h"
#include "eventually.h"
#include "fake_prompter.h"
#include "fixtures.h"
#include "modal.h"
#include "os/filelock.h"
#include "os/privateprofile.h"
#include "phonebook/directoryfile.h"
#include "phonebook/readingindex.h"
#include "phonebook/sjis.h"

using namespace qomvar;
using qomvar::test::FakePrompter;
using qomvar::test::FileBytes;
using qomvar::test::Fixture;

namespace {

int Twips(int pixels) {
    return pixels * 15;
}

class MainWindowTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        hooks.writeSettings = [this](const AppSettings& s, bool placement) {
            written.push_back({s, placement});
            return writeError;
        };
        form = std::make_unique<MainWindow>(session, prompter, hooks);
    }

    // Copies a fixture into the temporary folder and starts the window on it.
    QString StartWith(const char* fixture) {
        const QString path = dir.filePath(QLatin1String(fixture));
        QFile::copy(Fixture(fixture), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        form->Load(path);
        form->show();
        return path;
    }

    QStringList ListLines() const {
        QStringList lines;
        for (int i = 0; i < form->EntryList()->LineCount(); ++i) {
            lines << form->EntryList()->LineText(i);
        }
        return lines;
    }

    QTemporaryDir dir;
    Session session;
    FakePrompter prompter;
    MainWindow::Hooks hooks = test::AppHooks();
    std::vector<std::pair<AppSettings, bool>> written;
    QString writeError;
    std::unique_ptr<MainWindow> form;
};

TEST_F(MainWindowTest, StartsUntitledInDesignSizeAtTopLeftAndWritesDefaultsAtExit) {
    form->Load(QString());
    form->show();
    EXPECT_EQ(form->windowTitle(), u"電話帳 (無題)"_qs);
    EXPECT_EQ(Twips(form->width()), 7125);
    EXPECT_EQ(form->pos(), QPoint(0, 0));
    EXPECT_EQ(session.view.listView, ListView::Full);
    EXPECT_FALSE(form->ShowButton()->isEnabled());  // nothing to show in an empty list

    form->Exit();
    EXPECT_TRUE(prompter.Boxes().isEmpty());  // unchanged: no save question
    ASSERT_EQ(written.size(), 1u);
    const AppSettings& s = written[0].first;
    EXPECT_TRUE(written[0].second);
    EXPECT_EQ(s.placement.width, 7125);
    EXPECT_EQ(s.link.port, 2);
    EXPECT_EQ(s.link.speed, "9600");
    EXPECT_EQ(s.dial.modemIni, "ATZ");
    EXPECT_EQ(s.dial.reDial, 1);
}

TEST_F(MainWindowTest, ASavedPlacementOffEveryScreenStartsAtItsEdge) {
    const struct {
        int top, left;  // twips, as saved
        QPoint expected;
    } cases[] = {
        {150, -300, {-20, 10}},  // partly off the left edge: kept
        {-32768, -32768, {0, 0}},
        {-15, 150, {10, 0}},    // title bar above the screen
        {150, 99999, {0, 10}},  // beyond the right edge (saturated to 32767 on reading)
    };
    for (const auto& c : cases) {
        Session fresh;
        fresh.settings.placement.top = c.top;
        fresh.settings.placement.left = c.left;
        MainWindow window(fresh, prompter, {});
        window.Load(QString());
        window.show();
        EXPECT_EQ(window.pos(), c.expected) << c.top << ", " << c.left;
    }
}

TEST_F(MainWindowTest, SettingsFileWithLoneCrsAndAFarOffLeftIsReadAndWrittenBackInRange) {
    const QString iniPath = SettingsFilePath(dir.path());
    {
        QFile f(iniPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Position]\rTop=300\rLeft=-32768\r[Option]\rNCC_No=0033\r");
    }
    PrivateProfile ini(iniPath);
    Session fresh;
    fresh.settings = ReadSettings(ini);
    EXPECT_EQ(fresh.settings.dial.carrierPrefix, "0033");
    MainWindow::Hooks saving = test::AppHooks();
    saving.writeSettings = [&ini](const AppSettings& s, bool placement) {
        return SaveSettings(ini, s, placement);
    };
    MainWindow window(fresh, prompter, saving);
    window.Load(QString());
    window.show();
    EXPECT_EQ(window.pos(), QPoint(0, 20));
    ASSERT_TRUE(window.close());
    const PrivateProfile again(iniPath);
    EXPECT_EQ(again.ReadInt("Position", "Left"), 0);
    EXPECT_EQ(again.ReadInt("Position", "Top"), 300);
    EXPECT_EQ(again.ReadText("Option", "NCC_No"), "0033");
    EXPECT_TRUE(FileBytes(iniPath).startsWith("[Position]\rTop=300\rLeft=0\r"));
}

TEST_F(MainWindowTest, CommandLineFileFillsTheFullListUnchanged) {
    const QString path = StartWith("three.TXT");
    EXPECT_EQ(form->windowTitle(), u"電話帳 ("_qs + path + u")"_qs);
    EXPECT_EQ(session.file.changed, 0);
    // The secret entry stays hidden; names are padded to the 18-cell column.
    EXPECT_EQ(ListLines(), (QStringList{u"青木 一郎         03-1234-5678 090-1111-2222"_qs,
                                        u"佐藤 次郎         "_qs}));
    // The first line is selected and shown in the panel.
    EXPECT_EQ(form->PanelValue(0)->text(), u"青木 一郎"_qs);
    EXPECT_EQ(form->PanelValue(3)->text(), u"東京都千代田区\n一丁目"_qs);
    EXPECT_EQ(form->PanelValue(4)->text(), u"友人"_qs);
}

TEST_F(MainWindowTest, EachPanelRowIsCaptionedAsTheFieldTableSays) {
    StartWith("three.TXT");
    for (std::size_t i = 0; i < kRecordPanelFields.size(); ++i) {
        const auto* caption = form->findChild<QLabel*>(QStringLiteral("PanelCaption%1").arg(i));
        ASSERT_NE(caption, nullptr) << i;
        EXPECT_EQ(caption->text(), InfoOf(kRecordPanelFields[i]).formCaption.toString()) << i;
    }
}

TEST_F(MainWindowTest, ThePanelShowsASevenDigitPostalCodeWhole) {
    StartWith("three.TXT");
    const QLabel* zip = form->PanelValue(2);
    EXPECT_EQ(zip->text(), u"100-0001"_qs);
    // A framed label without an indent of its own indents by half an "x".
    const int indent = zip->indent() >= 0      ? zip->indent()
                       : zip->frameWidth() > 0 ? zip->fontMetrics().horizontalAdvance(u'x') / 2
                                               : 0;
    EXPECT_LE(zip->fontMetrics().horizontalAdvance(zip->text()),
              zip->contentsRect().width() - 2 * zip->margin() - indent);
}

TEST_F(MainWindowTest, DeleteSelectedLinesThenSaveWritesTheRestSecretIncluded) {
    const QString path = StartWith("three.TXT");
    form->EntryList()->SetLineSelected(0, true);
    form->Delete();
    EXPECT_TRUE(prompter.Boxes().isEmpty());  // no question
    EXPECT_EQ(session.file.changed, 1);
    EXPECT_EQ(ListLines().size(), 1);
    EXPECT_EQ(form->EntryList()->CurrentRow(), 0);

    ASSERT_TRUE(form->Files().Save());
    EXPECT_EQ(session.file.changed, 0);
    // The saved file is the original without the first data line: secret entry kept.
    QList<QByteArray> lines = FileBytes(Fixture("three.TXT")).split('\n');
    lines.removeAt(2);
    EXPECT_EQ(FileBytes(path), lines.join('\n'));
}

// Saving twice leaves the version before the last save beside the file; a backup that cannot
// be written (a folder in its place stops even root) is reported and nothing is saved.
TEST_F(MainWindowTest, EachSaveKeepsTheFileItReplacesAsBakUnlessTheBackupFails) {
    const QString path = StartWith("three.TXT");
    const QString bak = dir.filePath("three.BAK");
    const QByteArray original = FileBytes(path);
    auto deleteFirstLine = [this] {
        form->EntryList()->clearSelection();
        form->EntryList()->SetLineSelected(0, true);
        form->Delete();
    };
    deleteFirstLine();
    ASSERT_TRUE(form->Files().Save());
    EXPECT_EQ(FileBytes(bak), original);
    const QByteArray first = FileBytes(path);
    deleteFirstLine();
    ASSERT_TRUE(form->Files().Save());
    EXPECT_EQ(FileBytes(bak), first);
    const QByteArray second = FileBytes(path);
    EXPECT_NE(second, first);

    ASSERT_TRUE(QFile::remove(bak));
    ASSERT_TRUE(QDir(dir.path()).mkdir("three.BAK"));
    session.file.changed = 1;
    EXPECT_FALSE(form->Files().Save());
    EXPECT_TRUE(session.file.changed);
    EXPECT_EQ(FileBytes(path), second);
    ASSERT_EQ(prompter.Boxes().size(), 1);
    const QString text = prompter.Boxes()[0].text;
    EXPECT_TRUE(text.startsWith(u"ファイル（"_qs + path +
                                u"）を保存できませんでした。\nバックアップ（"_qs + bak +
                                u"）を作成できませんでした。\n"_qs))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(u"\n変更された内容はまだ保存されていません。"_qs));
    EXPECT_TRUE(prompter.Boxes()[0].beepBefore);

    // Backup=0 in the settings file: the save goes ahead without one.
    session.settings.backup = false;
    ASSERT_TRUE(form->Files().Save());
    EXPECT_TRUE(QFileInfo(bak).isDir());
}

TEST_F(MainWindowTest, AFileWithShortAndLongLinesOpensWithOneMessageAndSavesEveryEntry) {
    const QString path = StartWith("short_line.TXT");
    ASSERT_EQ(prompter.Boxes().size(), 1);
    EXPECT_EQ(prompter.Boxes()[0].text, u"データーが異常です\n4, 6行目"_qs);
    EXPECT_TRUE(prompter.Boxes()[0].beepBefore);
    EXPECT_EQ(ListLines().size(), 5);
    // The skipped fields would go with the save: it asks first.
    prompter.answers = {BoxAnswer::Yes};
    ASSERT_TRUE(form->Files().Save());
    ASSERT_EQ(prompter.Boxes().size(), 2);
    EXPECT_EQ(prompter.Boxes()[1].text,
              u"ファイル（"_qs + path + u"）は完全には読み込めませんでした。\n上書きしますか？"_qs);
    EXPECT_EQ(FileBytes(path), FileBytes(Fixture("short_line_saved.TXT")));
}

TEST_F(MainWindowTest, AFieldOfAMegabyteShowsOnlyItsStartButIsKeptAndSavedWhole) {
    // Laying out the whole field would take some 36 times its size; only what fits is shown.
    const QList<QByteArray> header = FileBytes(Fixture("three.TXT")).split('\n').mid(0, 2);
    const QByteArray huge(1024 * 1024, 'a');
    const QByteArray file = header.join('\n') + '\n' + "\"D\",\"\",\"" + huge + "\",\"b\",\"" +
                            huge + "\",\"\",\"" + huge + "\",\"MEM1:" + huge +
                            "\",\"\",\"\",\"\",\"\"\r\n";
    const QString path = dir.filePath("huge.TXT");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(file), file.size());
    }
    form->Load(path);
    form->show();
    ASSERT_EQ(ListLines().size(), 1);
    EXPECT_LT(ListLines()[0].size(), 4096);
    EXPECT_TRUE(ListLines()[0].startsWith(u"aaaaaaaa          aaaa"_qs));
    for (const int label : {0, 1, 3, 4}) {
        EXPECT_LT(form->PanelValue(label)->text().size(), 4096) << label;
        EXPECT_TRUE(form->PanelValue(label)->text().startsWith(u"aaaa"_qs)) << label;
    }
    EXPECT_EQ(session.directory.Tables().At(0)[Field::Name].size(), huge.size());
    session.file.changed = true;
    ASSERT_TRUE(form->Files().Save());
    EXPECT_EQ(FileBytes(path), file);
}

TEST_F(MainWindowTest, DeletingSeveralLinesKeepsThePositionOrTheLastLine) {
    form->Load(test::CopyInto(dir, QStringLiteral(QOMVAR_SAMPLES "/sample.TXT")));
    const int before = form->EntryList()->LineCount();
    form->EntryList()->clearSelection();
    for (int row : {before - 3, before - 2, before - 1}) {
        form->EntryList()->SetLineSelected(row, true);
    }
    session.view.lastListPos = before - 2;
    form->Delete();
    EXPECT_EQ(form->EntryList()->LineCount(), before - 3);
    EXPECT_EQ(form->EntryList()->CurrentRow(), before - 4);  // the new last line
}

struct SaveAnswerCase {
    BoxAnswer answer;
    bool closes;
    bool saved;
};

class SaveQuestion : public MainWindowTest, public testing::WithParamInterface<SaveAnswerCase> {};

TEST_P(SaveQuestion, ExitAsksAndFollowsTheAnswer) {
    const QString path = StartWith("three.TXT");
    form->EntryList()->SetLineSelected(0, true);
    form->Delete();
    prompter.answers = {GetParam().answer};
    form->Exit();
    ASSERT_EQ(prompter.Boxes().size(), 1);
    const auto box = prompter.Boxes()[0];
    EXPECT_EQ(box.text,
              u"ファイル（"_qs + path + u"）の内容は変更されています。\n保存しますか？"_qs);
    EXPECT_EQ(box.title, u"QOMVAR"_qs);
    EXPECT_EQ(box.icon, BoxIcon::Exclamation);
    EXPECT_EQ(box.buttons, BoxButtons::YesNoCancel);
    EXPECT_EQ(form->isVisible(), !GetParam().closes);
    EXPECT_EQ(FileBytes(path) != FileBytes(Fixture("three.TXT")), GetParam().saved);
}

INSTANTIATE_TEST_SUITE_P(Answers, SaveQuestion,
                         testing::Values(SaveAnswerCase{BoxAnswer::Yes, true, true},
                                         SaveAnswerCase{BoxAnswer::No, true, false},
                                         SaveAnswerCase{BoxAnswer::Cancel, false, false}));

// Yes to the save question of an untitled directory opens save-as; cancelling that dialog
// keeps the program running with every change, whether 終了 or the window's frame asked.
TEST_F(MainWindowTest, CancelledSaveAsAfterYesAtExitKeepsRunningWithTheChanges) {
    form->Load(QString());
    form->show();
    EXPECT_EQ(form->Files().ReadInto(Fixture("three.TXT")).status, ReadResult::Status::Ok);
    session.file.changed = true;
    for (const bool byMenu : {true, false}) {
        prompter.shown.clear();
        prompter.answers = {BoxAnswer::Yes};
        prompter.files = {QString()};
        if (byMenu) {
            form->Exit();
        } else {
            form->close();
        }
        ASSERT_EQ(prompter.shown.size(), 2) << byMenu;
        EXPECT_EQ(prompter.shown[0].text,
                  u"ファイル（無題）の内容は変更されています。\n保存しますか？"_qs);
        EXPECT_EQ(prompter.shown[1].kind, test::Shown::Kind::SaveDialog);
        EXPECT_TRUE(form->isVisible()) << byMenu;
        EXPECT_EQ(session.file.changed, 1);
        EXPECT_EQ(session.directory.Tables().LiveCount(), 3);
        EXPECT_EQ(form->windowTitle(), u"電話帳 (無題)"_qs);
    }
}

TEST_F(MainWindowTest, FailedSaveTellsPathAndReasonAndKeepsEverything) {
    const QString path = StartWith("three.TXT");
    form->EntryList()->SetLineSelected(0, true);
    form->Delete();
    // The file's folder is replaced by a plain file: nothing can be created there, not even
    // by root.
    const QString folder = dir.filePath("sub");
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    session.file.currentFile = folder + "/three.TXT";
    ASSERT_TRUE(QDir(folder).removeRecursively());
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    EXPECT_FALSE(form->Files().Save());
    EXPECT_EQ(session.file.changed, 1);
    EXPECT_EQ(session.directory.Tables().LiveCount(), 2);
    EXPECT_EQ(FileBytes(path), FileBytes(Fixture("three.TXT")));
    ASSERT_EQ(prompter.Boxes().size(), 1);
    EXPECT_TRUE(prompter.Boxes()[0].text.contains(session.file.currentFile));
    EXPECT_TRUE(prompter.Boxes()[0].beepBefore);
    EXPECT_EQ(prompter.Boxes()[0].icon, BoxIcon::Exclamation);

    // Shut-down after a failed save asks again instead of ending.
    prompter.answers = {BoxAnswer::Yes};
    form->close();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(prompter.Boxes().size(), 3);  // the question, then the failure again
}

TEST_F(MainWindowTest, FailedSaveToAFolderPathKeepsTheChangedFlag) {
    form->Load(QString());
    session.file.changed = true;
    session.file.currentFile = dir.path();  // a folder, not a file
    EXPECT_FALSE(form->Files().Save());
    EXPECT_EQ(session.file.changed, 1);
    ASSERT_EQ(prompter.Boxes().size(), 1);
    EXPECT_TRUE(prompter.Boxes()[0].text.contains(dir.path()));
}

// A second copy on a file the first has open, under any name: it says so, and the file is
// neither opened for writing nor saved over.
TEST_F(MainWindowTest, ASecondCopyOnAnOpenFileUnderAnyNameSaysSoAndKeepsOffIt) {
    const QString path = StartWith("three.TXT");
    const QString link = dir.filePath("link.TXT");
    ASSERT_TRUE(QFile::link(path, link));
    const QByteArray bytes = FileBytes(path);
    const QString inUse = u"）はほかの電話帳で使用中です。"_qs;

    Session session2;
    FakePrompter prompter2;
    MainWindow second(session2, prompter2, {});
    second.Load(link);  // the command line
    prompter2.files = {dir.path() + "/./three.TXT", path};
    second.Files().Open();
    second.Files().AppendRead();  // reading only: allowed
    ASSERT_EQ(session2.file.changed, 1);
    prompter2.files = {link};
    EXPECT_FALSE(second.Files().SaveAs());

    const QStringList expected = {
        u"ファイル（"_qs + link + inUse,
        u"ファイル（"_qs + dir.path() + "/./three.TXT" + inUse,
        u"ファイル（"_qs + link + inUse + u"\n変更された内容はまだ保存されていません。"_qs,
    };
    EXPECT_EQ(prompter2.BoxTexts(), expected);
    for (const test::Shown& box : prompter2.Boxes()) {
        EXPECT_TRUE(box.beepBefore);
        EXPECT_EQ(box.icon, BoxIcon::Exclamation);
    }
    EXPECT_EQ(second.windowTitle(), u"電話帳 (無題)"_qs);
    EXPECT_EQ(session2.file.currentFile, QString());
    EXPECT_EQ(session2.file.changed, 1);
    EXPECT_EQ(session2.directory.Tables().LiveCount(), 3);  // the appended entries only
    EXPECT_EQ(FileBytes(path), bytes);
    EXPECT_EQ(prompter.Boxes().size(), 0);
}

// The lock files an open may meet besides a running copy's: an empty one (a power loss) is
// nobody's and the file opens; one that cannot be read keeps the file shut and says where it is
// and what to do; where none can be made the file opens with a warning.
TEST_F(MainWindowTest, LockFilesLeftBehindOrImpossibleAreHandledAtStartUp) {
    const QString path = dir.filePath("three.TXT");
    ASSERT_TRUE(QFile::copy(Fixture("three.TXT"), path));
    const QString lockPath = FileLock::LockFilePath(path);
    {
        QFile empty(lockPath);
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    }
    form->Load(path);
    EXPECT_TRUE(prompter.Boxes().isEmpty()) << prompter.BoxTexts().join(" / ").toStdString();
    EXPECT_EQ(session.file.currentFile, path);
    EXPECT_EQ(session.directory.Tables().LiveCount(), 3);
    form.reset();
    ASSERT_FALSE(QFile::exists(lockPath));

    ASSERT_TRUE(QDir(dir.path()).mkdir(QFileInfo(lockPath).fileName()));
    Session unreadable;
    MainWindow second(unreadable, prompter, hooks);
    second.Load(path);
    EXPECT_EQ(
        prompter.BoxTexts(),
        QStringList{
            u"ファイル（"_qs + path + u"）のロックファイル（"_qs + lockPath +
            u"）を読めません。\nほかの電話帳で使用中でなければ、ロックファイルを削除してから開き直して下さい。"_qs});
    EXPECT_EQ(second.windowTitle(), u"電話帳 (無題)"_qs);
    EXPECT_EQ(unreadable.directory.Tables().LiveCount(), 0);

    prompter.shown.clear();
    const QString longName = dir.filePath(QString(251, u'a') + QStringLiteral(".TXT"));
    ASSERT_TRUE(QFile::copy(Fixture("three.TXT"), longName));
    Session unlocked;
    MainWindow third(unlocked, prompter, hooks);
    third.Load(longName);
    EXPECT_EQ(
        prompter.BoxTexts(),
        QStringList{
            u"ファイル（"_qs + longName +
            u"）のロックファイルを作成できません。\nほかの電話帳が同じファイルを開いても止められません。"_qs});
    EXPECT_EQ(unlocked.file.currentFile, longName);
    EXPECT_EQ(unlocked.directory.Tables().LiveCount(), 3);
}

TEST_F(MainWindowTest, TheLockFollowsTheCurrentFileThroughOpenSaveAsAndNew) {
    const QString a = StartWith("three.TXT");
    const QString b = dir.filePath("b.TXT");
    auto inUse = [](const QString& path) {
        return FileLock().Take(path) == FileLock::Result::InUse;
    };
    auto held = [&] { return QList<bool>{inUse(a), inUse(b)}; };
    EXPECT_EQ(held(), (QList<bool>{true, false}));

    prompter.files = {b};
    ASSERT_TRUE(form->Files().SaveAs());
    EXPECT_EQ(held(), (QList<bool>{false, true}));

    prompter.files = {a, a};
    form->Files().Open();
    form->Files().Open();  // the file this copy has open already
    EXPECT_EQ(held(), (QList<bool>{true, false}));
    prompter.files = {a};
    ASSERT_TRUE(form->Files().SaveAs());  // onto itself
    EXPECT_EQ(held(), (QList<bool>{true, false}));

    form->Files().New();
    EXPECT_EQ(held(), (QList<bool>{false, false}));
    EXPECT_EQ(prompter.Boxes().size(), 0);
}

TEST_F(MainWindowTest, ResizeKeepsTheMinimumAndSharesTheGainBetweenListAndPanel) {
    form->Load(QString());
    form->show();
    const QSize design = form->size();
    const int listWidth = form->EntryList()->width();
    const int listHeight = form->EntryList()->height();
    const int showX = form->ShowButton()->x();
    const int valueX = form->PanelValue(1)->x();
    const int valueWidth = form->PanelValue(1)->width();

    form->resize(design.width() - 100, design.height() - 50);
    EXPECT_EVENTUALLY_EQ(form->size(), design);

    form->resize(design.width() + 120, design.height() + 60);
    EXPECT_EVENTUALLY_EQ(form->width(), design.width() + 120);
    EXPECT_EQ(form->EntryList()->width(), listWidth + 60);
    EXPECT_EQ(form->EntryList()->height(), listHeight + 60);
    EXPECT_EQ(form->ShowButton()->x(), showX + 120);
    EXPECT_EQ(form->PanelValue(1)->x(), valueX + 60);
    EXPECT_EQ(form->PanelValue(1)->width(), valueWidth + 60);
}

// Save, save as and unlocking the secret entries rebuild the personal list in the personal
// view and the full list in any other (search results give way to it).
TEST_F(MainWindowTest, SaveAndUnlockRebuildThePersonalListElseTheFullList) {
    StartWith("three.TXT");
    session.settings.right = DeriveCheckValue(u"ひみつ"_qs);
    const QString savedAs = dir.filePath(QStringLiteral("saved.TXT"));
    enum class Command { Save, SaveAs, Unlock };
    struct Case {
        Command command;
        bool fromPersonal;  // else from the search results
        ListView view;
        int lines;
    };
    const Case cases[] = {
        {Command::Save, true, ListView::Personal, 0},  // row か holds only the secret entry
        {Command::Save, false, ListView::Full, 2},
        {Command::SaveAs, true, ListView::Personal, 0},
        {Command::SaveAs, false, ListView::Full, 2},
        {Command::Unlock, true, ListView::Personal, 1},
        {Command::Unlock, false, ListView::Full, 3},
    };
    for (const Case& c : cases) {
        const int at = static_cast<int>(&c - cases);
        session.secret.visible = false;
        if (c.fromPersonal) {
            form->PersonalList();
            form->SelectKanaTab(1);
        } else {
            form->FullList();
            session.view.listView = ListView::Search;
        }
        switch (c.command) {
            case Command::Save:
                ASSERT_TRUE(form->Files().Save()) << at;
                break;
            case Command::SaveAs:
                prompter.files = {savedAs};
                ASSERT_TRUE(form->Files().SaveAs()) << at;
                EXPECT_EQ(form->windowTitle(), u"電話帳 ("_qs + savedAs + u")"_qs);
                break;
            case Command::Unlock:
                prompter.inputs = {u"ひみつ"_qs};
                form->Secrets().Unlock();
                EXPECT_EQ(session.secret.visible, 1) << at;
                break;
        }
        EXPECT_EQ(session.view.listView, c.view) << at;
        EXPECT_EQ(form->EntryList()->LineCount(), c.lines) << at;
        EXPECT_EQ(form->TabBar(1)->isVisible(), c.fromPersonal) << at;
    }
}

// The stored place and size come back at load, a place beyond the screen falls back to its
// edge, a size below the design gives the design, and exit writes back where the window is.
struct PlacementCase {
    WindowPlacement stored;
    WindowPlacement shown;  // height and width 0: the design size
};

class Placement : public MainWindowTest, public testing::WithParamInterface<PlacementCase> {};

TEST_P(Placement, LoadPlacesTheWindowAndExitWritesItBack) {
    session.settings.placement = GetParam().stored;
    form->Load(QString());
    form->show();
    const QSize design = form->minimumSize();
    const WindowPlacement& p = GetParam().shown;
    const QSize size = p.width > 0 ? QSize(p.width / 15, p.height / 15) : design;
    EXPECT_EQ(form->pos(), QPoint(p.left / 15, p.top / 15));
    EXPECT_EQ(form->size(), size);
    form->Exit();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_TRUE(written[0].second);
    const WindowPlacement& out = written[0].first.placement;
    EXPECT_EQ((std::array{out.top, out.left, out.height, out.width}),
              (std::array{p.top, p.left, Twips(size.height()), Twips(size.width())}));
}

// Twips in whole pixels; 30000 twips (2000 pixels) lie beyond the offscreen screen.
INSTANTIATE_TEST_SUITE_P(Stored, Placement,
                         testing::Values(PlacementCase{{300, 450, 5895, 7995},
                                                       {300, 450, 5895, 7995}},
                                         PlacementCase{{30000, 450, 0, 0}, {0, 450, 0, 0}},
                                         PlacementCase{{300, 30000, 0, 0}, {300, 0, 0, 0}},
                                         PlacementCase{{0, 0, 900, 900}, {0, 0, 0, 0}}));

// How each line of the window follows a wider window: the separators reach the new width,
// the panel's frame moves with the gain, the indicator bars stay over their buttons.
TEST_F(MainWindowTest, ResizeMovesThePanelFrameAndStretchesTheSeparators) {
    form->Load(QString());
    form->show();
    struct LineCase {
        const char* name;
        int moveX;
        int growWidth;
        int thickness;  // pixels across the line
    };
    constexpr int kGain = 120;
    const LineCase cases[] = {
        {"CommandRule", 0, kGain, 1},
        {"TabRule", 0, kGain, 1},
        {"CommandRuleLight", 0, kGain, 1},
        {"OpenRule", 0, 0, 1},
        {"TabRuleLight", 0, kGain, 1},
        // The panel widens by half the gain and moves by the list's half.
        {"PanelLeft", kGain / 2, 0, 1},
        {"PanelTop", kGain / 2, kGain / 2, 1},
        {"PanelRight", kGain, 0, 1},
        {"PanelBottom", kGain / 2, kGain / 2, 1},
        {"PersonalBar", 0, 0, 3},
        {"TabBar0", 0, 0, 3},
        {"TabBar10", 0, 0, 3},
        {"TabBar11", 0, 0, 3},
        {"TabBar12", 0, 0, 3},
    };
    std::vector<QRect> before;
    for (const LineCase& c : cases) {
        const auto* line = form->findChild<QFrame*>(QLatin1String(c.name));
        ASSERT_NE(line, nullptr) << c.name;
        before.push_back(line->geometry());
    }
    const QSize design = form->size();

    form->resize(design.width() + kGain, design.height() + 60);
    EXPECT_EVENTUALLY_EQ(form->findChild<QFrame*>(QStringLiteral("CommandRule"))->width(),
                         form->width());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const LineCase& c = cases[i];
        const QRect now = form->findChild<QFrame*>(QLatin1String(c.name))->geometry();
        EXPECT_EQ(now, before[i].translated(c.moveX, 0).adjusted(0, 0, c.growWidth, 0)) << c.name;
        EXPECT_EQ(std::min(now.width(), now.height()), c.thickness) << c.name;
    }
}

TEST(ListFont, FullWidthTakesExactlyTwoHalfWidthCells) {
    // The 18-cell name column lines up only in such a font (IPA Gothic here).
    const QFontMetrics fm(ListFont());
    const int cell = fm.horizontalAdvance(QLatin1Char('a'));
    EXPECT_GT(cell, 0);
    EXPECT_EQ(fm.horizontalAdvance(u"あ"_qs), 2 * cell);
    EXPECT_EQ(fm.horizontalAdvance(u"ｱ"_qs), cell);
    EXPECT_EQ(fm.horizontalAdvance(u"一二三四五六七八  "_qs), 18 * cell);
}

TEST_F(MainWindowTest, KanaTabsAndArrowKeys) {
    form->Load(test::CopyInto(dir, QStringLiteral(QOMVAR_SAMPLES "/sample.TXT")));
    form->show();
    form->PersonalList();
    EXPECT_TRUE(form->KanaTab(0)->isVisible());
    EXPECT_EQ(session.view.currentTab, 0);

    form->SelectKanaTab(1);
    for (const QString& line : ListLines()) {
        EXPECT_TRUE(line.startsWith(u"加藤"_qs) || line.startsWith(u"木村"_qs) ||
                    line.startsWith(u"具志堅"_qs) || line.startsWith(u"小林"_qs))
            << line.toStdString();
    }
    EXPECT_EQ(ListLines().size(), 4);

    form->SelectKanaTab(9);
    QTest::keyClick(form->EntryList(), Qt::Key_Right);
    EXPECT_EQ(session.view.currentTab, 10);
    QTest::keyClick(form->EntryList(), Qt::Key_Right);  // left to the list at the end
    EXPECT_EQ(session.view.currentTab, 10);
    form->SelectKanaTab(0);
    QTest::keyClick(form->EntryList(), Qt::Key_Left);
    EXPECT_EQ(session.view.currentTab, 0);
    QTest::keyClick(form->EntryList(), Qt::Key_Right);
    EXPECT_EQ(session.view.currentTab, 1);

    // The full list hides the tabs; the arrow keys are the list's own there.
    form->FullList();
    EXPECT_FALSE(form->KanaTab(0)->isVisible());
    QTest::keyClick(form->EntryList(), Qt::Key_Right);
    EXPECT_EQ(session.view.currentTab, 1);
}

TEST_F(MainWindowTest, EveryCommandWaitsWhileATransferRuns) {
    StartWith("three.TXT");
    session.transferMode = TransferMode::Receive;
    form->EntryList()->SetLineSelected(0, true);
    form->Delete();
    form->PersonalList();
    form->ConvertTelToHalfWidth();
    EXPECT_EQ(session.file.changed, 0);
    EXPECT_EQ(session.view.listView, ListView::Full);
    EXPECT_EQ(session.directory.Tables().LiveCount(), 3);
}

TEST_F(MainWindowTest, EditMenuOffersTheConversionsOnlyWithEntries) {
    form->Load(QString());
    emit form->EditMenu()->aboutToShow();
    EXPECT_FALSE(form->ToHalfWidthMenu()->isEnabled());
    EXPECT_FALSE(form->ToFullWidthMenu()->isEnabled());
    EXPECT_EQ(form->Files().ReadInto(Fixture("three.TXT")).status, ReadResult::Status::Ok);
    emit form->EditMenu()->aboutToShow();
    EXPECT_TRUE(form->ToHalfWidthMenu()->isEnabled());
    EXPECT_TRUE(form->ToFullWidthMenu()->isEnabled());
}

TEST_F(MainWindowTest, TelephoneConversionTouchesEveryEntryAndShowsTheFullList) {
    StartWith("three.TXT");
    form->PersonalList();
    form->ConvertTelToHalfWidth();
    EXPECT_EQ(session.file.changed, 1);
    EXPECT_EQ(session.view.listView, ListView::Full);
    EXPECT_EQ(form->EntryList()->CurrentRow(), 0);
    // The secret entry, not listed, is converted too.
    EXPECT_EQ(session.directory.Tables().At(1)[Field::Phone], "06-1111-2222");
}

TEST_F(MainWindowTest, ModemSettingsShowTheCarrierButtonExactlyWhenAPrefixIsSet) {
    session.settings.dial.carrierPrefix = "0077";
    form->Load(QString());
    form->show();
    const QWidget* carrier = test::Child<QWidget>(form.get(), "CarrierPicture");
    EXPECT_TRUE(carrier->isVisible());
    EXPECT_TRUE(form->CarrierDialMenu()->isVisible());

    test::WhenModal<ModemSettingsDialog>([](ModemSettingsDialog* m) {
        test::Child<QLineEdit>(m, "AttemptsBox")->setText("2");
        test::Click(m, "CancelButton");
    });
    form->DialSetup();
    EXPECT_TRUE(carrier->isVisible());

    test::WhenModal<ModemSettingsDialog>([](ModemSettingsDialog* m) {
        test::Click(m, "CarrierCheck");
        test::Click(m, "OkButton");
    });
    form->DialSetup();
    EXPECT_TRUE(session.settings.dial.carrierPrefix.isEmpty());
    EXPECT_FALSE(carrier->isVisible());
    EXPECT_FALSE(form->CarrierDialMenu()->isVisible());

    test::WhenModal<ModemSettingsDialog>([](ModemSettingsDialog* m) {
        test::Click(m, "CarrierCheck");
        test::Child<QLineEdit>(m, "CarrierPrefixBox")->setText("0088");
        test::Click(m, "OkButton");
    });
    form->DialSetup();
    EXPECT_EQ(session.settings.dial.carrierPrefix, QByteArray("0088"));
    EXPECT_TRUE(carrier->isVisible());
}

// The commands on one entry follow the line the user is on; 削除 follows the selection.
TEST_F(MainWindowTest, RecordCommandsFollowTheSelection) {
    StartWith("three.TXT");
    ASSERT_GE(form->EntryList()->LineCount(), 2);
    HintList* list = form->EntryList();
    const struct {
        const char* label;
        std::function<void()> select;
        bool onEntry, anySelected;
    } cases[] = {
        {"nothing", [&] { list->clearSelection(); }, false, false},
        {"the line the user is on",
         [&] { list->SetCurrentRow(1, QItemSelectionModel::ClearAndSelect); }, true, true},
        {"another line than the one the user is on",
         [&] {
             list->SetCurrentRow(0, QItemSelectionModel::ClearAndSelect);
             list->SetCurrentRow(1, QItemSelectionModel::NoUpdate);
         },
         false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        c.select();
        EXPECT_EQ(form->ShowButton()->isEnabled(), c.onEntry);
        EXPECT_EQ(form->ModifyMenu()->isEnabled(), c.onEntry);
        EXPECT_EQ(test::Child<QWidget>(form.get(), "PhonePicture")->isEnabled(), c.onEntry);
        EXPECT_EQ(test::Child<QWidget>(form.get(), "CarrierPicture")->isEnabled(), c.onEntry);
        EXPECT_EQ(form->DialMenu()->isEnabled(), c.onEntry);
        EXPECT_EQ(form->DeleteButton()->isEnabled(), c.anySelected);
        EXPECT_EQ(form->DeleteMenu()->isEnabled(), c.anySelected);
    }
}

}  // namespace
