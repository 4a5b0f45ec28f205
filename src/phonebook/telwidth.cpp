// SPDX-License-Identifier: MIT
#include "telwidth.h"

#include "sjis.h"

namespace qomvar {
namespace {
// Shift-JIS codes: full-width digits 0x824F..0x8258, "－" 0x817C, "ー" 0x815B.
constexpr unsigned char kFullDigitLead = 0x82;
constexpr unsigned char kFullDigitZero = 0x4F;
constexpr unsigned char kSignLead = 0x81;
constexpr unsigned char kFullMinus = 0x7C;
constexpr unsigned char kLongVowel = 0x5B;
}  // namespace

QByteArray TelToHalfWidth(const QByteArray& tel) {
    bool anyDoubleByte = false;
    for (qsizetype i = 0; i < tel.size(); i += sjis::CharBytes(tel, i)) {
        anyDoubleByte = anyDoubleByte || sjis::CharBytes(tel, i) == 2;
    }
    if (!anyDoubleByte) {
        return tel;
    }
    QByteArray out;
    out.reserve(tel.size());
    for (qsizetype i = 0; i < tel.size();) {
        const qsizetype n = sjis::CharBytes(tel, i);
        if (n == 2) {
            const auto lead = static_cast<unsigned char>(tel[i]);
            // Reading i + 1 relies on CharBytes answering 2 only where a second byte exists.
            const auto trail = static_cast<unsigned char>(tel[i + 1]);
            if (lead == kFullDigitLead && trail >= kFullDigitZero && trail <= kFullDigitZero + 9) {
                // The ten digits have consecutive trail bytes: 0x82 0x52 gives 0x52 - 0x4F = 3, so
                // '3'.
                out.append(static_cast<char>('0' + (trail - kFullDigitZero)));
            } else if (lead == kSignLead && (trail == kFullMinus || trail == kLongVowel)) {
                out.append('-');
            } else {
                out.append(tel.sliced(i, 2));
            }
        } else {
            out.append(tel[i]);
        }
        i += n;
    }
    return out;
}

QByteArray TelToFullWidth(const QByteArray& tel) {
    QByteArray out;
    // A digit grows from one byte to two, so twice the input size is the upper bound.
    out.reserve(tel.size() * 2);
    for (qsizetype i = 0; i < tel.size();) {
        const qsizetype n = sjis::CharBytes(tel, i);
        const char c = tel[i];
        if (n == 1 && c >= '0' && c <= '9') {
            out.append(static_cast<char>(kFullDigitLead));
            // '7' gives 0x4F + 7 = 0x56, so the pair is 0x82 0x56.
            out.append(static_cast<char>(kFullDigitZero + (c - '0')));
        } else {
            out.append(tel.sliced(i, n));
        }
        i += n;
    }
    return out;
}

}  // namespace qomvar
