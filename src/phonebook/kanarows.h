// SPDX-License-Identifier: MIT
#pragma once
// The eleven kana tabs of the main window and which readings belong to each.

#include <QByteArray>
#include <QString>
#include <optional>

namespace qomvar {

constexpr int kKanaTabCount = 11;
constexpr int kOtherTab = 10;  // "他": Latin letters and digits

// Caption of tab i (0..10): "あ" "か" … "わ" "他".
QString KanaTabCaption(int tab);

// True when the first character of reading belongs to the row of tab. Comparison is by
// Shift-JIS code, byte by byte, with no folding of case or width.
bool IsInKanaRow(const QByteArray& reading, int tab);

// The first tab whose row takes reading, or nullopt when no row does (kanji, symbols, を …).
std::optional<int> KanaTabOf(const QByteArray& reading);

}  // namespace qomvar
