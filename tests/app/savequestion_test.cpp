// New and Open with unsaved changes ask the save question first, and a file that was read only
// in part is never saved over without asking.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QUndoStack>

#include "app/filecommands.h"
#include "app/formmain.h"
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
        form = std::make_unique<FormMain>(session, prompter, test::AppHooks());
        a = test::CopyInto(dir, QStringLiteral(QOMVAR_TEST_DATA "/three.TXT"));
        b = test::CopyInto(dir, QStringLiteral(QOMVAR_TEST_DATA "/brth.TXT"));
        original = FileBytes(a);
    }

    // The directory of a with its first line deleted, not saved.
    void StartChanged() {
        form->Load(a);
        form->show();
        form->List1()->setCurrentRow(0);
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
    std::unique_ptr<FormMain> form;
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
        EXPECT_EQ(session.tables.LiveCount(), c.open ? 1 : 0);
        EXPECT_EQ(form->windowTitle(), c.open ? u"電話帳 ("_qs + b + u")"_qs : u"電話帳 (無題)"_qs);
    } else {
        EXPECT_TRUE(session.file.changed);
        EXPECT_TRUE(form->UndoMenu()->isEnabled());  // the delete can still be undone
        EXPECT_EQ(session.tables.LiveCount(), 2);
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
        form->Files().ReadInto(a);
        form->FullList();
        form->List1()->setCurrentRow(0);
        form->Delete();
        prompter.shown.clear();
        prompter.answers = {BoxAnswer::Yes};
        prompter.files = {QString()};
        Run(open);
        EXPECT_EQ(prompter.BoxTexts(), QStringList{SaveQuestionText(u"無題"_qs)}) << open;
        ASSERT_EQ(prompter.shown.size(), 2) << open;
        EXPECT_EQ(prompter.shown[1].kind, Shown::Kind::SaveDialog) << open;
        EXPECT_EQ(session.tables.LiveCount(), 2) << open;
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
        EXPECT_EQ(session.tables.LiveCount(), 2) << open;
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
    EXPECT_EQ(session.tables.Count(), 0);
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
    EXPECT_EQ(session.tables.LiveCount(), 1);
    EXPECT_TRUE(session.file.changed);
    EXPECT_FALSE(form->UndoMenu()->isEnabled());
    const QString question =
        u"ファイル（"_qs + damaged + u"）は完全には読み込めませんでした。\n上書きしますか？"_qs;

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
    EXPECT_TRUE(prompter.Boxes()[2].text.endsWith(
        u"）は完全には読み込めませんでした。\n上書きしますか？"_qs));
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
    form->List1()->setCurrentRow(0);
    form->Delete();
    ASSERT_TRUE(form->Files().Save());
    EXPECT_EQ(prompter.Boxes().size(), 1);
}

}  // namespace
