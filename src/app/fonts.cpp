// SPDX-License-Identifier: MIT
#include "app/fonts.h"

#include "widgets/widgets.h"

namespace qomvar {
namespace {
QFont OfPixels(int pixels) {
    QFont f;
    f.setPixelSize(pixels);
    return f;
}
}  // namespace

QFont WindowFont() {
    return FixedPitchFont(OfPixels(16));
}

QFont UiFont() {
    return FixedPitchFont(OfPixels(14));
}

QFont ListFont() {
    return FixedPitchFont(OfPixels(14));
}

QFont PanelFont() {
    return FixedPitchFont(OfPixels(14));
}

}  // namespace qomvar
