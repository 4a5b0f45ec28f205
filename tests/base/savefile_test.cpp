// SPDX-License-Identifier: MIT
#include "base/savefile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

#include "fixtures.h"

using namespace qomvar;
using qomvar::test::FileBytes;
using qomvar::test::FileSizeLimit;

namespace {

// What one sync saw: the file or folder synced, and the bytes the watched file held then.
struct Sync {
    dev_t device;
    ino_t inode;
    bool folder;
    QByteArray watchedBytes;
};

// Set by a test while it watches the syncs of this process.
std::vector<Sync>* syncs = nullptr;
QString watchedFile;

}  // namespace

// Every fsync of this program, ours and Qt's, comes here before it goes to the system, so a test
// can see what was synced and whether the new file had its name by then.
extern "C" int fsync(int fd) {
    struct stat st {};
    if (syncs != nullptr && ::fstat(fd, &st) == 0) {
        QFile watched(watchedFile);
        syncs->push_back({st.st_dev, st.st_ino, S_ISDIR(st.st_mode),
                          watched.open(QIODevice::ReadOnly) ? watched.readAll() : "gone"});
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace {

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

struct stat StatOf(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st;
}

// A save outlasts a power loss: the new file's data reach the disk before it takes the name, and
// the folder holding the name is synced once it has it, also when the name saved to is a link
// into another folder.
TEST(SaveWholeFile, SyncsTheNewFileBeforeTheRenameAndItsFolderAfter) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir("real"));
    ASSERT_TRUE(SaveWholeFile(dir.filePath("real/b.TXT"), "old").ok);
    ASSERT_TRUE(QFile::link(dir.filePath("real/b.TXT"), dir.filePath("b.TXT")));
    ASSERT_TRUE(SaveWholeFile(dir.filePath("a.TXT"), "old").ok);
    const struct {
        const char* saved;
        const char* folder;
    } cases[] = {{"a.TXT", "."}, {"b.TXT", "real"}};
    for (const auto& c : cases) {
        std::vector<Sync> seen;
        watchedFile = dir.filePath(QString::fromLatin1(c.saved));
        syncs = &seen;
        const bool saved = SaveWholeFile(watchedFile, "new").ok;
        syncs = nullptr;
        ASSERT_TRUE(saved) << c.saved;
        const struct stat file = StatOf(watchedFile);
        const struct stat folder = StatOf(dir.filePath(QString::fromLatin1(c.folder)));
        auto synced = [&](const struct stat& what, const char* bytesThen) {
            return std::any_of(seen.begin(), seen.end(), [&](const Sync& s) {
                return s.device == what.st_dev && s.inode == what.st_ino &&
                       s.folder == S_ISDIR(what.st_mode) && s.watchedBytes == bytesThen;
            });
        };
        EXPECT_TRUE(synced(file, "old")) << c.saved << ": " << seen.size() << " syncs";
        EXPECT_TRUE(synced(folder, "new")) << c.saved << ": " << seen.size() << " syncs";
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

// The backup's name is the program's own: a symbolic link planted there, to another of the
// user's files, is replaced by the backup itself, and the file it pointed to keeps its bytes and
// its permissions.
TEST(SaveWithBackup, ReplacesALinkAtTheBackupsNameAndLeavesItsTargetAlone) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("a.TXT");
    const QString backup = dir.filePath("a.BAK");
    ASSERT_TRUE(QDir(dir.path()).mkdir("home"));
    const QString other = dir.filePath("home/notes.txt");
    ASSERT_TRUE(SaveWholeFile(other, "notes of the user").ok);
    const QFile::Permissions otherPermissions = QFile::permissions(other);
    ASSERT_TRUE(SaveWholeFile(path, "old").ok);
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(QFile::link(other, backup));

    ASSERT_TRUE(SaveWholeFile(path, "new", Backup::Keep).ok);
    EXPECT_EQ(FileBytes(other), "notes of the user");
    EXPECT_EQ(QFile::permissions(other), otherPermissions);
    EXPECT_FALSE(QFileInfo(backup).isSymLink());
    EXPECT_EQ(FileBytes(backup), "old");
    EXPECT_EQ(QFile::permissions(backup), QFile::permissions(path));
    EXPECT_EQ(FileBytes(path), "new");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"a.BAK", "a.TXT"}));
    EXPECT_EQ(QDir(dir.filePath("home")).entryList(QDir::Files), QStringList{"notes.txt"});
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
