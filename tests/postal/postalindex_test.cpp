// SPDX-License-Identifier: MIT
#include "postal/postalindex.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace qomvar;

namespace {

// Codes in blocks of many sizes: neighbours that share most of their text, others that share
// nothing, several places under one code, offices, a character outside the BMP.
std::vector<PostalIndex::Entry> ManyEntries() {
    // Gives 90 entries: one town for each of 70 codes, and two more for each of the ten values of
    // i that are multiples of 7.
    std::vector<PostalIndex::Entry> entries;
    for (quint32 i = 0; i < 70; ++i) {
        // Codes lie 37 apart, so the code right after a used one is always free, which the lookup
        // test relies on.
        const quint32 code = 1000000 + i * 37;
        const QString town = i % 5 == 0 ? QStringLiteral("沖縄県𠮷町%1").arg(i)
                                        : QStringLiteral("東京都千代田区町%1").arg(i);
        entries.push_back({code, {}, town});
        if (i % 7 == 0) {
            entries.push_back({code, {}, town + u"北"_qs});
            entries.push_back({code, QStringLiteral("会社%1").arg(i), town + u"１－１"_qs});
        }
    }
    return entries;
}

std::vector<QString> Addresses(const std::vector<PostalPlace>& places) {
    std::vector<QString> texts;
    for (const PostalPlace& p : places) {
        texts.push_back(p.office + u'|' + p.address);
    }
    return texts;
}

}  // namespace

TEST(PostalIndex, EveryCodeGivesBackItsPlacesInOrderAndNoOtherCodeGivesAny) {
    const std::vector<PostalIndex::Entry> entries = ManyEntries();
    // Built from the codes out of order: the index sorts by code, keeping a code's own order.
    std::vector<PostalIndex::Entry> shuffled = entries;
    // Moves the odd codes to the front. Entries of one code share its parity and the partition is
    // stable, so their own order survives, as the test requires.
    std::stable_partition(shuffled.begin(), shuffled.end(),
                          [](const PostalIndex::Entry& e) { return e.code % 2 == 1; });
    const PostalIndex index = PostalIndex::Build(shuffled, true);
    EXPECT_EQ(index.PlaceCount(), static_cast<qsizetype>(entries.size()));

    // The inner loop advances i over the run of entries with one code; this works because the
    // original list is sorted by code.
    for (std::size_t i = 0; i < entries.size();) {
        std::vector<QString> expected;
        const quint32 code = entries[i].code;
        for (; i < entries.size() && entries[i].code == code; ++i) {
            expected.push_back(entries[i].office + u'|' + entries[i].address);
        }
        const std::vector<PostalPlace> found = index.Find(code);
        EXPECT_EQ(Addresses(found), expected) << code;
        for (const PostalPlace& p : found) {
            EXPECT_EQ(p.code, code);
        }
        EXPECT_TRUE(index.Find(code + 1).empty()) << code + 1;
    }
    // Codes far below the first one, directly below it and above the last one must find nothing
    // either.
    EXPECT_TRUE(index.Find(0).empty());
    EXPECT_TRUE(index.Find(999999).empty());
    EXPECT_TRUE(index.Find(9999999).empty());
}

TEST(PostalIndex, LongestPrefixFindsTheTownOfEveryAddressAcrossBlocks) {
    const std::vector<PostalIndex::Entry> entries = ManyEntries();
    const PostalIndex index = PostalIndex::Build(entries, true);
    for (const PostalIndex::Entry& e : entries) {
        qsizetype length = 0;
        // The appended street number starts with a full-width digit on purpose: an ASCII 2 after
        // 町1 would read as 町12, another town in the list, and the longer match would win.
        const std::vector<PostalPlace> found =
            index.FindLongestPrefix(e.address + u"２丁目３番"_qs, &length);
        ASSERT_EQ(found.size(), 1u) << e.address.toStdString();
        EXPECT_EQ(found[0].code, e.code);
        EXPECT_EQ(found[0].address, e.address);
        // The length counts UTF-16 units, so 𠮷 counts as two.
        EXPECT_EQ(length, e.address.size());
    }
    // Starts at -1 so that the 0 checked below must have been written by the call.
    qsizetype length = -1;
    EXPECT_TRUE(index.FindLongestPrefix(u"大阪府大阪市", &length).empty());
    EXPECT_EQ(length, 0);
    // Without its table the index answers no address.
    EXPECT_TRUE(
        PostalIndex::Build(entries, false).FindLongestPrefix(entries[0].address, &length).empty());
}

TEST(PostalIndex, OneTownUnderSeveralCodesGivesEveryCodeAndRepeatsAreDropped) {
    const PostalIndex index = PostalIndex::Build({{4980000, {}, u"愛知県弥富市"_qs},
                                                  {4980001, {}, u"愛知県弥富市"_qs},
                                                  {4980000, {}, u"愛知県弥富市"_qs},
                                                  {4980000, {}, u"三重県桑名郡木曽岬町"_qs}},
                                                 true);
    // Of the three entries for 愛知県弥富市 the third repeats the first in code and text and is dropped.
    // The fourth shares only the code, so it stays.
    EXPECT_EQ(Addresses(index.Find(4980000)),
              (std::vector<QString>{u"|愛知県弥富市"_qs, u"|三重県桑名郡木曽岬町"_qs}));
    qsizetype length = 0;
    const std::vector<PostalPlace> found =
        index.FindLongestPrefix(u"愛知県弥富市前ケ須町", &length);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].code, 4980000u);
    EXPECT_EQ(found[1].code, 4980001u);
}

TEST(PostalIndex, ACharacterShiftJisCannotHoldIsNamedAndTheTextKeptWhole) {
    // The three entries cover an address with a character Windows-31J lacks, an office name with
    // one, and an address whose full-width minus and wave dash are in the forms Windows-31J has.
    const PostalIndex index =
        PostalIndex::Build({{9990001, {}, u"山形県酒田市剝町"_qs},
                            {9990002, u"株式会社😀"_qs, u"山形県"_qs},
                            {9990003, {}, u"東京都千代田区丸の内１－１～２"_qs}},
                           true);
    const std::vector<PostalPlace> town = index.Find(9990001);
    ASSERT_EQ(town.size(), 1u);
    EXPECT_EQ(town[0].address, u"山形県酒田市剝町");
    EXPECT_EQ(town[0].unencodable, u"剝");
    // An office's name is shown for the choice only; it never reaches the directory.
    const std::vector<PostalPlace> office = index.Find(9990002);
    ASSERT_EQ(office.size(), 1u);
    EXPECT_EQ(office[0].office, u"株式会社😀");
    EXPECT_EQ(office[0].unencodable, QString());
    // at() throws if nothing was found, which fails the test instead of reading past an empty
    // vector.
    EXPECT_EQ(index.Find(9990003).at(0).unencodable, QString());
}

TEST(PostalIndex, ACityWhoseTownsAreListedIsOnlyTheCityWhenTheAddressGoesOn) {
    const PostalIndex index = PostalIndex::Build({{1000000, {}, u"東京都千代田区"_qs},
                                                  {1010000, {}, u"東京都千代田区"_qs},
                                                  {1000001, {}, u"東京都千代田区千代田"_qs},
                                                  // A county and its village both with codes
                                                  // ending in 00, one town in the village.
                                                  {1900100, {}, u"東京都西多摩郡"_qs},
                                                  {1900200, {}, u"東京都西多摩郡檜原村"_qs},
                                                  {1900201, {}, u"東京都西多摩郡檜原村倉掛"_qs},
                                                  {5220300, {}, u"滋賀県犬上郡多賀町"_qs}},
                                                 true);
    const std::pair<QString, std::vector<bool>> cases[] = {
        {u"東京都千代田区九段南"_qs, {true, true}},  // one city under two codes
        {u"東京都千代田区"_qs, {false, false}},     {u"東京都西多摩郡檜原村人里"_qs, {true}},
        {u"東京都西多摩郡日の出町"_qs, {true}},     {u"東京都西多摩郡檜原村倉掛1"_qs, {false}},
        {u"滋賀県犬上郡多賀町多賀"_qs, {false}},  // no town of it is listed
    };
    for (const auto& [text, expected] : cases) {
        qsizetype length = 0;
        std::vector<bool> onlyCity;
        for (const PostalPlace& p : index.FindLongestPrefix(text, &length)) {
            onlyCity.push_back(p.onlyCity);
        }
        EXPECT_EQ(onlyCity, expected) << text.toStdString();
    }
}

TEST(PostalIndex, DetailsComeBackWithTheirPlacesAndThoseOfARepeatAreKeptTogether) {
    const PostalIndex index =
        PostalIndex::Build({{600042, {}, u"北海道札幌市中央区大通西"_qs, u"（１～１９丁目）"_qs},
                            {640820, {}, u"北海道札幌市中央区大通西"_qs, u"（２０～２８丁目）"_qs},
                            {1000001, {}, u"東京都千代田区千代田"_qs},
                            {1000005, {}, u"東京都千代田区丸の内"_qs, u"（１丁目）"_qs},
                            {1000005, {}, u"東京都千代田区丸の内"_qs, u"（３丁目）"_qs},
                            {1000005, {}, u"東京都千代田区丸の内"_qs, u"（１丁目）"_qs}},
                           true);
    const auto details = [](const std::vector<PostalPlace>& places) {
        std::vector<QString> texts;
        for (const PostalPlace& p : places) {
            texts.push_back(QString::number(p.code) + u' ' + p.address + p.detail);
        }
        return texts;
    };
    qsizetype length = 0;
    EXPECT_EQ(details(index.FindLongestPrefix(u"北海道札幌市中央区大通西5丁目", &length)),
              (std::vector<QString>{u"600042 北海道札幌市中央区大通西（１～１９丁目）"_qs,
                                    u"640820 北海道札幌市中央区大通西（２０～２８丁目）"_qs}));
    EXPECT_EQ(details(index.Find(1000005)),
              std::vector<QString>{u"1000005 東京都千代田区丸の内（１丁目）（３丁目）"_qs});
    EXPECT_EQ(details(index.Find(1000001)),
              std::vector<QString>{u"1000001 東京都千代田区千代田"_qs});
}
