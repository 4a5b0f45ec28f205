// SPDX-License-Identifier: MIT
#pragma once
// The program's fonts, in the families of widgets/widgets.h. The list needs a fixed-pitch font
// in which a full-width character takes exactly two half-width cells, so that the 18-cell name
// column lines up.

#include <QFont>

namespace qomvar {

// The main window's own font, in which "あ" measures the layout's reference 16 x 18 pixels.
QFont WindowFont();
// Captions of buttons, labels and menus, and the program's font for every other window: the
// fixed-pitch family as the Japanese system font was, and the list's own face, so the first
// paint sets up one face instead of two.
QFont UiFont();
// The list: fixed pitch, full width = two cells.
QFont ListFont();
// The record panel's values.
QFont PanelFont();

}  // namespace qomvar
