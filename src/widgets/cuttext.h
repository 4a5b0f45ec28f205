// SPDX-License-Identifier: MIT
#pragma once
// Labels that show data: where the label's size still cuts a text, its tooltip shows it whole.

#include <QLabel>
#include <QString>

namespace qomvar {

// Whether every line of the label's text shows whole within its contents.
bool ShowsWhole(const QLabel& label);

// From now on the label's tooltip holds its whole text while its size cuts some of it, and is
// empty otherwise; follows the label's size and font, and its text as set by SetShownText.
void KeepCutTextInTooltip(QLabel* label);

// Sets the text of a label given to KeepCutTextInTooltip, and its tooltip with it.
void SetShownText(QLabel* label, const QString& text);

}  // namespace qomvar
