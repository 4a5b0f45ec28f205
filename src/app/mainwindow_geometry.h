// SPDX-License-Identifier: MIT
#pragma once
// The main window's geometry: its lines by what they are, the placement of every control from
// the layout table, the stored window placement, and the rules that stretch the list and move
// the right-hand controls when the window grows. Values stay in twips until they go on a widget.

#include <array>
#include <optional>

#include "app/mainwindow_layout.h"
#include "app/settings.h"
#include "phonebook/kanarows.h"
#include "widgets/windowadjust.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QMainWindow;
class QPushButton;
class QWidget;

namespace qomvar {

// A straight line of the layout, kept in twips so the resize rules can move it.
struct LayoutLine {
    QFrame* frame = nullptr;
    TwipsLine design;  // after the window adjustment
};

// Every line of the main window; the comments give each one's object name.
struct MainWindowLines {
    // Indicator bars: thick, red over the active view and kana tab.
    LayoutLine personalBar;                         // PersonalBar over 個人ﾘｽﾄ
    std::array<LayoutLine, kKanaTabCount> tabBars;  // TabBar0..TabBar10 over the kana tabs
    LayoutLine searchBar;                           // TabBar11 over 検索
    LayoutLine fullListBar;                         // TabBar12 over 全ﾘｽﾄ
    // Etched separators, a grey line over a white one.
    LayoutLine commandRule;       // CommandRule under the command row
    LayoutLine tabRule;           // TabRule under the tabs
    LayoutLine commandRuleLight;  // CommandRuleLight
    LayoutLine openRule;          // OpenRule after the Open button
    LayoutLine tabRuleLight;      // TabRuleLight
    // The record panel's frame.
    LayoutLine panelLeft;    // PanelLeft
    LayoutLine panelTop;     // PanelTop
    LayoutLine panelRight;   // PanelRight
    LayoutLine panelBottom;  // PanelBottom
};

// The main window's controls that the layout places; the window owns them.
struct MainWindowControls {
    QPushButton* openButton = nullptr;
    QPushButton* personalListButton = nullptr;
    QPushButton* searchButton = nullptr;
    QPushButton* fullListButton = nullptr;
    QPushButton* showButton = nullptr;
    QPushButton* addEntryButton = nullptr;
    QPushButton* deleteButton = nullptr;
    std::array<QPushButton*, kKanaTabCount> kanaTabs{};
    QLabel* searchTermLabel = nullptr;
    QListView* entryList = nullptr;
    QLabel* listCountLabel = nullptr;
    std::array<QLabel*, layout::kPanelRowCount> label{};        // the panel's captions
    std::array<QLabel*, layout::kPanelRowCount> panelValues{};  // the panel's values
    QLabel* panelMarks = nullptr;
    QWidget* phonePicture = nullptr;
    QWidget* carrierPicture = nullptr;
    QLabel* filterCaption = nullptr;
    QLineEdit* filterBox = nullptr;
    QLabel* markCaption = nullptr;
    QComboBox* markCombo = nullptr;
    QComboBox* markValueCombo = nullptr;
};

// An indicator bar in the colour of the active view, or in the normal one.
void SetBarHighlight(const LayoutLine& bar, bool highlight);

class MainWindowGeometry {
  public:
    // Makes the window's lines on linesParent, above the controls made before.
    MainWindowGeometry(QMainWindow& window, const MainWindowControls& controls,
                       QWidget* linesParent);

    MainWindowLines& Lines() { return lines_; }

    // Places every control and line from the layout table for the factors and gives the window
    // its design size, which becomes its minimum and the base of the resize rules.
    void ApplyLayout(const ScaleFactors& f);
    // The stored place and size; a place beyond the screen falls back to its edge.
    void ApplyPlacement(const WindowPlacement& placement);
    // The place and size to store at unload; none for a minimised window, which keeps the
    // stored ones.
    std::optional<WindowPlacement> PlacementToStore() const;
    // After a resize: never below the design size; the separators take the gain in width, the
    // list and the record panel share it (the panel moves by the list's share and widens by the
    // rest), the buttons right of the panel move with it; the filter row keeps to the bottom,
    // its box as wide as the list and its marks choice under the panel.
    void ApplyResizeRules();

  private:
    // The design geometry the resize rules start from (twips).
    struct Design {
        int width = 0;
        int height = 0;
        int listWidth = 0;
        int listHeight = 0;
        int showLeft = 0;
        int addLeft = 0;
        int deleteLeft = 0;
        int pictureLeft = 0;
        int captionLeft = 0;
        int valueLeft = 0;
        std::array<int, layout::kPanelRowCount> valueWidths{};
        int marksWidth = 0;
        int filterTop = 0;  // of the filter box; the row's other controls keep their offset
        int filterWidth = 0;
        std::array<int, 3> marksChoiceLeft{};  // the caption and the two combos
    };

    void PlaceLine(LayoutLine& line, const TwipsLine& coords, int thicknessPixels) const;
    void PlaceAtDesign(LayoutLine& line, const TwipsLine& table, int thicknessPixels) const;
    void CaptureDesign();

    QMainWindow& window_;
    MainWindowControls controls_;
    MainWindowLines lines_;
    ScaleFactors scale_;
    Design design_;
    bool ready_ = false;  // the resize rules wait until the layout has been applied
};

}  // namespace qomvar
