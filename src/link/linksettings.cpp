#include "link/linksettings.h"

namespace qomvar {

LinkSettings SaneLinkSettings(const LinkSettings& stored) {
    const LinkSettings defaults;
    LinkSettings s = defaults;
    if (stored.port >= 1 && stored.port <= kLinkPortCount) {
        s.port = stored.port;
    }
    const QByteArray speed = stored.speed.trimmed();
    for (const char* known : kLinkSpeeds) {
        if (speed == known) {
            s.speed = speed;
        }
    }
    if (stored.handshaking == 1 || stored.handshaking == 2) {
        s.handshaking = stored.handshaking;
    }
    return s;
}

void ConfigureLinkPort(CommPort& port, const LinkSettings& settings) {
    const LinkSettings s = SaneLinkSettings(settings);
    port.SetPortNumber(s.port);
    port.SetLineSettings(LineSettingsText(s.speed));
    port.SetHandshaking(s.handshaking == 1 ? Handshaking::XonXoff : Handshaking::RtsCts);
}

}  // namespace qomvar
