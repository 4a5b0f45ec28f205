// SPDX-License-Identifier: MIT
#pragma once
// Helpers the tests of every module share: the files of tests/data and private copies of them,
// a file's bytes, Shift-JIS texts and entries.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QTemporaryDir>
#include <csignal>

#include "phonebook/records.h"
#include "phonebook/sjis.h"

namespace qomvar::test {

// A file of tests/data.
inline QString Fixture(const char* name) {
    return QStringLiteral(QOMVAR_TEST_DATA "/") + QLatin1String(name);
}

// A window that opens a directory file locks it, and tests run side by side in processes of
// their own: each opens a private copy of a shared fixture.
inline QString CopyInto(const QTemporaryDir& dir, const QString& source) {
    const QString copy = dir.filePath(QFileInfo(source).fileName());
    QFile::remove(copy);
    QFile::copy(source, copy);
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    return copy;
}

// A file's whole contents. A file that cannot be read fails the test, so that a missing file
// never passes for an empty one.
inline QByteArray FileBytes(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// The Shift-JIS bytes of a text.
inline QByteArray S(QStringView text) {
    return sjis::Literal(text);
}

// An entry: name, reading and telephone numbers (lines parted by 0x1F) in Shift-JIS, the
// remark's prefix, and the secret mark when secret.
inline Record Entry(QStringView name, QStringView reading, QStringView tel = {},
                    bool secret = false) {
    Record r;
    r[Field::Name] = S(name);
    r[Field::Reading] = S(reading);
    r[Field::Phone] = S(tel);
    r[Field::Remarks] = kRemarkPrefix;
    if (secret) {
        r[Field::Secret] = kSecretMark;
    }
    return r;
}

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
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool ok() const { return ok_; }

  private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
    bool ok_ = false;
};

// What a reader of outside files must refuse before it opens them: a FIFO without a writer (an
// open blocks on it for good) and a link to /dev/zero (a read never ends), in dir, their names
// ending in suffix. Empty where the system cannot make them.
inline QStringList NonRegularFiles(const QTemporaryDir& dir, const QString& suffix) {
    const QString fifo = dir.filePath(QStringLiteral("pipe") + suffix);
    const QString zero = dir.filePath(QStringLiteral("zero") + suffix);
    if (mkfifo(QFile::encodeName(fifo).constData(), 0600) != 0 ||
        !QFile::link(QStringLiteral("/dev/zero"), zero)) {
        return {};
    }
    return {fifo, zero};
}

// The message that refuses such a file.
inline QString NotRegularFileMessage(const QString& path) {
    return QStringLiteral("指定されたファイル名は誤りです\n") + path +
           QStringLiteral("\n通常のファイルではありません");
}

}  // namespace qomvar::test
