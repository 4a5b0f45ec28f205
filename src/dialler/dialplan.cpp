// SPDX-License-Identifier: MIT
#include "dialler/dialplan.h"

#include "phonebook/records.h"
#include "phonebook/sjis.h"
#include "phonebook/textforms.h"

namespace qomvar {

QByteArray DialNumber(QByteArrayView phone, bool useCarrierPrefix, QByteArrayView carrierPrefix) {
    const qsizetype end = phone.indexOf(kLineSeparator);
    QByteArray number = (end < 0 ? phone : phone.first(end)).toByteArray();
    if (useCarrierPrefix) {
        number = carrierPrefix.toByteArray() + '-' + number;
    }
    return WithoutControlBytes(number);
}

bool HasDoubleByteChar(QByteArrayView number) {
    for (const char c : number) {
        if (sjis::IsLeadByte(static_cast<unsigned char>(c))) {
            return true;
        }
    }
    return false;
}

DialStrings MakeDialStrings(const DialSettings& settings, QByteArrayView number) {
    const QByteArray body = settings.outsideLinePrefix.isEmpty()
                                ? number.toByteArray()
                                : settings.outsideLinePrefix + ',' + number.toByteArray();
    QByteArray bodyB = body;
    if (const qsizetype dash = bodyB.indexOf('-'); dash >= 0) {
        bodyB.remove(dash, 1);
    }
    const QByteArray head = "ATD" + settings.dialMode;
    return {head + body + "\r\n", head + bodyB + "\r\n"};
}

QByteArray InitCommand(const DialSettings& settings) {
    return settings.modemIni + "\r\n";
}

}  // namespace qomvar
