#include "forms/formchklist.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "forms_fixture.h"

using namespace qomvar;
using namespace qomvar::test;

namespace {

class CheckList : public FormsTest {};

TEST_F(CheckList, EveryMarkIsCaptionedAsTheFieldTableSays) {
    tables.Add(Entry(u"山田", u"やまだ"));
    currentRecord = 0;
    EntryContext ctx = Ctx(EntryMode::Modify);
    FormChkList d(ctx);
    d.show();
    for (std::size_t i = 0; i < kMarkFields.size(); ++i) {
        const QString label = QStringLiteral("Label%1").arg(i + 1);
        EXPECT_EQ(Child<QLabel>(d, qPrintable(label))->text(),
                  SpecOf(kMarkFields[i]).formCaption.toString())
            << i;
    }
}

TEST_F(CheckList, ShowsStoredMarksAndFinishWritesThemBack) {
    Record r = Entry(u"山田", u"やまだ");
    r[Field::Chk1] = "";
    r[Field::Chk2] = S(u"○");
    r[Field::Chk3] = S(u"×");
    r[Field::Chk4] = "x";  // written elsewhere: no item matches
    tables.Add(Entry(u"他", u"ほか"));
    tables.Add(r);
    currentRecord = 1;
    EntryContext ctx = Ctx(EntryMode::Modify);
    FormChkList d(ctx);
    d.show();
    // Item 0 stands for an empty mark, 1 for ○, 2 for × and 3 for △; -1 means that nothing is
    // selected.
    const int expected[] = {0, 1, 2, -1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Child<QComboBox>(d, qPrintable(QStringLiteral("Combo%1").arg(i)))->currentIndex(),
                  expected[i]);
    }
    Child<QComboBox>(d, "Combo0")->setCurrentIndex(3);
    Child<QPushButton>(d, "Command1")->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(tables.At(1)[Field::Chk1], S(u"△"));
    EXPECT_EQ(tables.At(1)[Field::Chk2], S(u"○"));
    EXPECT_EQ(tables.At(1)[Field::Chk3], S(u"×"));
    // The unmatched x is gone: with nothing selected, finishing writes an empty mark.
    EXPECT_EQ(tables.At(1)[Field::Chk4], "");
    // Slot 0 is not the current record and must stay untouched.
    EXPECT_EQ(tables.At(0)[Field::Chk1], "");
    EXPECT_EQ(changed, 1);
}

TEST_F(CheckList, AbortStoresNothing) {
    tables.Add(Entry(u"山田", u"やまだ"));
    currentRecord = 0;
    EntryContext ctx = Ctx(EntryMode::Modify);
    FormChkList d(ctx);
    d.show();
    Child<QComboBox>(d, "Combo1")->setCurrentIndex(1);
    Child<QPushButton>(d, "Command2")->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(tables.At(0)[Field::Chk2], "");
    EXPECT_EQ(changed, 0);
}

}  // namespace
