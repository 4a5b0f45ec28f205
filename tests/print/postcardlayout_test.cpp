// SPDX-License-Identifier: MIT
#include "print/postcardlayout.h"

#include <gtest/gtest.h>

#include <QProcess>

#include "phonebook/sjis.h"
#include "print_fixture.h"

using namespace qomvar;
using namespace qomvar::test;

namespace {

// One pixel is about 0.085 mm, finer than the tolerances used below.
constexpr int kDpi = 300;

// The boxes as Japan Post publishes them (doc/postcard.md), worked out here from the printed
// figures rather than taken from the program: inside edges of the frames, 12.0 mm below the
// top, the last box 8.0 mm from the right edge, 5.7 × 8.0 mm, gaps 1.3 1.3 1.9 1.1 1.1 1.1.
std::array<QRectF, 7> PublishedBoxes() {
    const qreal gaps[6] = {1.3, 1.3, 1.9, 1.1, 1.1, 1.1};
    std::array<QRectF, 7> boxes;
    // Works from right to left, since the published figure is the distance from the right edge.
    // The last box spans 86.3 to 92.0 mm, the one before it ends at 92.0 - 5.7 - 1.1 = 85.2, and
    // the first begins at 44.3.
    qreal right = 100.0 - 8.0;
    for (int i = 6; i >= 0; --i) {
        boxes[static_cast<std::size_t>(i)] = QRectF(right - 5.7, 12.0, 5.7, 8.0);
        // gaps[i - 1] lies between box i - 1 and box i, so the first box has no gap to subtract.
        if (i > 0) {
            right -= 5.7 + gaps[i - 1];
        }
    }
    return boxes;
}

// The slack, a little under two pixels at 300 dpi, absorbs the rounding of ink edges to whole
// pixels.
bool Inside(const QRectF& ink, const QRectF& area, qreal slack = 0.15) {
    return area.adjusted(-slack, -slack, slack, slack).contains(ink);
}

class Postcard : public testing::Test {
  protected:
    // Renders one card per record and returns the PDF's path.
    QString Cards(const std::vector<Record>& records, const PrintOptions& options = {}) {
        // The tables are needed only while the PDF is rendered, so each call starts with empty
        // ones.
        RecordTables tables;
        std::vector<int> order;
        for (const Record& r : records) {
            // Add() yields the slot the record went into. Collecting the slots as they come makes
            // page n show the nth record, without any sorting by reading.
            order.push_back(*tables.Add(r));
        }
        const QString path = dir.filePath(QStringLiteral("cards%1.pdf").arg(++count));
        EXPECT_TRUE(RenderPdf(PostcardLayout(tables, order, options), QPageSize::Postcard, path));
        return path;
    }
    QTemporaryDir dir;
    int count = 0;
};

TEST_F(Postcard, DigitsCentredInThePublishedBoxesWithThePrinterOffset) {
    struct Case {
        int offsetX, offsetY;  // tenths of a millimetre
    };
    // No shift, then 1.5 mm right and 1.0 mm up, then 4.0 mm left and 2.5 mm down.
    for (const Case c : {Case{0, 0}, Case{15, -10}, Case{-40, 25}}) {
        PrintOptions options;
        options.offsetX = c.offsetX;
        options.offsetY = c.offsetY;
        const QString pdf =
            Cards({PrintEntry(u"山田 太郎"_qs, u"やまだ"_qs, u"123-4567"_qs)}, options);
        const QImage page = Rasterise(pdf, 1, kDpi);
        const QPointF shift(c.offsetX / 10.0, c.offsetY / 10.0);
        const std::array<QRectF, 7> boxes = PublishedBoxes();
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const QRectF box = boxes[i].translated(shift);
            // Looks half a millimetre beyond the box, so that a digit crossing its frame is seen
            // whole and fails the check below. The narrowest gap is 1.1 mm, so the search does not
            // reach the next box.
            const std::optional<QRectF> ink =
                InkBox(page, box.adjusted(-0.5, -0.5, 0.5, 0.5), kDpi);
            ASSERT_TRUE(ink) << "box " << i << " offset " << c.offsetX << "," << c.offsetY;
            EXPECT_NEAR(ink->center().x(), box.center().x(), 0.5) << "box " << i;
            EXPECT_NEAR(ink->center().y(), box.center().y(), 0.5) << "box " << i;
            EXPECT_TRUE(box.adjusted(0.3, 0.3, -0.3, -0.3).contains(*ink))
                << "box " << i << " digit touches its frame";
            if (i > 0) {
                // The strip between two frames, for example 50.0 to 51.3 mm between the first two
                // boxes. Ink here would be a hyphen or a digit out of place.
                const QRectF gap(boxes[i - 1].right(), box.top(),
                                 boxes[i].left() - boxes[i - 1].right(), box.height());
                EXPECT_FALSE(InkBox(page, gap.translated(shift), kDpi)) << "between boxes " << i;
            }
        }
        // What poppler reads there: one digit in each box, in the order of the code.
        const std::vector<PdfWord> words = PdfWords(pdf, 1);
        // The code is 1234567 without its hyphen, so box i must hold the digit i + 1 and nothing
        // else. Digits drawn as one run would be read as one word, whose centre lies in a single
        // box, and the others would come out empty.
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            QStringList inBox;
            for (const PdfWord& w : words) {
                if (boxes[i].translated(shift).contains(w.box.center())) {
                    inBox << w.text;
                }
            }
            EXPECT_EQ(inBox, QStringList{QString::number(i + 1)}) << "box " << i;
        }
    }
}

TEST_F(Postcard, CodesThatFitNoBoxesArePrintedAsStored) {
    const QString pdf =
        Cards({PrintEntry(u"a"_qs, u"a"_qs, u""_qs), PrintEntry(u"b"_qs, u"b"_qs, u"100-01"_qs),
               PrintEntry(u"c"_qs, u"c"_qs, u"〒100-0001"_qs)});
    const std::array<QRectF, 7> boxes = PublishedBoxes();
    // How many boxes are filled on each card: none without a code, the first five for 100-01, and
    // none for a code with 〒, which is printed elsewhere.
    const std::array<int, 3> inked = {0, 5, 0};
    for (int p = 0; p < 3; ++p) {
        const QImage page = Rasterise(pdf, p + 1, kDpi);
        for (int i = 0; i < 7; ++i) {
            // Requires ink in the boxes before that count and blank paper in the rest, so a digit
            // too many fails as well.
            EXPECT_EQ(InkBox(page, boxes[static_cast<std::size_t>(i)], kDpi).has_value(),
                      i < inked[static_cast<std::size_t>(p)])
                << "card " << p << " box " << i;
        }
    }
    EXPECT_TRUE(PdfText(pdf).contains(u"〒100-0001"_qs));
}

// Runs of ink columns across x: the columns of vertical text, right to left.
std::vector<QRectF> InkColumns(const QImage& page, const QRectF& region) {
    std::vector<QRectF> columns;
    // The width of one pixel, so each step looks at a strip about one pixel wide.
    const qreal step = 25.4 / kDpi;
    std::optional<QRectF> current;
    for (qreal x = region.right(); x > region.left(); x -= step) {
        const std::optional<QRectF> ink =
            InkBox(page, QRectF(x - step, region.top(), step, region.height()), kDpi);
        if (ink) {
            current = current ? current->united(*ink) : *ink;
        } else if (current && current->left() - x > 1.0) {
            columns.push_back(*current);
            current.reset();
        }
    }
    // The leftmost column may reach the region's edge before enough blank follows to close it.
    if (current) {
        columns.push_back(*current);
    }
    return columns;
}

TEST_F(Postcard, LongAddressLineBreaksAtTheMunicipalityAndStaysInItsColumns) {
    // The first line is too long for one column; the three lines take four.
    const QString pdf = Cards({PrintEntry(
        {}, u"x"_qs, {}, u"神奈川県横浜市中区山下町123番地の45\nＡＢＣマンション\n1002号室"_qs)});
    const QImage page = Rasterise(pdf, 1, kDpi);
    const std::vector<QRectF> columns = InkColumns(page, {0, 0, 100, 148});
    // An ASSERT, because the columns are indexed below.
    ASSERT_EQ(columns.size(), 4u);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        EXPECT_TRUE(Inside(columns[i], kAddressArea)) << "column " << i;
        // Narrower than a quarter of the area, so that four columns have room side by side.
        EXPECT_LT(columns[i].width(), kAddressArea.width() / 4) << "column " << i;
    }
    // The municipality's column is short, the rest of the line follows it.
    EXPECT_LT(columns[0].height(), columns[1].height());
}

TEST_F(Postcard, EveryPartStaysInItsAreaAndOnTheCard) {
    // 17 characters repeated 12 times make 204 in one line, more than the area is meant to hold at
    // a normal size.
    const QString longAddress = QString(u"東京都千代田区千代田一丁目一番一号"_qs).repeated(12);
    struct Case {
        const char* what;
        QString name;
        QString address;
    };
    const Case cases[] = {
        {"long name",
         u"寿限無寿限無五劫の擦り切れ海砂利水魚の水行末雲来末風来末食う寝る処に住む処"_qs,
         u"東京都千代田区千代田1-1"_qs},
        {"joint names", u"山田 太郎\n花子\n一郎"_qs, u"東京都千代田区千代田1-1"_qs},
        {"half-width kana", u"ﾔﾏﾀﾞ ﾀﾛｳ"_qs, u"ﾄｳｷｮｳﾄ ﾁﾖﾀﾞｸ ﾁﾖﾀﾞ 1-1 ﾊﾟｰｸﾊｲﾂ"_qs},
        {"three long lines", u"山田 太郎"_qs,
         u"北海道札幌市中央区北一条西二丁目一番地\n札幌時計台前ビルディング東館\n一二三四五号室気付"_qs},
        {"address beyond any size", u"山田 太郎"_qs, longAddress},
    };
    std::vector<Record> records;
    // Three cards for each case: the complete one, the name alone and the address alone. Name and
    // address can thus be measured separately without deciding which ink belongs to which.
    for (const Case& c : cases) {
        records.push_back(PrintEntry(c.name, u"x"_qs, u"100-0001"_qs, c.address));
        records.push_back(PrintEntry(c.name, u"x"_qs));
        records.push_back(PrintEntry({}, u"x"_qs, {}, c.address));
    }
    PrintOptions options;
    options.offsetX = -kMaxOffset;  // the furthest the dialog lets a card be moved
    const QString pdf = Cards(records, options);
    const QPointF shift(-kMaxOffset / 10.0, 0);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Pages count from 1, so case 0 has pages 1 to 3 and case 1 has pages 4 to 6.
        const int first = static_cast<int>(i) * 3 + 1;
        const QImage whole = Rasterise(pdf, first, kDpi);
        const std::optional<QRectF> all = InkBox(whole, {0, 0, 100, 148}, kDpi);
        ASSERT_TRUE(all) << cases[i].what;
        // Moved by the offset, but nothing reaches the card's edge: all of it is printed.
        EXPECT_TRUE(Inside(*all, QRectF(0, 0, 100, 148).adjusted(-10, 2, -2, -2))) << cases[i].what;
        // InkBox() cannot see beyond the page, so text cut off at the left edge would show ink
        // starting at 0. A white margin proves that nothing was cut.
        EXPECT_GT(all->left(), 0.5) << cases[i].what;
        const std::optional<QRectF> name =
            InkBox(Rasterise(pdf, first + 1, kDpi), {0, 0, 100, 148}, kDpi);
        ASSERT_TRUE(name) << cases[i].what;
        EXPECT_TRUE(Inside(*name, kNameArea.translated(shift))) << cases[i].what;
        const std::optional<QRectF> address =
            InkBox(Rasterise(pdf, first + 2, kDpi), {0, 0, 100, 148}, kDpi);
        ASSERT_TRUE(address) << cases[i].what;
        EXPECT_TRUE(Inside(*address, kAddressArea.translated(shift))) << cases[i].what;
    }
}

TEST_F(Postcard, VerticalWritingTurnsOnlyWhatJapaneseVerticalTextTurns) {
    struct Case {
        const char16_t* text;
        bool tall;
    };
    // tall says whether the printed ink is higher than it is wide. Dashes and the ellipsis are
    // turned upright, brackets are turned to lie across the column, and the numerals 一 and 二 and
    // the katakana ニ keep their horizontal strokes.
    const Case cases[] = {
        {u"ー", true},  {u"-", true},   {u"～", true},  {u"…", true},   {u"（", false},
        {u"「", false}, {u"一", false}, {u"二", false}, {u"ニ", false},
    };
    std::vector<Record> records;
    for (const Case& c : cases) {
        records.push_back(PrintEntry({}, u"x"_qs, {}, QString::fromUtf16(c.text)));
    }
    const QString pdf = Cards(records);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::optional<QRectF> ink =
            InkBox(Rasterise(pdf, static_cast<int>(i) + 1, kDpi), kAddressArea, kDpi);
        // Guards the comparison below, as a character that printed nothing has no shape to
        // measure.
        ASSERT_TRUE(ink) << QString::fromUtf16(cases[i].text).toStdString();
        EXPECT_EQ(ink->height() > ink->width(), cases[i].tall)
            << QString::fromUtf16(cases[i].text).toStdString();
    }
}

TEST_F(Postcard, CommasStopsAndSmallKanaMoveToTheUpperRightOfTheirCell) {
    // Each alone in the address's first cell, against 口, which fills the cell's middle.
    const QString pdf =
        Cards({PrintEntry({}, u"x"_qs, {}, u"口"_qs), PrintEntry({}, u"x"_qs, {}, u"、"_qs),
               PrintEntry({}, u"x"_qs, {}, u"。"_qs), PrintEntry({}, u"x"_qs, {}, u"っ"_qs)});
    // Rasterises the given card and returns the centre of its address ink. A card without ink is
    // reported and yields the origin, because an ASSERT cannot be used in a function that returns
    // a value.
    auto centre = [&](int page) {
        const std::optional<QRectF> ink = InkBox(Rasterise(pdf, page, kDpi), kAddressArea, kDpi);
        EXPECT_TRUE(ink) << "card " << page;
        return ink ? ink->center() : QPointF();
    };
    const QPointF middle = centre(1);
    for (const int page : {2, 3}) {
        EXPECT_GT(centre(page).x() - middle.x(), 1.0) << "card " << page;
        // y grows downwards, so a smaller value is higher on the card.
        EXPECT_GT(middle.y() - centre(page).y(), 1.0) << "card " << page;
    }
    // A small kana is larger than a comma and moves less, so only the direction is checked, not a
    // distance.
    EXPECT_GT(centre(4).x(), middle.x());
    EXPECT_LT(centre(4).y(), middle.y());
}

TEST_F(Postcard, SenderInTheLowerLeftOnlyWhenAsked) {
    PrintOptions options;
    options.sender = {true, sjis::Literal(u"差出 花子"), "530-0001",
                      sjis::Literal(u"大阪府大阪市北区梅田1-2-3\x1f梅田ビル5F")};
    // Without name, address or postal code the card has no recipient to print, so the ink found
    // below is the sender's.
    const Record nobody = PrintEntry({}, u"x"_qs);
    const QString with = Cards({nobody}, options);
    const QImage page = Rasterise(with, 1, kDpi);
    // Splits the card at 127 mm. The vertical columns are above, and the sender's postal code runs
    // across below them. Measured together they would give one box that says nothing about either.
    const std::optional<QRectF> columns = InkBox(page, {0, 0, 100, 127}, kDpi);
    ASSERT_TRUE(columns);
    EXPECT_TRUE(Inside(*columns, kSenderArea));
    EXPECT_EQ(InkColumns(page, kSenderArea).size(), 3u);  // two address lines and the name
    const std::optional<QRectF> code = InkBox(page, {0, 127, 100, 21}, kDpi);
    ASSERT_TRUE(code);
    // Digits do not reach below the baseline, so the bottom of the ink is the baseline itself.
    EXPECT_NEAR(code->bottom(), kSenderCodeBaseline, 0.3);
    EXPECT_LT(code->right(), kSenderArea.right());
    EXPECT_TRUE(PdfText(with).contains(u"530-0001"_qs));

    options.sender.print = false;
    // With the sender switched off the same record leaves the whole card blank, although the
    // sender's texts are still in the options.
    EXPECT_FALSE(InkBox(Rasterise(Cards({nobody}, options), 1, kDpi), {0, 0, 100, 148}, kDpi));
}

TEST_F(Postcard, TwoLineNameIsTheOrganisationInSmallerTypeAboveThePerson) {
    struct Case {
        const char* what;
        QString name;
        int honorifics;
        int columns;
    };
    const Case cases[] = {
        {"organisation and person", u"株式会社タナカ\n営業部 田中"_qs, 1, 2},
        {"joint names", u"山田 太郎\n花子\n一郎"_qs, 3, 3},
    };
    std::vector<Record> records;
    for (const Case& c : cases) {
        records.push_back(PrintEntry(c.name, u"x"_qs));
    }
    const QString pdf = Cards(records);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const int page = static_cast<int>(i) + 1;
        QString text;
        for (const PdfWord& word : PdfWords(pdf, page)) {
            text += word.text;
        }
        EXPECT_EQ(text.count(u"様"_qs), cases[i].honorifics) << cases[i].what;
        const QImage card = Rasterise(pdf, page, kDpi);
        const std::vector<QRectF> columns = InkColumns(card, {0, 0, 100, 148});
        ASSERT_EQ(columns.size(), static_cast<std::size_t>(cases[i].columns)) << cases[i].what;
        for (const QRectF& column : columns) {
            EXPECT_TRUE(Inside(column, kNameArea)) << cases[i].what;
        }
    }
    // The organisation, right of the name, is smaller and starts higher.
    const std::vector<QRectF> columns = InkColumns(Rasterise(pdf, 1, kDpi), {0, 0, 100, 148});
    ASSERT_EQ(columns.size(), 2u);
    const QRectF organisation = columns[0];
    const QRectF person = columns[1];
    EXPECT_LT(organisation.width(), 0.6 * person.width());
    EXPECT_LT(organisation.top(), person.top());
    EXPECT_NEAR(person.center().x(), kNameArea.center().x(), 1.0);  // the name stays centred
}

TEST_F(Postcard, LongNameWrapsBetweenItsWords) {
    // Too long for one column of a readable size: the family name fills the first column, the
    // given name and the honorific the second, rather than a column cut at ・ベル.
    const QString pdf =
        Cards({PrintEntry(u"アレクサンダー・グラハム・ベル 佐々木健一郎"_qs, u"x"_qs)});
    const std::vector<QRectF> columns = InkColumns(Rasterise(pdf, 1, kDpi), {0, 0, 100, 148});
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_GT(columns[0].height(), 1.6 * columns[1].height());
    EXPECT_NEAR(columns[0].bottom(), columns[1].bottom(), 1.5);  // the honorific level
    for (const QRectF& column : columns) {
        EXPECT_TRUE(Inside(column, kNameArea));
    }
}

TEST_F(Postcard, WrittenInTheMinchoFontWithDigitsInGothic) {
    QProcess fonts;
    fonts.start(QStringLiteral("pdffonts"),
                {Cards({PrintEntry(u"山田 太郎"_qs, u"やまだ"_qs, u"100-0001"_qs, u"東京都"_qs)})});
    // Also fails if pdffonts could not be started.
    ASSERT_TRUE(fonts.waitForFinished());
    const QString list = QString::fromUtf8(fonts.readAllStandardOutput());
    // Searches for a part of the name, because embedded subsets are listed with a prefix before
    // the font name.
    EXPECT_TRUE(list.contains(u"IPAMincho"_qs)) << list.toStdString();
    EXPECT_TRUE(list.contains(u"IPAGothic"_qs)) << list.toStdString();
}

}  // namespace
