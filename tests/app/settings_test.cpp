// SPDX-License-Identifier: MIT
// The settings table: defaults, the stored-zero rules, and the order the keys are written in.
#include "app/settings.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

#include "fixtures.h"
#include "os/privateprofile.h"

using namespace qomvar;
using qomvar::test::S;

namespace {

// A file that cannot be opened gives an empty array, so the content checks that follow fail
// instead of stopping the run.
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
    EXPECT_EQ(s.link.handshaking, Handshaking::RtsCts);
    EXPECT_EQ(s.dial.telPort, 2);
    EXPECT_EQ(s.dial.telSpeed, "9600");
    EXPECT_EQ(s.dial.dialMode, "P");
    EXPECT_EQ(s.dial.outsideLinePrefix, "");
    EXPECT_EQ(s.dial.modemIni, "ATZ");
    EXPECT_EQ(s.dial.reDial, 1);
    EXPECT_EQ(s.dial.redialPause, 0);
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
    EXPECT_EQ(s.link.handshaking, Handshaking::RtsCts);
    EXPECT_EQ(s.dial.telPort, 2);
    EXPECT_EQ(s.dial.reDial, 1);
    EXPECT_EQ(s.dial.redialPause, 0);
    EXPECT_EQ(s.dial.carrierPrefix, "0033");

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

AppSettings ReadFile(const QString& path, const QByteArray& text) {
    QFile f(path);
    // Uses ADD_FAILURE because the ASSERT macros cannot be used in a function that returns a
    // value.
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size()) {
        ADD_FAILURE() << "cannot write " << path.toStdString();
    }
    // Flushes the text before the path is read again.
    f.close();
    return ReadSettings(PrivateProfile(path));
}

TEST(Settings, AMissingFileReadsAsTheDefaultsEveryWindowStartsWith) {
    QTemporaryDir dir;
    EXPECT_EQ(ReadSettings(PrivateProfile(SettingsFilePath(dir.path()))), AppSettings{});
}

TEST(Settings, EveryValueComesBackFromItsOwnKey) {
    QTemporaryDir dir;
    const QString path = SettingsFilePath(dir.path());
    AppSettings s;
    s.placement = {-15, 30, 5000, 8000};
    s.link = {3, "1200", Handshaking::XonXoff};
    s.dial.telPort = 4;
    s.dial.telSpeed = "2400";
    s.dial.dialMode = "T";
    s.dial.outsideLinePrefix = "9";
    s.dial.modemIni = "AT&F";
    s.dial.reDial = 5;
    s.dial.redialPause = 12;
    s.dial.carrierPrefix = "0088";
    s.right = "check value";
    s.print.honorific = Honorific::Dono;
    s.print.offsetX = -35;
    s.print.offsetY = 12;
    // A sender's address outgrows the 49 bytes of the file's other texts.
    s.print.sender = {
        true, S(u"鈴木 一郎"), "100-0005",
        S(u"東京都千代田区丸の内一丁目二番三号") + '\x1f' + S(u"丸の内ハイツ五〇一号室")};
    ASSERT_GT(s.print.sender.address.size(), 49);
    PrivateProfile ini(path);
    ASSERT_TRUE(SaveSettings(ini, s, true).isEmpty());
    EXPECT_EQ(ReadSettings(PrivateProfile(path)), s);
}

TEST(Settings, PrintChoicesOutsideTheirRangeAreReadAsUsableValues) {
    QTemporaryDir dir;
    const AppSettings s = ReadFile(SettingsFilePath(dir.path()),
                                   "[Print]\r\nHonorific=7\r\nOffsetX=-999\r\nOffsetY=500\r\n");
    // An unknown choice falls back to Sama, while an offset is clamped to the nearer end: -999
    // becomes -kMaxOffset and 500 becomes kMaxOffset.
    EXPECT_EQ(s.print.honorific, Honorific::Sama);
    EXPECT_EQ(s.print.offsetX, -kMaxOffset);
    EXPECT_EQ(s.print.offsetY, kMaxOffset);
}

TEST(Settings, HandEditedValuesAreMadeUsableWhenRead) {
    QTemporaryDir dir;
    const AppSettings s = ReadFile(SettingsFilePath(dir.path()),
                                   "[Option]\r\nPort=7\r\nSpeed=\" 4800 \"\r\nHandshaking=9\r\n"
                                   "TelPort=-1\r\nTelSpeed=300\r\nKaisen=t\r\nNaisen=0\x07\r\n"
                                   "ModemIni=AT\tZ\r\nReDial=-3\r\nRDSec=-5\r\n"
                                   "NCC_No=00\x1b"
                                   "33\r\n");
    AppSettings expected;
    expected.link.speed = "4800";
    expected.dial.dialMode = "T";
    expected.dial.outsideLinePrefix = "0";
    expected.dial.carrierPrefix = "0033";
    EXPECT_EQ(s, expected);
}

TEST(Settings, DevicesOfThePortsAreReadWithTheirWholePaths) {
    QTemporaryDir dir;
    const QString byId = QStringLiteral(
        "/dev/serial/by-id/usb-Prolific_Technology_Inc._USB-Serial_Controller_D-if00-port0");
    // COM2 has no path and gets no entry, the key com3 matches in lower case, and its path is
    // longer than the limit of the ordinary texts.
    const AppSettings s =
        ReadFile(SettingsFilePath(dir.path()),
                 "[Devices]\nCOM1=/dev/ttyUSB0\nCOM2=\ncom3=" + byId.toLatin1() + "\n");
    EXPECT_EQ(s.devices, (PortDevices{{1, QStringLiteral("/dev/ttyUSB0")}, {3, byId}}));
}

TEST(Settings, BackupIsOnUnlessTheFileSaysZero) {
    // Only a zero, with or without blanks, turns the backup off; an empty or unknown value reads
    // as on and is written back as 1. The stored " 0 " keeps its leading blank, so the value is
    // not rewritten as a bare 0.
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
        // A new folder for each case, so no settings carry over.
        QTemporaryDir dir;
        const QString path = SettingsFilePath(dir.path());
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // Without a line for the key this leaves a blank line, which the reader has to skip.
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
