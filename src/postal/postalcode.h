// SPDX-License-Identifier: MIT
#pragma once
// The text of the postal-code box: seven-digit codes in their canonical form, the three- and
// five-digit codes of files from before 1998 as they are, anything else as typed.

#include <QString>
#include <QStringView>
#include <optional>

namespace qomvar {

enum class PostalCodeKind {
    Empty,  // nothing but blanks
    Seven,  // seven digits, half- or full-width, with or without a hyphen after the third
    Old,    // "NNN" or "NNN-NN"
    Other,  // free text: kept, but the form shows a hint
};

struct PostalCodeText {
    PostalCodeKind kind = PostalCodeKind::Empty;
    QString text;      // "NNN-NNNN" for Seven; otherwise the typed text unchanged
    quint32 code = 0;  // the seven digits as a number (Seven only)
};

PostalCodeText ClassifyPostalCode(QStringView typed);

// "NNN-NNNN" for a seven-digit code held as a number (0 to 9999999).
QString FormatPostalCode(quint32 code);

}  // namespace qomvar
