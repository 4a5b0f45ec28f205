// SPDX-License-Identifier: MIT
#include "postal/postalreaders.h"

#include <gtest/gtest.h>
#include <QFile>
#include <map>

#include "phonebook/sjis.h"

using namespace qomvar;

namespace {

QByteArray Fixture(const char* name) {
    QFile f(QStringLiteral(QOMVAR_TEST_DATA "/postal/") + QLatin1String(name));
    // EXPECT and not ASSERT: ASSERT returns without a value, which a function returning QByteArray
    // cannot do.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

// code → "office|address" of every place, "office|address|detail" where it has a detail, in the
// order read.
std::map<quint32, std::vector<QString>> ByCode(const std::vector<PostalIndex::Entry>& entries) {
    std::map<quint32, std::vector<QString>> byCode;
    for (const PostalIndex::Entry& e : entries) {
        byCode[e.code].push_back(e.office + u'|' + e.address +
                                 (e.detail.isEmpty() ? QString() : u'|' + e.detail));
    }
    return byCode;
}

using Places = std::vector<QString>;

}  // namespace

TEST(EucJis2004, EveryJisX0208CharacterComesOutAsWindows31JHasIt) {
    if (!CanDecodeEucJis2004()) {
        GTEST_SKIP() << "built without an EUC-JIS-2004 converter";
    }
    int compared = 0;
    for (int row = 1; row <= 84; ++row) {
        if (row >= 9 && row <= 15) {
            continue;  // JIS X 0213's own rows
        }
        for (int cell = 1; cell <= 94; ++cell) {
            const char euc[2] = {static_cast<char>(0xA0 + row), static_cast<char>(0xA0 + cell)};
            // The same cell in Shift-JIS.
            const int j1 = 0x20 + row;
            const int j2 = 0x20 + cell;
            // Two JIS rows share one Shift-JIS lead byte, and the second byte tells them apart.
            // For 東, row 37 and cell 76 give j1 = 0x45 and j2 = 0x6C. The lead is (0x46 >> 1) +
            // 0x70 = 0x93; the row is odd and j2 is not below 0x60, so the second byte is 0x6C +
            // 0x20 = 0x8C.
            const char sj[2] = {
                static_cast<char>(((j1 + 1) >> 1) + (j1 < 0x5F ? 0x70 : 0xB0)),
                static_cast<char>(j1 & 1 ? j2 + (j2 < 0x60 ? 0x1F : 0x20) : j2 + 0x7E)};
            const QString windows = sjis::Decode(QByteArrayView(sj, 2));
            if (windows == QChar(QChar::ReplacementCharacter)) {
                continue;  // a cell JIS X 0208 leaves empty
            }
            qsizetype invalid = 0;
            // Some cells have two Unicode readings in use. The wave dash, row 1 cell 33, must come
            // out as U+FF5E as in Windows-31J, not as U+301C, or it could not be encoded again
            // later.
            EXPECT_EQ(DecodeEucJis2004(QByteArrayView(euc, 2), &invalid), windows)
                << "1-" << row << "-" << cell;
            EXPECT_EQ(invalid, 0);
            ++compared;
        }
    }
    // Guards the skip above: if the Shift-JIS decoder failed on many cells, the loop would pass
    // while comparing almost nothing.
    EXPECT_EQ(compared, 6879);  // every character of JIS X 0208
}

TEST(EucJis2004, ABrokenOrCutSequenceBecomesOneReplacementAndIsCounted) {
    if (!CanDecodeEucJis2004()) {
        GTEST_SKIP() << "built without an EUC-JIS-2004 converter";
    }
    const QByteArray tokyo = QByteArray::fromHex("c5ecb5fe");  // 東京
    qsizetype invalid = 0;
    EXPECT_EQ(DecodeEucJis2004(tokyo + "\xff" + tokyo, &invalid), u"東京\uFFFD東京");
    EXPECT_EQ(invalid, 1);
    // The text ends after the first byte of a two-byte character, and that lone byte becomes a
    // single replacement.
    EXPECT_EQ(DecodeEucJis2004(tokyo + tokyo.left(1), &invalid), u"東京\uFFFD");
    // Still 1 after a second faulty call, so the count is set anew by each call and not added up.
    EXPECT_EQ(invalid, 1);
    // A JIS X 0213 plane-2 character (three bytes) and a kana with a combining mark.
    EXPECT_EQ(DecodeEucJis2004(QByteArray::fromHex("8fa1a1a4f7"), &invalid), u"𠂉か\u309A");
    EXPECT_EQ(invalid, 0);
}

TEST(SkkZipcode, ReadsTownsAndOfficesAndCountsWhatIsNoEntry) {
    if (!CanDecodeEucJis2004()) {
        GTEST_SKIP() << "built without an EUC-JIS-2004 converter";
    }
    std::vector<PostalIndex::Entry> entries;
    const PostalReadReport towns = ReadSkkZipcode(Fixture("SKK-JISYO.zipcode"), entries);
    EXPECT_TRUE(towns.error.isEmpty());
    EXPECT_EQ(towns.skippedLines, 3);
    EXPECT_EQ(towns.invalidBytes, 1);
    const PostalReadReport offices = ReadSkkZipcode(Fixture("SKK-JISYO.office.zipcode"), entries);
    EXPECT_EQ(offices.places, 4);
    EXPECT_EQ(offices.skippedLines, 0);
    EXPECT_EQ(towns.places + offices.places, static_cast<qsizetype>(entries.size()));

    const auto byCode = ByCode(entries);
    const std::pair<quint32, Places> expected[] = {
        {1000001, {u"|東京都千代田区千代田"_qs}},
        {100101,
         {u"|秋田県潟上市天王"_qs, u"|秋田県潟上市天王追分"_qs, u"|秋田県潟上市天王追分西"_qs}},
        {9990001, {u"|山形県酒田市剝町"_qs}},    // kept although Windows-31J lacks 剝
        {9990002, {u"|山形県酒田市注釈町"_qs}},  // without its annotation
        {9990003, {u"|山形県\uFFFD市"_qs}},
        // Without what is left of the postal service's parentheses.
        {4506201, {u"|愛知県名古屋市中村区名駅ミッドランドスクエア高層棟１階"_qs}},
        // The office's name apart; minus sign and wave dash as Windows-31J has them.
        {1008050, {u"東京海上日動火災保険　株式会社|東京都千代田区丸の内１丁目２－１"_qs}},
        {1008111, {u"架空商事|東京都千代田区千代田１～２"_qs}},
    };
    for (const auto& [code, places] : expected) {
        ASSERT_TRUE(byCode.count(code)) << code;
        EXPECT_EQ(byCode.at(code), places) << code;
    }
}

TEST(KenAll, TownsLoseThePostalServicesNotesAndTheirParenthesisedPartsGoToTheDetail) {
    std::vector<PostalIndex::Entry> entries;
    const PostalReadReport report = ReadKenAll(Fixture("KEN_ALL.CSV"), entries);
    EXPECT_TRUE(report.error.isEmpty());
    EXPECT_EQ(report.skippedLines, 1);  // the line of fourteen columns
    const auto byCode = ByCode(entries);
    const std::pair<quint32, Places> expected[] = {
        {600000, {u"|北海道札幌市中央区"_qs}},
        {600042, {u"|北海道札幌市中央区大通西|（１～１９丁目）"_qs}},
        {640820, {u"|北海道札幌市中央区大通西|（２０～２８丁目）"_qs}},
        {1630601, {u"|東京都新宿区西新宿新宿センタービル|（１階）"_qs}},
        {1630690, {u"|東京都新宿区西新宿新宿センタービル|（地階・階層不明）"_qs}},
        {4506201, {u"|愛知県名古屋市中村区名駅ミッドランドスクエア|（高層棟）（１階）"_qs}},
        {1000001, {u"|東京都千代田区千代田"_qs}},
        {1000005, {u"|東京都千代田区丸の内|（次のビルを除く）"_qs}},
        {9218046, {u"|石川県金沢市大桑町|（ア、イ、ウ、エ、オ）"_qs}},  // a list over two lines
        {981200, {u"|北海道宗谷郡猿払村"_qs}},
        {1900200, {u"|東京都西多摩郡檜原村"_qs}},
        {5220300, {u"|滋賀県犬上郡多賀町一円"_qs}},  // a town that is called 一円
        {4980000, {u"|愛知県弥富市"_qs, u"|三重県桑名郡木曽岬町"_qs}},
    };
    for (const auto& [code, places] : expected) {
        ASSERT_TRUE(byCode.count(code)) << code;
        EXPECT_EQ(byCode.at(code), places) << code;
    }
    EXPECT_EQ(byCode.count(1000099), 0u);  // no longer in use
    EXPECT_EQ(byCode.count(1000002), 0u);
    EXPECT_EQ(entries.size(), std::size(expected) + 1);
}
