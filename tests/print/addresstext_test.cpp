// SPDX-License-Identifier: MIT
#include "print/addresstext.h"

#include <gtest/gtest.h>

using namespace qomvar;

namespace {

struct TextCase {
    const char16_t* stored;
    const char16_t* shown;
};

TEST(VerticalText, AddressDigitsAsKanjiNumeralsAndHyphensAsLongVowelMark) {
    const TextCase cases[] = {
        {u"1-2-3", u"一ー二ー三"},
        {u"１０２号", u"一〇二号"},  // full-width digits, zero as 〇
        {u"3−4", u"三ー四"},         // U+2212, as pasted from elsewhere
        {u"５－１", u"五ー一"},      // what Shift-JIS 0x817C decodes to
        {u"A-101", u"Ａー一〇一"},
        {u"ﾊﾟｰｸﾊｲﾂ 5F", u"パークハイツ　五Ｆ"},  // half-width kana joined, blank full width
        {u"東京都千代田区", u"東京都千代田区"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(ToVerticalAddress(QStringView(c.stored)), QString::fromUtf16(c.shown))
            << QString::fromUtf16(c.stored).toStdString();
    }
}

TEST(VerticalText, NamesInFullWidthWithVoicingMarksJoined) {
    const TextCase cases[] = {
        {u"ﾔﾏﾀﾞ ﾀﾛｳ", u"ヤマダ　タロウ"},
        {u"ｶﾞｯｺｳ ﾊﾟﾝ", u"ガッコウ　パン"},
        {u"Smith 3", u"Ｓｍｉｔｈ　３"},  // digits of a name stay digits
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(ToFullWidth(QStringView(c.stored)), QString::fromUtf16(c.shown));
    }
}

TEST(VerticalText, MunicipalityEndsAfterCityWardOrTownOfDistrict) {
    const TextCase cases[] = {
        {u"東京都千代田区千代田一ー一", u"東京都千代田区"},
        {u"神奈川県横浜市中区山下町", u"神奈川県横浜市中区"},  // ward of a designated city
        {u"京都府京都市左京区岡崎", u"京都府京都市左京区"},
        {u"札幌市中央区北一条西", u"札幌市中央区"},  // no prefecture
        {u"長野県北佐久郡軽井沢町大字軽井沢", u"長野県北佐久郡軽井沢町"},
        {u"千葉県市川市八幡", u"千葉県市川市"},  // names that begin with a suffix
        {u"福島県郡山市朝日", u"福島県郡山市"},
        {u"東京都町田市森野", u"東京都町田市"},
        {u"長野県大町市大町", u"長野県大町市"},
        {u"三重県四日市市諏訪町", u"三重県四日市市"},
        {u"東京都中央区築地市場", u"東京都中央区"},  // a later 市 is no city
        {u"パレスコート一〇一号", u""},
    };
    for (const TextCase& c : cases) {
        const QString line = QString::fromUtf16(c.stored);
        EXPECT_EQ(line.left(MunicipalityLength(line)), QString::fromUtf16(c.shown))
            << line.toStdString();
    }
}

TEST(VerticalText, ColumnsBreakAtTheMunicipalityThenWhereTheyMust) {
    struct Case {
        QStringList lines;
        int first;
        int next;
        QStringList columns;
    };
    const Case cases[] = {
        // A line that fits is not broken, a long one breaks after its municipality.
        {{u"東京都千代田区千代田一ー一"_qs}, 20, 18, {u"東京都千代田区千代田一ー一"_qs}},
        {{u"東京都千代田区千代田一ー一"_qs}, 10, 8, {u"東京都千代田区"_qs, u"千代田一ー一"_qs}},
        // Every stored line starts a column; blank lines and blanks at the ends go.
        {{u"東京都千代田区"_qs, u""_qs, u"　千代田一ー一"_qs, u"パレス一〇一号"_qs},
         20,
         18,
         {u"東京都千代田区"_qs, u"千代田一ー一"_qs, u"パレス一〇一号"_qs}},
        // No municipality: cut at the capacity, never with ー or a small kana on top.
        {{u"あいうえおかきくけこさしす"_qs},
         5,
         4,
         {u"あいうえお"_qs, u"かきくけ"_qs, u"こさしす"_qs}},
        {{u"あいうえおーかきく"_qs}, 5, 5, {u"あいうえ"_qs, u"おーかきく"_qs}},
        {{u"あいうえおっかきく"_qs}, 5, 5, {u"あいうえ"_qs, u"おっかきく"_qs}},
        {{u"あいうえお々かきく"_qs}, 5, 5, {u"あいうえ"_qs, u"お々かきく"_qs}},
        // A municipality longer than the column is cut like any text.
        {{u"北海道札幌市中央区北一条"_qs}, 4, 4, {u"北海道札"_qs, u"幌市中央"_qs, u"区北一条"_qs}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BreakIntoColumns(c.lines, c.first, c.next), c.columns)
            << c.lines.join(u'/').toStdString();
    }
}

TEST(VerticalText, NameColumnsBreakBetweenWordsAndNeverBeforeWhatCannotStartOne) {
    struct Case {
        const char16_t* name;
        int capacity;
        QStringList columns;
    };
    const Case cases[] = {
        {u"佐々木　健一郎", 10, {u"佐々木　健一郎　様"_qs}},  // fits: not broken
        {u"佐々木　健一郎", 6, {u"佐々木"_qs, u"健一郎　様"_qs}},
        // At the blank even where the capacity would allow a cut inside a word.
        {u"アレクサンダー・グラハム・ベル　佐々木健一郎",
         15,
         {u"アレクサンダー・グラハム・ベル"_qs, u"佐々木健一郎　様"_qs}},
        {u"山田 太郎", 3, {u"山田"_qs, u"太郎"_qs, u"様"_qs}},  // half-width blank too
        // A word longer than its column: after a ・ in the column's second half, and never
        // with ー, 々, a small kana or ） on top.
        {u"ジョン・スミス", 6, {u"ジョン・"_qs, u"スミス　様"_qs}},
        {u"アレクサンダー", 6, {u"アレクサン"_qs, u"ダー　様"_qs}},
        {u"小佐々健太", 2, {u"小"_qs, u"佐々"_qs, u"健太"_qs, u"様"_qs}},
        {u"ハイジャック", 4, {u"ハイ"_qs, u"ジャック"_qs, u"様"_qs}},
        {u"山田（旧姓）花子", 5, {u"山田（旧"_qs, u"姓）花子"_qs, u"様"_qs}},
        {u"　", 5, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BreakNameIntoColumns(QStringView(c.name), u"　様", c.capacity), c.columns)
            << QString::fromUtf16(c.name).toStdString() << " in " << c.capacity;
    }
}

TEST(VerticalText, PostalCodeDigitsForTheBoxes) {
    struct Case {
        const char16_t* stored;
        std::optional<QString> digits;
    };
    const Case cases[] = {
        {u"100-0001", u"1000001"_qs},  {u"１００－０００１", u"1000001"_qs},
        {u"1000001", u"1000001"_qs},   {u" 100 - 0001 ", u"1000001"_qs},
        {u"100-01", u"10001"_qs},  // an old five-digit code fills the first five boxes
        {u"100", u"100"_qs},           {u"", u""_qs},
        {u"〒100-0001", std::nullopt},  // printed as stored, not guessed at
        {u"ABC-1234", std::nullopt},   {u"100-00012", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PostalCodeDigits(QStringView(c.stored)), c.digits)
            << QString::fromUtf16(c.stored).toStdString();
    }
}

}  // namespace
