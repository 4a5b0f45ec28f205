#include "app/settings.h"

#include <cctype>

#include "platform/privateprofile.h"

namespace qomvar {
namespace {
const QString kPosition = QStringLiteral("Position");
const QString kOption = QStringLiteral("Option");

int NonZero(int value, int fallback) {
    return value == 0 ? fallback : value;
}

QByteArray TextOr(const PrivateProfile& ini, const QString& key, const QByteArray& fallback) {
    const QByteArray v = ini.ReadText(kOption, key);
    return v.isEmpty() ? fallback : v;
}

// Only a number that reads as 0 turns the backup off: a missing or mistyped value keeps it.
bool ReadBackup(const PrivateProfile& ini) {
    const QByteArray v = ini.ReadText(kOption, QStringLiteral("Backup"));
    const bool number = !v.isEmpty() && (std::isdigit(static_cast<unsigned char>(v[0])) != 0 ||
                                         v[0] == '+' || v[0] == '-');
    return !number || ini.ReadInt(kOption, QStringLiteral("Backup")) != 0;
}
}  // namespace

AppSettings ReadSettings(const PrivateProfile& ini) {
    AppSettings s;
    s.placement.top = ini.ReadInt(kPosition, QStringLiteral("Top"));
    s.placement.left = ini.ReadInt(kPosition, QStringLiteral("Left"));
    s.placement.height = ini.ReadInt(kPosition, QStringLiteral("Height"));
    s.placement.width = ini.ReadInt(kPosition, QStringLiteral("Width"));
    s.link.port = NonZero(ini.ReadInt(kOption, QStringLiteral("Port")), 2);
    s.link.speed = TextOr(ini, QStringLiteral("Speed"), "9600");
    s.link.handshaking = NonZero(ini.ReadInt(kOption, QStringLiteral("Handshaking")), 2);
    // Values outside what the link dialog offers fall back to its defaults.
    s.link = SaneLinkSettings(s.link);
    DialSettings& d = s.dial;
    d.telPort = NonZero(ini.ReadInt(kOption, QStringLiteral("TelPort")), 2);
    d.telSpeed = TextOr(ini, QStringLiteral("TelSpeed"), "9600");
    d.kaisen = TextOr(ini, QStringLiteral("Kaisen"), "P");
    d.naisen = ini.ReadText(kOption, QStringLiteral("Naisen"));
    d.modemIni = TextOr(ini, QStringLiteral("ModemIni"), "ATZ");
    d.reDial = NonZero(ini.ReadInt(kOption, QStringLiteral("ReDial")), 1);
    d.rdSec = ini.ReadInt(kOption, QStringLiteral("RDSec"));
    s.right = ini.ReadText(kPosition, QStringLiteral("Right"));
    d.nccNo = ini.ReadText(kOption, QStringLiteral("NCC_No"));
    // Values outside what the modem dialog offers fall back to its defaults.
    d = d.Sane();
    s.backup = ReadBackup(ini);
    return s;
}

void WriteSettings(PrivateProfile& ini, const AppSettings& s, bool writePlacement) {
    if (writePlacement) {
        ini.WriteInt(kPosition, QStringLiteral("Top"), s.placement.top);
        ini.WriteInt(kPosition, QStringLiteral("Left"), s.placement.left);
        ini.WriteInt(kPosition, QStringLiteral("Height"), s.placement.height);
        ini.WriteInt(kPosition, QStringLiteral("Width"), s.placement.width);
    }
    ini.WriteInt(kOption, QStringLiteral("Port"), s.link.port);
    ini.WriteText(kOption, QStringLiteral("Speed"), s.link.speed);
    ini.WriteInt(kOption, QStringLiteral("Handshaking"), s.link.handshaking);
    const DialSettings& d = s.dial;
    ini.WriteInt(kOption, QStringLiteral("TelPort"), d.telPort);
    ini.WriteText(kOption, QStringLiteral("TelSpeed"), d.telSpeed);
    ini.WriteText(kOption, QStringLiteral("Kaisen"), d.kaisen);
    ini.WriteText(kOption, QStringLiteral("Naisen"), d.naisen);
    ini.WriteText(kOption, QStringLiteral("ModemIni"), d.modemIni);
    ini.WriteInt(kOption, QStringLiteral("ReDial"), d.reDial);
    ini.WriteInt(kOption, QStringLiteral("RDSec"), d.rdSec);
    ini.WriteText(kOption, QStringLiteral("NCC_No"), d.nccNo);
    ini.WriteText(kPosition, QStringLiteral("Right"), s.right);
    ini.WriteInt(kOption, QStringLiteral("Backup"), s.backup ? 1 : 0);
}

QString SaveSettings(PrivateProfile& ini, const AppSettings& s, bool writePlacement) {
    WriteSettings(ini, s, writePlacement);
    QString error;
    if (ini.Save(&error)) {
        return QString();
    }
    return QStringLiteral("設定ファイル（") + ini.Path() +
           QStringLiteral("）に書き込めませんでした。\n") + error;
}

}  // namespace qomvar
