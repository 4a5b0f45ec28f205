// SPDX-License-Identifier: MIT
#pragma once
// The modem dialler's settings, as the settings file keys TelPort, TelSpeed, Kaisen, Naisen,
// ModemIni, ReDial, RDSec and NCC_No hold them.

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <array>

namespace qomvar {

inline constexpr std::array<const char*, 4> kModemSpeeds = {"2400", "4800", "9600", "19200"};
inline constexpr int kModemPortCount = 4;
// The settings file holds 16-bit integers.
inline constexpr int kMaxSettingNumber = 32767;

struct DialSettings {
    int telPort = 2;               // TelPort: modem port 1..4
    QByteArray telSpeed = "9600";  // TelSpeed: one of kModemSpeeds
    QByteArray dialMode = "P";     // Kaisen: "P" pulse or "T" tone dialling
    QByteArray outsideLinePrefix;  // Naisen: outside-line prefix, empty for none
    QByteArray modemIni = "ATZ";   // ModemIni: initialisation command
    int reDial = 1;                // ReDial: number of attempts, at least 1
    int redialPause = 0;           // RDSec: pause between attempts in seconds
    QByteArray carrierPrefix;      // NCC_No: carrier prefix, empty for none

    friend bool operator==(const DialSettings&, const DialSettings&) = default;
};

// What the settings file's values become when they are read, so that the dialog and the
// dialler can use them as they are: a port outside 1..4, an unknown speed or dialling mode
// become the defaults (a dialling mode in either case counts); attempts are 1 to
// kMaxSettingNumber, the pause 0 to kMaxSettingNumber.
int SaneModemPort(int port);
QByteArray SaneModemSpeed(QByteArray speed);
QByteArray SaneDialMode(QByteArray dialMode);
int SaneAttempts(int reDial);
int SanePause(int redialPause);
// The text without control bytes, which would end or split a modem command: for the prefixes
// and the initialisation command as they are read or typed.
QByteArray SaneCommandText(QByteArray text);

// The value of a typed number: leading blanks skipped, then the ASCII digits that follow (so a
// sign, a decimal point or a full-width digit ends it); 0 when there are none; at most
// kMaxSettingNumber.
int LeadingNumber(QStringView text);

// A carrier prefix the dialog accepts: exactly four characters "0" to "9".
bool IsValidCarrierPrefix(QStringView text);

}  // namespace qomvar
