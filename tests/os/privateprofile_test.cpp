// SPDX-License-Identifier: MIT
#include "os/privateprofile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace qomvar;

namespace {

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class PrivateProfileTest : public testing::Test {
  protected:
    QString Ini() const { return dir_.filePath("qomvar.ini"); }
    QTemporaryDir dir_;
};

}  // namespace

TEST(SettingsFilePath, AddsASeparatorOnlyWhenMissing) {
    EXPECT_EQ(SettingsFilePath("/home/u"), "/home/u/qomvar.ini");
    EXPECT_EQ(SettingsFilePath("/"), "/qomvar.ini");
    EXPECT_EQ(SettingsFilePath("C:\\"), "C:\\qomvar.ini");
    EXPECT_EQ(SettingsFilePath("D:\\data"), "D:\\data/qomvar.ini");
}

TEST_F(PrivateProfileTest, ReadsIntegersLikeThePrivateProfileCalls) {
    WriteFile(Ini(),
              "[Position]\r\n"
              "Top=  120\r\n"
              "Left=\t-45\r\n"
              "Height=abc\r\n"
              "Width=12px\r\n"
              "[option]\r\n"
              "PORT=+3\r\n"
              "Max=32767\r\n"
              "Over=32768\r\n"
              "Min=-32768\r\n"
              "Under=-40000\r\n"
              "Huge=99999999999999999999999\r\n"
              "Sign=-\r\n"
              "Quoted=\"42\"\r\n");
    const PrivateProfile p(Ini());
    const struct {
        const char* section;
        const char* key;
        int expected;
    } cases[] = {
        {"Position", "Top", 120},  {"Position", "Left", -45}, {"Position", "Height", 0},
        {"Position", "Width", 12}, {"Option", "Port", 3},     {"OPTION", "max", 32767},
        {"Option", "Over", 32767}, {"Option", "Min", -32768}, {"Option", "Under", -32768},
        {"Option", "Huge", 32767}, {"Option", "Sign", 0},     {"Option", "Quoted", 42},
        {"Option", "Missing", 0},  {"Nowhere", "Top", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(p.ReadInt(c.section, c.key), c.expected) << c.section << "/" << c.key;
    }
}

TEST_F(PrivateProfileTest, ReadsTextsIntoAFiftyByteBuffer) {
    const QByteArray fifty(50, 'x');
    const QByteArray kanjiAcrossTheCut = QByteArray(48, 'y') + "\x93\x64";  // 48 + "電"
    WriteFile(Ini(),
              "[Option]\n"
              "Long=" +
                  fifty +
                  "\n"
                  "Kanji=" +
                  kanjiAcrossTheCut +
                  "\n"
                  "Exact=" +
                  QByteArray(49, 'z') +
                  "\n"
                  "Naisen=\n"
                  "Blank=    \n"
                  "ModemIni=  ATZ  \n"
                  "Kaisen=\"  P \"\n"
                  "Single='T'\n"
                  "Nul=AB" +
                  QByteArray(1, '\0') +
                  "CD\n"
                  "Sjis=\x93\x64\x98\x62\n");
    const PrivateProfile p(Ini());
    const struct {
        const char* key;
        QByteArray expected;
    } cases[] = {
        {"Long", QByteArray(49, 'x')},
        {"Kanji", QByteArray(48, 'y')},  // never half a character
        {"Exact", QByteArray(49, 'z')},
        {"Naisen", ""},
        {"Blank", ""},
        {"Missing", ""},
        {"ModemIni", "ATZ"},
        {"Kaisen", "  P "},
        {"Single", "T"},
        {"Nul", "AB"},
        {"Sjis", "\x93\x64\x98\x62"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(p.ReadText("Option", c.key), c.expected) << c.key;
    }
    // Keys of our own (device paths) may ask for a larger buffer.
    EXPECT_EQ(p.ReadText("Option", "Long", 1024), fifty);
}

// Only the written values change; everything the user or another program put in the file stays.
TEST_F(PrivateProfileTest, WritesKeepEveryOtherByte) {
    const QByteArray before =
        "; QOMVAR settings\r\n"
        "[Position]\r\n"
        "Top = 120\r\n"
        "left=15\r\n"
        "\r\n"
        "; the organiser link\r\n"
        "[Option]\r\n"
        "Port=1\r\n"
        "Speed=4800\r\n"
        "\r\n"
        "[Devices]\r\n"
        "COM1=/dev/ttyUSB0\r\n"
        "junk line without equals\r\n";
    WriteFile(Ini(), before);
    PrivateProfile p(Ini());
    p.WriteInt("Position", "Top", 300);
    p.WriteInt("Position", "Left", -15);
    p.WriteInt("Position", "Height", 4470);
    p.WriteText("Option", "Speed", "9600");
    p.WriteText("Option", "NCC_No", "");
    p.WriteText("Extra", "Key", "v");
    QString error;
    ASSERT_TRUE(p.Save(&error)) << error.toStdString();
    EXPECT_EQ(ReadFile(Ini()),
              "; QOMVAR settings\r\n"
              "[Position]\r\n"
              "Top = 300\r\n"
              "left=-15\r\n"
              "Height=4470\r\n"
              "\r\n"
              "; the organiser link\r\n"
              "[Option]\r\n"
              "Port=1\r\n"
              "Speed=9600\r\n"
              "NCC_No=\r\n"
              "\r\n"
              "[Devices]\r\n"
              "COM1=/dev/ttyUSB0\r\n"
              "junk line without equals\r\n"
              "[Extra]\r\n"
              "Key=v\r\n");
}

TEST_F(PrivateProfileTest, WriteCasesAndWhatReadingGivesBack) {
    const struct {
        const char* name;
        QByteArray before;
        const char* section;
        const char* key;
        QByteArray value;
        QByteArray after;
        QByteArray readBack;
    } cases[] = {
        {"last line without ending", "[Position]\nTop=7", "Position", "Left", "3",
         "[Position]\nTop=7\nLeft=3\n", "3"},
        {"new section after a file without ending", "[A]\nx=1", "Option", "Port", "3",
         "[A]\nx=1\n[Option]\nPort=3\n", "3"},
        {"bare header", "[Option]", "Option", "Port", "3", "[Option]\r\nPort=3\r\n", "3"},
        {"first duplicate is written", "[Option]\nPort=1\nPort=2\n[Option]\nPort=5\n", "Option",
         "Port", "9", "[Option]\nPort=9\nPort=2\n[Option]\nPort=5\n", "9"},
        {"line breaks cannot inject keys", "[Option]\n", "Option", "ModemIni",
         "ATZ\r\n[Position]\nRight=x", "[Option]\nModemIni=ATZ\n", "ATZ"},
        {"surrounding blanks are quoted", "", "Option", "Naisen", " 0 ",
         "[Option]\r\nNaisen=\" 0 \"\r\n", " 0 "},
        {"surrounding quotes survive", "", "Option", "X", "'a'", "[Option]\r\nX=\"'a'\"\r\n",
         "'a'"},
        {"raw Shift-JIS bytes", "", "Option", "X", "\x93\x64\x98\x62",
         "[Option]\r\nX=\x93\x64\x98\x62\r\n", "\x93\x64\x98\x62"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(Ini(), c.before);
        {
            PrivateProfile p(Ini());
            p.WriteText(c.section, c.key, c.value);
            ASSERT_TRUE(p.Save(nullptr));
        }
        EXPECT_EQ(ReadFile(Ini()), c.after);
        EXPECT_EQ(PrivateProfile(Ini()).ReadText(c.section, c.key), c.readBack);
    }
}

TEST_F(PrivateProfileTest, LinesEndAtCrLfLoneLfOrLoneCrAndKeepTheirEnding) {
    for (const QByteArray end : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(end.toHex().constData());
        WriteFile(Ini(), "[Position]" + end + "Top=5" + end + "[Option]" + end + "Port=1" + end);
        {
            PrivateProfile p(Ini());
            EXPECT_EQ(p.ReadInt("Position", "Top"), 5);
            EXPECT_EQ(p.ReadInt("Option", "Port"), 1);
            p.WriteInt("Position", "Left", 7);
            p.WriteInt("Option", "Port", 3);
            p.WriteInt("Devices", "COM1", 4);
            ASSERT_TRUE(p.Save(nullptr));
        }
        EXPECT_EQ(ReadFile(Ini()), "[Position]" + end + "Top=5" + end + "Left=7" + end +
                                       "[Option]" + end + "Port=3" + end + "[Devices]" + end +
                                       "COM1=4" + end);
    }
}

TEST_F(PrivateProfileTest, IntegersAreWrittenWithinSixteenBits) {
    PrivateProfile p(Ini());
    p.WriteInt("Position", "Left", -32775);
    p.WriteInt("Position", "Width", 57600);
    p.WriteInt("Position", "Top", -45);
    ASSERT_TRUE(p.Save(nullptr));
    EXPECT_EQ(ReadFile(Ini()), "[Position]\r\nLeft=-32768\r\nWidth=32767\r\nTop=-45\r\n");
}

TEST_F(PrivateProfileTest, FirstWriteCreatesTheFile) {
    PrivateProfile p(Ini());
    EXPECT_EQ(p.ReadInt("Option", "Port"), 0);
    ASSERT_TRUE(p.Save(nullptr));
    EXPECT_FALSE(QFile::exists(Ini())) << "nothing written, nothing created";
    p.WriteInt("Option", "Port", 2);
    ASSERT_TRUE(p.Save(nullptr));
    EXPECT_EQ(ReadFile(Ini()), "[Option]\r\nPort=2\r\n");
}

TEST_F(PrivateProfileTest, DamagedFilesGiveDefaultsAndKeepGoodLines) {
    QByteArray binary;
    for (int i = 0; i < 4096; ++i) {
        binary += char((i * 7919 + 13) % 256);
    }
    const QByteArray nul(1, '\0');
    const struct {
        const char* name;
        QByteArray content;
        int top;
    } cases[] = {
        {"binary bytes", binary, 0},
        {"only NULs", QByteArray(4096, '\0'), 0},
        {"NUL inside the section name", "[Posi" + nul + "tion]\nTop=5\n", 0},
        {"NUL ends the value", "[Position]\nTop=" + nul + "5\n", 0},
        {"long junk line before good ones", QByteArray(200000, '#') + "\n[Position]\nTop=5\n", 5},
        {"binary line before good ones", binary + "\n[Position]\nTop=6\n", 6},
        {"duplicate keys: the first wins", "[Position]\nTop=1\nTop=2\n", 1},
        {"duplicate sections: the first wins", "[Position]\nLeft=1\n[Position]\nTop=3\n", 0},
        {"key before any section", "Top=5\n[Position]\n", 0},
        {"unclosed section header", "[Position\nTop=4\n", 4},
    };
    for (const auto& c : cases) {
        WriteFile(Ini(), c.content);
        const PrivateProfile p(Ini());
        EXPECT_EQ(p.ReadInt("Position", "Top"), c.top) << c.name;
        EXPECT_EQ(p.ReadText("Option", "Speed"), "") << c.name;
    }
}

// A file that cannot be taken in holds no values, and saving must not replace what the user had.
TEST_F(PrivateProfileTest, UnreadableFilesAreNeverReplaced) {
    QByteArray tenMegabyteLine = "[Position]\nTop=5\nRight=";
    tenMegabyteLine += QByteArray(10 * 1024 * 1024, 'a');
    WriteFile(Ini(), tenMegabyteLine);
    {
        PrivateProfile p(Ini());
        EXPECT_EQ(p.ReadInt("Position", "Top"), 0);
        EXPECT_EQ(p.ReadText("Position", "Right"), "");
        p.WriteInt("Position", "Top", 9);
        QString error;
        EXPECT_FALSE(p.Save(&error));
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_EQ(ReadFile(Ini()), tenMegabyteLine);

    // A FIFO would block a plain open; a directory cannot be read as a file.
    const QString fifo = dir_.filePath("fifo.ini");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = dir_.filePath("folder.ini");
    ASSERT_TRUE(QDir().mkdir(folder));
    for (const QString& path : {fifo, folder}) {
        PrivateProfile p(path);
        EXPECT_EQ(p.ReadInt("Position", "Top"), 0);
        p.WriteInt("Position", "Top", 1);
        EXPECT_FALSE(p.Save(nullptr)) << path.toStdString();
    }
}

TEST_F(PrivateProfileTest, SaveReportsAFolderThatCannotTakeTheFile) {
    WriteFile(dir_.filePath("plain"), "x");
    const QString readOnly = dir_.filePath("readonly");
    ASSERT_TRUE(QDir().mkdir(readOnly));
    ASSERT_EQ(chmod(QFile::encodeName(readOnly).constData(), 0555), 0);
    // root may write into any folder with mode bits alone; /proc refuses even root.
    const bool ownerIsRoot = geteuid() == 0;
    const QString cases[] = {
        dir_.filePath("missing/qomvar.ini"),
        dir_.filePath("plain/qomvar.ini"),
        ownerIsRoot ? QStringLiteral("/proc/qomvar.ini") : readOnly + "/qomvar.ini",
    };
    for (const QString& path : cases) {
        PrivateProfile p(path);
        p.WriteInt("Option", "Port", 2);
        QString error;
        EXPECT_FALSE(p.Save(&error)) << path.toStdString();
        EXPECT_FALSE(error.isEmpty()) << path.toStdString();
        EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
    }
    chmod(QFile::encodeName(readOnly).constData(), 0755);
}
