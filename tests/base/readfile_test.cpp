// SPDX-License-Identifier: MIT
#include "base/readfile.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

using namespace qomvar;
using St = ReadFileResult::Status;

namespace {

TEST(ReadRegularFile, ReadsUpToTheBoundWhateverTheSizeSays) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("a.TXT");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(100, 'x'));
    }
    const ReadFileResult exact = ReadRegularFile(path, 100);
    EXPECT_EQ(exact.status, St::Ok);
    EXPECT_EQ(exact.bytes, QByteArray(100, 'x'));
    // One byte over the bound refuses the whole file; it is not cut to 99 bytes and reported as
    // Ok.
    EXPECT_EQ(ReadRegularFile(path, 99).status, St::TooLarge);
    // A file that reports size 0 but holds more than the bound.
    EXPECT_EQ(ReadRegularFile("/proc/self/maps", 16).status, St::TooLarge);
    EXPECT_EQ(ReadRegularFile(dir.filePath("missing"), 100).status, St::Missing);
    EXPECT_EQ(ReadRegularFile(dir.path(), 100).status, St::NotRegular);
}

}  // namespace
