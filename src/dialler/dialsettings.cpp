#include "dialler/dialsettings.h"

#include <algorithm>

#include "phonebook/textforms.h"

namespace qomvar {

DialSettings DialSettings::Sane() const {
    const DialSettings defaults;
    DialSettings s = *this;
    if (s.telPort < 1 || s.telPort > kModemPortCount) {
        s.telPort = defaults.telPort;
    }
    if (std::find_if(kModemSpeeds.begin(), kModemSpeeds.end(),
                     [&](const char* v) { return s.telSpeed == v; }) == kModemSpeeds.end()) {
        s.telSpeed = defaults.telSpeed;
    }
    s.kaisen = s.kaisen.toUpper();
    if (s.kaisen != "P" && s.kaisen != "T") {
        s.kaisen = defaults.kaisen;
    }
    s.naisen = WithoutControlBytes(s.naisen);
    s.modemIni = WithoutControlBytes(s.modemIni);
    s.nccNo = WithoutControlBytes(s.nccNo);
    s.reDial = std::clamp(s.reDial, 1, kMaxSettingNumber);
    s.rdSec = std::clamp(s.rdSec, 0, kMaxSettingNumber);
    return s;
}

int LeadingNumber(QStringView text) {
    qsizetype pos = 0;
    while (pos < text.size() && (text[pos] == u' ' || text[pos] == u'\t')) {
        ++pos;
    }
    int value = 0;
    for (; pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9'; ++pos) {
        value = std::min(kMaxSettingNumber, value * 10 + (text[pos].unicode() - u'0'));
    }
    return value;
}

bool IsValidCarrierPrefix(QStringView text) {
    return text.size() == 4 &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace qomvar
