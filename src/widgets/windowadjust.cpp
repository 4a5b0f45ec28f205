// SPDX-License-Identifier: MIT
#include "windowadjust.h"

#include <algorithm>
#include <cmath>

namespace qomvar {

ScaleFactors ScaleFactors::FromCharSize(double widthTwips, double heightTwips) {
    // A font that measures nothing (no font at all) would collapse every window; keep 1.
    ScaleFactors f;
    if (widthTwips > 0) {
        f.horizontal = widthTwips / kReferenceCharWidthTwips;
    }
    if (heightTwips > 0) {
        f.vertical = heightTwips / kReferenceCharHeightTwips;
    }
    return f;
}

int ScaleTwips(int twips, double factor) {
    const double scaled = std::round(static_cast<double>(twips) * factor);
    return static_cast<int>(std::clamp(scaled, -32768.0, 32767.0));
}

TwipsRect AdjustControlRect(const TwipsRect& r, const ScaleFactors& f) {
    return {ScaleTwips(r.left, f.horizontal), ScaleTwips(r.top, f.vertical),
            ScaleTwips(r.width, f.horizontal), ScaleTwips(r.height, f.vertical)};
}

TwipsLine AdjustLineCoords(const TwipsLine& l, const ScaleFactors& f) {
    return {ScaleTwips(l.x1, f.horizontal), ScaleTwips(l.y1, f.vertical),
            ScaleTwips(l.x2, f.horizontal), ScaleTwips(l.y2, f.vertical)};
}

TwipsRect AdjustFormRect(const TwipsRect& outer, int clientHeightTwips, int frameTwips,
                         const ScaleFactors& f) {
    const int height = std::clamp(ScaleTwips(clientHeightTwips, f.vertical) + frameTwips, 0, 32767);
    return {ScaleTwips(outer.left, f.horizontal), ScaleTwips(outer.top, f.vertical),
            ScaleTwips(outer.width, f.horizontal), height};
}

}  // namespace qomvar
