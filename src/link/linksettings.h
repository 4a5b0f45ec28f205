// SPDX-License-Identifier: MIT
#pragma once
// The three settings of the organiser link and how they reach the port.

#include <QByteArray>
#include <QString>
#include <array>

#include "transfer/commport.h"

namespace qomvar {

struct LinkSettings {
    int port = 2;               // 1 to 4
    QByteArray speed = "9600";  // one of kLinkSpeeds
    Handshaking handshaking = Handshaking::RtsCts;
    friend bool operator==(const LinkSettings&, const LinkSettings&) = default;
};

inline constexpr std::array<const char*, 4> kLinkSpeeds = {"1200", "2400", "4800", "9600"};
inline constexpr int kLinkPortCount = 4;

// What the settings file's values become when they are read: a value outside its list is
// replaced by its default (port 2, "9600", hardware flow control), so a hand-edited file never
// names a choice the dialog lacks. A speed is matched without surrounding blanks. Everything
// else (the dialog, the transfers) takes LinkSettings as they are.
int SaneLinkPort(int port);
QByteArray SaneLinkSpeed(QByteArray speed);
Handshaking SaneHandshaking(Handshaking stored);

// Sets the port's number and line settings; does not open it. OK in the settings dialog applies
// these at once.
void ConfigureLinkLine(CommPort& port, const LinkSettings& settings);

// ConfigureLinkLine and the handshaking: what every transfer sets before it opens the port.
void ConfigureLinkPort(CommPort& port, const LinkSettings& settings);

}  // namespace qomvar
