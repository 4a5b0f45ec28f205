// SPDX-License-Identifier: MIT
#pragma once
// Texts prepared for vertical writing on a postcard, and where its columns break.

#include <QString>
#include <QStringList>
#include <optional>

namespace qomvar {

// Latin letters, digits, signs and blanks in full width, half-width katakana in full width
// (with their voicing marks joined: ｶﾞ becomes ガ): the forms that stand upright in a column.
QString ToFullWidth(QStringView text);

// An address for vertical writing: ToFullWidth, then every digit as a kanji numeral
// (〇一二三四五六七八九, digit by digit, as house numbers are read) and every hyphen, dash or
// minus as "ー", which a column shows as a vertical bar: 1-2-3 becomes 一ー二ー三.
QString ToVerticalAddress(QStringView text);

// The length of the line's head up to the end of its municipality (市, 区, 町 or 村, with the
// ward of a designated city and the town or village of a district), after an optional
// prefecture; 0 when none is found.
qsizetype MunicipalityLength(QStringView line);

// The columns of an address of several lines: each line starts a column; a line longer than its
// column breaks after its municipality if that fits, else after a blank or before a house
// number it would split, and never puts a character that cannot start a column (、。ー, small
// kana, 々, closing brackets) at the top of one.
// The first column takes firstCapacity characters, every further one nextCapacity (>= 1).
QStringList BreakIntoColumns(const QStringList& lines, int firstCapacity, int nextCapacity);

// The columns of a name followed by its honorific (which stays with the last word), each of
// up to capacity characters: broken only at a blank between words where the words allow it; a
// word longer than a column is cut after a ・ that parts a foreign name, else so that no column
// starts with a character that cannot start one (ー, small kana, 々, closing brackets). Blanks
// at a break go.
QStringList BreakNameIntoColumns(QStringView name, QStringView honorific, int capacity);

// The length of the longest word of the name, its honorific held to the last one: the least
// column that breaks the name between words only.
qsizetype LongestNameWord(QStringView name, QStringView honorific);

// The digits a stored postal code puts into the seven boxes: up to seven digits (half or full
// width), the hyphen and blanks ignored. Empty for an empty code; nullopt when the code holds
// anything else or more than seven digits, so the caller prints it as it is stored.
std::optional<QString> PostalCodeDigits(QStringView stored);

}  // namespace qomvar
