// SPDX-License-Identifier: MIT
#include "widgets/windowadjust.h"

#include <gtest/gtest.h>

using namespace qomvar;

TEST(WindowAdjust, ReferenceDisplayChangesNothing) {
    const ScaleFactors f = ScaleFactors::FromCharSize(240, 270);
    EXPECT_EQ(AdjustControlRect({4080, 120, 975, 375}, f), (TwipsRect{4080, 120, 975, 375}));
    EXPECT_EQ(AdjustFormRect({0, 0, 7125, 4470}, 3600, 870, f), (TwipsRect{0, 0, 7125, 4470}));
}

TEST(WindowAdjust, LargerFontScalesControlsLinesAndClientArea) {
    const ScaleFactors f = ScaleFactors::FromCharSize(300, 330);
    EXPECT_DOUBLE_EQ(f.horizontal, 1.25);
    EXPECT_EQ(AdjustControlRect({4080, 120, 975, 375}, f), (TwipsRect{5100, 147, 1219, 458}));
    EXPECT_EQ(AdjustLineCoords({1800, 60, 2880, 60}, f), (TwipsLine{2250, 73, 3600, 73}));
    // Client area scales by the vertical factor; the frame keeps its height, with or without a
    // menu bar.
    EXPECT_EQ(AdjustFormRect({0, 0, 4000, 4470}, 3600, 870, f).height, 5270);
    EXPECT_EQ(AdjustFormRect({0, 0, 4000, 4000}, 3600, 400, f).height, 4800);
}

TEST(WindowAdjust, StaysWithinSixteenBitsAndIgnoresAnUnmeasurableFont) {
    EXPECT_EQ(ScaleTwips(30000, 2.0), 32767);
    EXPECT_EQ(ScaleTwips(-30000, 2.0), -32768);
    const ScaleFactors none = ScaleFactors::FromCharSize(0, 0);
    EXPECT_EQ(none.horizontal, 1.0);
    EXPECT_EQ(none.vertical, 1.0);
}
