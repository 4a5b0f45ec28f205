#include "app/settings.h"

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
}  // namespace

AppSettings ReadSettings(const PrivateProfile& ini) {
    AppSettings s;
    s.placement.top = ini.ReadInt(kPosition, QStringLiteral("Top"));
    s.placement.left = ini.ReadInt(kPosition, QStringLiteral("Left"));
    s.placement.height = ini.ReadInt(kPosition, QStringLiteral("Height"));
    s.placement.width = ini.ReadInt(kPosition, QStringLiteral("Width"));
    s.port = NonZero(ini.ReadInt(kOption, QStringLiteral("Port")), 2);
    s.speed = TextOr(ini, QStringLiteral("Speed"), "9600");
    s.handshaking = NonZero(ini.ReadInt(kOption, QStringLiteral("Handshaking")), 2);
    s.telPort = NonZero(ini.ReadInt(kOption, QStringLiteral("TelPort")), 2);
    s.telSpeed = TextOr(ini, QStringLiteral("TelSpeed"), "9600");
    s.kaisen = TextOr(ini, QStringLiteral("Kaisen"), "P");
    s.naisen = ini.ReadText(kOption, QStringLiteral("Naisen"));
    s.modemIni = TextOr(ini, QStringLiteral("ModemIni"), "ATZ");
    s.reDial = NonZero(ini.ReadInt(kOption, QStringLiteral("ReDial")), 1);
    s.rdSec = ini.ReadInt(kOption, QStringLiteral("RDSec"));
    s.right = ini.ReadText(kPosition, QStringLiteral("Right"));
    s.nccNo = ini.ReadText(kOption, QStringLiteral("NCC_No"));
    return s;
}

void WriteSettings(PrivateProfile& ini, const AppSettings& s, bool writePlacement) {
    if (writePlacement) {
        ini.WriteInt(kPosition, QStringLiteral("Top"), s.placement.top);
        ini.WriteInt(kPosition, QStringLiteral("Left"), s.placement.left);
        ini.WriteInt(kPosition, QStringLiteral("Height"), s.placement.height);
        ini.WriteInt(kPosition, QStringLiteral("Width"), s.placement.width);
    }
    ini.WriteInt(kOption, QStringLiteral("Port"), s.port);
    ini.WriteText(kOption, QStringLiteral("Speed"), s.speed);
    ini.WriteInt(kOption, QStringLiteral("Handshaking"), s.handshaking);
    ini.WriteInt(kOption, QStringLiteral("TelPort"), s.telPort);
    ini.WriteText(kOption, QStringLiteral("TelSpeed"), s.telSpeed);
    ini.WriteText(kOption, QStringLiteral("Kaisen"), s.kaisen);
    ini.WriteText(kOption, QStringLiteral("Naisen"), s.naisen);
    ini.WriteText(kOption, QStringLiteral("ModemIni"), s.modemIni);
    ini.WriteInt(kOption, QStringLiteral("ReDial"), s.reDial);
    ini.WriteInt(kOption, QStringLiteral("RDSec"), s.rdSec);
    ini.WriteText(kOption, QStringLiteral("NCC_No"), s.nccNo);
    ini.WriteText(kPosition, QStringLiteral("Right"), s.right);
}

}  // namespace qomvar
