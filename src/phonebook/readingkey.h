// SPDX-License-Identifier: MIT
#pragma once
// Sort keys of readings made over their Shift-JIS bytes, without decoding or the collator.

#include <QByteArrayView>
#include <string>

namespace qomvar {

// Appends the sort key of a reading made only of kana (hiragana, katakana, half-width katakana,
// small and voiced ones), "ー", "ｰ", ASCII, full-width letters, digits and blank, "・", "･" and
// the kanji of JIS X 0208. Two such keys compared byte by byte (a key that is the start of
// another first) order their readings exactly as the Japanese collation of the reading-order
// index does, and are equal exactly where it finds the readings equal. Returns false, key as it
// was, for a reading with any other character (other symbols, the NEC and IBM kanji, iteration
// marks, bytes that are no character): such a reading needs the collator.
bool AppendReadingKey(QByteArrayView reading, std::string& key);

}  // namespace qomvar
