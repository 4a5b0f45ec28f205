#pragma once
// The main window's layout table in twips, for a display on which "あ" of the window font
// measures 240 x 270 twips. Positions are relative to the client area below the menu bar.

#include "platform/windowadjust.h"

namespace qomvar::layout {

constexpr int kWindowWidth = 7125;  // the whole window, menu bar included
constexpr int kWindowHeight = 4470;
constexpr int kClientHeight = 4080;  // below the menu bar

// Command row.
constexpr TwipsRect kReadBotn{60, 90, 1035, 390};
constexpr TwipsRect kKojinBotn{1170, 90, 1185, 390};
constexpr TwipsRect kSeachBotn{2400, 90, 870, 390};
constexpr TwipsRect kItiranBotn{3315, 90, 900, 390};
constexpr TwipsRect kHyoujiBotn{4320, 90, 900, 390};
constexpr TwipsRect kSinkiBotn{5265, 90, 870, 390};
constexpr TwipsRect kSakujhoBotn{6180, 90, 900, 390};

// Kana tabs and the search-term label over them.
constexpr int kTabLeft = 60;
constexpr int kTabTop = 630;
constexpr int kTabWidth = 390;
constexpr int kTabStep = 405;
constexpr int kTabHeight = 375;
constexpr TwipsRect kLabelKoumoku{60, 630, 4440, 375};

// Indicator bars (thick lines) above the view buttons and the tabs.
constexpr int kBarThickness = 45;
constexpr TwipsLine kLineM{1170, 30, 2355, 30};
constexpr TwipsLine kLineP11{2400, 30, 3270, 30};
constexpr TwipsLine kLineP12{3315, 30, 4215, 30};
constexpr int kTabBarY = 570;

// The list and the record panel.
constexpr TwipsRect kList1{60, 1125, 3450, 2820};
constexpr int kPanelLeft = 3600;
constexpr int kPanelRight = 7065;
constexpr int kPanelTop = 1125;
constexpr int kPanelBottom = 3945;
constexpr int kCaptionLeft = 3645;
constexpr int kCaptionWidth = 465;
constexpr int kValueLeft = 4155;
constexpr int kValueWidth = 2865;
struct PanelRow {
    int top;
    int height;
    int valueWidth;
};
constexpr PanelRow kPanelRows[5] = {
    {1185, 360, kValueWidth},  // name
    {1590, 360, 2340},         // telephone, beside its dial button
    {1995, 360, 1200},         // postal code, beside the carrier-dial button
    {2400, 840, kValueWidth},  // address, three lines
    {3285, 600, kValueWidth},  // remarks, two lines
};
// The two dial buttons share one left edge (the resize rules move both to it).
constexpr TwipsRect kImageTel{6555, 1590, 465, 360};
constexpr TwipsRect kImageNcc{6555, 1995, 465, 360};

// Thin lines: Line1..Line5 separators (the horizontal ones reach the window's width),
// Line6..Line9 the panel's frame.
constexpr TwipsLine kLines[9] = {
    {0, 540, kWindowWidth, 540},                            // Line1 under the command row
    {0, 1065, kWindowWidth, 1065},                          // Line2 under the tabs
    {0, 555, kWindowWidth, 555},                            // Line3 under Line1 (etched)
    {1132, 90, 1132, 480},                                  // Line4 after the Open button
    {0, 1080, kWindowWidth, 1080},                          // Line5 under Line2 (etched)
    {kPanelLeft, kPanelTop, kPanelLeft, kPanelBottom},      // Line6 left of the panel
    {kPanelLeft, kPanelTop, kPanelRight, kPanelTop},        // Line7 top of the panel
    {kPanelRight, kPanelTop, kPanelRight, kPanelBottom},    // Line8 right of the panel
    {kPanelLeft, kPanelBottom, kPanelRight, kPanelBottom},  // Line9 bottom of the panel
};

}  // namespace qomvar::layout
