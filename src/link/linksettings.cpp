// SPDX-License-Identifier: MIT
#include "link/linksettings.h"

#include <algorithm>

namespace qomvar {

int SaneLinkPort(int port) {
    return port >= 1 && port <= kLinkPortCount ? port : LinkSettings{}.port;
}

// " 4800 " comes back as "4800"; "19200" matches no entry and gives "9600".
QByteArray SaneLinkSpeed(QByteArray speed) {
    speed = speed.trimmed();
    const bool known = std::any_of(kLinkSpeeds.begin(), kLinkSpeeds.end(),
                                   [&](const char* s) { return speed == s; });
    return known ? speed : LinkSettings{}.speed;
}

// Any value but these two, even one cast from an arbitrary stored number, becomes RtsCts.
Handshaking SaneHandshaking(Handshaking stored) {
    return stored == Handshaking::XonXoff || stored == Handshaking::RtsCts
               ? stored
               : LinkSettings{}.handshaking;
}

void ConfigureLinkLine(CommPort& port, const LinkSettings& settings) {
    port.SetPortNumber(settings.port);
    port.SetLineSettings(LineSettingsText(settings.speed));
}

void ConfigureLinkPort(CommPort& port, const LinkSettings& settings) {
    ConfigureLinkLine(port, settings);
    port.SetHandshaking(settings.handshaking);
}

}  // namespace qomvar
