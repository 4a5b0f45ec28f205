// SPDX-License-Identifier: MIT
// Saving on a file system that is full, for real: a small tmpfs of the test's own, filled up.
// The old files stay whole, the user is told which file and why, and nothing counts as saved.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>

#include "app/filecommands.h"
#include "app/mainwindow.h"
#include "app/settings.h"
#include "apphooks.h"
#include "fake_prompter.h"
#include "fixtures.h"
#include "modal.h"
#include "os/privateprofile.h"
#include "print/printdialog.h"

using namespace qomvar;
using qomvar::test::FakePrompter;
using qomvar::test::FileBytes;
using qomvar::test::Fixture;

namespace {

// A short write counts as failure too. QFile buffers what it is given, so without the flush a full
// disk could go unnoticed until the file is closed, when no result is left to check.
bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

// The tmpfs is mounted over the temporary directory itself. TearDown runs before the members are
// destroyed, so the mount is gone by the time QTemporaryDir removes the directory.
class FullDisk : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        if (geteuid() != 0) {
            GTEST_SKIP() << "needs root to mount a small tmpfs";
        }
        const QByteArray at = QFile::encodeName(dir.path());
        if (mount("tmpfs", at.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=16k") != 0) {
            GTEST_SKIP() << "mounting a tmpfs is not allowed here: " << std::strerror(errno);
        }
        // Set only after a successful mount. GoogleTest calls TearDown even when SetUp skips, and
        // the flag keeps it from unmounting something that was never mounted.
        mounted_ = true;
    }
    void TearDown() override {
        if (mounted_) {
            // A lazy detach succeeds even if some file on the tmpfs is still open, where a plain
            // unmount would fail as busy.
            umount2(QFile::encodeName(dir.path()).constData(), MNT_DETACH);
        }
    }

    // Takes every free block, so that the next file written there fails.
    void FillUp() {
        QFile filler(dir.filePath("filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'f');
        // Flushing block by block sends each one to the file system, so the loop ends at the block
        // that no longer fits. The check after it makes sure that lack of space ended the loop and
        // not some other error.
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        ASSERT_EQ(filler.error(), QFileDevice::ResourceError);
    }

    QTemporaryDir dir;

  private:
    bool mounted_ = false;
};

TEST_F(FullDisk, SavesFailAndSayWhichFileAndWhyKeepingTheOldBytesAndTheChangedFlag) {
    const QByteArray oldDirectory = FileBytes(Fixture("three.TXT"));
    const QByteArray oldSettings = "[Position]\r\nTop=0\r\n[Option]\r\nPort=1\r\n";
    const QString path = dir.filePath("three.TXT");
    const QString iniPath = SettingsFilePath(dir.path());
    ASSERT_TRUE(WriteFile(path, oldDirectory));
    ASSERT_TRUE(WriteFile(iniPath, oldSettings));
    FillUp();
    const QString reason = QString::fromLocal8Bit(std::strerror(ENOSPC));

    PrivateProfile ini(iniPath);
    Session session;
    session.settings = ReadSettings(ini);
    FakePrompter prompter;
    MainWindow::Hooks hooks = test::AppHooks();
    hooks.writeSettings = [&ini](const AppSettings& s, bool placement) {
        return SaveSettings(ini, s, placement);
    };
    MainWindow form(session, prompter, hooks);
    form.Load(path);
    // Not even a lock file fits: the open says so and goes on.
    ASSERT_EQ(prompter.Boxes().size(), 1);
    EXPECT_EQ(
        prompter.Boxes()[0].text,
        u"ファイル（"_qs + path +
            u"）のロックファイルを作成できません。\nほかの電話帳が同じファイルを開いても止められません。"_qs);
    prompter.shown.clear();
    form.show();
    form.EntryList()->SetLineSelected(0, true);
    form.Delete();

    EXPECT_FALSE(form.Files().Save());
    EXPECT_EQ(session.file.changed, 1);
    EXPECT_EQ(FileBytes(path), oldDirectory);
    ASSERT_EQ(prompter.Boxes().size(), 1);
    EXPECT_TRUE(prompter.Boxes()[0].text.contains(path));
    EXPECT_TRUE(prompter.Boxes()[0].text.contains(reason))
        << prompter.Boxes()[0].text.toStdString();

    // At exit the settings file cannot be written either; the save question still comes.
    prompter.answers = {BoxAnswer::Cancel};
    form.close();
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(prompter.Boxes().size(), 3);
    const QString settingsBox = prompter.Boxes()[1].text;
    EXPECT_TRUE(settingsBox.contains(iniPath)) << settingsBox.toStdString();
    EXPECT_TRUE(settingsBox.contains(reason)) << settingsBox.toStdString();
    EXPECT_EQ(FileBytes(iniPath), oldSettings);
    EXPECT_EQ(session.file.changed, 1);
    EXPECT_EQ(FileBytes(path), oldDirectory);
}

// A PDF that does not fit: the old one stays as it was, no part of the new one is left, and the
// box names the file and the reason.
TEST_F(FullDisk, APdfThatDoesNotFitKeepsTheOldOneAndSaysWhy) {
    const QString path = dir.filePath("three.TXT");
    const QString pdf = dir.filePath("three.pdf");
    const QByteArray oldPdf = "%PDF-1.4\n% the cards printed last year\n%%EOF\n";
    ASSERT_TRUE(WriteFile(path, FileBytes(Fixture("three.TXT"))));
    ASSERT_TRUE(WriteFile(pdf, oldPdf));
    Session session;
    session.settings.print.destination = PrintDestination::PdfFile;
    FakePrompter prompter;
    MainWindow form(session, prompter, test::AppHooks());
    form.Load(path);
    form.show();
    FillUp();
    const QStringList before = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);

    test::WhenModal<PrintDialog>([](PrintDialog* dialog) {
        dialog->findChild<QPushButton*>(QStringLiteral("OkButton"))->click();
    });
    prompter.files = {pdf};
    test::TriggerMenuItem(form, "FileMenu", QStringLiteral("印刷(&P)…"));

    EXPECT_EQ(FileBytes(pdf), oldPdf);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), before);
    ASSERT_EQ(prompter.Boxes().size(), 1);
    EXPECT_EQ(prompter.Boxes()[0].text, QStringLiteral("PDFファイルを作成できませんでした\n") +
                                            pdf + "\n" +
                                            QString::fromLocal8Bit(std::strerror(ENOSPC)));
}

}  // namespace
