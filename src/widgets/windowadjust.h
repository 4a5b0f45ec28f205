// SPDX-License-Identifier: MIT
#pragma once
// Arithmetic of the common window adjustment. Windows are laid out in twips for a display on
// which "あ" measures 240 x 270 twips; on other displays every geometry is scaled by the ratio.

namespace qomvar {

constexpr int kTwipsPerPixel = 15;
constexpr int kReferenceCharWidthTwips = 240;
constexpr int kReferenceCharHeightTwips = 270;

struct ScaleFactors {
    double horizontal = 1.0;
    double vertical = 1.0;

    // From the measured size of "あ" in twips.
    static ScaleFactors FromCharSize(double widthTwips, double heightTwips);
};

struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const TwipsRect&, const TwipsRect&) = default;
};

struct TwipsLine {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    friend bool operator==(const TwipsLine&, const TwipsLine&) = default;
};

// twips x factor, rounded to the nearest twip (halves away from zero), kept in 16-bit range.
int ScaleTwips(int twips, double factor);

TwipsRect AdjustControlRect(const TwipsRect& rect, const ScaleFactors& f);
TwipsLine AdjustLineCoords(const TwipsLine& line, const ScaleFactors& f);

// A window: left, top and outer width scale as a whole; the client area's height scales by the
// vertical factor and the frame (caption, menu bar, borders) keeps its height.
TwipsRect AdjustFormRect(const TwipsRect& outer, int clientHeightTwips, int frameTwips,
                         const ScaleFactors& f);

}  // namespace qomvar
