// SPDX-License-Identifier: MIT
#include "app/recentfiles.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "os/privateprofile.h"

using namespace qomvar;

namespace {

class Recent : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // The file must really exist for a link to it to be recognised as the same file. EXPECT is
    // used because ASSERT cannot leave a function that returns a value.
    QString Touch(const QString& name) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << name.toStdString();
        return path;
    }

    QByteArray IniBytes() const {
        QFile f(SettingsFilePath(dir.path()));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

TEST_F(Recent, KeepsTheLastEightNewestFirstEachFileOnce) {
    RecentFiles recent;
    QStringList files;
    for (int i = 0; i < 10; ++i) {
        files << Touch(QStringLiteral("f%1.TXT").arg(i));
        recent.Add(files.back());
    }
    QStringList expected;
    // Ten files went in, f0 to f9, and eight stay: f9 down to f2.
    for (int i = 9; i >= 2; --i) {
        expected << files[i];
    }
    EXPECT_EQ(recent.Paths(), expected);

    // Used again under another name: it moves to the top under that name, and only once.
    const QString link = dir.filePath(QStringLiteral("link.TXT"));
    ASSERT_TRUE(QFile::link(files[5], link));
    // The link points to f5, so it replaces f5's entry and goes to the top. Adding f7 by a
    // roundabout path then puts f7 above it, which gives f7, link, f9, with eight entries still.
    recent.Add(link);
    recent.Add(dir.path() + QStringLiteral("/./f7.TXT"));
    EXPECT_EQ(recent.Paths().mid(0, 3), (QStringList{files[7], link, files[9]}));
    EXPECT_EQ(recent.Paths().size(), 8);
    EXPECT_EQ(recent.Paths().count(link), 1);

    // A relative name is kept as the absolute one it meant.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    recent.Add(QStringLiteral("f0.TXT"));
    // The directory is changed back before the check, so the name must have been made absolute
    // when it was added.
    QDir::setCurrent(before);
    EXPECT_EQ(recent.Paths().front(), files[0]);

    recent.Remove(files[0]);
    EXPECT_EQ(recent.Paths().front(), files[7]);
}

// Paths are far longer than the settings' own 49-byte texts; what would not read back the same
// is left out rather than stored cut or split over lines.
TEST_F(Recent, SettingsFileKeepsLongPathsAndLeavesOutWhatWouldNotReadBack) {
    const QString japanese = dir.filePath(QStringLiteral("電話帳 (家族)/") + QString(60, u'長') +
                                          QStringLiteral(".TXT"));  // some 250 bytes
    const QString quoted = dir.filePath(QStringLiteral(" 'q' "));   // blanks and quotes kept
    const QString newline = dir.filePath(QStringLiteral("a\nb.TXT"));
    // The slash makes this one byte longer than the limit.
    const QString tooLong = QStringLiteral("/") + QString(RecentFiles::kMaxPathBytes, u'x');
    RecentFiles recent;
    // Added in reverse, since the newest comes first: japanese ends up on top and quoted second.
    // All four stay in the list in memory; the two unsuitable ones are dropped when it is written.
    for (const QString& p : {tooLong, newline, quoted, japanese}) {
        recent.Add(p);
    }
    ASSERT_EQ(recent.Paths().size(), 4);
    {
        PrivateProfile ini(SettingsFilePath(dir.path()));
        WriteRecentFiles(ini, recent);
        QString error;
        ASSERT_TRUE(ini.Save(&error)) << error.toStdString();
    }
    EXPECT_EQ(ReadRecentFiles(PrivateProfile(SettingsFilePath(dir.path()))).Paths(),
              (QStringList{japanese, quoted}));
    EXPECT_FALSE(IniBytes().contains("xxxxxxxxxx"));

    // A shorter list empties the keys it no longer uses.
    {
        PrivateProfile ini(SettingsFilePath(dir.path()));
        // The file now needs one key where it had two. If the second kept its old value, quoted
        // would come back on reading.
        recent.Remove(quoted);
        WriteRecentFiles(ini, recent);
        ASSERT_TRUE(ini.Save(nullptr));
    }
    EXPECT_EQ(ReadRecentFiles(PrivateProfile(SettingsFilePath(dir.path()))).Paths(),
              QStringList{japanese});
}

TEST_F(Recent, ReadsTheKeysInOrderOnceEachAndWritesNothingForNone) {
    const QByteArray a = QFile::encodeName(Touch(QStringLiteral("a.TXT")));
    const QByteArray b = QFile::encodeName(Touch(QStringLiteral("b.TXT")));
    {
        QFile f(SettingsFilePath(dir.path()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The keys stand out of order on purpose: File1 must come before File2 although it is
        // written later. The empty File3 and the repeats of a and b add nothing.
        f.write("[Option]\r\nPort=1\r\n[Recent]\r\nFile2=" + b + "\r\nFile1=" + a +
                "\r\nFile3=\r\nFile4=" + a + "\r\nFile9=" + b + "\r\n");
    }
    const PrivateProfile ini(SettingsFilePath(dir.path()));
    EXPECT_EQ(ReadRecentFiles(ini).Paths(),
              (QStringList{QFile::decodeName(a), QFile::decodeName(b)}));

    QFile::remove(SettingsFilePath(dir.path()));
    PrivateProfile none(SettingsFilePath(dir.path()));
    // An empty list must not touch the profile, or saving it would create a settings file just for
    // that.
    WriteRecentFiles(none, RecentFiles());
    ASSERT_TRUE(none.Save(nullptr));
    EXPECT_FALSE(QFile::exists(SettingsFilePath(dir.path())));
}

}  // namespace
