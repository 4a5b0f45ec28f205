// SPDX-License-Identifier: MIT
// Import of files written by others: smartphones (vCard 3.0), feature phones (vCard 2.1 in
// Shift-JIS quoted-printable), vCard 4.0, the CSV of Google Contacts, Outlook and Thunderbird,
// and the directory's own CSV.
#include <QStringEncoder>

#include "exchange_test_util.h"

using namespace qomvar;
using namespace qomvar::test;

namespace {

ImportResult ImportFixture(const char* name) {
    ImportResult r = Import(ExchangeFixture(name), {});
    EXPECT_TRUE(r.report.ok()) << r.report.error.toStdString();
    return r;
}

void ExpectRecords(const ImportResult& r, const std::vector<QStringList>& expected) {
    ASSERT_EQ(r.records.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(Shown(r.records[i]), expected[i])
            << "entry " << i << ": " << Print(Shown(r.records[i]));
        EXPECT_TRUE(r.records[i].IsLive());
    }
}

TEST(ImportVCard, SmartphoneCardsKeepNamesReadingsNumbersAddressesAndNotes) {
    const ImportResult r = ImportFixture("smartphone30.vcf");
    EXPECT_EQ(r.report.format, SourceFormat::VCard);
    ExpectRecords(
        r,
        {
            // Phonetic last and first name joined, ADR in Japanese order without the country,
            // every escape of the NOTE undone.
            Expected({u"山田 太郎", u"やまだ たろう", u"090-1234-5678|03-1111-2222", u"100-0005",
                      u"東京都千代田区丸の内1-1",
                      u"MEM1:大学の友人; 連絡は夜|22時まで, 急ぎは携帯へ \\ 留守電可"}),
            // Half-width SORT-STRING kept as written, cut at 16 bytes by whole characters.
            Expected({u"田中 一郎", u"ﾀﾅｶ ｲﾁﾛｳﾀﾛｳｼﾞﾛｳｻ", u"06-6201-3333", u"", u"", u"MEM1:"}),
            // CLASS:PRIVATE is the secret mark; the folded NOTE is whole again.
            Expected({u"〓野 家", u"よしの", u"080-0000-1111", u"460-0008",
                      u"愛知県名古屋市中区栄3-1",
                      u"MEM1:好物は〓と天ぷら。長い備考がここに続きます。長い備考がここに続きます。"
                      u"長い備考がここに続きます。長い備考がここに続きます。長い備考がここに続きま"
                      u"す。長い備考がここに続きます。長い備考がここに続きます。",
                      u"", u"", u"", u"", u"*"}),
            // No reading: a Latin name reads as itself, a kanji name is listed under 他.
            Expected({u"Smith John", u"Smith John", u"+1-212-555-0100", u"", u"", u"MEM1:"}),
            Expected({u"東海林 太郎", u"?", u"03-3711-3737", u"", u"", u"MEM1:"}),
        });
}

TEST(ImportVCard, SameCardsWhateverTheLineEnds) {
    // Lines of every length around the sixteen bytes the line search takes at a time.
    const QByteArray lf = QStringLiteral(
                              "BEGIN:VCARD\nVERSION:3.0\nFN:渡辺 直美\nTEL:03-3403-3434\n"
                              "TEL:090-1234-56789\nNOTE:備考がここに続きます。長い備考が\n"
                              "  ここに続きます\nEND:VCARD\nBEGIN:VCARD\nFN:x\nEND:VCARD")
                              .toUtf8();
    QByteArray crlf = lf;
    crlf.replace("\n", "\r\n");
    QByteArray cr = lf;
    cr.replace('\n', '\r');
    for (const QByteArray& bytes : {lf, crlf, cr}) {
        const ImportResult r = Import(bytes, {});
        ExpectRecords(r, {Expected({u"渡辺 直美", u"?", u"03-3403-3434|090-1234-56789", u"", u"",
                                    u"MEM1:備考がここに続きます。長い備考が ここに続きます"}),
                          Expected({u"x", u"x", u"", u"", u"", u"MEM1:"})});
    }
}

TEST(ImportVCard, FeaturePhoneShiftJisQuotedPrintableWithSoftLineBreaks) {
    const ImportResult r = ImportFixture("featurephone21.vcf");
    ExpectRecords(
        r,
        {
            // The ADR's soft line breaks fall inside characters, and its 十 has the trail
            // byte 0x5C written as a plain "\": neither may break the address.
            Expected({u"鈴木 花子", u"ｽｽﾞｷ ﾊﾅｺ", u"0312345678|09087654321|0455551234", u"163-8001",
                      u"新宿区西新宿二丁目八番一号　都庁第一本庁舎三十二階のずっと奥の部屋",
                      u"MEM1:高校の同級生|毎年年賀状をくれる"}),
            // The photo's base64 lines that follow unfolded are no properties.
            Expected({u"ｶﾄｳ", u"ｶﾄｳ", u"09000001111", u"", u"", u"MEM1:"}),
        });
    EXPECT_EQ(NotesAt(r.report, 1), QStringList{"13: EMAILは電話帳にないため除きました"});
    EXPECT_EQ(NotesAt(r.report, 16), (QStringList{"18: 読みがないため名前を読みにしました",
                                                  "20: PHOTOは電話帳にないため除きました"}));
    EXPECT_TRUE(r.report.otherNotes.empty());
}

TEST(ImportVCard, Version4SortAsAndTelUris) {
    const ImportResult r = ImportFixture("contacts40.vcf");
    ExpectRecords(r, {Expected({u"佐藤 次郎", u"さとう じろう", u"+81-3-1234-5678|090-2222-3333",
                                u"100-0001", u"東京都千代田区千代田1-1", u"MEM1:4.0 の|カード"})});
    // The second address has no place; KIND says nothing about the person.
    EXPECT_EQ(NotesAt(r.report, 1), QStringList{"8: ADRは電話帳にないため除きました"});
}

TEST(ImportVCard, FoldedPropertyKeepsItsValueWhateverItsGroupHolds) {
    // The group is dropped with its quote; the folded reading must still be found whole.
    const QByteArray card =
        "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:\xE5\xB1\xB1\xE7\x94\xB0\r\n"
        "x\"y.SORT-STRING;X=\":\xE3\x82\x84\xE3\x81\xBE\r\n \xE3\x81\xA0\r\nEND:VCARD\r\n";
    const ImportResult r = Import(card, {});
    ExpectRecords(r, {Expected({u"山田", u"やまだ", u"", u"", u"", u"MEM1:"})});
    EXPECT_TRUE(r.report.entries.empty());
}

TEST(ImportVCard, NothingOfACardCarriesOverToTheNext) {
    // A 2.1 card with every property the reader looks at, then cards with almost nothing: a
    // version, a reading, an address part or a note left behind would show in them.
    const QByteArray cards = QStringLiteral(
                                 "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:A\r\nN:N1;N2\r\n"
                                 "SORT-STRING:あ\r\nX-PHONETIC-LAST-NAME:い\r\n"
                                 "SOUND;X-IRMC-N:う\r\nTEL:1\r\nTEL:2\r\n"
                                 "ADR:po;ext;y;loc;reg;200-0002;US\r\n"
                                 "ADR;TYPE=PREF:;;x;;;100-0001;\r\nNOTE:n1\r\nNOTE:n2\r\n"
                                 "CLASS:PRIVATE\r\nX-QOMVAR-CHECKS:○;;△;\r\nORG:o\r\n"
                                 "EMAIL:e\r\nbad line\r\nEND:VCARD\r\n"
                                 "BEGIN:VCARD\r\nFN:B\\nC\r\nEND:VCARD\r\n"
                                 "BEGIN:VCARD\r\nFN:D\r\nADR:;;街\r\nNOTE:n3\r\nEND:VCARD\r\n")
                                 .toUtf8();
    const ImportResult r = Import(cards, {});
    ExpectRecords(r, {Expected({u"A", u"あ", u"1|2", u"100-0001", u"x", u"MEM1:n1|n2", u"○", u"",
                                u"△", u"", u"*"}),
                      Expected({u"B|C", u"B", u"", u"", u"", u"MEM1:"}),
                      Expected({u"D", u"D", u"", u"", u"街", u"MEM1:n3"})});
    EXPECT_EQ(
        NotesAt(r.report, 1),
        (QStringList{"10: ADRは電話帳にないため除きました", "16: ORGは電話帳にないため除きました",
                     "17: EMAILは電話帳にないため除きました", "18: 読めない行を除きました"}));
    EXPECT_EQ(NotesAt(r.report, 20), QStringList{"21: 読みがないため名前を読みにしました"});
    EXPECT_EQ(NotesAt(r.report, 23), QStringList{"24: 読みがないため名前を読みにしました"});
}

TEST(ImportVCard, ACardWithoutEndStopsAtTheNextCard) {
    // The first card lost its END; the second carries a 2.1 AGENT, whose card lies inside it.
    const QByteArray cards =
        "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:A\r\nTEL:1\r\n"
        "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:B\r\nAGENT:\r\nBEGIN:VCARD\r\nFN:Agent\r\nTEL:9\r\n"
        "END:VCARD\r\nTEL:2\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:C\r\nEND:VCARD\r\n";
    const ImportResult r = Import(cards, {});
    ExpectRecords(r, {Expected({u"A", u"A", u"1", u"", u"", u"MEM1:"}),
                      Expected({u"B", u"B", u"2", u"", u"", u"MEM1:"}),
                      Expected({u"C", u"C", u"", u"", u"", u"MEM1:"})});
    EXPECT_EQ(NotesAt(r.report, 1), (QStringList{"3: 読みがないため名前を読みにしました",
                                                 "5: END:VCARD がないまま終わっています"}));
    EXPECT_EQ(NotesAt(r.report, 5), (QStringList{"7: 読みがないため名前を読みにしました",
                                                 "8: AGENTは電話帳にないため除きました"}));
}

TEST(ImportVCard, CheckMarksArePartedAtEverySemicolonAndOnlyTheCheckListsAreTaken) {
    struct Case {
        const char* property;  // after "X-QOMVAR-CHECKS"
        std::array<const char16_t*, 4> marks;
        QStringList notes;
    };
    const std::vector<Case> cases = {
        {":○;×;△;", {u"○", u"×", u"△", u""}, {}},
        // A server that escaped the whole value, separators and all.
        {":○\\;○\\;\\;", {u"○", u"○", u"", u""}, {}},
        {";CHARSET=UTF-8:×\\;\\;○\\;", {u"×", u"", u"○", u""}, {}},
        {": ○ ;?;？;", {u"○", u"", u"", u""}, {}},
        {":○;x;;△", {u"○", u"", u"", u"△"}, {"3: 年賀状の「x」は読めないため除きました"}},
        {";CHARSET=UTF-8:◯;;;",
         {u"", u"", u"", u""},
         {"3: 暑中見舞いの「◯」は読めないため除きました"}},
        {":○;○;○;○;×;",
         {u"○", u"○", u"○", u"○"},
         {"3: X-QOMVAR-CHECKSの「×」は読めないため除きました"}},
        {":×\\;○", {u"×", u"○", u"", u""}, {}},
        {":○\\;○\\;○\\;○\\;×",
         {u"○", u"○", u"○", u"○"},
         {"3: X-QOMVAR-CHECKSの「×」は読めないため除きました"}},
        // A backslash that escapes no separator is no separator.
        {":×\\", {u"", u"", u"", u""}, {"3: 暑中見舞いの「×\\」は読めないため除きました"}},
        {":○\\\\;×", {u"", u"×", u"", u""}, {"3: 暑中見舞いの「○\\」は読めないため除きました"}},
        {":○\\,×", {u"", u"", u"", u""}, {"3: 暑中見舞いの「○,×」は読めないため除きました"}},
    };
    for (const Case& c : cases) {
        const QByteArray card =
            "BEGIN:VCARD\r\nFN:a\r\nX-QOMVAR-CHECKS" + QByteArray(c.property) + "\r\nEND:VCARD\r\n";
        const ImportResult r = Import(card, {});
        ASSERT_EQ(r.records.size(), 1u) << c.property;
        const QStringList shown = Shown(r.records[0]);
        EXPECT_EQ(shown.mid(6, 4),
                  (QStringList{QString::fromUtf16(c.marks[0]), QString::fromUtf16(c.marks[1]),
                               QString::fromUtf16(c.marks[2]), QString::fromUtf16(c.marks[3])}))
            << c.property << ": " << Print(shown);
        QStringList expected = {"2: 読みがないため名前を読みにしました"};
        expected += c.notes;
        EXPECT_EQ(NotesAt(r.report, 1), expected) << c.property;
    }
}

TEST(ImportVCard, AnExtensionIsWrittenBehindTheNumber) {
    const std::vector<std::pair<QByteArray, const char16_t*>> cases = {
        {"VERSION:4.0\r\nTEL;VALUE=uri:tel:+81-3-1234-5678;ext=123", u"+81-3-1234-5678 内線123"},
        {"VERSION:4.0\r\nTEL:tel:03-1234-5678;phone-context=+81;EXT=45", u"03-1234-5678 内線45"},
        {"VERSION:4.0\r\nTEL;VALUE=uri:tel:+81-3-1234-5678;isub=1", u"+81-3-1234-5678"},
        {"VERSION:4.0\r\nTEL;VALUE=uri:tel:%2B81-3-1234-5678", u"+81-3-1234-5678"},
        {"VERSION:3.0\r\nTEL:03-1234-5678;ext=123", u"03-1234-5678 内線123"},
        {"VERSION:3.0\r\nTEL;TYPE=WORK:03-1234-5678 ; ext=123 ", u"03-1234-5678 内線123"},
        {"VERSION:2.1\r\nTEL;WORK:0312345678;ext=9", u"0312345678 内線9"},
        // A semicolon that parts no extension stays as written.
        {"VERSION:3.0\r\nTEL:03;04", u"03;04"},
        {"VERSION:3.0\r\nTEL:03-1234-5678\\;ext=1", u"03-1234-5678;ext=1"},
    };
    for (const auto& [lines, number] : cases) {
        const ImportResult r = Import("BEGIN:VCARD\r\n" + lines + "\r\nFN:a\r\nEND:VCARD\r\n", {});
        ASSERT_EQ(r.records.size(), 1u) << lines.constData();
        EXPECT_EQ(Shown(r.records[0])[2], QString::fromUtf16(number)) << lines.constData();
    }
}

TEST(ImportVCard, EscapedQuotesAndColonsLoseTheirBackslash) {
    const ImportResult r = Import(
        "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Smith\\: Jr;Joe;;;\r\nSORT-STRING:a\\:b\r\n"
        "NOTE;LANGUAGE=en:say \\\"hi\\\"\\: ok\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:a\\:b\r\nEND:VCARD\r\n",
        {});
    ExpectRecords(r, {Expected({u"Smith: Jr Joe", u"a:b", u"", u"", u"", u"MEM1:say 'hi': ok"}),
                      // 2.1 has no such escapes.
                      Expected({u"a\\:b", u"a\\:b", u"", u"", u"", u"MEM1:"})});
    EXPECT_EQ(NotesAt(r.report, 1), QStringList{"5: 備考の「\"」を「'」にしました"});
}

TEST(ImportVCard, AGroupsCardIsPassedOverAndSaidSo) {
    const ImportResult r = Import(
        "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:A\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:家族\r\nKIND:Group\r\n"
        "MEMBER:urn:uuid:03a0e51f-d1aa-4385-8a53-e29025acd8af\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:4.0\r\nKIND:individual\r\nFN:B\r\nEND:VCARD\r\n",
        {});
    ExpectRecords(r, {Expected({u"A", u"A", u"", u"", u"", u"MEM1:"}),
                      Expected({u"B", u"B", u"", u"", u"", u"MEM1:"})});
    EXPECT_EQ(r.report.found, 2);
    EXPECT_EQ(r.report.Lines().filter("5行目").value(0),
              "5行目: グループのカード「家族」は読み込みませんでした");
    EXPECT_TRUE(r.report.notKept.empty());
    // A file of groups alone is read, and says why nothing was added.
    const ImportResult groups =
        Import("BEGIN:VCARD\r\nVERSION:4.0\r\nKIND:group\r\nFN:g\r\nEND:VCARD\r\n", {});
    EXPECT_TRUE(groups.report.ok());
    EXPECT_TRUE(groups.records.empty());
    EXPECT_EQ(groups.report.Lines(),
              QStringList{"1行目: グループのカード「g」は読み込みませんでした"});
}

TEST(ImportVCard, OneStrayByteGarblesNoOtherCard) {
    const ImportResult r = ImportFixture("stray_byte.vcf");
    ASSERT_EQ(r.records.size(), 50u);
    const char16_t* family[] = {u"佐藤", u"鈴木", u"高橋", u"田中", u"伊藤",
                                u"渡辺", u"山本", u"中村", u"小林", u"加藤"};
    const char16_t* given[] = {u"一郎", u"花子", u"健太", u"美咲", u"翔太"};
    for (int i = 0; i < 50; ++i) {
        const QString f = QString::fromUtf16(family[i % 10]);
        const QString g = QString::fromUtf16(given[i / 10]);
        QStringList expected = Expected({u"", u"?", u"", u"", u"", u"MEM1:"});
        expected[0] = f + (i == 17 ? u"〓"_qs : u" "_qs) + g;  // the stray byte
        expected[2] = QStringLiteral("090-0000-%1").arg(i, 4, 10, QChar(u'0'));
        if (i == 33) {
            expected[5] = u"MEM1:備考で〓"_qs;  // a character cut short
        }
        EXPECT_EQ(Shown(r.records[static_cast<std::size_t>(i)]), expected) << i;
    }
    EXPECT_EQ(NotesAt(r.report, 103),
              (QStringList{"105: UTF-8の文字として読めないバイトを〓にしました",
                           "105: 読みがないため読みを「?」にしました（「他」に入ります）"}));
    EXPECT_EQ(NotesAt(r.report, 199).value(0),
              "201: 読みがないため読みを「?」にしました（「他」に入ります）");
    EXPECT_EQ(NotesAt(r.report, 199).value(1),
              "203: UTF-8の文字として読めないバイトを〓にしました");
    EXPECT_EQ(r.report.unstorableEntries, 0);
}

TEST(ImportVCard, UnicodeAndShiftJisCardsInOneFileAreEachReadInTheirOwn) {
    const ImportResult r = ImportFixture("mixed_encodings.vcf");
    ExpectRecords(r,
                  {Expected({u"山田 太郎", u"?", u"090-1111-0001", u"", u"", u"MEM1:"}),
                   Expected({u"鈴木 花子", u"?", u"09011110002", u"", u"", u"MEM1:"}),
                   // A CHARSET names the encoding of its value alone.
                   Expected({u"ｶﾄｳ ｹﾝ", u"ｶﾄｳ ｹﾝ", u"09011110003", u"", u"", u"MEM1:UTF-8 の備考"}),
                   Expected({u"高橋 美咲", u"?", u"03-1111-0004", u"", u"", u"MEM1:ﾒﾓ: 東京都"}),
                   // 4.0 is UTF-8 however few of its bytes are.
                   Expected({u"田中〓〓〓", u"?", u"", u"", u"", u"MEM1:"}),
                   Expected({u"伊藤 翔太", u"?", u"09011110006", u"", u"", u"MEM1:"}),
                   // Half-width kana whose bytes would do for UTF-8 too.
                   Expected({u"ﾅｶ ﾐｷ", u"ﾅｶ ﾐｷ", u"09011110007", u"", u"", u"MEM1:"})});
    EXPECT_EQ(NotesAt(r.report, 25).value(0), "27: UTF-8の文字として読めないバイトを〓にしました");
    for (const int line : {1, 7, 12, 18, 29}) {
        EXPECT_TRUE(NotesAt(r.report, line).filter(u"バイト"_qs).isEmpty()) << line;
    }
}

TEST(Import, AnOddLastByteOfUtf16IsNoEntry) {
    const std::vector<std::pair<const char*, QString>> inputs = {
        {"vCard", u"BEGIN:VCARD\r\nFN:a\r\nSORT-STRING:a\r\nEND:VCARD"_qs},
        {"CSV", u"個人名,個人名読み\r\na,a\r\n"_qs},
    };
    for (const auto& [label, text] : inputs) {
        for (const auto e : {QStringConverter::Utf16LE, QStringConverter::Utf16BE}) {
            QStringEncoder encoder(e, QStringConverter::Flag::WriteBom);
            const QByteArray bytes = QByteArray(encoder.encode(text)) + 'x';
            const ImportResult r = Import(bytes, {});
            ASSERT_EQ(r.records.size(), 1u) << label;
            EXPECT_EQ(r.records[0][Field::Name], "a") << label;
            EXPECT_EQ(r.report.Lines(), QStringList{}) << label;
        }
    }
}

TEST(Import, EveryNumberTakesALineOfTheTelephoneFieldAndAnEmptyOneNone) {
    const std::vector<std::pair<const char*, QByteArray>> inputs = {
        {"vCard", "BEGIN:VCARD\r\nFN:A\r\nTEL:1\r\nTEL: \r\nTEL:\r\nTEL:2\r\nEND:VCARD\r\n"},
        {"CSV", "個人名,電話番号,電話番号\r\nA,\"1\n \n\",2\r\n"},
    };
    for (const auto& [label, bytes] : inputs) {
        const ImportResult r = Import(bytes, {});
        ASSERT_EQ(r.records.size(), 1u) << label;
        EXPECT_EQ(r.records[0][Field::Phone],
                  "1\x1f"
                  "2")
            << label;
    }
}

TEST(Import, EveryFieldIsATextOfItsOwnEndedByAZeroByte) {
    // The fields of an entry share one allocation: a cut field must end where it was cut, and
    // changing one field must leave the others as they were.
    ImportResult r = Import(
        "BEGIN:VCARD\r\nFN:A\r\nSORT-STRING:abcdefghijklmnopqrstu\r\nTEL:1\r\n"
        "ADR:;;x;;;100-00012;\r\nNOTE:n\r\nX-QOMVAR-CHECKS:○;;△;\r\nCLASS:PRIVATE\r\nEND:VCARD\r\n",
        {});
    ASSERT_EQ(r.records.size(), 1u);
    Record& rec = r.records[0];
    const std::vector<std::pair<Field, QByteArray>> expected = {
        {Field::Secret, "*"},
        {Field::Name, "A"},
        {Field::Reading, "abcdefghijklmnop"},
        {Field::Phone, "1"},
        {Field::PostalCode, "100-0001"},
        {Field::Address, "x"},
        {Field::Remarks, "MEM1:n"},
        {Field::Mark1, sjis::Literal(u"○")},
        {Field::Mark3, sjis::Literal(u"△")},
    };
    for (const auto& [field, bytes] : expected) {
        EXPECT_EQ(rec[field], bytes);
        EXPECT_EQ(rec[field].constData()[rec[field].size()], '\0') << bytes.constData();
    }
    rec[Field::Name].append("BC");
    rec[Field::Reading][0] = 'z';
    EXPECT_EQ(rec[Field::Name], "ABC");
    EXPECT_EQ(rec[Field::Reading], "zbcdefghijklmnop");
    EXPECT_EQ(rec[Field::Phone], "1");
    EXPECT_EQ(rec[Field::PostalCode], "100-0001");
}

TEST(ImportCsv, GoogleContactsCurrentColumns) {
    const ImportResult r = ImportFixture("google_new.csv");
    EXPECT_EQ(r.report.format, SourceFormat::GoogleCsv);
    ExpectRecords(r, {
                         // Several numbers in one cell (" ::: ") are one line each.
                         Expected({u"愛川 翼", u"あいかわ つばさ",
                                   u"090-1111-2222|090-3333-4444|03-5555-6666", u"210-0001",
                                   u"神奈川県川崎市川崎区本町1-2-3", u"MEM1:現場の担当|火曜定休"}),
                         Expected({u"ABC商事", u"ABC商事", u"03-6000-3636", u"", u"", u"MEM1:"}),
                     });
    // The first record's Notes cell spans two lines, so the second record starts on line 4.
    EXPECT_EQ(NotesAt(r.report, 2), (QStringList{
                                        "2: Labelsは電話帳にないため除きました",
                                        "2: E-mail 1 - Valueは電話帳にないため除きました",
                                        "2: Organization Nameは電話帳にないため除きました",
                                    }));
    EXPECT_EQ(NotesAt(r.report, 4), (QStringList{
                                        "4: 名前がないためOrganization Nameを名前にしました",
                                        "4: 読みがないため名前を読みにしました",
                                    }));
}

TEST(ImportCsv, GoogleContactsOlderYomiColumnsInUtf16) {
    const ImportResult r = ImportFixture("google_old.csv");
    EXPECT_EQ(r.report.format, SourceFormat::GoogleCsv);
    // Sensitivity "Private" is the secret mark; the formatted address stands in for the parts.
    ExpectRecords(r, {Expected({u"森 林太郎", u"もり りんたろう", u"03-3822-2727", u"113-0022",
                                u"文京区千駄木1-23-4", u"MEM1:", u"", u"", u"", u"", u"*"})});
    EXPECT_EQ(NotesAt(r.report, 2), QStringList{"2: Birthdayは電話帳にないため除きました"});
}

TEST(ImportCsv, OwnTitlesInShiftJis) {
    const ImportResult r = ImportFixture("own_sjis.csv");
    EXPECT_EQ(r.report.format, SourceFormat::Csv);
    ExpectRecords(r, {
                         Expected({u"株式会社タナカ|営業部 田中", u"たなかしょうじ",
                                   u"03-3581-4000|090-0000-1234", u"100-0014",
                                   u"千代田区永田町二丁目|永田町ビル", u"MEM1:メモ, '重要'", u"○",
                                   u"×", u"", u"△", u""}),
                         Expected({u"土井 勝", u"どい", u"087-821-1515", u"760-0001", u"高松市番町",
                                   u"MEM1:", u"", u"", u"", u"", u"*"}),
                     });
    // The double quotes a directory value cannot hold became apostrophes, as in the entry form.
    EXPECT_EQ(NotesAt(r.report, 2), QStringList{"2: 備考の「\"」を「'」にしました"});
    // The check list's caption of the first mark names its column as well.
    const ImportResult shortTitle =
        Import(QStringLiteral("個人名,個人名読み,暑中見舞\r\n土井,どい,○\r\n").toUtf8(), {});
    ASSERT_EQ(shortTitle.records.size(), 1u);
    EXPECT_EQ(Shown(shortTitle.records[0]),
              Expected({u"土井", u"どい", u"", u"", u"", u"MEM1:", u"○", u"", u"", u"", u""}));
}

TEST(ImportCsv, OutlookAndThunderbirdExportsKeepNamesNumbersAndAddresses) {
    struct Case {
        const char* file;
        std::vector<QStringList> records;
        QStringList notesOnLine2;
    };
    const Case cases[] = {
        // Every telephone column in the file's order; the home address first, with Outlook's
        // second street line below it; what Outlook fills in itself is no loss.
        {"outlook_en.csv",
         {Expected({u"Smith John", u"Smith John",
                    u"+1 212-555-0103|+1 212-555-0101|+1 917-555-0102", u"10118",
                    u"NY New York 350 Fifth Avenue|Apt 5|United States of America",
                    u"MEM1:Met at the conference"}),
          // Only a business address: taken. "Private" True is the secret mark.
          Expected({u"Doe Jane", u"Doe Jane", u"", u"12345", u"Springfield 1 Main St", u"MEM1:",
                    u"", u"", u"", u"", u"*"})},
         {"2: E-mail Addressは電話帳にないため除きました",
          "2: 読みがないため名前を読みにしました"}},
        {"outlook_ja.csv",
         {Expected({u"森 一郎", u"モリ イチロウ", u"03-1111-0001|0422-22-0002|090-3333-0003",
                    u"180-0001", u"東京都武蔵野市吉祥寺北町1-2-3", u"MEM1:釣り仲間"}),
          // 秘密度 親展 is Outlook's "Private".
          Expected({u"川口 花", u"カワグチ ハナ", u"080-4444-0004", u"530-0001",
                    u"大阪府大阪市北区梅田1-1", u"MEM1:", u"", u"", u"", u"", u"*"})},
         {"2: 電子メール アドレスは電話帳にないため除きました",
          "2: 会社名は電話帳にないため除きました", "2: 会社住所は電話帳にないため除きました"}},
        {"thunderbird.csv",
         {Expected({u"佐々木 太郎", u"?", u"022-555-0001|022-555-0002|080-5555-0003", u"980-0021",
                    u"宮城県仙台市青葉区中央1-1-1", u"MEM1:同窓会の幹事|毎年連絡"})},
         {"2: Primary Emailは電話帳にないため除きました",
          "2: Work Addressは電話帳にないため除きました",
          "2: 読みがないため読みを「?」にしました（「他」に入ります）"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const ImportResult r = ImportFixture(c.file);
        EXPECT_EQ(r.report.format, SourceFormat::MailCsv);
        ExpectRecords(r, c.records);
        EXPECT_EQ(NotesAt(r.report, 2), c.notesOnLine2);
    }
    EXPECT_EQ(NotesAt(ImportFixture("outlook_en.csv").report, 3),
              (QStringList{"3: Genderは電話帳にないため除きました",
                           "3: Other Addressは電話帳にないため除きました",
                           "3: 読みがないため名前を読みにしました"}));
}

TEST(ImportCsv, JapaneseOutlookTitlesAreReadWhateverTheirBlanksAndBrackets) {
    const ImportResult r = Import(
        u"姓,名,フリガナ（姓）,フリガナ (名),自宅 郵便番号,自宅 都道府県,自宅 市区町村,"
        u"自宅 番地,自宅 番地 2,会社電話 2\r\n"
        u"森,花,もり,はな,180-0001,東京都,武蔵野市,吉祥寺北町1-2-3,森ビル,03-1111-0002\r\n"_qs
            .toUtf8(),
        {});
    ExpectRecords(r, {Expected({u"森 花", u"もり はな", u"03-1111-0002", u"180-0001",
                                u"東京都武蔵野市吉祥寺北町1-2-3|森ビル", u"MEM1:"})});
    EXPECT_TRUE(r.report.entries.empty());
}

// A quote that never closes must not swallow the rows after it. Rows written by hand as a
// spreadsheet user leaves them: row 7 begins with a stray quote.
TEST(ImportCsv, AnUnclosedQuoteEndsWithItsLineAndTheRowsAfterItAreRead) {
    const auto rows = [](bool quotedLater) {
        QString text = u"個人名,個人名読み,電話番号,住所\r\n"_qs;
        for (int i = 1; i <= 300; ++i) {
            const QString address =
                quotedLater && i % 50 == 0 ? u"\"港区, 南青山\""_qs : u"港区"_qs;
            text += (i == 7 ? u"\"鈴木"_qs : u"名"_qs) + QString::number(i) + u",な,03-"_qs +
                    QString::number(i) + u',' + address + u"\r\n"_qs;
        }
        return text.toUtf8();
    };
    // Whether the next quote is far away or opens a cell of a later row.
    for (const bool quotedLater : {false, true}) {
        const ImportResult r = Import(rows(quotedLater), {});
        ASSERT_EQ(r.records.size(), 300u) << quotedLater;
        EXPECT_EQ(Shown(r.records[6]),
                  Expected({u"'鈴木7", u"な", u"03-7", u"", u"港区", u"MEM1:"}));
        EXPECT_EQ(Shown(r.records[7]), Expected({u"名8", u"な", u"03-8", u"", u"港区", u"MEM1:"}));
        EXPECT_EQ(sjis::Decode(r.records[49][Field::Address]),
                  quotedLater ? u"港区, 南青山"_qs : u"港区"_qs);
        EXPECT_EQ(NotesAt(r.report, 8),
                  (QStringList{"8: 個人名の「\"」が閉じていないため、その行で区切りました",
                               "8: 名前の「\"」を「'」にしました"}));
    }

    // A quote left open in the last row runs to the end, as there is nothing else it could be.
    const ImportResult last = Import(u"個人名,備考\r\n山田,\"一行目\r\n二行目\r\n"_qs.toUtf8(), {});
    ASSERT_EQ(last.records.size(), 1u);
    EXPECT_EQ(Shown(last.records[0]),
              Expected({u"山田", u"?", u"", u"", u"", u"MEM1:一行目|二行目|"}));
    EXPECT_EQ(NotesAt(last.report, 2),
              (QStringList{"2: 備考の「\"」が閉じていないため、ファイルの終わりまでを値にしました",
                           "2: 読みがないため読みを「?」にしました（「他」に入ります）"}));

    // Cells that span lines and close where they end are no unclosed quotes, even when a line
    // inside them would pass for a row, nor is text after a closing quote.
    const ImportResult spanning = Import(
        u"個人名,備考\r\n\"山田\r\n太郎\",\"a,b\r\nc\"\r\n\"佐藤\"x,\"1\r\n2,3\"\r\n"_qs.toUtf8(),
        {});
    ASSERT_EQ(spanning.records.size(), 2u);
    EXPECT_EQ(Shown(spanning.records[0])[0], u"山田|太郎"_qs);
    EXPECT_EQ(Shown(spanning.records[0])[5], u"MEM1:a,b|c"_qs);
    EXPECT_EQ(Shown(spanning.records[1])[0], u"佐藤x"_qs);
    EXPECT_EQ(Shown(spanning.records[1])[5], u"MEM1:1|2,3"_qs);
}

// A row of more cells than any program writes is read up to a bound; the values past it are
// counted in one note instead of being kept.
TEST(ImportCsv, CellsPastTheBoundOfARowAreCountedNotKept) {
    // Cells 3 to 1000 are empty; 1001 on are past the bound, every other one with a value.
    QByteArray row = "A,1" + QByteArray(998, ',');
    for (int i = 1001; i <= 4000; ++i) {
        row += i % 2 ? ",x" : ",";
    }
    const ImportResult r = Import("個人名,電話番号\r\n" + row + "\r\nB,2\r\n", {});
    ASSERT_EQ(r.records.size(), 2u);
    EXPECT_EQ(r.records[0][Field::Phone], "1");
    EXPECT_EQ(r.records[1][Field::Phone], "2");
    EXPECT_EQ(NotesAt(r.report, 2),
              (QStringList{"2: 1001列目から後の値1500個は多すぎるため除きました",
                           "2: 読みがないため名前を読みにしました"}));
    EXPECT_TRUE(r.report.notKept.empty());
}

TEST(Import, SameRecordsFromEveryEncodingOfTheSameText) {
    const QString text = QStringLiteral(
        "個人名,個人名読み,電話番号,住所\r\n"
        "\"渡辺 直美\",わたなべ,03-3403-3434,\"港区南青山\n表参道ﾋﾞﾙ\"\r\n");
    const QByteArray utf8 = text.toUtf8();
    auto utf16 = [&](QStringConverter::Encoding e) {
        QStringEncoder enc(e, QStringConverter::Flag::WriteBom);
        return QByteArray(enc.encode(text));
    };
    const QByteArray sjisBytes = sjis::Literal(text);
    const std::vector<std::pair<const char*, QByteArray>> inputs = {
        {"UTF-8", utf8},
        {"UTF-8 with BOM", QByteArray("\xEF\xBB\xBF") + utf8},
        {"UTF-16LE with BOM", utf16(QStringConverter::Utf16LE)},
        {"UTF-16BE with BOM", utf16(QStringConverter::Utf16BE)},
        {"Shift-JIS", sjisBytes},
    };
    const QStringList expected = Expected(
        {u"渡辺 直美", u"わたなべ", u"03-3403-3434", u"", u"港区南青山|表参道ﾋﾞﾙ", u"MEM1:"});
    for (const auto& [label, bytes] : inputs) {
        const ImportResult r = Import(bytes, {});
        ASSERT_EQ(r.records.size(), 1u) << label << ": " << r.report.error.toStdString();
        EXPECT_EQ(Shown(r.records[0]), expected) << label;
    }
}

TEST(DetectFormat, FromTheContentNotTheName) {
    const std::vector<std::tuple<const char*, QByteArray, SourceFormat>> cases = {
        {"vCard 3.0", ExchangeFixture("smartphone30.vcf"), SourceFormat::VCard},
        {"vCard 2.1", ExchangeFixture("featurephone21.vcf"), SourceFormat::VCard},
        {"lower case after blank lines", "\r\n\r\nbegin:vcard\r\nFN:a\r\nend:vcard\r\n",
         SourceFormat::VCard},
        {"Google CSV", ExchangeFixture("google_new.csv"), SourceFormat::GoogleCsv},
        {"Google CSV in UTF-16", ExchangeFixture("google_old.csv"), SourceFormat::GoogleCsv},
        {"own CSV", ExchangeFixture("own_sjis.csv"), SourceFormat::Csv},
        {"Outlook CSV", ExchangeFixture("outlook_en.csv"), SourceFormat::MailCsv},
        {"Outlook CSV in Japanese", ExchangeFixture("outlook_ja.csv"), SourceFormat::MailCsv},
        {"Thunderbird CSV", ExchangeFixture("thunderbird.csv"), SourceFormat::MailCsv},
        {"directory file", SampleDirectory(), SourceFormat::Directory},
        {"CSV without a name column", sjis::Literal(u"電話番号,住所\r\n1,2\r\n"),
         SourceFormat::Unknown},
        {"plain text", "hello, world\r\n", SourceFormat::Unknown},
        {"empty", QByteArray(), SourceFormat::Unknown},
    };
    for (const auto& [label, bytes, format] : cases) {
        EXPECT_EQ(DetectFormat(bytes), format) << label;
    }
}

TEST(Import, WhatCannotBeReadIsRefusedWithAMessageAndNothingAdded) {
    const std::vector<std::tuple<const char*, QByteArray, QString>> cases = {
        {"directory file", SampleDirectory(),
         "電話帳データーのファイルです。ﾌｧｲﾙ追加読込みで読み込んで下さい"},
        {"plain text", "hello\r\n", "vCard や CSV のファイルではありません"},
    };
    for (const auto& [label, bytes, message] : cases) {
        const ImportResult r = Import(bytes, {});
        EXPECT_EQ(r.report.error, message) << label;
        EXPECT_TRUE(r.records.empty()) << label;
    }
    // The readers alone, on input that is not theirs.
    EXPECT_EQ(ImportCsv("a,b\r\n1,2\r\n", {}).report.error,
              "CSV の見出しの行に名前の列がありません");
    EXPECT_EQ(ImportVCard("FN:a\r\n", {}).report.error, "vCard の項目が見つかりません");
}

}  // namespace
