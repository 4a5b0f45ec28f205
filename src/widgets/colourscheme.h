// SPDX-License-Identifier: MIT
#pragma once
// The forms were drawn for an ordinary light palette: a grey window, blue and green captions.
// Those fixed colours are kept only there; in a dark or high-contrast palette every window takes
// the palette's own roles, so that its text stays readable.

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace qomvar {

// Relative luminance of a colour as WCAG defines it (0 black, 1 white).
double RelativeLuminance(const QColor& colour);

// WCAG contrast ratio of two colours, from 1 (the same) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

// True for an ordinary light palette: dark text on a light window, short of the near-maximal
// contrast that marks a high-contrast scheme.
bool KeepsFixedColours(const QPalette& palette);

// Gives the widget the fixed colour for the role where the palette keeps fixed colours; elsewhere
// the widget keeps the palette's own colour for it.
void SetFixedColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour);

}  // namespace qomvar
