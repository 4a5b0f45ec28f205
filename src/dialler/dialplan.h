// SPDX-License-Identifier: MIT
#pragma once
// What the dialler sends for an entry: the dial number taken from the telephone field and the
// two dial commands that alternate between attempts. Pure functions over Shift-JIS bytes.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include "dialler/dialsettings.h"

namespace qomvar {

// The number dialled for a stored TEL1 value: its first line, with the carrier prefix and "-"
// in front when useCarrierPrefix is set. Control bytes, which no modem dials and which would
// split the dial command, are left out.
QByteArray DialNumber(QByteArrayView phone, bool useCarrierPrefix, QByteArrayView carrierPrefix);

// True when the number holds a double-byte (full-width) character, which a modem cannot dial.
// A lone lead byte counts as one.
bool HasDoubleByteChar(QByteArrayView number);

struct DialStrings {
    QByteArray a;  // odd attempts
    QByteArray b;  // even attempts: the body without its first "-"
};

// "ATD" + dialling mode + [outside-line prefix + ","] + number + CR LF, in the two forms.
DialStrings MakeDialStrings(const DialSettings& settings, QByteArrayView number);

// The initialisation command followed by CR LF.
QByteArray InitCommand(const DialSettings& settings);

}  // namespace qomvar
