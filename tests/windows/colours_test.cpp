// SPDX-License-Identifier: MIT
// Every window's texts read against their backgrounds in a light, a dark and the high-contrast
// palettes: WCAG contrast of at least 4.5:1 between the colours the widgets resolve for their
// text and for the background they are painted on.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyleFactory>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

#include "allwindows.h"
#include "widgets/colourscheme.h"
#include "widgets/helpviewer.h"

using namespace qomvar;

namespace {

constexpr double kLeastContrast = 4.5;

QPalette Palette(const QColor& window, const QColor& text, const QColor& base, const QColor& button,
                 const QColor& buttonText) {
    QPalette p(button, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::ButtonText, buttonText);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    return p;
}

struct Scheme {
    const char* name;
    QPalette palette;
    bool fixedColoursKept;
};

void PrintTo(const Scheme& scheme, std::ostream* out) {
    *out << scheme.name;
}

std::vector<Scheme> Schemes() {
    QPalette light = QStyleFactory::create(QStringLiteral("Fusion"))->standardPalette();
    return {
        {"light", light, true},
        {"dark",
         Palette(QColor(53, 53, 53), QColor(240, 240, 240), QColor(42, 42, 42), QColor(60, 60, 60),
                 QColor(240, 240, 240)),
         false},
        {"high contrast dark",
         Palette(Qt::black, Qt::white, Qt::black, Qt::black, QColor(255, 255, 0)), false},
        {"high contrast light", Palette(Qt::white, Qt::black, Qt::white, Qt::white, Qt::black),
         false},
    };
}

// The colour a widget's background is painted in: that of the nearest widget, itself or one
// holding it, that fills its background.
QColor BackgroundOf(const QWidget* w) {
    while (w && !w->autoFillBackground() && !w->isWindow()) {
        w = w->parentWidget();
    }
    return w->palette().color(w->backgroundRole());
}

// Names of labels whose fixed colour stays in an ordinary light palette, as the form was drawn.
bool FixedByDesign(const QWidget* w) {
    return w->objectName() == QLatin1String("LinkLabel") &&
           w->window()->objectName() == QLatin1String("AboutDialog");
}

class WindowColours : public testing::TestWithParam<Scheme> {
  protected:
    void SetUp() override { QApplication::setPalette(GetParam().palette); }
    void TearDown() override { QApplication::setPalette(QPalette()); }
};

TEST_P(WindowColours, EveryTextStandsOutFromItsBackground) {
    test::AllWindows all;
    for (const test::WindowMaker& maker : all.Makers()) {
        const std::unique_ptr<QWidget> window = maker.make();
        int texts = 0;
        for (const QWidget* w : window->findChildren<QWidget*>()) {
            const auto* label = qobject_cast<const QLabel*>(w);
            const bool option =
                qobject_cast<const QRadioButton*>(w) || qobject_cast<const QCheckBox*>(w);
            // Disabled controls are greyed out on purpose.
            if ((!(label && !label->text().isEmpty()) && !option) || !w->isEnabled()) {
                continue;
            }
            if (GetParam().fixedColoursKept && FixedByDesign(w)) {
                continue;
            }
            ++texts;
            const QColor text = w->palette().color(w->foregroundRole());
            const QColor background = BackgroundOf(w);
            EXPECT_GE(ContrastRatio(text, background), kLeastContrast)
                << maker.name << " / " << w->objectName().toStdString() << ": "
                << text.name().toStdString() << " on " << background.name().toStdString();
        }
        EXPECT_GT(texts, 0) << maker.name;
    }
}

// Every run of the help page's text, in the colour its style gives it or the browser's text
// colour, stands out from the page.
TEST_P(WindowColours, TheHelpPageReads) {
    HelpViewer viewer({QStringLiteral(QOMVAR_HELP_DIR)});
    ASSERT_TRUE(viewer.ShowContents(nullptr));
    const auto* browser = viewer.Window()->findChild<QTextBrowser*>(QStringLiteral("HelpBrowser"));
    ASSERT_NE(browser, nullptr);
    const QPalette& page = browser->palette();
    int runs = 0;
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment run = it.fragment();
            if (run.text().trimmed().isEmpty()) {
                continue;
            }
            ++runs;
            const QTextCharFormat f = run.charFormat();
            const QColor text = f.foreground().style() != Qt::NoBrush ? f.foreground().color()
                                : f.isAnchor()                        ? page.color(QPalette::Link)
                                                                      : page.color(QPalette::Text);
            const QColor ground = f.background().style() != Qt::NoBrush ? f.background().color()
                                  : block.blockFormat().background().style() != Qt::NoBrush
                                      ? block.blockFormat().background().color()
                                      : page.color(QPalette::Base);
            EXPECT_GE(ContrastRatio(text, ground), kLeastContrast)
                << run.text().left(20).toStdString() << ": " << text.name().toStdString() << " on "
                << ground.name().toStdString();
        }
    }
    EXPECT_GT(runs, 100);
    viewer.Close();
}

// The forms keep their grey in an ordinary light palette and leave it in any other.
TEST_P(WindowColours, FormsAreGreyOnlyInTheLightPalette) {
    test::AllWindows all;
    for (const test::WindowMaker& maker : all.Makers()) {
        if (QLatin1String(maker.name) != QLatin1String("EntryDialog") &&
            QLatin1String(maker.name) != QLatin1String("AboutDialog")) {
            continue;
        }
        const std::unique_ptr<QWidget> window = maker.make();
        const QColor window_colour = window->palette().color(QPalette::Window);
        if (GetParam().fixedColoursKept) {
            EXPECT_EQ(window_colour, QColor(192, 192, 192)) << maker.name;
        } else {
            EXPECT_EQ(window_colour, GetParam().palette.color(QPalette::Window)) << maker.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Palettes, WindowColours, testing::ValuesIn(Schemes()),
                         [](const testing::TestParamInfo<Scheme>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST(ContrastRatio, MatchesTheWcagFigures) {
    EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(Qt::white, Qt::white), 1.0, 1e-9);
    // The About box's green on the forms' grey.
    EXPECT_NEAR(ContrastRatio(QColor(0, 255, 0), QColor(192, 192, 192)), 1.33, 0.01);
    EXPECT_NEAR(ContrastRatio(QColor(0, 0, 255), QColor(255, 255, 255)), 8.59, 0.01);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
