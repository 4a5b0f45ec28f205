/*
 * Tests that a file has one lock however its path is spelled, both within this process and against
 * another. The fixture builds a temporary folder with one real file and can start a helper process
 * that takes the lock, reports its result on one line and holds on until its standard input
 * closes. The tests then try symbolic links, relative paths, a normal exit, a killed holder and
 * paths that cannot be locked.
 */
#include "platform/filelock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace qomvar;
using Result = FileLock::Result;

namespace {

class FileLockTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QDir(dir_.path()).mkdir("real"));
        QFile file(file_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // Another copy holding path, in a process of its own; its first line says what it got.
    std::unique_ptr<QProcess> StartHolder(const QString& path) {
        // Waiting for the answer line means that the helper has finished its attempt before the
        // test goes on, so there is no race for the lock.
        auto holder = std::make_unique<QProcess>();
        holder->start(QStringLiteral(QOMVAR_FILE_LOCKER), {path});
        EXPECT_TRUE(holder->waitForStarted());
        EXPECT_TRUE(holder->waitForReadyRead(10000));
        answer_ = QString::fromUtf8(holder->readLine()).trimmed();
        return holder;
    }

    // Must be declared before the two paths below, whose initialisers call it; members are
    // initialised in order of declaration.
    QTemporaryDir dir_;
    const QString file_ = dir_.filePath("real/a.TXT");
    // The lock file lies beside the real file, as a hidden name with .lock added, even when the
    // lock was taken through a link in another folder.
    const QString lockFile_ = dir_.filePath("real/.a.TXT.lock");
    QString answer_;
};

}  // namespace

TEST_F(FileLockTest, EverySpellingAndLinkOfAFileMeetsAtOneLock) {
    ASSERT_TRUE(QFile::link(dir_.filePath("real"), dir_.filePath("alias")));
    ASSERT_TRUE(QFile::link(file_, dir_.filePath("real/link.TXT")));
    const QString spellings[] = {
        dir_.filePath("real/./a.TXT"),
        dir_.filePath("real/../real/a.TXT"),
        dir_.filePath("alias/a.TXT"),
        dir_.filePath("real/link.TXT"),
        QDir::current().relativeFilePath(file_),
    };
    FileLock holder;
    ASSERT_EQ(holder.Take(file_), Result::Locked);
    EXPECT_TRUE(QFile::exists(lockFile_));
    for (const QString& spelling : spellings) {
        FileLock other;
        EXPECT_EQ(other.Take(spelling), Result::InUse) << spelling.toStdString();
        EXPECT_TRUE(holder.Holds(spelling)) << spelling.toStdString();
        EXPECT_EQ(holder.Take(spelling), Result::Locked) << "its own file stays locked";
    }
    // A file not made yet (the target of a save as) has a lock of its own too.
    FileLock target;
    EXPECT_EQ(target.Take(dir_.filePath("alias/new.TXT")), Result::Locked);
    // The temporary is destroyed at the end of the statement, so it cannot disturb the lock that
    // target holds.
    EXPECT_EQ(FileLock().Take(dir_.filePath("real/new.TXT")), Result::InUse);

    holder.Release();
    EXPECT_FALSE(QFile::exists(lockFile_));
    EXPECT_EQ(FileLock().Take(dir_.filePath("alias/a.TXT")), Result::Locked);
}

TEST_F(FileLockTest, AnotherProcesssLockHoldsWhileItRunsAndIsTakenOverWhenItDied) {
    {
        auto holder = StartHolder(file_);
        ASSERT_EQ(answer_, "Locked");
        FileLock mine;
        EXPECT_EQ(mine.Take(dir_.filePath("real/./a.TXT")), Result::InUse);
        // End of input ends the helper's read loop, and it exits normally with its lock released.
        holder->closeWriteChannel();
        ASSERT_TRUE(holder->waitForFinished());
        EXPECT_FALSE(QFile::exists(lockFile_)) << "a copy that ends takes its lock along";
    }
    {
        auto holder = StartHolder(file_);
        ASSERT_EQ(answer_, "Locked");
        ::kill(static_cast<pid_t>(holder->processId()), SIGKILL);
        ASSERT_TRUE(holder->waitForFinished());
        // SIGKILL gives the helper no chance to clean up, so the file remains and the next Take
        // has to see that its owner is gone.
        ASSERT_TRUE(QFile::exists(lockFile_)) << "a crash leaves its lock file";
        FileLock mine;
        EXPECT_EQ(mine.Take(file_), Result::Locked);
        // A new process must respect the lock that was taken over, which shows that it is a full
        // lock and not merely a leftover file ignored.
        auto late = StartHolder(file_);
        EXPECT_EQ(answer_, "InUse");
        late->closeWriteChannel();
        late->waitForFinished();
    }
}

TEST_F(FileLockTest, DevicesPipesAndMissingFoldersGetNoLockFile) {
    const QString fifo = dir_.filePath("real/pipe.TXT");
    // Nobody opens the other end of this FIFO, so a Take that opened it in blocking mode would
    // hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& path :
         {QStringLiteral("/dev/null"), fifo, dir_.filePath("missing/a.TXT")}) {
        FileLock lock;
        EXPECT_EQ(lock.Take(path), Result::Unavailable) << path.toStdString();
        EXPECT_FALSE(QFile::exists(FileLock::LockFilePath(path))) << path.toStdString();
    }
}
