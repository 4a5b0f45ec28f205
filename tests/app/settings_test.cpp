// The settings table: defaults, the stored-zero rules, and the order the keys are written in.
#include "app/settings.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

#include "platform/privateprofile.h"

using namespace qomvar;

namespace {

QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(Settings, MissingFileGivesTheDefaultsAndExitWritesThemInOrder) {
    QTemporaryDir dir;
    const QString path = SettingsFilePath(dir.path());
    PrivateProfile ini(path);
    const AppSettings s = ReadSettings(ini);
    EXPECT_EQ(s.placement.top, 0);
    EXPECT_EQ(s.placement.height, 0);
    EXPECT_EQ(s.link.port, 2);
    EXPECT_EQ(s.link.speed, "9600");
    EXPECT_EQ(s.link.handshaking, 2);
    EXPECT_EQ(s.dial.telPort, 2);
    EXPECT_EQ(s.dial.telSpeed, "9600");
    EXPECT_EQ(s.dial.kaisen, "P");
    EXPECT_EQ(s.dial.naisen, "");
    EXPECT_EQ(s.dial.modemIni, "ATZ");
    EXPECT_EQ(s.dial.reDial, 1);
    EXPECT_EQ(s.dial.rdSec, 0);
    EXPECT_TRUE(s.right.isEmpty());

    AppSettings out = s;
    out.placement = {15, 30, 4470, 7125};
    WriteSettings(ini, out, true);
    QString error;
    ASSERT_TRUE(ini.Save(&error)) << error.toStdString();
    const QByteArray text = Bytes(path);
    // Right joins the other Position keys; the Option keys follow in the table's order.
    const QList<QByteArray> keys = {"[Position]", "Top=15",        "Left=30",      "Height=4470",
                                    "Width=7125", "Right=",        "[Option]",     "Port=2",
                                    "Speed=9600", "Handshaking=2", "TelPort=2",    "TelSpeed=9600",
                                    "Kaisen=P",   "Naisen=",       "ModemIni=ATZ", "ReDial=1",
                                    "RDSec=0",    "NCC_No="};
    qsizetype last = -1;
    for (const QByteArray& key : keys) {
        const qsizetype at = text.indexOf(key);
        EXPECT_GT(at, last) << key.constData() << " in\n" << text.constData();
        last = at;
    }
    EXPECT_TRUE(text.contains("[Position]"));
    EXPECT_TRUE(text.contains("[Option]"));
    EXPECT_TRUE(text.contains("ModemIni=ATZ"));

    const AppSettings again = ReadSettings(PrivateProfile(path));
    EXPECT_EQ(again.placement.width, 7125);
    EXPECT_EQ(again.dial.modemIni, "ATZ");
}

TEST(Settings, StoredZerosAndUnknownSectionsAndAMinimisedWindow) {
    QTemporaryDir dir;
    const QString path = SettingsFilePath(dir.path());
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            "[Position]\r\nTop=120\r\nHeight=5000\r\n[Option]\r\nPort=0\r\nHandshaking=0\r\n"
            "TelPort=0\r\nReDial=0\r\nRDSec=0\r\nNCC_No=0033\r\n[Devices]\r\n"
            "COM1=/dev/ttyUSB0\r\n");
    }
    PrivateProfile ini(path);
    const AppSettings s = ReadSettings(ini);
    EXPECT_EQ(s.link.port, 2);
    EXPECT_EQ(s.link.handshaking, 2);
    EXPECT_EQ(s.dial.telPort, 2);
    EXPECT_EQ(s.dial.reDial, 1);
    EXPECT_EQ(s.dial.rdSec, 0);
    EXPECT_EQ(s.dial.nccNo, "0033");

    AppSettings moved = s;
    moved.placement.top = 9999;  // not written: the window was minimised
    WriteSettings(ini, moved, false);
    QString error;
    ASSERT_TRUE(ini.Save(&error));
    const QByteArray text = Bytes(path);
    EXPECT_TRUE(text.contains("Top=120"));
    EXPECT_TRUE(text.contains("Height=5000"));
    EXPECT_TRUE(text.contains("COM1=/dev/ttyUSB0"));  // other sections are kept
}

TEST(Settings, BackupIsOnUnlessTheFileSaysZero) {
    const struct {
        const char* line;  // in [Option]; null: no such key
        bool backup;
        const char* written;
    } cases[] = {
        {nullptr, true, "Backup=1"},     {"Backup=1", true, "Backup=1"},
        {"Backup=0", false, "Backup=0"}, {"Backup= 0 ", false, "Backup= 0"},
        {"Backup=", true, "Backup=1"},   {"Backup=off", true, "Backup=1"},
        {"Backup=2", true, "Backup=1"},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString path = SettingsFilePath(dir.path());
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("[Option]\r\nPort=1\r\n") + (c.line ? c.line : "") + "\r\n");
        }
        PrivateProfile ini(path);
        const AppSettings s = ReadSettings(ini);
        EXPECT_EQ(s.backup, c.backup) << (c.line ? c.line : "(none)");
        WriteSettings(ini, s, false);
        QString error;
        ASSERT_TRUE(ini.Save(&error));
        EXPECT_TRUE(Bytes(path).contains(c.written)) << Bytes(path).constData();
    }
}

}  // namespace
