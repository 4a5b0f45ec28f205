// SPDX-License-Identifier: MIT
#include "postal/filedictionary.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>

using namespace qomvar;

namespace {

QString Fixture(const char* name) {
    return QStringLiteral(QOMVAR_TEST_DATA "/postal/") + QLatin1String(name);
}

const QString kNoData = u"辞書なし"_qs;

std::vector<PostalSource> SkkFixtures() {
    return {{PostalSourceKind::SkkTowns, Fixture("SKK-JISYO.zipcode")},
            {PostalSourceKind::SkkOffices, Fixture("SKK-JISYO.office.zipcode")}};
}

// Puts each place into one string, "code office|address", so that whole results compare at once.
// The code is a plain number: 010-0101 shows as 100101, and a town without an office shows as
// "1000001 |...".
std::vector<QString> Texts(const PostalResult& r) {
    std::vector<QString> texts;
    for (const PostalPlace& p : r.places) {
        texts.push_back(QString::number(p.code) + u' ' + p.office + u'|' + p.address);
    }
    return texts;
}

std::vector<quint32> Codes(const PostalResult& r) {
    std::vector<quint32> codes;
    for (const PostalPlace& p : r.places) {
        codes.push_back(p.code);
    }
    return codes;
}

class SkkFixtureDictionary : public testing::Test {
  protected:
    // A skip in SetUp keeps the test body from running, so the tests below need no check of their
    // own.
    void SetUp() override {
        if (!CanDecodeEucJis2004()) {
            GTEST_SKIP() << "built without an EUC-JIS-2004 converter";
        }
    }
    // GoogleTest builds a new fixture object for each test, so no test sees data or reports loaded
    // by another.
    FilePostalDictionary dictionary{SkkFixtures, kNoData};
};

}  // namespace

TEST_F(SkkFixtureDictionary, CodeGivesItsTownsOrItsOffice) {
    EXPECT_EQ(Texts(dictionary.FindCode(1000001)),
              std::vector<QString>{u"1000001 |東京都千代田区千代田"_qs});
    EXPECT_EQ(
        Texts(dictionary.FindCode(100101)),
        (std::vector<QString>{u"100101 |秋田県潟上市天王"_qs, u"100101 |秋田県潟上市天王追分"_qs,
                              u"100101 |秋田県潟上市天王追分西"_qs}));
    const PostalResult office = dictionary.FindCode(1008050);
    EXPECT_EQ(office.status, PostalStatus::Found);
    EXPECT_EQ(Texts(office),
              std::vector<QString>{
                  u"1008050 東京海上日動火災保険　株式会社|東京都千代田区丸の内１丁目２－１"_qs});
    EXPECT_EQ(office.places[0].unencodable, QString());

    const PostalResult unknown = dictionary.FindCode(1234568);
    // Skipped lines alone leave the status at NotFound and only add a warning to the message; a
    // file that cannot be used at all gives Unreadable, as a later test shows.
    EXPECT_EQ(unknown.status, PostalStatus::NotFound);
    EXPECT_TRUE(unknown.places.empty());
    // The three lines of the town file that are no entry might have held it.
    EXPECT_EQ(unknown.message, u"郵便番号の辞書（"_qs +
                                   QDir::toNativeSeparators(Fixture("SKK-JISYO.zipcode")) +
                                   u"）の 3 行は読めませんでした。"_qs);

    ASSERT_EQ(dictionary.Reports().size(), 2u);
    EXPECT_EQ(dictionary.Reports()[0].read.skippedLines, 3);
}

TEST_F(SkkFixtureDictionary, AddressGivesTheCodesOfItsLongestTown) {
    struct Case {
        QString address;
        std::vector<quint32> codes;
    };
    const Case cases[] = {
        {u"東京都千代田区丸の内１－１"_qs, {1000005}},
        {u"東京都 千代田区\n丸の内1-1\u3000丸ビル"_qs, {1000005}},
        {u"東京都千代田区九段南"_qs, {1000000}},  // only the city is known
        {u"千代田区丸の内"_qs, {1000005}},        // without the prefecture
        {u"府中市宮西町2-1"_qs, {1830022}},
        {u"府中市本町"_qs, {1830000, 7260000}},  // a city of that name in two prefectures
        {u"愛知県弥富市前ケ須町"_qs, {4980000}},
        // The town as typed and as the dictionary writes it differ in ヶ ケ が ガ, の 之, 竜 龍.
        {u"北海道札幌市中央区旭ヶ丘5丁目"_qs, {640941}},
        {u"東京都千代田区霞ヶ関2-1-1"_qs, {1000013}},
        {u"竜ヶ崎市久保台"_qs, {3010001}},
        {u"鹿児島市岡の原町"_qs, {8911201}},
        // The street addresses of offices are no towns.
        {u"東京都千代田区丸の内１丁目２－１"_qs, {1000005}},
        {u"大阪府大阪市北区"_qs, {}},
        {u"東京"_qs, {}},
        {u"都"_qs, {}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        const PostalResult r = dictionary.FindAddress(c.address);
        EXPECT_EQ(Codes(r), c.codes) << c.address.toStdString();
        EXPECT_EQ(r.status, c.codes.empty() ? PostalStatus::NotFound : PostalStatus::Found);
    }
    const PostalResult r = dictionary.FindAddress(u"千代田区丸の内");
    ASSERT_EQ(r.places.size(), 1u);
    EXPECT_EQ(r.places[0].address, u"東京都千代田区丸の内");
    // The place is the dictionary's, in its own spelling.
    EXPECT_EQ(dictionary.FindAddress(u"千代田区霞ヶ関").places.at(0).address,
              u"東京都千代田区霞が関");
}

TEST_F(SkkFixtureDictionary, AnAddressThatMatchesOnlyItsCityIsMarked) {
    // Each place as code, and "city" where only the city matched.
    const std::pair<QString, std::vector<QString>> cases[] = {
        {u"北海道札幌市中央区宮の森1条"_qs, {u"600000 city"_qs}},
        {u"東京都千代田区九段南"_qs, {u"1000000 city"_qs}},
        // A city of that name in two prefectures; only one of them has towns listed.
        {u"府中市本町"_qs, {u"1830000 city"_qs, u"7260000"_qs}},
        {u"北海道札幌市中央区"_qs, {u"600000"_qs}},  // the city was all the address said
        {u"北海道札幌市中央区旭ヶ丘5丁目"_qs, {u"640941"_qs}},
        {u"東京都千代田区丸の内1-1"_qs, {u"1000005"_qs}},  // a town
        {u"愛知県弥富市前ケ須町"_qs, {u"4980000"_qs}},     // a code for the whole city
    };
    for (const auto& [address, expected] : cases) {
        std::vector<QString> found;
        for (const PostalPlace& p : dictionary.FindAddress(address).places) {
            found.push_back(QString::number(p.code) + (p.onlyCity ? u" city"_qs : QString()));
        }
        EXPECT_EQ(found, expected) << address.toStdString();
    }
}

TEST(FilePostalDictionary, WithoutDataEveryLookupSaysSoUntilDataAppear) {
    int asked = 0;
    std::vector<PostalSource> sources;
    FilePostalDictionary dictionary(
        [&] {
            ++asked;
            return sources;
        },
        kNoData);
    const PostalResult byCode = dictionary.FindCode(1000001);
    EXPECT_EQ(byCode.status, PostalStatus::NoData);
    EXPECT_EQ(byCode.message, kNoData);
    EXPECT_EQ(dictionary.FindAddress(u"東京都").status, PostalStatus::NoData);
    EXPECT_EQ(asked, 2);

    sources = {{PostalSourceKind::KenAll, Fixture("KEN_ALL.CSV")}};
    EXPECT_EQ(Texts(dictionary.FindCode(1000001)),
              std::vector<QString>{u"1000001 |東京都千代田区千代田"_qs});
    EXPECT_EQ(Codes(dictionary.FindAddress(u"石川県金沢市大桑町ア")),
              std::vector<quint32>{9218046});
    EXPECT_EQ(dictionary.FindCode(1).status, PostalStatus::NotFound);
    EXPECT_EQ(asked, 3);  // read once
}

// Prepared in the background, the files are read once, before any lookup; a lookup that comes
// while they are read waits for them and answers as the first lookup would have.
TEST(FilePostalDictionary, PreparedInTheBackgroundTheFilesAreReadOnceBeforeAnyLookup) {
    std::atomic<int> asked = 0;
    std::promise<void> first;
    FilePostalDictionary dictionary(
        [&] {
            if (++asked == 1) {
                first.set_value();
            }
            return std::vector<PostalSource>{{PostalSourceKind::KenAll, Fixture("KEN_ALL.CSV")}};
        },
        kNoData);
    dictionary.PrepareInBackground();
    dictionary.PrepareInBackground();
    ASSERT_EQ(first.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_EQ(Texts(dictionary.FindCode(1000001)),
              std::vector<QString>{u"1000001 |東京都千代田区千代田"_qs});
    EXPECT_EQ(Codes(dictionary.FindAddress(u"石川県金沢市大桑町ア")),
              std::vector<quint32>{9218046});
    EXPECT_EQ(asked, 1);
}

// No data yet when the background read looked: the next lookup looks again. A dictionary that
// goes while it reads waits for the read to end.
TEST(FilePostalDictionary, ABackgroundReadWithoutDataLeavesTheLookupToLookAgain) {
    std::atomic<int> asked = 0;
    std::promise<void> first;
    FilePostalDictionary dictionary(
        [&] {
            if (++asked == 1) {
                first.set_value();
                return std::vector<PostalSource>{};
            }
            return std::vector<PostalSource>{{PostalSourceKind::KenAll, Fixture("KEN_ALL.CSV")}};
        },
        kNoData);
    dictionary.PrepareInBackground();
    ASSERT_EQ(first.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_EQ(dictionary.FindCode(1000001).status, PostalStatus::Found);
    EXPECT_EQ(asked, 2);

    auto going = std::make_unique<FilePostalDictionary>(SkkFixtures, kNoData);
    going->PrepareInBackground();
    going.reset();
}

TEST(FilePostalDictionary, AFileThatCannotBeReadIsNamedWhenTheCodeIsNotFound) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(u"SKK-JISYO.zipcode"_qs);
    const QString empty = dir.filePath(u"KEN_ALL.CSV"_qs);
    QFile f(empty);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not,a,postal,file\r\n");
    // Closing flushes the text to disk before the dictionary opens the file by its path.
    f.close();
    FilePostalDictionary dictionary(
        [&] {
            return std::vector<PostalSource>{{PostalSourceKind::SkkTowns, missing},
                                             {PostalSourceKind::KenAll, empty},
                                             {PostalSourceKind::KenAll, Fixture("KEN_ALL.CSV")}};
        },
        kNoData);
    // Two bad sources do not stop the third one from being used, and a code that is found is
    // reported as Found despite them.
    EXPECT_EQ(dictionary.FindCode(1000005).status, PostalStatus::Found);
    const PostalResult unknown = dictionary.FindCode(1234568);
    // The code might have stood in a file that could not be used, so the answer must not be a
    // plain NotFound. The message names both the missing file and the one without a single code.
    EXPECT_EQ(unknown.status, PostalStatus::Unreadable);
    EXPECT_TRUE(unknown.message.contains(QDir::toNativeSeparators(missing)))
        << unknown.message.toStdString();
    EXPECT_TRUE(unknown.message.contains(QDir::toNativeSeparators(empty)));
    EXPECT_TRUE(unknown.message.contains(u"郵便番号が一つもありません"));
    EXPECT_EQ(dictionary.FindAddress(u"大阪府").status, PostalStatus::Unreadable);
}

TEST(FilePostalDictionary, AFileOverTheBoundIsNotReadAndTheMessageGivesTheBound) {
    QTemporaryDir dir;
    QFile fixture(Fixture("KEN_ALL.CSV"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray lines = fixture.readAll();
    constexpr qint64 kMiB = 1024 * 1024;
    const QString large = dir.filePath(u"KEN_ALL.CSV"_qs);
    QFile out(large);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    while (out.size() <= kMiB) {
        out.write(lines);
    }
    out.close();
    const auto sources = [&] {
        return std::vector<PostalSource>{{PostalSourceKind::KenAll, large},
                                         {PostalSourceKind::SkkTowns, dir.path()}};
    };

    FilePostalDictionary bounded(sources, kNoData, kMiB);
    const PostalResult r = bounded.FindCode(1000001);
    EXPECT_EQ(r.status, PostalStatus::Unreadable);
    EXPECT_TRUE(
        r.message.contains(QDir::toNativeSeparators(large) +
                           u"）を読めませんでした。\nファイルが大きすぎます（1 MB まで）。"_qs))
        << r.message.toStdString();
    EXPECT_TRUE(r.message.contains(u"通常のファイルではありません。"));

    FilePostalDictionary roomier(sources, kNoData, 2 * kMiB);
    EXPECT_EQ(roomier.FindCode(1000001).status, PostalStatus::Found);
}

TEST(InstalledPostalSources, KenAllInTheUsersFolderTakesThePlaceOfTheSkkTownFile) {
    QTemporaryDir home;
    QTemporaryDir system;
    ASSERT_TRUE(QDir(system.path()).mkpath(u"skk"_qs));
    for (const char* name : {"SKK-JISYO.zipcode", "SKK-JISYO.office.zipcode"}) {
        ASSERT_TRUE(QFile::copy(Fixture(name), system.filePath(u"skk/"_qs + QLatin1String(name))));
    }
    // On Linux, QStandardPaths takes the user's and the system's data folders from these two
    // variables. Both are redirected, so files really installed on the machine cannot change the
    // result.
    const QByteArray oldHome = qgetenv("XDG_DATA_HOME");
    const QByteArray oldDirs = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(system.path()));

    // The path is given even though the folder does not exist yet; it is created further down.
    EXPECT_EQ(UserPostalFolder(), home.path() + u"/qomvar/postal"_qs);
    std::vector<PostalSource> sources = InstalledPostalSources();
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(sources[0].kind, PostalSourceKind::SkkTowns);
    EXPECT_EQ(sources[0].path, system.filePath(u"skk/SKK-JISYO.zipcode"_qs));
    EXPECT_EQ(sources[1].kind, PostalSourceKind::SkkOffices);

    ASSERT_TRUE(QDir(home.path()).mkpath(u"qomvar/postal"_qs));
    ASSERT_TRUE(
        QFile::copy(Fixture("KEN_ALL.CSV"), home.filePath(u"qomvar/postal/KEN_ALL.CSV"_qs)));
    // The same call now gives another answer because the folders are searched anew each time. Only
    // the town file is replaced; the offices still come from the SKK file.
    sources = InstalledPostalSources();
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(sources[0].kind, PostalSourceKind::KenAll);
    EXPECT_EQ(sources[1].kind, PostalSourceKind::SkkOffices);

    qputenv("XDG_DATA_HOME", oldHome);
    qputenv("XDG_DATA_DIRS", oldDirs);
}

// Checks against the dictionary skkdic-extra installs, where it is installed.
class InstalledSkkDictionary : public testing::Test {
  protected:
    void SetUp() override {
        towns_ = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                        u"skk/SKK-JISYO.zipcode"_qs);
        offices_ = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                          u"skk/SKK-JISYO.office.zipcode"_qs);
        // locate() returns an empty string when the file is in none of the data folders. Both
        // files are needed, since the test looks up towns and an office.
        if (towns_.isEmpty() || offices_.isEmpty()) {
            GTEST_SKIP() << "SKK-JISYO.zipcode and SKK-JISYO.office.zipcode are not installed "
                            "(Debian package skkdic-extra)";
        }
        // Built here and not as a plain member, because the paths are known only once SetUp has
        // found them. The lambda reads them through this, which outlives the dictionary it owns.
        dictionary_ = std::make_unique<FilePostalDictionary>(
            [this] {
                return std::vector<PostalSource>{{PostalSourceKind::SkkTowns, towns_},
                                                 {PostalSourceKind::SkkOffices, offices_}};
            },
            kNoData);
    }
    QString towns_;
    QString offices_;
    std::unique_ptr<FilePostalDictionary> dictionary_;
};

TEST_F(InstalledSkkDictionary, KnownCodesAndAddresses) {
    EXPECT_EQ(Texts(dictionary_->FindCode(1000001)),
              std::vector<QString>{u"1000001 |東京都千代田区千代田"_qs});
    EXPECT_EQ(Texts(dictionary_->FindCode(600000)),
              std::vector<QString>{u"600000 |北海道札幌市中央区"_qs});

    const std::vector<QString> several = Texts(dictionary_->FindCode(100101));
    EXPECT_GE(several.size(), 2u);
    EXPECT_NE(std::find(several.begin(), several.end(), u"100101 |秋田県潟上市天王追分"_qs),
              several.end());

    const PostalResult office = dictionary_->FindCode(1008050);
    ASSERT_EQ(office.places.size(), 1u);
    EXPECT_TRUE(office.places[0].office.startsWith(u"東京海上日動火災保険"));
    EXPECT_TRUE(office.places[0].address.startsWith(u"東京都千代田区丸の内１丁目２－１"));
    EXPECT_EQ(office.places[0].unencodable, QString());

    EXPECT_EQ(dictionary_->FindCode(9999999).status, PostalStatus::NotFound);
    EXPECT_EQ(Codes(dictionary_->FindAddress(u"東京都千代田区丸の内1-1")),
              std::vector<quint32>{1000005});
    EXPECT_EQ(Codes(dictionary_->FindAddress(u"北海道札幌市中央区旭ヶ丘5丁目")),
              std::vector<quint32>{640941});
    EXPECT_EQ(Codes(dictionary_->FindAddress(u"東京都千代田区霞ヶ関2-1-1")),
              std::vector<quint32>{1000013});
    EXPECT_EQ(Texts(dictionary_->FindCode(4506201)),
              std::vector<QString>{
                  u"4506201 |愛知県名古屋市中村区名駅ミッドランドスクエア高層棟１階"_qs});

    for (const PostalSourceReport& r : dictionary_->Reports()) {
        EXPECT_TRUE(r.read.error.isEmpty());
        EXPECT_EQ(r.read.skippedLines, 0) << r.source.path.toStdString();
        EXPECT_EQ(r.read.invalidBytes, 0) << r.source.path.toStdString();
    }
}
