// SPDX-License-Identifier: MIT
#pragma once
// The reading-order index behind every list, the list lines and the record panel texts.

#include <QByteArray>
#include <QString>
#include <array>
#include <vector>

#include "records.h"

namespace qomvar {

// Record indices of the visible live entries, ordered by reading (Japanese collation: kana in
// gojūon order, hiragana, katakana and half-width kana side by side), ties by record index, so
// the same directory always gives the same order.
std::vector<int> RebuildReadingIndex(const RecordTables& tables, bool secretsVisible);

// The entries of index whose reading belongs to the row of tab, in index order.
std::vector<int> FilterKanaRow(const RecordTables& tables, const std::vector<int>& index, int tab);

// A list line: the first 8 characters of the one-line name, padded with blanks and cut to
// 18 bytes, then the one-line telephone field.
QByteArray PersonalListLine(const Record& record);  // pads with 16 blanks
QByteArray FullListLine(const Record& record);      // pads with 14 blanks

// The fields of the record panel's rows, top to bottom.
constexpr std::array<Field, 5> kRecordPanelFields = {Field::Name, Field::Phone, Field::PostalCode,
                                                     Field::Address, Field::Remarks};

// The five record panel texts, one for each of kRecordPanelFields.
std::array<QByteArray, 5> RecordPanelTexts(const Record& record);

// A list line or panel text as a widget shows it: decoded, and cut after kMaxShownBytes bytes
// (between characters). No list line or label can show more, and laying a text out costs some
// 36 bytes a character, so a field of megabytes from a file must not reach a widget whole.
constexpr qsizetype kMaxShownBytes = 1024;
QString ShownText(QByteArrayView text);

}  // namespace qomvar
