// SPDX-License-Identifier: MIT
#include "app/mainwindow_geometry.h"

#include <QColor>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <cstdlib>

#include "widgets/accessibleroles.h"
#include "widgets/twips.h"

namespace qomvar {
namespace {

const QColor kBarNormal(128, 128, 128);
const QColor kBarHighlight(255, 0, 0);
const QColor kLineGrey(128, 128, 128);
const QColor kLineWhite(255, 255, 255);
constexpr int kThinLine = 1;  // pixels across, at any scale

// A window lower than this (twips) is minimised: its place is not worth storing.
constexpr int kLeastStoredHeight = 1000;
// The screen a window not yet on one is placed against.
constexpr QRect kFallbackScreen(0, 0, 1024, 768);

QFrame* MakeLineFrame(QWidget* parent, const QString& name, const QColor& color) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setAutoFillBackground(true);
    QPalette p = f->palette();
    p.setColor(QPalette::Window, color);
    f->setPalette(p);
    f->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Painted lines only: a screen reader passes over them.
    MarkAsDecoration(f);
    return f;
}

TwipsLine Shifted(const TwipsLine& line, int dx) {
    return {line.x1 + dx, line.y1, line.x2 + dx, line.y2};
}

TwipsLine ReachingTo(const TwipsLine& line, int x2) {
    return {line.x1, line.y1, x2, line.y2};
}

}  // namespace

void SetBarHighlight(const LayoutLine& bar, bool highlight) {
    QPalette p = bar.frame->palette();
    p.setColor(QPalette::Window, highlight ? kBarHighlight : kBarNormal);
    bar.frame->setPalette(p);
}

MainWindowGeometry::MainWindowGeometry(QMainWindow& window, const MainWindowControls& controls,
                                       QWidget* linesParent)
    : window_(window), controls_(controls) {
    auto make = [linesParent](LayoutLine& line, const char* name, const QColor& color) {
        line.frame = MakeLineFrame(linesParent, QString::fromLatin1(name), color);
    };
    make(lines_.personalBar, "PersonalBar", kBarNormal);
    for (int i = 0; i < kKanaTabCount; ++i) {
        lines_.tabBars[static_cast<std::size_t>(i)].frame =
            MakeLineFrame(linesParent, QStringLiteral("TabBar%1").arg(i), kBarNormal);
    }
    make(lines_.searchBar, "TabBar11", kBarNormal);
    make(lines_.fullListBar, "TabBar12", kBarNormal);
    make(lines_.commandRule, "CommandRule", kLineGrey);
    make(lines_.tabRule, "TabRule", kLineGrey);
    make(lines_.commandRuleLight, "CommandRuleLight", kLineWhite);
    make(lines_.openRule, "OpenRule", kLineGrey);
    make(lines_.tabRuleLight, "TabRuleLight", kLineWhite);
    make(lines_.panelLeft, "PanelLeft", kLineGrey);
    make(lines_.panelTop, "PanelTop", kLineGrey);
    make(lines_.panelRight, "PanelRight", kLineGrey);
    make(lines_.panelBottom, "PanelBottom", kLineGrey);
}

void MainWindowGeometry::PlaceLine(LayoutLine& line, const TwipsLine& c, int thickness) const {
    const int x = TwipsToPixels(std::min(c.x1, c.x2));
    const int y = TwipsToPixels(std::min(c.y1, c.y2));
    if (c.y1 == c.y2) {
        line.frame->setGeometry(x, y, std::max(1, TwipsToPixels(std::abs(c.x2 - c.x1))), thickness);
    } else {
        line.frame->setGeometry(x, y, thickness, std::max(1, TwipsToPixels(std::abs(c.y2 - c.y1))));
    }
}

void MainWindowGeometry::PlaceAtDesign(LayoutLine& line, const TwipsLine& table,
                                       int thickness) const {
    line.design = AdjustLineCoords(table, scale_);
    PlaceLine(line, line.design, thickness);
}

void MainWindowGeometry::ApplyLayout(const ScaleFactors& f) {
    using namespace layout;
    ready_ = false;
    scale_ = f;
    const MainWindowControls& c = controls_;
    const int bar = std::max(1, TwipsToPixels(ScaleTwips(kBarThickness, f.vertical)));

    PlaceAdjusted(c.openButton, kOpenButton, f);
    PlaceAdjusted(c.personalListButton, kPersonalListButton, f);
    PlaceAdjusted(c.showButton, kShowButton, f);
    PlaceAdjusted(c.addEntryButton, kAddEntryButton, f);
    PlaceAdjusted(c.deleteButton, kDeleteButton, f);
    PlaceAdjusted(c.searchButton, kSearchButton, f);
    PlaceAdjusted(c.fullListButton, kFullListButton, f);
    for (int i = 0; i < kKanaTabCount; ++i) {
        const int left = kTabLeft + i * kTabStep;
        PlaceAdjusted(c.kanaTabs[static_cast<std::size_t>(i)],
                      {left, kTabTop, kTabWidth, kTabHeight}, f);
        PlaceAtDesign(lines_.tabBars[static_cast<std::size_t>(i)],
                      {left, kTabBarY, left + kTabWidth, kTabBarY}, bar);
    }
    PlaceAdjusted(c.searchTermLabel, kSearchTermLabel, f);
    PlaceAdjusted(c.listCountLabel, kListCountLabel, f);
    for (int i = 0; i < kPanelRowCount; ++i) {
        const PanelRow& row = kPanelRows[i];
        PlaceAdjusted(c.label[static_cast<std::size_t>(i)],
                      {kCaptionLeft, row.top, kCaptionWidth, row.height}, f);
        PlaceAdjusted(c.panelValues[static_cast<std::size_t>(i)],
                      {kValueLeft, row.top, row.valueWidth, row.height}, f);
    }
    PlaceAdjusted(c.panelMarks, kPanelMarks, f);
    PlaceAdjusted(c.filterCaption, kFilterCaption, f);
    PlaceAdjusted(c.filterBox, kFilterBox, f);
    PlaceAdjusted(c.markCaption, kMarkCaption, f);
    PlaceAdjusted(c.markCombo, kMarkCombo, f);
    PlaceAdjusted(c.markValueCombo, kMarkValueCombo, f);
    // A box or drop-down list is never lower than its font needs.
    for (QWidget* w : std::initializer_list<QWidget*>{c.filterBox, c.markCombo, c.markValueCombo}) {
        w->resize(w->width(), std::max(w->height(), w->sizeHint().height()));
    }
    PlaceAtDesign(lines_.personalBar, kPersonalBar, bar);
    PlaceAtDesign(lines_.searchBar, kSearchBar, bar);
    PlaceAtDesign(lines_.fullListBar, kFullListBar, bar);
    PlaceAtDesign(lines_.commandRule, kCommandRule, kThinLine);
    PlaceAtDesign(lines_.tabRule, kTabRule, kThinLine);
    PlaceAtDesign(lines_.commandRuleLight, kCommandRuleLight, kThinLine);
    PlaceAtDesign(lines_.openRule, kOpenRule, kThinLine);
    PlaceAtDesign(lines_.tabRuleLight, kTabRuleLight, kThinLine);
    PlaceAtDesign(lines_.panelLeft, kPanelLeftLine, kThinLine);
    PlaceAtDesign(lines_.panelTop, kPanelTopLine, kThinLine);
    PlaceAtDesign(lines_.panelRight, kPanelRightLine, kThinLine);
    PlaceAtDesign(lines_.panelBottom, kPanelBottomLine, kThinLine);

    // The telephone buttons keep their picture's size and only move.
    for (auto [button, rect] :
         {std::pair{c.phonePicture, kPhonePicture}, std::pair{c.carrierPicture, kCarrierPicture}}) {
        const QSize picture = button->sizeHint();
        button->setGeometry(TwipsToPixels(ScaleTwips(rect.left, f.horizontal)),
                            TwipsToPixels(ScaleTwips(rect.top, f.vertical)), picture.width(),
                            picture.height());
    }

    // The list reaches down to the panel's bottom line.
    TwipsRect list = AdjustControlRect(kEntryList, f);
    list.height = lines_.panelBottom.design.y1 - list.top;
    PlaceTwips(c.entryList, list);

    // The client area below the menu bar scales by the vertical factor; the menu bar is the
    // frame that keeps its height.
    const int menuTwips = PixelsToTwips(window_.menuBar()->sizeHint().height());
    const TwipsRect form =
        AdjustFormRect({0, 0, kWindowWidth, kWindowHeight}, kClientHeight, menuTwips, f);
    window_.resize(TwipsToPixels(form.width), TwipsToPixels(form.height));

    CaptureDesign();
    ready_ = true;
}

void MainWindowGeometry::CaptureDesign() {
    const MainWindowControls& c = controls_;
    design_.width = PixelsToTwips(window_.width());
    design_.height = PixelsToTwips(window_.height());
    design_.listWidth = PixelsToTwips(c.entryList->width());
    design_.listHeight = PixelsToTwips(c.entryList->height());
    design_.showLeft = PixelsToTwips(c.showButton->x());
    design_.addLeft = PixelsToTwips(c.addEntryButton->x());
    design_.deleteLeft = PixelsToTwips(c.deleteButton->x());
    design_.pictureLeft = ScaleTwips(layout::kPhonePicture.left, scale_.horizontal);
    // Every caption, and every value, shares one left edge.
    design_.captionLeft = PixelsToTwips(c.label.front()->x());
    design_.valueLeft = PixelsToTwips(c.panelValues.front()->x());
    for (int i = 0; i < layout::kPanelRowCount; ++i) {
        design_.valueWidths[static_cast<std::size_t>(i)] =
            PixelsToTwips(c.panelValues[static_cast<std::size_t>(i)]->width());
    }
    design_.marksWidth = PixelsToTwips(c.panelMarks->width());
    design_.filterTop = PixelsToTwips(c.filterBox->y());
    design_.filterWidth = PixelsToTwips(c.filterBox->width());
    design_.marksChoiceLeft = {PixelsToTwips(c.markCaption->x()), PixelsToTwips(c.markCombo->x()),
                               PixelsToTwips(c.markValueCombo->x())};
    window_.setMinimumSize(TwipsToPixels(design_.width), TwipsToPixels(design_.height));
}

void MainWindowGeometry::ApplyPlacement(const WindowPlacement& p) {
    QScreen* const s = window_.screen();
    const QRect screen = s ? s->geometry() : kFallbackScreen;
    const QRect desktop = s ? s->virtualGeometry() : screen;
    int top = p.top > PixelsToTwips(screen.height()) ? 0 : p.top;
    int left = p.left > PixelsToTwips(screen.width()) ? 0 : p.left;
    if (p.height > 0) {
        window_.resize(window_.width(), TwipsToPixels(p.height));
    }
    if (p.width > 0) {
        window_.resize(TwipsToPixels(p.width), window_.height());
    }
    // A window whose title bar is above every screen, or that lies left of them all but a
    // sliver, could not be reached to move it back.
    constexpr int kMinVisiblePixels = 100;
    if (TwipsToPixels(top) < desktop.top()) {
        top = 0;
    }
    if (TwipsToPixels(left) + window_.width() < desktop.left() + kMinVisiblePixels) {
        left = 0;
    }
    window_.move(TwipsToPixels(left), TwipsToPixels(top));
}

std::optional<WindowPlacement> MainWindowGeometry::PlacementToStore() const {
    if (window_.isMinimized() || PixelsToTwips(window_.height()) <= kLeastStoredHeight) {
        return std::nullopt;
    }
    return WindowPlacement{PixelsToTwips(window_.pos().y()), PixelsToTwips(window_.pos().x()),
                           PixelsToTwips(window_.height()), PixelsToTwips(window_.width())};
}

void MainWindowGeometry::ApplyResizeRules() {
    if (window_.isMinimized() || !ready_) {
        return;
    }
    const int w = PixelsToTwips(window_.width());
    const int h = PixelsToTwips(window_.height());
    if (h < design_.height) {
        window_.resize(window_.width(), TwipsToPixels(design_.height));
        return;
    }
    if (w < design_.width) {
        window_.resize(TwipsToPixels(design_.width), window_.height());
        return;
    }
    const int dx = w - design_.width;
    const int dy = h - design_.height;
    // The panel's texts (an address, two numbers) need the room as much as the list's lines.
    const int listGain = dx / 2;
    const MainWindowControls& c = controls_;
    c.entryList->resize(TwipsToPixels(design_.listWidth + listGain),
                        TwipsToPixels(design_.listHeight + dy));
    PlaceLine(lines_.panelLeft, Shifted(lines_.panelLeft.design, listGain), kThinLine);
    PlaceLine(lines_.panelRight, Shifted(lines_.panelRight.design, dx), kThinLine);
    for (LayoutLine* edge : {&lines_.panelTop, &lines_.panelBottom}) {
        PlaceLine(*edge, ReachingTo(Shifted(edge->design, listGain), edge->design.x2 + dx),
                  kThinLine);
    }
    for (int i = 0; i < layout::kPanelRowCount; ++i) {
        QLabel* caption = c.label[static_cast<std::size_t>(i)];
        QLabel* value = c.panelValues[static_cast<std::size_t>(i)];
        caption->move(TwipsToPixels(design_.captionLeft + listGain), caption->y());
        value->setGeometry(
            TwipsToPixels(design_.valueLeft + listGain), value->y(),
            TwipsToPixels(design_.valueWidths[static_cast<std::size_t>(i)] + dx - listGain),
            value->height());
    }
    c.panelMarks->setGeometry(TwipsToPixels(design_.captionLeft + listGain), c.panelMarks->y(),
                              TwipsToPixels(design_.marksWidth + dx - listGain),
                              c.panelMarks->height());
    // The filter row stays under the list, which takes the gain in height.
    const int filterShift = TwipsToPixels(design_.filterTop + dy) - c.filterBox->y();
    for (QWidget* w : std::initializer_list<QWidget*>{c.filterCaption, c.filterBox, c.markCaption,
                                                      c.markCombo, c.markValueCombo}) {
        w->move(w->x(), w->y() + filterShift);
    }
    c.filterBox->resize(TwipsToPixels(design_.filterWidth + listGain), c.filterBox->height());
    const std::array<QWidget*, 3> choice = {c.markCaption, c.markCombo, c.markValueCombo};
    for (std::size_t i = 0; i < choice.size(); ++i) {
        choice[i]->move(TwipsToPixels(design_.marksChoiceLeft[i] + listGain), choice[i]->y());
    }
    for (QWidget* picture : {c.phonePicture, c.carrierPicture}) {
        picture->move(TwipsToPixels(design_.pictureLeft + dx), picture->y());
    }
    c.showButton->move(TwipsToPixels(design_.showLeft + dx), c.showButton->y());
    c.addEntryButton->move(TwipsToPixels(design_.addLeft + dx), c.addEntryButton->y());
    c.deleteButton->move(TwipsToPixels(design_.deleteLeft + dx), c.deleteButton->y());
    for (LayoutLine* rule :
         {&lines_.commandRule, &lines_.tabRule, &lines_.commandRuleLight, &lines_.tabRuleLight}) {
        PlaceLine(*rule, ReachingTo(rule->design, w), kThinLine);
    }
}

}  // namespace qomvar
