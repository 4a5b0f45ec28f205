// SPDX-License-Identifier: MIT
#include "forms/marksdialog.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "forms_fixture.h"

using namespace qomvar;
using namespace qomvar::test;

namespace {

class CheckList : public FormsTest {};

TEST_F(CheckList, EveryMarkIsCaptionedAsTheFieldTableSays) {
    MarksDialog d(CheckMarks{}, {});
    d.show();
    for (std::size_t i = 0; i < kMarkFields.size(); ++i) {
        const QString label = QStringLiteral("MarkCaption%1").arg(i + 1);
        EXPECT_EQ(Child<QLabel>(d, qPrintable(label))->text(),
                  InfoOf(kMarkFields[i]).formCaption.toString())
            << i;
    }
}

TEST_F(CheckList, ShowsStoredMarksAndFinishHandsThemBack) {
    Record r = Entry(u"山田", u"やまだ");
    r[Field::Mark1] = "";
    r[Field::Mark2] = S(u"○");
    r[Field::Mark3] = S(u"×");
    r[Field::Mark4] = "x";  // written elsewhere: no item matches
    MarksDialog d(MarksOf(r), {});
    d.show();
    const int expected[] = {0, 1, 2, -1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(
            Child<QComboBox>(d, qPrintable(QStringLiteral("MarkBox%1").arg(i)))->currentIndex(),
            expected[i]);
    }
    EXPECT_FALSE(d.Chosen());
    Child<QComboBox>(d, "MarkBox0")->setCurrentIndex(3);
    Child<QPushButton>(d, "StoreButton")->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    ASSERT_TRUE(d.Chosen());
    EXPECT_EQ(*d.Chosen(), (CheckMarks{S(u"△"), S(u"○"), S(u"×"), ""}));
}

TEST_F(CheckList, AbortHandsNothingBack) {
    MarksDialog d(MarksOf(Entry(u"山田", u"やまだ")), {});
    d.show();
    Child<QComboBox>(d, "MarkBox1")->setCurrentIndex(1);
    Child<QPushButton>(d, "DiscardButton")->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_FALSE(d.Chosen());
}

}  // namespace
