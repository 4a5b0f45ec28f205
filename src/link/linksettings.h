#pragma once
// The three settings of the organiser link and how they reach the port.

#include <QByteArray>
#include <QString>
#include <array>

#include "platform/commport.h"

namespace qomvar {

struct LinkSettings {
    int port = 2;               // 1 to 4
    QByteArray speed = "9600";  // one of kLinkSpeeds
    int handshaking = 2;        // 1 XON/XOFF, 2 RTS/CTS
    friend bool operator==(const LinkSettings&, const LinkSettings&) = default;
};

inline constexpr std::array<const char*, 4> kLinkSpeeds = {"1200", "2400", "4800", "9600"};
inline constexpr int kLinkPortCount = 4;

// The settings with every value outside its list replaced by its default (port 2, "9600",
// hardware flow control), so a hand-edited settings file never names a missing choice. A speed
// is matched without surrounding blanks.
LinkSettings SaneLinkSettings(const LinkSettings& stored);

// Sets the port's number, line settings and handshaking from the settings; does not open it.
void ConfigureLinkPort(CommPort& port, const LinkSettings& settings);

}  // namespace qomvar
