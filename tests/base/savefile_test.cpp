#include "base/savefile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>

#include "fixtures.h"

using namespace qomvar;
using qomvar::test::FileBytes;

namespace {

// Caps the size of any file this process writes, so a write fails part-way as on a full disk
// (EFBIG instead of ENOSPC), without needing a file system of our own.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit capped = saved_;
        capped.rlim_cur = bytes;
        ok_ = setrlimit(RLIMIT_FSIZE, &capped) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    bool ok() const { return ok_; }

  private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
    bool ok_ = false;
};

TEST(SaveWholeFile, ReplacesTheFileAndNamesTheReasonWhenItCannotBeCreated) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("a.TXT");
    ASSERT_TRUE(SaveWholeFile(path, "old").ok);
    ASSERT_TRUE(SaveWholeFile(path, "new").ok);
    EXPECT_EQ(FileBytes(path), "new");
    ASSERT_TRUE(SaveWholeFile(path, "").ok);
    EXPECT_EQ(FileBytes(path), "");

    const SaveResult missing = SaveWholeFile(dir.filePath("no/such/a.TXT"), "x");
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.error.isEmpty());
}

TEST(BackupPath, ReplacesTheSuffixAndNeverNamesTheFileItself) {
    const struct {
        const char* path;
        const char* backup;
    } cases[] = {
        {"/d/a.TXT", "/d/a.BAK"},
        {"/d/a.b.txt", "/d/a.b.BAK"},
        {"/d/a", "/d/a.BAK"},
        {"/d.x/a", "/d.x/a.BAK"},
        {"/d/a.BAK", "/d/a.BAK.BAK"},
        {"/d/a.bak", "/d/a.bak.BAK"},
        {"/d/.hidden", "/d/.hidden.BAK"},
        {"a.TXT", "a.BAK"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BackupPath(QString::fromLatin1(c.path)), QString::fromLatin1(c.backup)) << c.path;
    }
}

// Each save keeps the file it replaces, one generation, readable by whom the file was.
TEST(SaveWithBackup, KeepsThePreviousVersionReplacedAtEachSave) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("a.TXT");
    const QString backup = dir.filePath("a.BAK");
    ASSERT_TRUE(SaveWholeFile(path, "one", Backup::Keep).ok);
    EXPECT_FALSE(QFile::exists(backup));  // nothing was replaced

    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(SaveWholeFile(path, "two", Backup::Keep).ok);
    EXPECT_EQ(FileBytes(backup), "one");
    EXPECT_EQ(QFile::permissions(backup), QFile::permissions(path));
    EXPECT_FALSE(QFile::permissions(backup) & (QFile::ReadGroup | QFile::ReadOther));

    // Larger than one piece of the copy.
    const QByteArray big(3 * 1024 * 1024 + 7, 'b');
    ASSERT_TRUE(SaveWholeFile(path, big, Backup::Keep).ok);
    ASSERT_TRUE(SaveWholeFile(path, "four", Backup::Keep).ok);
    EXPECT_EQ(FileBytes(backup), big);
    EXPECT_EQ(FileBytes(path), "four");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"a.BAK", "a.TXT"}));

    ASSERT_TRUE(SaveWholeFile(path, "five", Backup::None).ok);
    EXPECT_EQ(FileBytes(backup), big);
}

// The test runs as root, for whom permissions stop nothing: a folder standing where the backup
// goes cannot be replaced by a file, whoever asks.
TEST(SaveWithBackup, ABackupThatCannotBeWrittenStopsTheSave) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("a.TXT");
    ASSERT_TRUE(SaveWholeFile(path, "old").ok);
    ASSERT_TRUE(QDir(dir.path()).mkdir("a.BAK"));

    const SaveResult result = SaveWholeFile(path, "new", Backup::Keep);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.backup, dir.filePath("a.BAK"));
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_EQ(FileBytes(path), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.TXT"});
    EXPECT_TRUE(QFileInfo(dir.filePath("a.BAK")).isDir());
}

// A write that fails part-way must leave the old file as it was and leave no temporary file.
// Small files sit wholly in the save file's buffer and fail only when it is flushed; large
// ones fail in write() itself.
class SaveWholeFileWriteFails : public testing::TestWithParam<qsizetype> {};

TEST_P(SaveWholeFileWriteFails, KeepsTheOldFileAndGivesTheReason) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("a.TXT");
    const QByteArray old(100, 'o');
    ASSERT_TRUE(SaveWholeFile(path, old).ok);

    SaveResult result;
    {
        FileSizeLimit limit(1024);
        ASSERT_TRUE(limit.ok());
        result = SaveWholeFile(path, QByteArray(GetParam(), 'n'));
    }
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_EQ(FileBytes(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.TXT"});
}

INSTANTIATE_TEST_SUITE_P(Sizes, SaveWholeFileWriteFails,
                         testing::Values(qsizetype{4096}, qsizetype{1024 * 1024}),
                         [](const auto& info) {
                             return info.param < 16384 ? std::string("WithinTheBuffer")
                                                       : std::string("BeyondTheBuffer");
                         });

}  // namespace
