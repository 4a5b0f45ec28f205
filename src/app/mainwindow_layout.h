// SPDX-License-Identifier: MIT
#pragma once
// The main window's layout table in twips, for a display on which "あ" of the window font
// measures 240 x 270 twips. Positions are relative to the client area below the menu bar.

#include "widgets/windowadjust.h"

namespace qomvar::layout {

constexpr int kWindowWidth = 7125;  // the whole window, menu bar included
constexpr int kWindowHeight = 5550;
constexpr int kClientHeight = 5160;  // below the menu bar

// Command row.
constexpr TwipsRect kOpenButton{60, 90, 1035, 390};
constexpr TwipsRect kPersonalListButton{1170, 90, 1185, 390};
constexpr TwipsRect kSearchButton{2400, 90, 870, 390};
constexpr TwipsRect kFullListButton{3315, 90, 900, 390};
constexpr TwipsRect kShowButton{4320, 90, 900, 390};
constexpr TwipsRect kAddEntryButton{5265, 90, 870, 390};
constexpr TwipsRect kDeleteButton{6180, 90, 900, 390};

// Kana tabs and the search-term label over them.
constexpr int kTabLeft = 60;
constexpr int kTabTop = 630;
constexpr int kTabWidth = 390;
constexpr int kTabStep = 405;
constexpr int kTabHeight = 375;
constexpr TwipsRect kSearchTermLabel{60, 630, 4440, 375};
// The number of lines listed, right of the tabs.
constexpr TwipsRect kListCountLabel{4620, 690, 1500, 315};

// Indicator bars (thick lines) above the view buttons and the tabs.
constexpr int kBarThickness = 45;
constexpr TwipsLine kPersonalBar{1170, 30, 2355, 30};  // PersonalBar over 個人ﾘｽﾄ
constexpr TwipsLine kSearchBar{2400, 30, 3270, 30};    // TabBar11 over 検索
constexpr TwipsLine kFullListBar{3315, 30, 4215, 30};  // TabBar12 over 全ﾘｽﾄ
constexpr int kTabBarY = 570;                          // TabBar0..TabBar10 over the tabs

// The list and the record panel.
constexpr TwipsRect kEntryList{60, 1125, 3450, 2820};
constexpr int kPanelLeft = 3600;
constexpr int kPanelRight = 7065;
constexpr int kPanelTop = 1125;
constexpr int kPanelBottom = 4590;
constexpr int kCaptionLeft = 3645;
constexpr int kCaptionWidth = 465;
constexpr int kValueLeft = 4155;
constexpr int kValueWidth = 2865;
struct PanelRow {
    int top;
    int height;
    int valueWidth;
};
constexpr int kPanelRowCount = 5;
constexpr PanelRow kPanelRows[kPanelRowCount] = {
    {1185, 360, kValueWidth},  // name
    {1590, 360, 2340},         // telephone, beside its dial button
    {1995, 360, 1200},         // postal code, beside the carrier-dial button
    {2400, 840, kValueWidth},  // address, three lines
    {3285, 600, kValueWidth},  // remarks, two lines
};
// The entry's four marks, two lines under the remarks, across caption and value.
constexpr TwipsRect kPanelMarks{kCaptionLeft, 3930, kPanelRight - 45 - kCaptionLeft, 600};
// The two dial buttons share one left edge (the resize rules move both to it).
constexpr TwipsRect kPhonePicture{6555, 1590, 465, 360};
constexpr TwipsRect kCarrierPicture{6555, 1995, 465, 360};

// The filter row under the list and the panel: the box that narrows the list as the user
// types, and the mark and value that narrow it too.
constexpr TwipsRect kFilterCaption{60, 4710, 645, 315};
constexpr TwipsRect kFilterBox{705, 4650, 2805, 375};
constexpr TwipsRect kMarkCaption{3600, 4710, 645, 315};
constexpr TwipsRect kMarkCombo{4245, 4650, 1500, 375};
constexpr TwipsRect kMarkValueCombo{5805, 4650, 1050, 375};

// Thin lines. The etched separators, a grey line over a white one, reach the window's width.
constexpr TwipsLine kCommandRule{0, 540, kWindowWidth, 540};  // CommandRule under the command row
constexpr TwipsLine kCommandRuleLight{0, 555, kWindowWidth, 555};  // CommandRuleLight
constexpr TwipsLine kTabRule{0, 1065, kWindowWidth, 1065};         // TabRule under the tabs
constexpr TwipsLine kTabRuleLight{0, 1080, kWindowWidth, 1080};    // TabRuleLight
constexpr TwipsLine kOpenRule{1132, 90, 1132, 480};                // OpenRule after the Open button
// The record panel's frame.
constexpr TwipsLine kPanelLeftLine{kPanelLeft, kPanelTop, kPanelLeft, kPanelBottom};  // PanelLeft
constexpr TwipsLine kPanelTopLine{kPanelLeft, kPanelTop, kPanelRight, kPanelTop};     // PanelTop
constexpr TwipsLine kPanelRightLine{kPanelRight, kPanelTop, kPanelRight,
                                    kPanelBottom};  // PanelRight
constexpr TwipsLine kPanelBottomLine{kPanelLeft, kPanelBottom, kPanelRight,
                                     kPanelBottom};  // PanelBottom

}  // namespace qomvar::layout
