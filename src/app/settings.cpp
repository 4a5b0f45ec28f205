// SPDX-License-Identifier: MIT
#include "app/settings.h"

#include <QCoreApplication>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <tuple>
#include <type_traits>

#include "os/privateprofile.h"

namespace qomvar {
namespace {

constexpr char kPosition[] = "Position";
constexpr char kOption[] = "Option";
constexpr char kPrint[] = "Print";
// Device paths such as /dev/serial/by-id/… outgrow the 49 bytes of the other texts, and so do
// the sender's address and name on a postcard.
constexpr int kMaxDevicePathBytes = 1024;
constexpr int kMaxPrintTextBytes = 1024;

Honorific SaneHonorific(Honorific h) {
    return h == Honorific::Dono || h == Honorific::None ? h : Honorific::Sama;
}

int SaneOffset(int tenthsOfMm) {
    return std::clamp(tenthsOfMm, -kMaxOffset, kMaxOffset);
}

// One key of the settings file: its section and name, the value a missing key (an empty text, a
// 0) stands for, what makes a hand-edited value one the program can use (none: taken as stored),
// and the member of AppSettings' part that holds it.
template <typename Part, typename T>
struct Key {
    const char* section;
    const char* name;
    T fallback;
    T (*sane)(T);
    T Part::*member;
};
template <typename Part, typename T, typename F, typename S>
Key(const char*, const char*, F, S, T Part::*) -> Key<Part, T>;

// Every key, in the order the file has always had them. The window keys are written only for a
// window that is not minimised; the password check value sits in Position beside them.
using Window = WindowPlacement;
using Link = LinkSettings;
using Dial = DialSettings;
using Print = PrintOptions;
using Sender = SenderInfo;
// clang-format off
const std::tuple kKeys{
    Key{kPosition, "Top",         0,                   nullptr,             &Window::top},
    Key{kPosition, "Left",        0,                   nullptr,             &Window::left},
    Key{kPosition, "Height",      0,                   nullptr,             &Window::height},
    Key{kPosition, "Width",       0,                   nullptr,             &Window::width},
    Key{kOption,   "Port",        2,                   SaneLinkPort,        &Link::port},
    Key{kOption,   "Speed",       "9600",              SaneLinkSpeed,       &Link::speed},
    Key{kOption,   "Handshaking", Handshaking::RtsCts, SaneHandshaking,     &Link::handshaking},
    Key{kOption,   "TelPort",     2,                   SaneModemPort,       &Dial::telPort},
    Key{kOption,   "TelSpeed",    "9600",              SaneModemSpeed,      &Dial::telSpeed},
    Key{kOption,   "Kaisen",      "P",                 SaneDialMode,        &Dial::dialMode},
    Key{kOption,   "Naisen",      "",                  SaneCommandText,     &Dial::outsideLinePrefix},
    Key{kOption,   "ModemIni",    "ATZ",               SaneCommandText,     &Dial::modemIni},
    Key{kOption,   "ReDial",      1,                   SaneAttempts,        &Dial::reDial},
    Key{kOption,   "RDSec",       0,                   SanePause,           &Dial::redialPause},
    Key{kOption,   "NCC_No",      "",                  SaneCommandText,     &Dial::carrierPrefix},
    Key{kPosition, "Right",       "",                  nullptr,             &AppSettings::right},
    Key{kPrint,    "Honorific",   Honorific::Sama,     SaneHonorific,       &Print::honorific},
    Key{kPrint,    "OffsetX",     0,                   SaneOffset,          &Print::offsetX},
    Key{kPrint,    "OffsetY",     0,                   SaneOffset,          &Print::offsetY},
    Key{kPrint,    "Sender",      false,               nullptr,             &Sender::print},
    Key{kPrint,    "SenderName",  "",                  nullptr,             &Sender::name},
    Key{kPrint,    "SenderZip",   "",                  nullptr,             &Sender::postalCode},
    Key{kPrint,    "SenderAddr",  "",                  nullptr,             &Sender::address},
};
// clang-format on

// The part of s (AppSettings or const AppSettings) whose members Part names.
template <typename Part, typename Settings>
auto& PartOf(Settings& s) {
    if constexpr (std::is_same_v<Part, AppSettings>) {
        return s;
    } else if constexpr (std::is_same_v<Part, WindowPlacement>) {
        return s.placement;
    } else if constexpr (std::is_same_v<Part, LinkSettings>) {
        return s.link;
    } else if constexpr (std::is_same_v<Part, PrintOptions>) {
        return s.print;
    } else if constexpr (std::is_same_v<Part, SenderInfo>) {
        return s.print.sender;
    } else {
        static_assert(std::is_same_v<Part, DialSettings>);
        return s.dial;
    }
}

// Texts are stored as they are; numbers and enumerations as decimal integers.
template <typename Part, typename T>
void Read(const PrivateProfile& ini, const Key<Part, T>& key, AppSettings& s) {
    const QString section = QString::fromLatin1(key.section);
    const QString name = QString::fromLatin1(key.name);
    T value;
    if constexpr (std::is_same_v<T, QByteArray>) {
        value = std::strcmp(key.section, kPrint) == 0
                    ? ini.ReadText(section, name, kMaxPrintTextBytes)
                    : ini.ReadText(section, name);
    } else {
        value = static_cast<T>(ini.ReadInt(section, name));
    }
    if (value == T{}) {
        value = key.fallback;
    }
    if (key.sane) {
        value = key.sane(std::move(value));
    }
    PartOf<Part>(s).*key.member = std::move(value);
}

template <typename Part, typename T>
void Write(PrivateProfile& ini, const Key<Part, T>& key, const AppSettings& s,
           bool writePlacement) {
    if (std::is_same_v<Part, WindowPlacement> && !writePlacement) {
        return;
    }
    const QString section = QString::fromLatin1(key.section);
    const QString name = QString::fromLatin1(key.name);
    const T& value = PartOf<Part>(s).*key.member;
    if constexpr (std::is_same_v<T, QByteArray>) {
        ini.WriteText(section, name, value);
    } else {
        ini.WriteInt(section, name, static_cast<int>(value));
    }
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
    std::apply([&](const auto&... key) { (Read(ini, key, s), ...); }, kKeys);
    // The organiser's and the modem's ports are both 1 to 4.
    static_assert(kLinkPortCount == kModemPortCount);
    for (int port = 1; port <= kLinkPortCount; ++port) {
        const QByteArray device = ini.ReadText(
            QStringLiteral("Devices"), QStringLiteral("COM%1").arg(port), kMaxDevicePathBytes);
        if (!device.isEmpty()) {
            s.devices[port] = QString::fromLocal8Bit(device);
        }
    }
    s.backup = ReadBackup(ini);
    return s;
}

void WriteSettings(PrivateProfile& ini, const AppSettings& s, bool writePlacement) {
    std::apply([&](const auto&... key) { (Write(ini, key, s, writePlacement), ...); }, kKeys);
    ini.WriteInt(kOption, QStringLiteral("Backup"), s.backup ? 1 : 0);
}

QString SaveSettings(PrivateProfile& ini, const AppSettings& s, bool writePlacement) {
    WriteSettings(ini, s, writePlacement);
    QString error;
    if (ini.Save(&error)) {
        return QString();
    }
    return QCoreApplication::translate("Settings", "設定ファイル（%1）に書き込めませんでした。\n%2")
        .arg(ini.Path(), error);
}

}  // namespace qomvar
