// SPDX-License-Identifier: MIT
#include "forms/searchdialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "forms_fixture.h"
#include "phonebook/search.h"

using namespace qomvar;
using namespace qomvar::test;

namespace {

class SearchForm : public FormsTest {
  protected:
    void SetUp() override {
        tables.Add(Entry(u"山田", u"やまだ"));  // 0
        Record r = Entry(u"鈴木", u"すずき");   // 1
        r[Field::PostalCode] = "045";
        tables.Add(r);
        Record s = Entry(u"秘密", u"やまもと");  // 2
        s[Field::Secret] = kSecretMark;
        tables.Add(s);
    }
    SearchContext Ctx(bool secretsVisible = false) {
        return {tables, secretsVisible, searchKind, prompter, {}};
    }
    SearchKind searchKind = SearchKind::Name;
};

TEST_F(SearchForm, EachButtonSetsTheKindAndHandsItsResultsOver) {
    const SearchContext ctx = Ctx();
    SearchDialog f(ctx);
    std::vector<SearchOutcome> seen;
    QObject::connect(&f, &SearchDialog::Searched,
                     [&](const SearchOutcome& o) { seen.push_back(o); });
    f.show();
    auto* box = Child<QLineEdit>(f, "SearchBox");
    EXPECT_EQ(f.focusWidget(), box);
    EXPECT_FALSE(f.LastSearch().has_value());

    Type(box, u"やま"_qs);
    QTest::keyClick(box, Qt::Key_Return);  // the name search is the default button
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].searchKind, SearchKind::Name);
    EXPECT_EQ(seen[0].term, S(u"やま"));
    EXPECT_EQ(seen[0].results, std::vector<int>{0});

    box->setText(u"045"_qs);
    Child<QPushButton>(f, "FreeSearchButton")->click();
    EXPECT_EQ(searchKind, SearchKind::Free);
    Child<QPushButton>(f, "NameSearchButton")->click();
    EXPECT_EQ(searchKind, SearchKind::Name);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].results, std::vector<int>{1});
    EXPECT_EQ(seen[2].results, std::vector<int>{});

    // An empty term only sets the kind.
    box->clear();
    Child<QPushButton>(f, "FreeSearchButton")->click();
    EXPECT_EQ(searchKind, SearchKind::Free);
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(f.LastSearch()->term, "045");
    EXPECT_EQ(f.LastSearch()->searchKind, SearchKind::Name);
}

TEST_F(SearchForm, UnstorableCharacterIsNamedAndNotSearched) {
    const SearchContext ctx = Ctx();
    SearchDialog f(ctx);
    f.show();
    Child<QLineEdit>(f, "SearchBox")->setText(u"山😀"_qs);
    Child<QPushButton>(f, "NameSearchButton")->click();
    ASSERT_EQ(prompter.Boxes().size(), 1);
    EXPECT_TRUE(prompter.Boxes().first().text.contains(u"😀"_qs));
    EXPECT_FALSE(f.LastSearch().has_value());
    EXPECT_EQ(Child<QLineEdit>(f, "SearchBox")->text(), u"山😀");
}

TEST_F(SearchForm, OnlyTheCloseButtonAcceptsEscLeavesTheDialogOpen) {
    const SearchContext ctx = Ctx();
    SearchDialog f(ctx);
    f.show();
    QTest::keyClick(Child<QLineEdit>(f, "SearchBox"), Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    Child<QPushButton>(f, "CancelButton")->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);

    SearchDialog g(ctx);
    g.show();
    g.close();
    EXPECT_EQ(g.result(), QDialog::Rejected);
}

TEST_F(SearchForm, LatinAndKanaAccessKeysBothPressTheButton) {
    const SearchContext ctx = Ctx(true);
    SearchDialog f(ctx);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(Child<QPushButton>(f, "FreeSearchButton")->text(), u"ﾌﾘｰ検索(&F)");
    Child<QLineEdit>(f, "SearchBox")->setText(u"やまも"_qs);
    const std::pair<Qt::Key, QString> keys[] = {{Qt::Key_F, u"f"_qs}, {Qt::Key(u'ﾌ'), u"ﾌ"_qs}};
    for (const auto& [key, text] : keys) {
        searchKind = SearchKind::Name;
        QTest::sendKeyEvent(QTest::Click, &f, key, text, Qt::AltModifier);
        // An access key presses the button visibly and releases it from the event loop.
        EXPECT_TRUE(QTest::qWaitFor([&] { return searchKind == SearchKind::Free; }))
            << text.toStdString();
    }
    ASSERT_TRUE(f.LastSearch().has_value());
    EXPECT_EQ(f.LastSearch()->results, std::vector<int>{2});
}

}  // namespace
