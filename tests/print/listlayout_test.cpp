// SPDX-License-Identifier: MIT
#include "print/listlayout.h"

#include <gtest/gtest.h>

#include <QPrinter>
#include <algorithm>
#include <optional>

#include "phonebook/readingindex.h"
#include "phonebook/sjis.h"
#include "print_fixture.h"

using namespace qomvar;
using namespace qomvar::test;

namespace {

// Each test gets its own tables and a temporary directory, which is removed together with its PDFs
// when the test ends.
class AddressList : public testing::Test {
  protected:
    // Renders the list of every entry of tables in reading order; returns the PDF's path.
    QString List(const QString& fileName = u"/home/hanako/住所録.TXT"_qs) {
        const std::vector<int> order = RebuildReadingIndex(tables, false);
        // Used only to measure text. It has the same HighResolution mode as the printer in
        // RenderPdf, so measured and printed sizes agree.
        QPrinter metrics(QPrinter::HighResolution);
        // The counter gives each call its own file, so a test can list twice without overwriting
        // the first PDF.
        const QString path = dir.filePath(QStringLiteral("list%1.pdf").arg(++count));
        EXPECT_TRUE(
            RenderPdf(AddressListLayout(tables, order, fileName, &metrics), QPageSize::A4, path));
        return path;
    }
    RecordTables tables;
    QTemporaryDir dir;
    int count = 0;
};

// Readings through every kana row, in hiragana, katakana and half-width katakana.
QString Reading(int i) {
    // The heads repeat every 11 entries and the padded number keeps readings distinct: 12 gives
    // head 1 and the reading カ012.
    static const QStringList heads = {u"あ"_qs, u"カ"_qs, u"ｻ"_qs,  u"た"_qs, u"ナ"_qs, u"は"_qs,
                                      u"ﾏ"_qs,  u"や"_qs, u"ら"_qs, u"わ"_qs, u"ａ"_qs};
    return heads[i % heads.size()] + QString::number(i, 10).rightJustified(3, u'0');
}

TEST_F(AddressList, EveryEntryOnceInReadingOrderAndNoRowSplitAcrossPages) {
    for (int i = 0; i < RecordTables::kClassicSlotCount; ++i) {
        // Every third entry has three address lines, so rows of several heights meet page ends.
        const QString n = QString::number(i).rightJustified(3, u'0');
        const QString address = i % 3 == 0 ? u"東京都千代田区\n千代田一丁目\n末尾"_qs + n
                                           : u"大阪府大阪市北区 末尾"_qs + n;
        tables.Add(PrintEntry(u"個人"_qs + n, Reading(i), u"100-0001"_qs, address,
                              u"03-1234-5678\n090-0000-0000"_qs));
    }
    const QString pdf = List();
    const std::vector<int> order = RebuildReadingIndex(tables, false);
    const QString text = PdfText(pdf);
    qsizetype last = -1;
    for (const int r : order) {
        const QString name = u"個人"_qs + QString::number(r).rightJustified(3, u'0');
        const qsizetype at = text.indexOf(name);
        ASSERT_GE(at, 0) << name.toStdString();
        EXPECT_GT(at, last) << name.toStdString() << " out of reading order";
        EXPECT_EQ(text.count(name), 1) << name.toStdString();
        last = at;
    }
    const int pages = PdfPageCount(pdf);
    ASSERT_GT(pages, 10);
    for (int p = 1; p <= pages; ++p) {
        QString pageText;
        for (const PdfWord& w : PdfWords(pdf, p)) {
            pageText += w.text + u' ';
        }
        // The footer: the file name and the page number.
        EXPECT_TRUE(pageText.contains(u"/home/hanako/住所録.TXT"_qs)) << "page " << p;
        EXPECT_TRUE(pageText.contains(QStringLiteral("%1 / %2").arg(p).arg(pages))) << "page " << p;
        // A row's first and last lines are on the same page.
        for (int i = 0; i < RecordTables::kClassicSlotCount; ++i) {
            const QString n = QString::number(i).rightJustified(3, u'0');
            EXPECT_EQ(pageText.contains(u"個人"_qs + n), pageText.contains(u"末尾"_qs + n))
                << "entry " << i << " split at page " << p;
        }
    }
}

TEST_F(AddressList, KanaRowsAsHeadingsAndEveryFieldOfARow) {
    Record full =
        PrintEntry(u"青木 一郎"_qs, u"あおき"_qs, u"100-0001"_qs, u"東京都千代田区\n一丁目"_qs,
                   u"03-1111-2222\n090-3333-4444"_qs, u"大学の友人\n二行目"_qs);
    full[Field::Mark1] = sjis::Literal(u"○");
    full[Field::Mark2] = sjis::Literal(u"×");
    full[Field::Mark3] = sjis::Literal(u"△");
    tables.Add(full);
    tables.Add(PrintEntry(u"ｶﾄｳ ﾊﾅｺ"_qs, u"ｶﾄｳ"_qs));  // half-width kana, row か
    tables.Add(PrintEntry(u"加藤 次郎"_qs, u"かとう"_qs));
    tables.Add(PrintEntry(u"小野 ゐ"_qs, u"ゐの"_qs));  // old kana, read in the わ row
    tables.Add(PrintEntry(u"和田"_qs, u"わだ"_qs));
    tables.Add(PrintEntry(u"Smith"_qs, u"smith"_qs));  // 他
    tables.Add(PrintEntry(u"漢字"_qs, u"漢字"_qs));    // a reading in kanji: 他 too
    const QString text = PdfText(List());
    const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    QStringList headings;
    for (const QString& line : lines) {
        const QString l = line.trimmed();
        if (l.size() == 1 && QStringView(u"あかさたなはまやらわ他").contains(l[0])) {
            headings << l;
        }
    }
    EXPECT_EQ(headings, (QStringList{u"他"_qs, u"あ"_qs, u"か"_qs, u"わ"_qs, u"他"_qs}));
    for (const QString& shown :
         {u"青木 一郎"_qs, u"あおき"_qs, u"03-1111-2222"_qs, u"090-3333-4444"_qs, u"100-0001"_qs,
          u"東京都千代田区"_qs, u"一丁目"_qs, u"大学の友人"_qs, u"二行目"_qs, u"○"_qs, u"×"_qs,
          u"△"_qs, u"ｶﾄｳ ﾊﾅｺ"_qs}) {
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString();
    }
    EXPECT_FALSE(text.contains(u"MEM1"_qs));
    EXPECT_FALSE(text.contains(u"無題"_qs));
    EXPECT_TRUE(PdfText(List({})).contains(u"無題"_qs));
}

// Each column heading is the field table's and stands over the values of its own field.
TEST_F(AddressList, EveryColumnIsHeadedAsTheFieldTableSays) {
    const struct {
        Field field;
        const char16_t* value;
    } columns[] = {{Field::Name, u"青木"},      {Field::Reading, u"あおき"},
                   {Field::Phone, u"03-1111"},  {Field::PostalCode, u"100-0001"},
                   {Field::Address, u"東京都"}, {Field::Remarks, u"友人"},
                   {Field::Mark1, u"○"},        {Field::Mark2, u"×"},
                   {Field::Mark3, u"△"},        {Field::Mark4, u"◎"}};
    Record r = PrintEntry({}, {});
    for (const auto& c : columns) {
        r[c.field] = sjis::Literal(c.value);
    }
    r[Field::Remarks] = kRemarkPrefix + r[Field::Remarks];
    tables.Add(r);
    const std::vector<PdfWord> words = PdfWords(List(u"list.TXT"_qs), 1);
    // The headings are the top line; poppler may part a heading's characters into words.
    qreal top = words.front().box.top();
    for (const PdfWord& w : words) {
        top = std::min(top, w.box.top());
    }
    std::vector<PdfWord> headings;
    std::vector<PdfWord> values;
    for (const PdfWord& w : words) {
        (w.box.top() < top + 1 ? headings : values).push_back(w);
    }
    std::sort(headings.begin(), headings.end(),
              [](const PdfWord& a, const PdfWord& b) { return a.box.left() < b.box.left(); });
    for (std::size_t i = 1; i < headings.size();) {
        if (headings[i].box.left() - headings[i - 1].box.right() < 1) {
            headings[i - 1].text += headings[i].text;
            headings[i - 1].box |= headings[i].box;
            headings.erase(headings.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    auto left = [](const std::vector<PdfWord>& in, QStringView text) -> std::optional<qreal> {
        for (const PdfWord& w : in) {
            if (w.text == text) {
                return w.box.left();
            }
        }
        return std::nullopt;
    };
    for (const auto& c : columns) {
        const QString heading = InfoOf(c.field).listHeading.toString();
        SCOPED_TRACE(heading.toStdString());
        const std::optional<qreal> headingLeft = left(headings, heading);
        const std::optional<qreal> valueLeft = left(values, c.value);
        ASSERT_TRUE(headingLeft && valueLeft);
        // The narrowest column is 5 mm wide.
        EXPECT_NEAR(*headingLeft, *valueLeft, 1.5);
    }
}

TEST_F(AddressList, LongTextWrapsInsideItsColumn) {
    // A long name and nothing else: all ink of the row stays in the name column.
    tables.Add(PrintEntry(u"寿限無寿限無五劫の擦り切れ海砂利水魚の水行末雲来末風来末"_qs, {}));
    const QString pdf = List();
    const QImage page = Rasterise(pdf, 1, 150);
    const QRectF rows(0, 25, 210, 240);  // below the column titles, above the footer
    const std::optional<QRectF> ink = InkBox(page, rows, 150);
    ASSERT_TRUE(ink);
    // The name column runs from 10 mm to 40 mm across the page.
    EXPECT_GE(ink->left(), 10.0);
    EXPECT_LE(ink->right(), 10.0 + 30.0);
    EXPECT_GT(ink->height(), 8.0);  // wrapped onto several lines
}

TEST_F(AddressList, RowTallerThanAPageContinuesOnTheNextRatherThanBeingLost) {
    QStringList remark;
    for (int i = 0; i < 90; ++i) {
        remark << u"備考行"_qs + QString::number(i);
    }
    tables.Add(PrintEntry(u"長い備考"_qs, u"あ"_qs, {}, {}, {}, remark.join(u'\n')));
    tables.Add(PrintEntry(u"次の人"_qs, u"い"_qs));
    const QString pdf = List();
    const QString text = PdfText(pdf);
    for (int i = 0; i < 90; ++i) {
        EXPECT_TRUE(text.contains(u"備考行"_qs + QString::number(i) + u'\n')) << i;
    }
    EXPECT_TRUE(text.contains(u"次の人"_qs));
    // Two pages mean that the tall row began on the first page instead of leaving it blank, and
    // that the next entry followed it on the second.
    EXPECT_EQ(PdfPageCount(pdf), 2);
}

}  // namespace
