// SPDX-License-Identifier: MIT
// Every button of the forms has a tooltip.
#include <QPushButton>

#include "forms/aboutdialog.h"
#include "forms/entrydialog.h"
#include "forms/marksdialog.h"
#include "forms/searchdialog.h"
#include "forms_fixture.h"
#include "tooltips.h"

using namespace qomvar;
using namespace qomvar::test;

namespace {

class FormTips : public FormsTest {};

TEST_F(FormTips, EveryButtonOfEveryFormHasATooltip) {
    SearchKind searchKind = SearchKind::Name;
    EntryContext add = Ctx(EntryMode::Add);
    const SearchContext search{tables, false, searchKind, prompter, {}};
    std::vector<std::pair<std::unique_ptr<QWidget>, int>> forms;  // with their button count
    forms.emplace_back(std::make_unique<EntryDialog>(add), 7);    // with the two postal lookups
    forms.emplace_back(std::make_unique<SearchDialog>(search), 3);
    forms.emplace_back(std::make_unique<MarksDialog>(CheckMarks{}, ScaleFactors{}), 2);
    forms.emplace_back(std::make_unique<AboutDialog>(prompter, ScaleFactors{}), 1);
    for (const auto& [form, count] : forms) {
        SCOPED_TRACE(form->objectName().toStdString());
        const ButtonTips tips = CheckButtonTips(*form);
        EXPECT_EQ(tips.buttons, count);
        EXPECT_TRUE(tips.missing.isEmpty()) << tips.missing.join(", ").toStdString();
    }
}

}  // namespace
