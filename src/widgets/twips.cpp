// SPDX-License-Identifier: MIT
#include "widgets/twips.h"

#include <QFontMetrics>
#include <QWidget>

namespace qomvar {

QRect TwipsToPixels(const TwipsRect& r) {
    return {TwipsToPixels(r.left), TwipsToPixels(r.top), TwipsToPixels(r.width),
            TwipsToPixels(r.height)};
}

void PlaceTwips(QWidget* control, const TwipsRect& rect) {
    control->setGeometry(TwipsToPixels(rect));
}

void PlaceAdjusted(QWidget* control, const TwipsRect& design, const ScaleFactors& f) {
    PlaceTwips(control, AdjustControlRect(design, f));
}

void SizeFormAdjusted(QWidget* window, int designWidthTwips, int designClientHeightTwips,
                      const ScaleFactors& f) {
    // Qt sizes the client area directly, so the frame needs no correction here: the client
    // area's height is scaled by the vertical factor and the outer width by the horizontal one.
    const TwipsRect r = AdjustFormRect({0, 0, designWidthTwips, designClientHeightTwips},
                                       designClientHeightTwips, 0, f);
    window->resize(TwipsToPixels(r.width), TwipsToPixels(r.height));
}

ScaleFactors MeasureScaleFactors(const QWidget* reference) {
    const QFontMetrics fm(reference->font());
    const QSize a = fm.size(Qt::TextSingleLine, QStringLiteral("あ"));
    return ScaleFactors::FromCharSize(PixelsToTwips(a.width()), PixelsToTwips(a.height()));
}

}  // namespace qomvar
