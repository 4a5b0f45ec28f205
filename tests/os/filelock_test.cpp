// SPDX-License-Identifier: MIT
#include "os/filelock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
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
    // name: what it calls itself, when not its file's name.
    std::unique_ptr<QProcess> StartHolder(const QString& path, const QString& name = QString()) {
        auto holder = std::make_unique<QProcess>();
        QStringList arguments{path};
        if (!name.isEmpty()) {
            arguments << name;
        }
        holder->start(QStringLiteral(QOMVAR_FILE_LOCKER), arguments);
        EXPECT_TRUE(holder->waitForStarted());
        EXPECT_TRUE(holder->waitForReadyRead(10000));
        answer_ = QString::fromUtf8(holder->readLine()).trimmed();
        return holder;
    }

    void WriteLock(const QByteArray& contents) {
        QFile lock(lockFile_);
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        ASSERT_EQ(lock.write(contents), contents.size());
    }

    QTemporaryDir dir_;
    const QString file_ = dir_.filePath("real/a.TXT");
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
        holder->closeWriteChannel();
        ASSERT_TRUE(holder->waitForFinished());
        EXPECT_FALSE(QFile::exists(lockFile_)) << "a copy that ends takes its lock along";
    }
    {
        auto holder = StartHolder(file_);
        ASSERT_EQ(answer_, "Locked");
        ::kill(static_cast<pid_t>(holder->processId()), SIGKILL);
        ASSERT_TRUE(holder->waitForFinished());
        ASSERT_TRUE(QFile::exists(lockFile_)) << "a crash leaves its lock file";
        FileLock mine;
        EXPECT_EQ(mine.Take(file_), Result::Locked);
        auto late = StartHolder(file_);
        EXPECT_EQ(answer_, "InUse");
        late->closeWriteChannel();
        late->waitForFinished();
    }
}

TEST_F(FileLockTest, DevicesPipesAndMissingFoldersGetNoLockFile) {
    const QString fifo = dir_.filePath("real/pipe.TXT");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& path :
         {QStringLiteral("/dev/null"), fifo, dir_.filePath("missing/a.TXT")}) {
        FileLock lock;
        EXPECT_EQ(lock.Take(path), Result::Unavailable) << path.toStdString();
        EXPECT_FALSE(QFile::exists(FileLock::LockFilePath(path))) << path.toStdString();
    }
}

// What a crash or a power loss leaves, or a lock whose process id now belongs to another program:
// nobody's lock, taken over however new it is. Another host's lock cannot be checked and holds.
TEST_F(FileLockTest, ALockThatNamesNoRunningCopyOnThisHostIsTakenOver) {
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    auto lockOf = [&](qint64 pid, const QByteArray& on) {
        return QByteArray::number(pid) + "\nQOMVAR\n" + on + "\n";
    };
    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    ASSERT_TRUE(ended.waitForStarted());
    const qint64 endedPid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());
    const struct {
        const char* label;
        QByteArray contents;
        Result result;
    } cases[] = {
        {"empty", "", Result::Locked},
        {"garbled", "\x01\x7f garbage\n\n", Result::Locked},
        {"pid 1", lockOf(1, host), Result::Locked},
        {"the test's parent", lockOf(getppid(), host), Result::Locked},
        {"a process that ended", lockOf(endedPid, host), Result::Locked},
        // As a container gives each run the same process id.
        {"this program and process id, in an earlier run",
         QByteArray::number(QCoreApplication::applicationPid()) + "\n" +
             QCoreApplication::applicationName().toUtf8() + "\n" + host + "\n",
         Result::Locked},
        {"another host", lockOf(1, "elsewhere.invalid"), Result::InUse},
    };
    for (const auto& c : cases) {
        WriteLock(c.contents);
        FileLock lock;
        EXPECT_EQ(lock.Take(file_), c.result) << c.label;
        EXPECT_TRUE(QFile::exists(lockFile_)) << c.label;
        EXPECT_EQ(lock.Holds(file_), c.result == Result::Locked) << c.label;
    }
}

// The program writes its own name into the lock ("QOMVAR"), not its file's ("qomvar").
TEST_F(FileLockTest, ARunningCopyHoldsItsLockUnderEitherSpellingOfItsName) {
    auto holder = StartHolder(file_, QStringLiteral("FILE_LOCKER"));
    ASSERT_EQ(answer_, "Locked");
    FileLock mine;
    EXPECT_EQ(mine.Take(file_), Result::InUse);
    holder->closeWriteChannel();
    ASSERT_TRUE(holder->waitForFinished());
}

TEST_F(FileLockTest, ALockFileThatCannotBeReadIsNeverTakenOver) {
    ASSERT_TRUE(QDir(dir_.path()).mkdir("real/.a.TXT.lock"));
    EXPECT_EQ(FileLock().Take(file_), Result::Unreadable);
    EXPECT_TRUE(QFileInfo(lockFile_).isDir());
}

TEST_F(FileLockTest, ALockFileWithoutReadPermissionIsNeverTakenOver) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root reads a file of mode 000; the folder case stands for it";
    }
    WriteLock("");
    ASSERT_TRUE(QFile::setPermissions(lockFile_, QFileDevice::Permissions()));
    EXPECT_EQ(FileLock().Take(file_), Result::Unreadable);
}

// A lock file name one byte too long for the folder: no lock can be made there, also for root.
TEST_F(FileLockTest, WhereNoLockFileCanBeMadeTheLockIsUnavailable) {
    const QString longName = dir_.filePath(QString(251, u'a') + QStringLiteral(".TXT"));
    QFile file(longName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    FileLock lock;
    EXPECT_EQ(lock.Take(longName), Result::Unavailable);
    EXPECT_FALSE(lock.Holds(longName));
}
