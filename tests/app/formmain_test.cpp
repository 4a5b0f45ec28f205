// The main window driven as a user would, on the offscreen platform, with a scripted prompter.
#include "app/formmain.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/filecommands.h"
#include "app/fonts.h"
#include "fake_prompter.h"
#include "phonebook/directoryfile.h"
#include "phonebook/readingindex.h"
#include "phonebook/sjis.h"

using namespace qomvar;
using qomvar::test::FakePrompter;

namespace {

QString Fixture(const char* name) {
    return QStringLiteral(QOMVAR_TEST_DATA "/") + QLatin1String(name);
}

QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int Twips(int pixels) {
    return pixels * 15;
}

class MainWindow : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        hooks.writeSettings = [this](const AppSettings& s, bool placement) {
            written.push_back({s, placement});
            return writeError;
        };
        form = std::make_unique<FormMain>(session, prompter, hooks);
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
        for (int i = 0; i < form->List1()->count(); ++i) {
            lines << form->List1()->item(i)->text();
        }
        return lines;
    }

    QTemporaryDir dir;
    Session session;
    FakePrompter prompter;
    FormMain::Hooks hooks;
    std::vector<std::pair<AppSettings, bool>> written;
    QString writeError;
    std::unique_ptr<FormMain> form;
};

TEST_F(MainWindow, StartsUntitledInDesignSizeAtTopLeftAndWritesDefaultsAtExit) {
    form->Load(QString());
    form->show();
    EXPECT_EQ(form->windowTitle(), u"電話帳 (無題)"_qs);
    EXPECT_EQ(Twips(form->width()), 7125);
    EXPECT_EQ(form->pos(), QPoint(0, 0));
    EXPECT_EQ(session.view.listView, ViewFull);
    EXPECT_FALSE(form->HyoujiBotn()->isEnabled());  // nothing to show in an empty list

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

TEST_F(MainWindow, CommandLineFileFillsTheFullListUnchanged) {
    const QString path = StartWith("three.TXT");
    EXPECT_EQ(form->windowTitle(), u"電話帳 ("_qs + path + u")"_qs);
    EXPECT_EQ(session.file.changed, 0);
    // The secret entry stays hidden; names are padded to the 18-cell column.
    EXPECT_EQ(ListLines(), (QStringList{u"青木 一郎         03-1234-5678 090-1111-2222"_qs,
                                        u"佐藤 次郎         "_qs}));
    // The first line is selected and shown in the panel.
    EXPECT_EQ(form->LabelA(0)->text(), u"青木 一郎"_qs);
    EXPECT_EQ(form->LabelA(3)->text(), u"東京都千代田区\n一丁目"_qs);
    EXPECT_EQ(form->LabelA(4)->text(), u"友人"_qs);
}

TEST_F(MainWindow, ThePanelShowsASevenDigitPostalCodeWhole) {
    StartWith("three.TXT");
    const QLabel* zip = form->LabelA(2);
    EXPECT_EQ(zip->text(), u"100-0001"_qs);
    // A framed label without an indent of its own indents by half an "x".
    const int indent = zip->indent() >= 0      ? zip->indent()
                       : zip->frameWidth() > 0 ? zip->fontMetrics().horizontalAdvance(u'x') / 2
                                               : 0;
    EXPECT_LE(zip->fontMetrics().horizontalAdvance(zip->text()),
              zip->contentsRect().width() - 2 * zip->margin() - indent);
}

TEST_F(MainWindow, DeleteSelectedLinesThenSaveWritesTheRestSecretIncluded) {
    const QString path = StartWith("three.TXT");
    form->List1()->item(0)->setSelected(true);
    form->Delete();
    EXPECT_TRUE(prompter.Boxes().isEmpty());  // no question
    EXPECT_EQ(session.file.changed, 1);
    EXPECT_EQ(ListLines().size(), 1);
    EXPECT_EQ(form->List1()->currentRow(), 0);

    ASSERT_TRUE(form->Files().Save());
    EXPECT_EQ(session.file.changed, 0);
    // The saved file is the original without the first data line: secret entry kept.
    QList<QByteArray> lines = FileBytes(Fixture("three.TXT")).split('\n');
    lines.removeAt(2);
    EXPECT_EQ(FileBytes(path), lines.join('\n'));
}

TEST_F(MainWindow, DeletingSeveralLinesKeepsThePositionOrTheLastLine) {
    form->Load(QStringLiteral(QOMVAR_SAMPLES "/sample.TXT"));
    const int before = form->List1()->count();
    form->List1()->clearSelection();
    for (int row : {before - 3, before - 2, before - 1}) {
        form->List1()->item(row)->setSelected(true);
    }
    session.view.lastListPos = before - 2;
    form->Delete();
    EXPECT_EQ(form->List1()->count(), before - 3);
    EXPECT_EQ(form->List1()->currentRow(), before - 4);  // the new last line
}

struct SaveAnswerCase {
    BoxAnswer answer;
    bool closes;
    bool saved;
};

class SaveQuestion : public MainWindow, public testing::WithParamInterface<SaveAnswerCase> {};

TEST_P(SaveQuestion, ExitAsksAndFollowsTheAnswer) {
    const QString path = StartWith("three.TXT");
    form->List1()->item(0)->setSelected(true);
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

TEST_F(MainWindow, FailedSaveTellsPathAndReasonAndKeepsEverything) {
    const QString path = StartWith("three.TXT");
    form->List1()->item(0)->setSelected(true);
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
    EXPECT_EQ(session.tables.LiveCount(), 2);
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

TEST_F(MainWindow, FailedSaveToAFolderPathKeepsTheChangedFlag) {
    form->Load(QString());
    session.file.changed = 1;
    session.file.currentFile = dir.path();  // a folder, not a file
    EXPECT_FALSE(form->Files().Save());
    EXPECT_EQ(session.file.changed, 1);
    ASSERT_EQ(prompter.Boxes().size(), 1);
    EXPECT_TRUE(prompter.Boxes()[0].text.contains(dir.path()));
}

TEST_F(MainWindow, ResizeKeepsTheMinimumAndMovesThePanelWithTheGain) {
    form->Load(QString());
    form->show();
    const QSize design = form->size();
    const int listWidth = form->List1()->width();
    const int listHeight = form->List1()->height();
    const int hyoujiX = form->HyoujiBotn()->x();
    const int valueX = form->LabelA(1)->x();

    form->resize(design.width() - 100, design.height() - 50);
    QTRY_COMPARE(form->size(), design);

    form->resize(design.width() + 120, design.height() + 60);
    QTRY_COMPARE(form->List1()->width(), listWidth + 120);
    EXPECT_EQ(form->List1()->height(), listHeight + 60);
    EXPECT_EQ(form->HyoujiBotn()->x(), hyoujiX + 120);
    EXPECT_EQ(form->LabelA(1)->x(), valueX + 120);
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

TEST_F(MainWindow, KanaTabsAndArrowKeys) {
    form->Load(QStringLiteral(QOMVAR_SAMPLES "/sample.TXT"));
    form->show();
    form->PersonalList();
    EXPECT_TRUE(form->ComSel(0)->isVisible());
    EXPECT_EQ(session.view.currentTab, 0);

    form->SelectKanaTab(1);
    for (const QString& line : ListLines()) {
        EXPECT_TRUE(line.startsWith(u"加藤"_qs) || line.startsWith(u"木村"_qs) ||
                    line.startsWith(u"具志堅"_qs) || line.startsWith(u"小林"_qs))
            << line.toStdString();
    }
    EXPECT_EQ(ListLines().size(), 4);

    form->SelectKanaTab(9);
    QTest::keyClick(form->List1(), Qt::Key_Right);
    EXPECT_EQ(session.view.currentTab, 10);
    QTest::keyClick(form->List1(), Qt::Key_Right);  // left to the list at the end
    EXPECT_EQ(session.view.currentTab, 10);
    form->SelectKanaTab(0);
    QTest::keyClick(form->List1(), Qt::Key_Left);
    EXPECT_EQ(session.view.currentTab, 0);
    QTest::keyClick(form->List1(), Qt::Key_Right);
    EXPECT_EQ(session.view.currentTab, 1);

    // The full list hides the tabs; the arrow keys are the list's own there.
    form->FullList();
    EXPECT_FALSE(form->ComSel(0)->isVisible());
    QTest::keyClick(form->List1(), Qt::Key_Right);
    EXPECT_EQ(session.view.currentTab, 1);
}

TEST_F(MainWindow, EveryCommandWaitsWhileATransferRuns) {
    StartWith("three.TXT");
    session.transferMode = LinkReceive;
    form->List1()->item(0)->setSelected(true);
    form->Delete();
    form->PersonalList();
    form->ConvertTelToHalfWidth();
    EXPECT_EQ(session.file.changed, 0);
    EXPECT_EQ(session.view.listView, ViewFull);
    EXPECT_EQ(session.tables.LiveCount(), 3);
}

TEST_F(MainWindow, EditMenuOffersTheConversionsOnlyWithEntries) {
    form->Load(QString());
    emit form->EditMenu()->aboutToShow();
    EXPECT_FALSE(form->Conv2to1Menu()->isEnabled());
    EXPECT_FALSE(form->Conv1to2Menu()->isEnabled());
    form->Files().ReadInto(QStringLiteral(QOMVAR_TEST_DATA "/three.TXT"));
    emit form->EditMenu()->aboutToShow();
    EXPECT_TRUE(form->Conv2to1Menu()->isEnabled());
    EXPECT_TRUE(form->Conv1to2Menu()->isEnabled());
}

TEST_F(MainWindow, TelephoneConversionTouchesEveryEntryAndShowsTheFullList) {
    StartWith("three.TXT");
    form->PersonalList();
    form->ConvertTelToHalfWidth();
    EXPECT_EQ(session.file.changed, 1);
    EXPECT_EQ(session.view.listView, ViewFull);
    EXPECT_EQ(form->List1()->currentRow(), 0);
    // The secret entry, not listed, is converted too.
    EXPECT_EQ(session.tables.At(1)[Field::Tel1], "06-1111-2222");
}

}  // namespace
