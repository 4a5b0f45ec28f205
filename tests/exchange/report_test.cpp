// SPDX-License-Identifier: MIT
// The import report: characters the directory cannot store, cuts, properties not kept, entries
// left out, and that every note names the input line it is about.
#include "exchange_test_util.h"

using namespace qomvar;
using namespace qomvar::test;

namespace {

using Kind = ImportNote::Kind;

// Looks an entry up by the input line its card begins on. The pointer aims into the given report,
// so it must not outlive it. A card imported with nothing to note has no entry here, so nullptr
// does not mean that the card was missing.
const ImportEntryReport* EntryAt(const ImportReport& report, int line) {
    for (const ImportEntryReport& e : report.entries) {
        if (e.line == line) {
            return &e;
        }
    }
    return nullptr;
}

TEST(ImportReport, UnstorableCharactersAreReplacedByGetaOrTheEntryLeftOut) {
    const QByteArray cards = ExchangeFixture("smartphone30.vcf");

    const ImportResult replaced = Import(cards, {UnstorablePolicy::ReplaceWithGeta});
    EXPECT_EQ(replaced.records.size(), 5u);
    // Entries are counted, not characters: this one card has two unstorable characters, one in the
    // name and one in the note, and still counts as 1.
    EXPECT_EQ(replaced.report.unstorableEntries, 1);
    // The notes come in the order of their lines. The postal code keeps its eight bytes
    // "460-0008", and the "1" after them goes.
    EXPECT_EQ(NotesAt(replaced.report, 22), (QStringList{
                                                "24: 〒を8バイトで切りました（「1」を除きました）",
                                                "26: 名前の「𠮷」(U+20BB7)を〓にしました",
                                                "28: 備考の「🍣」(U+1F363)を〓にしました",
                                            }));

    const ImportResult leftOut = Import(cards, {UnstorablePolicy::LeaveOutEntry});
    ASSERT_EQ(leftOut.records.size(), 4u);
    // The third card is gone without leaving a gap, so the fourth moves from index 3 to index 2.
    EXPECT_EQ(sjis::Decode(leftOut.records[2][Field::Name]), "Smith John");
    EXPECT_EQ(leftOut.report.added, 4);
    EXPECT_EQ(leftOut.report.leftOut, 1);
    EXPECT_EQ(leftOut.report.unstorableEntries, 1);
    const ImportEntryReport* e = EntryAt(leftOut.report, 22);
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(e->added);
    // The report holds the name as it was read, with the character that could not be stored.
    EXPECT_EQ(e->name, "𠮷野 家");
    EXPECT_EQ(NotesAt(leftOut.report, 22), (QStringList{
                                               "26: 名前の「𠮷」(U+20BB7)は電話帳に保存できません",
                                               "28: 備考の「🍣」(U+1F363)は電話帳に保存できません",
                                               "22: 保存できない文字があるため読み込みませんでした",
                                           }));
}

TEST(ImportReport, CutsAndDroppedPropertiesAreNamedAndCounted) {
    const ImportResult r = Import(ExchangeFixture("smartphone30.vcf"), {});
    // Half-width kana take one byte each, a voiced mark being a byte of its own, so 16 bytes hold
    // 16 of them and the four that follow are named as removed.
    EXPECT_EQ(NotesAt(r.report, 15),
              QStringList{"19: 読みを16バイトで切りました（「ﾌﾞﾛｳ」を除きました）"});
    EXPECT_EQ(r.report.notKept,
              (std::vector<std::pair<QString, int>>{{"BDAY", 1}, {"CATEGORIES", 1}, {"EMAIL", 1}}));
    EXPECT_EQ(r.report.Summary(),
              "5件を追加しました。\n除いた項目: BDAY 1件、CATEGORIES 1件、EMAIL 1件");
    const QStringList lines = r.report.Lines();
    ASSERT_GE(lines.size(), 4);
    // Lines() puts a heading with the line and name of the entry before its notes, which are
    // indented by a full-width blank. Line numbers count from the start of the file, not of the
    // card.
    EXPECT_EQ(lines.mid(0, 4),
              (QStringList{"1行目 山田 太郎", "　4行目: BDAYは電話帳にないため除きました",
                           "　5行目: CATEGORIESは電話帳にないため除きました",
                           "　6行目: EMAILは電話帳にないため除きました"}));
}

// Every note points at a line of the input, and a dropped property at the line that holds it.
TEST(ImportReport, EveryNoteNamesTheInputLineItIsAbout) {
    for (const char* name : {"smartphone30.vcf", "featurephone21.vcf", "contacts40.vcf"}) {
        const QByteArray bytes = ExchangeFixture(name);
        // Splitting at LF leaves a CR at the end of a line, which does no harm because only the
        // starts of lines are compared. Line n of the report is lines[n - 1].
        const QList<QByteArray> lines = bytes.split('\n');
        const ImportResult r = Import(bytes, {});
        ASSERT_FALSE(r.report.entries.empty()) << name;
        for (const ImportEntryReport& e : r.report.entries) {
            // The range is asserted before the line is used as an index, so a wrong number fails
            // the test instead of reading outside the list.
            ASSERT_GE(e.line, 1);
            ASSERT_LE(e.line, lines.size());
            EXPECT_TRUE(lines[e.line - 1].startsWith("BEGIN:VCARD")) << name << " " << e.line;
            for (const ImportNote& n : e.notes) {
                ASSERT_GE(n.line, e.line) << name;
                ASSERT_LE(n.line, lines.size()) << name;
                // Other kinds are not compared: their field may be a title such as 名前, which does
                // not occur in the file, or the note may be about the whole card.
                if (n.kind == Kind::NotKept) {
                    EXPECT_TRUE(lines[n.line - 1].startsWith(n.field.toLatin1()))
                        << name << " line " << n.line << " " << n.field.toStdString();
                }
            }
        }
    }
}

TEST(ImportReport, NeverMoreEntriesThanFreeSlots) {
    QByteArray many;
    for (int i = 0; i < 600; ++i) {
        many += "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:No" + QByteArray::number(i) + "\r\nEND:VCARD\r\n";
    }
    ImportOptions nearlyFull;
    nearlyFull.freeSlots = 501;
    const ImportResult all = Import(many, nearlyFull);
    EXPECT_EQ(all.records.size(), 501u);
    EXPECT_EQ(all.report.leftOut, 99);
    ASSERT_FALSE(all.report.otherNotes.empty());
    EXPECT_EQ(all.report.otherNotes.back().line, 501 * 4 + 1);
    EXPECT_EQ(all.report.otherNotes.back().Text(),
              "ここから99件は空きがないため読み込みませんでした（電話帳は50000件まで）");

    // Entries left out for an unstorable character leave their slot to the next one.
    const QByteArray three =
        "BEGIN:VCARD\r\nFN:a\r\nEND:VCARD\r\nBEGIN:VCARD\r\nFN:\xF0\x9F\x98\x80\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nFN:c\r\nEND:VCARD\r\n";
    const ImportResult two = Import(three, {UnstorablePolicy::LeaveOutEntry, 2});
    ASSERT_EQ(two.records.size(), 2u);
    EXPECT_EQ(two.records[1][Field::Name], "c");
    EXPECT_TRUE(Import(three, {UnstorablePolicy::ReplaceWithGeta, 0}).records.empty());
}

// After the last free slot the entries are counted, not read: nothing of them is reported
// but their number, from the line of the first.
TEST(ImportReport, EntriesPastTheLastFreeSlotAreOnlyCounted) {
    struct Case {
        const char* label;
        QByteArray bytes;
        int firstLine;  // of the first entry past the free slot
        int counted;
    };
    const QByteArray one = "BEGIN:VCARD\r\nFN:a\r\nEND:VCARD\r\n";
    const Case cases[] = {
        {"cards with bad lines, an AGENT's card, a group and one left open",
         one + "BEGIN:VCARD\r\nFN:b\r\nnot a property\r\nAGENT:\r\nBEGIN:VCARD\r\nFN:agent\r\n"
               "END:VCARD\r\nEMAIL:b@example.jp\r\nEND:VCARD\r\n"
               "BEGIN:VCARD\r\nKIND:group\r\nFN:g\r\nEND:VCARD\r\n"
               "begin:vcard\r\nfn:c\r\n",
         4, 2},
        {"a card whose END is missing before the next",
         one + "BEGIN:VCARD\r\nFN:b\r\nBEGIN:VCARD\r\nFN:c\r\nEND:VCARD\r\n", 4, 2},
        {"CSV rows, one of them over two lines and one blank",
         "個人名,電話番号\r\na,1\r\n\"b\r\nb\",2\r\n\r\n,3\r\n\r\nc,4\r\n", 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const ImportResult r = Import(c.bytes, {UnstorablePolicy::ReplaceWithGeta, 1});
        ASSERT_TRUE(r.report.ok()) << r.report.error.toStdString();
        ASSERT_EQ(r.records.size(), 1u);
        EXPECT_EQ(r.records[0][Field::Name], "a");
        EXPECT_EQ(r.report.found, 1 + c.counted);
        EXPECT_EQ(r.report.added, 1);
        EXPECT_EQ(r.report.leftOut, c.counted);
        for (const ImportEntryReport& e : r.report.entries) {
            EXPECT_LT(e.line, c.firstLine) << "an entry past the free slots was read";
        }
        ASSERT_EQ(r.report.otherNotes.size(), 1u);
        EXPECT_EQ(r.report.otherNotes[0].line, c.firstLine);
        EXPECT_EQ(r.report.otherNotes[0].Text(),
                  QStringLiteral(
                      "ここから%1件は空きがないため読み込みませんでした（電話帳は50000件まで）")
                      .arg(c.counted));
    }
}

// Text is fitted as the entry form stores what is typed into it.
TEST(ImportReport, TextIsStoredAsTheEntryFormWouldStoreIt) {
    struct Case {
        const char* label;
        QString nameCell, readingCell;
        const char16_t* name;
        const char16_t* reading;
        QStringList notes;
    };
    const std::vector<Case> cases = {
        {"tab and control characters",
         "\"a\tb\x01"
         "c\"",
         "x", u"a bc", u"x",
         QStringList{"2: 名前の制御文字を除きました", "2: 名前の「タブ」を「空白」にしました"}},
        {"line breaks of a one-line field", "n", "\"か\nな\"", u"n", u"かな",
         QStringList{"2: 読みの改行を除きました"}},
        {"Mac's wave dash is the directory's, the yen sign becomes full width", "〜¥", "x", u"～￥",
         u"x", QStringList{"2: 名前の「¥」を「￥」にしました"}},
        {"a reading cut inside a double-byte character", "n", "あいうえおかきくけ", u"n",
         u"あいうえおかきく", QStringList{"2: 読みを16バイトで切りました（「け」を除きました）"}},
        {"a reading taken from a long name", "あいうえおかきくけこ", "", u"あいうえおかきくけこ",
         u"あいうえおかきく",
         QStringList{"2: 読みがないため名前を読みにしました",
                     "2: 読みを16バイトで切りました（「けこ」を除きました）"}},
    };
    for (const Case& c : cases) {
        const QString csv =
            QStringLiteral("個人名,個人名読み\r\n%1,%2\r\n").arg(c.nameCell, c.readingCell);
        const ImportResult r = Import(csv.toUtf8(), {});
        ASSERT_EQ(r.records.size(), 1u) << c.label;
        EXPECT_EQ(sjis::Decode(r.records[0][Field::Name]), QString::fromUtf16(c.name)) << c.label;
        EXPECT_EQ(sjis::Decode(r.records[0][Field::Reading]), QString::fromUtf16(c.reading))
            << c.label;
        EXPECT_EQ(NotesAt(r.report, 2), c.notes) << c.label;
    }
    // Bytes that are no character in a file marked UTF-8 show as U+FFFD and become 〓.
    const ImportResult bad = Import(
        "\xEF\xBB\xBF" + QStringLiteral("個人名,個人名読み\r\n").toUtf8() + "n\xFF,x\r\n", {});
    ASSERT_EQ(bad.records.size(), 1u);
    EXPECT_EQ(sjis::Decode(bad.records[0][Field::Name]), u"n〓");
    EXPECT_EQ(NotesAt(bad.report, 2), QStringList{"2: 名前の「\uFFFD」(U+FFFD)を〓にしました"});
}

// A line break survives where the field table lets the field hold several lines.
TEST(ImportReport, LineBreaksAreKeptOnlyInFieldsOfSeveralLines) {
    const Field fields[] = {Field::Name,    Field::Reading, Field::PostalCode, Field::Address,
                            Field::Remarks, Field::Mark1,   Field::Mark2};
    QStringList titles;
    QStringList cells;
    for (const Field f : fields) {
        titles << InfoOf(f).fileTitle.toString();
        cells << QStringLiteral("\"1\n2\"");
    }
    const QString csv = titles.join(u',') + QStringLiteral("\r\n") + cells.join(u',');
    const ImportResult r = Import(csv.toUtf8(), {});
    ASSERT_EQ(r.records.size(), 1u);
    for (const Field f : fields) {
        const QByteArray stored =
            f == Field::Remarks ? r.records[0][f].sliced(kRemarkPrefix.size()) : r.records[0][f];
        EXPECT_EQ(stored, InfoOf(f).lines == FieldLines::Many ? QByteArray("1\x1f"
                                                                           "2")
                                                              : QByteArray("12"))
            << InfoOf(f).tag.data();
    }
}

TEST(ImportReport, EntriesWithoutAnyNameAreLeftOutAndSaidSo) {
    const ImportResult r = Import(
        "BEGIN:VCARD\r\nVERSION:3.0\r\nTEL:03-1111-2222\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:3.0\r\nORG:Example Inc.;Sales\r\nEND:VCARD\r\n"
        "stray text\r\n"
        "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:no end\r\n",
        {});
    ASSERT_EQ(r.records.size(), 2u);
    EXPECT_EQ(r.records[0][Field::Name], "Example Inc. Sales");
    EXPECT_EQ(NotesAt(r.report, 1), QStringList{"1: 名前がないため読み込みませんでした"});
    EXPECT_EQ(r.report.Lines().value(0), "1行目 （名前なし）");
    EXPECT_EQ(NotesAt(r.report, 5),
              (QStringList{"7: 名前がないためORGを名前にしました",
                           "7: 読みがないため名前を読みにしました",
                           "7: 読みを16バイトで切りました（「es」を除きました）"}));
    EXPECT_EQ(NotesAt(r.report, 10).first(), "10: END:VCARD がないまま終わっています");
    ASSERT_EQ(r.report.otherNotes.size(), 1u);
    EXPECT_EQ(r.report.otherNotes[0].line, 9);
    EXPECT_EQ(r.report.Lines().filter("9行目").value(0), "9行目: 読めない行を除きました");
}

// A file of millions of lines must not make a report of millions of notes.
TEST(ImportReport, RepeatsAreCountedAndFloodsSummed) {
    QByteArray card = "BEGIN:VCARD\r\nFN:a\r\n";
    for (int i = 0; i < 60; ++i) {
        card += "EMAIL:a@example.jp\r\n";
    }
    for (int i = 0; i < 60; ++i) {
        card += "X-" + QByteArray::number(i) + ":x\r\n";
    }
    card += "END:VCARD\r\n";
    const ImportResult one = Import(card, {});
    const QStringList notes = NotesAt(one.report, 1);
    ASSERT_EQ(notes.size(), 52);  // the reading, EMAIL once, 49 of the X- properties, the rest
    EXPECT_EQ(notes[1], "3: EMAILは電話帳にないため除きました（60件）");
    EXPECT_EQ(notes.last(), "1: ほか11件の注意は省きました");
    EXPECT_EQ(one.report.notKept.front(), (std::pair<QString, int>{"EMAIL", 60}));

    // Cards without a name take no slot, so each of them is read, up to the limit.
    QByteArray many;
    constexpr int kCards = 2 * RecordTables::kSlotCount + 7;
    for (int i = 0; i < kCards; ++i) {
        many += "BEGIN:VCARD\r\nEND:VCARD\r\n";
    }
    const ImportResult flood = Import(many, {});
    EXPECT_TRUE(flood.records.empty());
    EXPECT_EQ(flood.report.found, kCards);
    EXPECT_EQ(flood.report.leftOut, kCards);
    ASSERT_FALSE(flood.report.otherNotes.empty());
    EXPECT_EQ(flood.report.otherNotes.back().line, (kCards - 7) * 2 + 1);
    EXPECT_EQ(flood.report.otherNotes.back().Text(),
              "ここから7件は多すぎるため読み込みませんでした");
}

}  // namespace
