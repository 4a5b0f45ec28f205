// SPDX-License-Identifier: MIT
#pragma once
// Readers of the postal-code data files into index entries: the SKK dictionaries of
// skkdic-extra (EUC-JIS-2004) and the national postal service's KEN_ALL.CSV (Shift-JIS).

#include <QByteArrayView>
#include <QString>
#include <vector>

#include "postal/postalindex.h"

namespace qomvar {

struct PostalReadReport {
    qsizetype places = 0;        // entries appended
    qsizetype skippedLines = 0;  // lines that are no entry of the format (neither read nor comment)
    qsizetype invalidBytes = 0;  // byte sequences no character: kept as U+FFFD in the text
    QString error;               // why nothing could be read (empty: the read went through)
};

// False where the program was built without a converter for EUC-JIS-2004.
bool CanDecodeEucJis2004();

// EUC-JIS-2004 to Unicode. An invalid or cut sequence becomes U+FFFD and is counted. The seven
// JIS X 0208 characters whose usual Unicode differs from Windows-31J's (〜 ‖ − ¢ £ ¬ —) take
// Windows-31J's, so they can be stored; a character Windows-31J lacks is kept as it is.
QString DecodeEucJis2004(QByteArrayView bytes, qsizetype* invalid);

// Lines "NNNNNNN /candidate/candidate/": a town, or "office @ address" for an office's code.
// Lines starting with ";" are comments. A town loses the parentheses left of the notes it was
// made from.
PostalReadReport ReadSkkZipcode(QByteArrayView bytes, std::vector<PostalIndex::Entry>& entries);

// The 15 columns of KEN_ALL.CSV: local-government code, old code, seven-digit code, three kana
// columns, prefecture, city, town, then six flags (the fourteenth: 2 = no longer in use). The
// parenthesised part of a town, over as many lines as it runs, is the entry's detail.
PostalReadReport ReadKenAll(QByteArrayView bytes, std::vector<PostalIndex::Entry>& entries);

}  // namespace qomvar
