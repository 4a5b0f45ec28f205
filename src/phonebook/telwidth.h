// SPDX-License-Identifier: MIT
#pragma once
// Width conversion of telephone numbers: full-width digits and dashes typed with a Japanese
// input method to half-width ones the modem can dial, and digits back to full width.

#include <QByteArray>

namespace qomvar {

// "０".."９" → "0".."9", "－" and "ー" → "-". A field of single-byte characters only is returned
// untouched; every other character and the in-field line separator stay as they are.
QByteArray TelToHalfWidth(const QByteArray& tel);

// "0".."9" → "０".."９"; everything else, "-" included, stays.
QByteArray TelToFullWidth(const QByteArray& tel);

}  // namespace qomvar
