// SPDX-License-Identifier: MIT
#pragma once
// Windows are laid out for the font, not for the screen: at a large scale factor a form can be
// taller than the screen it opens on. Such a window is made as large as the screen's free area
// and its contents scroll.

#include <QObject>
#include <QWidget>

class QEvent;

namespace qomvar {

// Fits a window of its final size into the free area of its screen: a window that may shrink
// shrinks; one that cannot (a fixed form, a layout's minimum) gets its contents in a scroll area.
// The contents keep their names, places, tab order and focus.
void FitOnScreen(QWidget* window);

// Fits every window of the program as it is first shown.
class ScreenFitter : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Installs one ScreenFitter on the application.
void FitWindowsOnScreen();

}  // namespace qomvar
