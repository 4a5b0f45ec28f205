// SPDX-License-Identifier: MIT
// New and Open with unsaved changes ask the save question first, and a file that was read only
// in part is never saved over without asking.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QTemporaryDir>
#include <QUndoStack>

#include "app/filecommands.h"
#include "app/mainwindow.h"
#include "apphooks.h"
#include "fake_prompter.h"
#include "fixtures.h"

using namespace qomvar;
using qomvar::test::FakePrompter;
using qomvar::test::FileBytes;
using qomvar::test::Shown;

namespace {

QString SaveQuestionText(const QString& name) {
    return u"ファイル（"_qs + name + u"）の内容は変更されています。\n保存しますか？"_qs;
}

class FileQuestions : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        form = std::make_unique<MainWindow>(session, prompter, test::AppHooks());
        a = test::CopyInto(dir, QStringLiteral(QOMVAR_TEST_DATA "/three.TXT"));
        b = test::CopyInto(dir, QStringLiteral(QOMVAR_TEST_DATA "/brth.TXT"));
        original = FileBytes(a);
    }

    // The directory of a with its first line deleted, not saved.
    void StartChanged() {
        form->Load(a);
        form->show();
        form->EntryList()->SetCurrentRow(0);
        form->Delete();
        ASSERT_TRUE(session.file.changed);
    }

    void Run(bool open) {
        if (open) {
            form->Files().Open();
        } else {
            form->Files().New();
        }
    }

    bool AskedForAFile() const {
        for (const Shown& s : prompter.shown) {
            if (s.kind == Shown::Kind::OpenDialog || s.kind == Shown::Kind::SaveDialog) {
                return true;
            }
        }
        return false;
    }

    QTemporaryDir dir;
    QString a;
    QString b;
    QByteArray original;
    Session session;
    FakePrompter prompter;
    std::unique_ptr<MainWindow> form;
};

struct AnswerCase {
    const char* label;
    bool open;  // else New
    BoxAnswer answer;
    bool saved;
    bool goesOn;
};

void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.label;
}

class SaveQuestionFirst : public FileQuestions, public testing::WithParamInterface<AnswerCase> {};

TEST_P(SaveQuestionFirst, AsAtExitThenSavesDiscardsOrKeepsEverything) {
    const AnswerCase& c = GetParam();
    StartChanged();
    prompter.answers = {c.answer};
    prompter.files = {b};
    Run(c.open);

    ASSERT_GE(prompter.Boxes().size(), 1);
    const Shown box = prompter.Boxes()[0];
    EXPECT_EQ(box.text, SaveQuestionText(a));
    EXPECT_EQ(box.title, u"QOMVAR"_qs);
    EXPECT_EQ(box.icon, BoxIcon::Exclamation);
    EXPECT_EQ(box.buttons, BoxButtons::YesNoCancel);
    EXPECT_EQ(prompter.Boxes().size(), 1);
    EXPECT_EQ(FileBytes(a) != original, c.saved);
    EXPECT_EQ(AskedForAFile(), c.open && c.goesOn);
    if (c.goesOn) {
        EXPECT_FALSE(session.file.changed);
        EXPECT_EQ(form->History().Stack().count(), 0);
        EXPECT_EQ(session.directory.Tables().LiveCount(), c.open ? 1 : 0);
        EXPECT_EQ(form->windowTitle(), c.open ? u"電話帳 ("_qs + b + u")"_qs : u"電話帳 (無題)"_qs);
    } else {
        EXPECT_TRUE(session.file.changed);
        EXPECT_TRUE(form->UndoMenu()->isEnabled());  // the delete can still be undone
        EXPECT_EQ(session.directory.Tables().LiveCount(), 2);
        EXPECT_EQ(form->windowTitle(), u"電話帳 ("_qs + a + u")"_qs);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SaveQuestionFirst,
    testing::Values(AnswerCase{"NewYes", false, BoxAnswer::Yes, true, true},
                    AnswerCase{"NewNo", false, BoxAnswer::No, false, true},
                    AnswerCase{"NewCancel", false, BoxAnswer::Cancel, false, false},
                    AnswerCase{"OpenYes", true, BoxAnswer::Yes, true, true},
                    AnswerCase{"OpenNo", true, BoxAnswer::No, false, true},
                    AnswerCase{"OpenCancel", true, BoxAnswer::Cancel, false, false}),
    [](const auto& info) { return std::string(info.param.label); });

// Yes saves an untitled directory through save as; a cancelled dialog or a failed save stops
// the command with every change kept.
TEST_F(FileQuestions, ASaveThatDoesNotHappenStopsNewAndOpen) {
    for (const bool open : {false, true}) {
        // Untitled: Yes, then the save dialog is cancelled.
        form->Load(QString());
        EXPECT_EQ(form->Files().ReadInto(a).status, ReadResult::Status::Ok);
        form->FullList();
        form->EntryList()->SetCurrentRow(0);
        form->Delete();
        prompter.shown.clear();
        prompter.answers = {BoxAnswer::Yes};
        prompter.files = {QString()};
        Run(open);
        EXPECT_EQ(prompter.BoxTexts(), QStringList{SaveQuestionText(u"無題"_qs)}) << open;
        ASSERT_EQ(prompter.shown.size(), 2) << open;
        EXPECT_EQ(prompter.shown[1].kind, Shown::Kind::SaveDialog) << open;
        EXPECT_EQ(session.directory.Tables().LiveCount(), 2) << open;
        EXPECT_TRUE(session.file.changed) << open;
        prompter.answers = {BoxAnswer::No};
        form->Files().New();
    }

    // Titled: Yes, but the file cannot be saved (a folder stands where its backup goes).
    StartChanged();
    ASSERT_TRUE(QDir(dir.path()).mkdir("three.BAK"));
    for (const bool open : {false, true}) {
        prompter.shown.clear();
        prompter.answers = {BoxAnswer::Yes};
        prompter.files = {b};
        Run(open);
        ASSERT_EQ(prompter.Boxes().size(), 2) << open;
        EXPECT_TRUE(prompter.Boxes()[1].text.startsWith(u"ファイル（"_qs + a)) << open;
        EXPECT_FALSE(AskedForAFile()) << open;
        EXPECT_EQ(FileBytes(a), original) << open;
        EXPECT_EQ(session.directory.Tables().LiveCount(), 2) << open;
        EXPECT_TRUE(session.file.changed) << open;
    }
}

// Edits, then another file opened: asked first, and the file just opened is not what a later
// Yes at exit writes.
TEST_F(FileQuestions, OpeningAnotherFileNeverCostsTheEditsOrTouchesIt) {
    StartChanged();
    const QByteArray other = FileBytes(b);
    prompter.answers = {BoxAnswer::Yes};
    prompter.files = {b};
    form->Files().Open();
    EXPECT_EQ(prompter.BoxTexts(), QStringList{SaveQuestionText(a)});
    EXPECT_NE(FileBytes(a), original);  // the edits went to their own file
    form->Exit();
    EXPECT_EQ(prompter.Boxes().size(), 1);  // nothing changed since the open: no question
    EXPECT_EQ(FileBytes(b), other);
}

TEST_F(FileQuestions, AnUnchangedDirectoryIsReplacedWithoutAQuestion) {
    form->Load(a);
    prompter.files = {b};
    form->Files().Open();
    form->Files().New();
    EXPECT_TRUE(prompter.Boxes().isEmpty());
    EXPECT_EQ(session.directory.Tables().Count(), 0);
}

// A file the reader took in only in part, opened from the menu or the command line: the
// directory counts as changed, and a save over that file, under any of its names, asks first.
class DamagedFile : public FileQuestions, public testing::WithParamInterface<bool> {};

TEST_P(DamagedFile, IsNeverSavedOverWithoutAsking) {
    const QString damaged = test::CopyInto(dir, QStringLiteral(QOMVAR_TEST_DATA "/truncated.TXT"));
    const QString link = dir.filePath("link.TXT");
    ASSERT_TRUE(QFile::link(damaged, link));
    const QByteArray bytes = FileBytes(damaged);
    if (GetParam()) {
        form->Load(QString());
        prompter.files = {damaged};
        form->Files().Open();
    } else {
        form->Load(damaged);
    }
    ASSERT_EQ(prompter.Boxes().size(), 1);  // the reader's own message
    EXPECT_EQ(session.directory.Tables().LiveCount(), 1);
    EXPECT_TRUE(session.file.changed);
    EXPECT_FALSE(form->UndoMenu()->isEnabled());
    // The entry the file ends in the middle of would go with the save.
    const QString question =
        u"ファイル（"_qs + damaged +
        u"）は完全には読み込めませんでした。\n上書きすると、読み込めなかった1件のデーターはファイルから失われます。\n上書きしますか？"_qs;

    prompter.answers = {BoxAnswer::No};
    EXPECT_FALSE(form->Files().Save());
    ASSERT_EQ(prompter.Boxes().size(), 2);
    EXPECT_EQ(prompter.Boxes()[1].text, question);
    EXPECT_EQ(prompter.Boxes()[1].icon, BoxIcon::Question);
    EXPECT_EQ(prompter.Boxes()[1].buttons, BoxButtons::YesNo);
    EXPECT_EQ(FileBytes(damaged), bytes);
    EXPECT_TRUE(session.file.changed);

    prompter.answers = {BoxAnswer::No};
    prompter.files = {link};
    EXPECT_FALSE(form->Files().SaveAs());
    ASSERT_EQ(prompter.Boxes().size(), 3);
    EXPECT_TRUE(prompter.Boxes()[2].text.endsWith(question.mid(question.indexOf(u'）'))));
    EXPECT_EQ(FileBytes(damaged), bytes);

    // Yes overwrites, keeping the damaged file as the backup; from then on it saves unasked.
    prompter.answers = {BoxAnswer::Yes};
    ASSERT_TRUE(form->Files().Save());
    EXPECT_EQ(FileBytes(dir.filePath("truncated.BAK")), bytes);
    EXPECT_NE(FileBytes(damaged), bytes);
    EXPECT_FALSE(session.file.changed);
    ASSERT_TRUE(form->Files().Save());
    EXPECT_EQ(prompter.Boxes().size(), 4);
}

INSTANTIATE_TEST_SUITE_P(OpenedBy, DamagedFile, testing::Bool(), [](const auto& info) {
    return info.param ? std::string("Menu") : std::string("CommandLine");
});

TEST_F(FileQuestions, ADamagedFileAsksNothingWhenSavedElsewhereOrAfterAnotherOpen) {
    const QString damaged = test::CopyInto(dir, QStringLiteral(QOMVAR_TEST_DATA "/truncated.TXT"));
    form->Load(damaged);
    prompter.files = {dir.filePath("elsewhere.TXT")};
    ASSERT_TRUE(form->Files().SaveAs());
    EXPECT_EQ(prompter.Boxes().size(), 1);  // only the reader's message

    prompter.files = {a};
    form->Files().Open();
    form->EntryList()->SetCurrentRow(0);
    form->Delete();
    ASSERT_TRUE(form->Files().Save());
    EXPECT_EQ(prompter.Boxes().size(), 1);
}

// A line that holds no entry, opened and then left with Ctrl+Q: every entry stays, on screen and
// in the file, whatever the answers and whether a backup is kept.
struct StrayLineCase {
    const char* label;
    QByteArray stray;  // between the two entries, or after them
    bool between;
    bool backup;
};

void PrintTo(const StrayLineCase& c, std::ostream* os) {
    *os << c.label;
}

class StrayLine : public FileQuestions, public testing::WithParamInterface<StrayLineCase> {};

TEST_P(StrayLine, CostsNoEntryOfTheFile) {
    const StrayLineCase& c = GetParam();
    session.settings.backup = c.backup;
    const QList<QByteArray> lines = FileBytes(a).split('\n');  // header, three entries
    const QByteArray whole = FileBytes(a);
    const QByteArray withStray =
        c.between ? lines.mid(0, 3).join('\n') + '\n' + c.stray + lines.mid(3).join('\n')
                  : whole + c.stray;
    const QString path = dir.filePath("stray.TXT");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(withStray), withStray.size());
    }
    form->Load(path);
    EXPECT_EQ(session.directory.Tables().LiveCount(), 3);
    EXPECT_EQ(form->EntryList()->LineCount(), 2);  // the secret one stays out of the list
    if (c.between) {
        // Told once where the line is; the exit then offers the save, which writes every entry.
        EXPECT_EQ(prompter.BoxTexts(), QStringList{u"データーが異常です\n4行目"_qs});
        EXPECT_TRUE(session.file.changed);
        prompter.answers = {BoxAnswer::Yes, BoxAnswer::Yes};
        form->Exit();
        EXPECT_EQ(prompter.BoxTexts().size(), 3);
        EXPECT_EQ(
            prompter.BoxTexts().value(2),
            u"ファイル（"_qs + path + u"）は完全には読み込めませんでした。\n上書きしますか？"_qs);
        EXPECT_EQ(FileBytes(path), whole);
    } else {
        // An empty line at the end simply ends the data.
        EXPECT_TRUE(prompter.Boxes().isEmpty()) << prompter.BoxTexts().join(" / ").toStdString();
        EXPECT_FALSE(session.file.changed);
        form->Exit();
        EXPECT_TRUE(prompter.Boxes().isEmpty());
        EXPECT_EQ(FileBytes(path), withStray);
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, StrayLine,
                         testing::Values(StrayLineCase{"BlankLastLine", " \r\n", false, true},
                                         StrayLineCase{"EmptyFieldsLastLine",
                                                       R"("","","","","","","","","","","","")"
                                                       "\r\n",
                                                       false, true},
                                         StrayLineCase{"EmptyFieldsBetween",
                                                       R"("","","","","","","","","","","","")"
                                                       "\r\n",
                                                       true, true},
                                         StrayLineCase{"EmptyFieldsBetweenNoBackup",
                                                       R"("","","","","","","","","","","","")"
                                                       "\r\n",
                                                       true, false}),
                         [](const auto& info) { return std::string(info.param.label); });

// A file of which nothing can be taken, opened from the menu, a recent file or the command
// line: the reader says why, and the directory, its file, its title and its changed flag stay
// as they were, so no later save goes over that file.
struct RefusedCase {
    const char* label;
    const char* fixture;   // nullptr: a FIFO
    const char16_t* says;  // the start of the reader's message
};

// AppendRead: ﾌｧｲﾙ追加読込み, which takes nothing either.
enum class OpenedThrough { Menu, RecentFile, CommandLine, AppendRead };

std::string WayName(OpenedThrough way) {
    switch (way) {
        case OpenedThrough::Menu:
            return "Menu";
        case OpenedThrough::RecentFile:
            return "RecentFile";
        case OpenedThrough::AppendRead:
            return "AppendRead";
        case OpenedThrough::CommandLine:
            break;
    }
    return "CommandLine";
}

class RefusedFile : public FileQuestions,
                    public testing::WithParamInterface<std::tuple<RefusedCase, OpenedThrough>> {};

TEST_P(RefusedFile, LeavesEverythingAsItWas) {
    const auto& [c, way] = GetParam();
    QString path;
    if (c.fixture != nullptr) {
        path = test::CopyInto(dir, QStringLiteral(QOMVAR_TEST_DATA "/") + c.fixture);
    } else {
        path = dir.filePath("pipe.TXT");
        ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }
    const QByteArray bytes = c.fixture != nullptr ? FileBytes(path) : QByteArray();
    const bool commandLine = way == OpenedThrough::CommandLine;
    if (commandLine) {
        form->Load(path);
    } else {
        form->Load(a);
        session.recentFiles.Add(path);
        if (way == OpenedThrough::Menu) {
            prompter.files = {path};
            form->Files().Open();
        } else if (way == OpenedThrough::AppendRead) {
            prompter.files = {path};
            form->Files().AppendRead();
        } else {
            form->OpenRecentFile(path);
        }
    }
    ASSERT_EQ(prompter.Boxes().size(), 1);
    EXPECT_TRUE(prompter.Boxes()[0].text.startsWith(QString::fromUtf16(c.says)))
        << prompter.Boxes()[0].text.toStdString();
    EXPECT_EQ(session.file.currentFile, commandLine ? QString() : a);
    EXPECT_EQ(form->windowTitle(),
              commandLine ? u"電話帳 (無題)"_qs : u"電話帳 ("_qs + a + u")"_qs);
    EXPECT_EQ(session.directory.Tables().LiveCount(), commandLine ? 0 : 3);
    EXPECT_FALSE(session.file.changed);
    EXPECT_FALSE(form->UndoMenu()->isEnabled());

    // Ctrl+Q asks nothing; after an edit, Yes saves to the file that was current.
    form->Exit();
    EXPECT_EQ(prompter.Boxes().size(), 1);
    if (!commandLine) {
        form->EntryList()->SetCurrentRow(0);
        form->Delete();
        prompter.answers = {BoxAnswer::Yes};
        form->Exit();
        EXPECT_EQ(session.directory.Tables().LiveCount(), 2);
        EXPECT_NE(FileBytes(a), original);
    }
    if (c.fixture != nullptr) {
        EXPECT_EQ(FileBytes(path), bytes);
    } else {
        struct stat st {};
        ASSERT_EQ(stat(QFile::encodeName(path).constData(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedFile,
    testing::Combine(
        testing::Values(RefusedCase{"NotADirectory", "not_directory.TXT",
                                    u"電話帳データーではありません"},
                        RefusedCase{"AnotherKind", "bad_kind.TXT", u"データーが異常です"},
                        RefusedCase{"OneLine", "one_line.TXT", u"指定されたファイル名は誤りです"},
                        RefusedCase{"Fifo", nullptr, u"指定されたファイル名は誤りです"}),
        testing::Values(OpenedThrough::Menu, OpenedThrough::RecentFile, OpenedThrough::CommandLine,
                        OpenedThrough::AppendRead)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).label) + WayName(std::get<1>(info.param));
    });

}  // namespace
