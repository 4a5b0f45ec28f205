// SPDX-License-Identifier: MIT
#include "dialler/dialsettings.h"

#include <algorithm>

#include "phonebook/textforms.h"

namespace qomvar {

int SaneModemPort(int port) {
    return port >= 1 && port <= kModemPortCount ? port : DialSettings{}.telPort;
}

QByteArray SaneModemSpeed(QByteArray speed) {
    const bool known = std::any_of(kModemSpeeds.begin(), kModemSpeeds.end(),
                                   [&](const char* s) { return speed == s; });
    return known ? speed : DialSettings{}.telSpeed;
}

QByteArray SaneDialMode(QByteArray dialMode) {
    dialMode = dialMode.toUpper();
    return dialMode == "P" || dialMode == "T" ? dialMode : DialSettings{}.dialMode;
}

int SaneAttempts(int reDial) {
    return std::clamp(reDial, 1, kMaxSettingNumber);
}

int SanePause(int redialPause) {
    return std::clamp(redialPause, 0, kMaxSettingNumber);
}

QByteArray SaneCommandText(QByteArray text) {
    return WithoutControlBytes(text);
}

int LeadingNumber(QStringView text) {
    qsizetype pos = 0;
    while (pos < text.size() && (text[pos] == u' ' || text[pos] == u'\t')) {
        ++pos;
    }
    int value = 0;
    for (; pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9'; ++pos) {
        // Capping after each digit keeps the sum from overflowing however many digits follow: the
        // largest value formed is 32767 * 10 + 9 = 327679. "12.5" gives 12 and "99999" gives
        // 32767.
        value = std::min(kMaxSettingNumber, value * 10 + (text[pos].unicode() - u'0'));
    }
    return value;
}

bool IsValidCarrierPrefix(QStringView text) {
    return text.size() == 4 &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace qomvar
