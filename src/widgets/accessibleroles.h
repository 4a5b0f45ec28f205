// SPDX-License-Identifier: MIT
#pragma once
// What assistive tools (screen readers, over AT-SPI) are told about widgets that Qt cannot
// describe by itself: painted lines and boxes that only decorate, and pictures that act as
// buttons.

#include <QWidget>

namespace qomvar {

// A line or box that only decorates: offered as an invisible separator, which screen readers
// pass over, rather than as an empty frame they would stop at.
void MarkAsDecoration(QWidget* widget);

// A widget that acts as a button on Space: offered as a push button with a press action, which
// sends it Space.
void MarkAsButton(QWidget* widget);

}  // namespace qomvar
