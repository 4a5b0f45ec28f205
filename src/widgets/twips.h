// SPDX-License-Identifier: MIT
#pragma once
// Window geometry in twips (15 twips a logical pixel), as every window's layout table gives it,
// and the common window adjustment applied to widgets.

#include <QRect>

#include "widgets/windowadjust.h"

class QWidget;

namespace qomvar {

constexpr int TwipsToPixels(int twips) {
    return (twips >= 0 ? twips + kTwipsPerPixel / 2 : twips - kTwipsPerPixel / 2) / kTwipsPerPixel;
}
constexpr int PixelsToTwips(int pixels) {
    return pixels * kTwipsPerPixel;
}

QRect TwipsToPixels(const TwipsRect& r);

// Places a child control at (left, top, width, height) twips of its parent.
void PlaceTwips(QWidget* control, const TwipsRect& rect);

// Places control from its design rectangle, scaled by the common window adjustment.
void PlaceAdjusted(QWidget* control, const TwipsRect& design, const ScaleFactors& f);

// Sizes a top-level window from its design client size in twips, scaled so that the client
// area grows by exactly the vertical factor (the frame is the window system's).
void SizeFormAdjusted(QWidget* window, int designWidthTwips, int designClientHeightTwips,
                      const ScaleFactors& f);

// The scale factors measured from "あ" in the given widget's font.
ScaleFactors MeasureScaleFactors(const QWidget* reference);

}  // namespace qomvar
