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
    if (stored.handshaking == Handshaking::XonXoff || stored.handshaking == Handshaking::RtsCts) {
        s.handshaking = stored.handshaking;
    }
    return s;
}

QString LineSettingsText(const LinkSettings& s) {
    return QString::fromLatin1(s.speed) + QStringLiteral(",n,8,1");
}

void ConfigureLinkPort(CommPort& port, const LinkSettings& settings) {
    const LinkSettings s = SaneLinkSettings(settings);
    port.SetPortNumber(s.port);
    port.SetLineSettings(LineSettingsText(s));
    port.SetHandshaking(s.handshaking);
}

}  // namespace qomvar
