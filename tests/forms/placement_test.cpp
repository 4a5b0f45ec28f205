// SPDX-License-Identifier: MIT
#include <QGuiApplication>
#include <QScreen>
#include <functional>
#include <memory>
#include <type_traits>

#include "forms/aboutdialog.h"
#include "forms/entrydialog.h"
#include "forms/marksdialog.h"
#include "forms/searchdialog.h"
#include "forms_fixture.h"
#include "widgets/twips.h"

using namespace qomvar;
using namespace qomvar::test;

namespace {

class Placement : public FormsTest {};

// Each form opens in the middle of the whole screen; the check list a little right of and
// below it, so that the entry form it belongs to stays in sight.
TEST_F(Placement, FormsOpenCentredOnTheScreen) {
    EntryContext entry = Ctx(EntryMode::Add);
    std::remove_reference_t<decltype(SearchContext::searchKind)> searchKind{};
    const SearchContext search{tables, false, searchKind, prompter, {}};
    const struct {
        const char* name;
        std::function<std::unique_ptr<QWidget>()> open;
        QPoint offset;
    } cases[] = {
        {"EntryDialog", [&] { return std::make_unique<EntryDialog>(entry); }, {}},
        {"AboutDialog",
         [&] { return std::make_unique<AboutDialog>(prompter, ScaleFactors{}); },
         {}},
        {"MarksDialog",
         [] { return std::make_unique<MarksDialog>(CheckMarks{}, ScaleFactors{}); },
         {TwipsToPixels(900), TwipsToPixels(500)}},
        {"SearchDialog without a main window",
         [&] { return std::make_unique<SearchDialog>(search); },
         {}},
    };
    const QRect s = QGuiApplication::primaryScreen()->geometry();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QWidget> form = c.open();
        EXPECT_EQ(form->pos(), QPoint(s.left() + (s.width() - form->width()) / 2 + c.offset.x(),
                                      s.top() + (s.height() - form->height()) / 2 + c.offset.y()));
    }
}

}  // namespace
