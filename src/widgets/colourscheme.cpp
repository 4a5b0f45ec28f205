// SPDX-License-Identifier: MIT
#include "widgets/colourscheme.h"

#include <algorithm>
#include <cmath>

namespace qomvar {
namespace {

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// Black text on pure white is 21:1; the usual light palettes (a window of #efefef or warmer) stay
// below this, high-contrast ones reach it.
constexpr double kHighContrast = 19.5;
constexpr double kLightWindow = 0.4;

}  // namespace

double RelativeLuminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) +
           0.0722 * Linear(rgb.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool KeepsFixedColours(const QPalette& palette) {
    const QColor window = palette.color(QPalette::Active, QPalette::Window);
    const QColor text = palette.color(QPalette::Active, QPalette::WindowText);
    return RelativeLuminance(window) >= kLightWindow &&
           RelativeLuminance(text) < RelativeLuminance(window) &&
           ContrastRatio(window, text) < kHighContrast;
}

void SetFixedColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette p = widget->palette();
    if (!KeepsFixedColours(p)) {
        return;
    }
    p.setColor(role, colour);
    widget->setPalette(p);
}

}  // namespace qomvar
