// SPDX-License-Identifier: MIT
#include "phonebook/directoryfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <vector>

#include "fixtures.h"
#include "phonebook/readingindex.h"
#include "phonebook/sjis.h"

using namespace qomvar;
using qomvar::test::FileBytes;
using qomvar::test::Fixture;
using qomvar::test::S;

namespace {
// Tables that already hold one entry, to show a failed read leaves it intact.
RecordTables WithOneEntry() {
    RecordTables t;
    Record r;
    r[Field::Name] = S(u"既存");
    r[Field::Reading] = S(u"きそん");
    t.Add(r);
    return t;
}
}  // namespace

TEST(DirectoryFile, ReadsEveryFieldOfAFileAndSavesItBackByteForByte) {
    RecordTables t;
    const ReadResult r = ReadDirectoryFile(t, Fixture("three.TXT"));
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(r.added, 3);
    ASSERT_EQ(t.Count(), 3);
    const Record& a = t.At(0);
    EXPECT_EQ(a[Field::Name], S(u"青木 一郎"));
    EXPECT_EQ(a[Field::Phone], S(u"03-1234-5678\x1f"
                                 u"090-1111-2222"));
    EXPECT_EQ(a[Field::Address], S(u"東京都千代田区\x1f"
                                   u"一丁目"));
    EXPECT_EQ(a[Field::Remarks], S(u"MEM1:友人"));
    EXPECT_EQ(a[Field::Mark1], S(u"○"));
    EXPECT_EQ(a[Field::Mark3], S(u"△"));
    EXPECT_TRUE(t.At(1).IsSecret());

    const std::vector<int> order = RebuildReadingIndex(t, true);
    EXPECT_EQ(DirectoryBytes(t, order), FileBytes(Fixture("three.TXT")));
}

TEST(DirectoryFile, FieldsReadTogetherChangeEachOnItsOwn) {
    RecordTables t;
    ASSERT_TRUE(ReadDirectoryFile(t, Fixture("three.TXT")).ok());
    const Record before = t.At(0);
    for (const QByteArray& field : t.At(0).fields) {
        // Each ends in a zero byte, as callers of constData() may rely on.
        EXPECT_EQ(std::strlen(field.constData()), static_cast<std::size_t>(field.size()));
    }

    Record& a = t.At(0);
    a[Field::Name][0] = 'X';
    a[Field::Phone].append("-9");
    a[Field::PostalCode].clear();
    EXPECT_EQ(a[Field::Name], "X" + before[Field::Name].mid(1));
    EXPECT_EQ(a[Field::Phone], before[Field::Phone] + "-9");
    EXPECT_EQ(a[Field::Reading], before[Field::Reading]);
    EXPECT_EQ(a[Field::Address], before[Field::Address]);
    EXPECT_EQ(before[Field::Name], S(u"青木 一郎"));
    EXPECT_EQ(before[Field::PostalCode], "100-0001");

    // The last field left of an entry grows in place over where the others were.
    Record& b = t.At(2);
    const QByteArray reading = b[Field::Reading];
    for (QByteArray& field : b.fields) {
        if (&field != &b[Field::Reading]) {
            field = "other";
        }
    }
    const QByteArray grown = reading + QByteArray(300, 'x');
    b[Field::Reading].append(QByteArray(300, 'x'));
    EXPECT_EQ(b[Field::Reading], grown);
    EXPECT_EQ(b[Field::Name], "other");

    RecordTables again;
    ASSERT_TRUE(ReadDirectoryBytes(again, DirectoryBytes(t, std::vector<int>{0, 1, 2}), {}).ok());
    for (int i = 0; i < 3; ++i) {
        for (const Field f : kLineFields) {
            EXPECT_EQ(again.At(i)[f], t.At(i)[f]) << i;
        }
    }
}

// The tag and title lines name, column by column, the fields a data line is written with.
TEST(DirectoryFile, TagAndTitleLinesNameTheColumnsOfAWrittenLine) {
    auto cells = [](const QByteArray& line) {
        QStringList c = sjis::Decode(line).chopped(2).split(u',');
        for (QString& cell : c) {
            cell = cell.mid(1).chopped(1);
        }
        return c;
    };
    Record r;
    for (const Field f : kLineFields) {
        r[f] = "v" + QByteArray::number(static_cast<int>(f));
    }
    QByteArray line;
    AppendDirectoryLine(line, r);
    const QStringList tags = cells(DirectoryTagLine());
    const QStringList titles = cells(DirectoryTitleLine());
    const QStringList values = cells(line);
    ASSERT_EQ(tags.size(), 1 + qsizetype(kLineFields.size()));
    ASSERT_EQ(titles.size(), tags.size());
    ASSERT_EQ(values.size(), tags.size());
    EXPECT_EQ(tags[0], u"i");
    EXPECT_EQ(titles[0], u"T");
    for (std::size_t i = 0; i < kLineFields.size(); ++i) {
        const FieldInfo& info = InfoOf(kLineFields[i]);
        const qsizetype column = qsizetype(i) + 1;
        EXPECT_EQ(tags[column], QString::fromLatin1(info.tag)) << i;
        EXPECT_EQ(titles[column], info.fileTitle.toString()) << i;
        EXPECT_EQ(values[column].toLatin1(), r[kLineFields[i]]) << i;
    }
}

TEST(DirectoryFile, BirthdayColumnIsReadButNeverWritten) {
    RecordTables t;
    ASSERT_TRUE(ReadDirectoryFile(t, Fixture("brth.TXT")).ok());
    ASSERT_EQ(t.Count(), 1);
    EXPECT_EQ(t.At(0)[Field::Birthday], "1970/01/01");
    EXPECT_EQ(t.At(0)[Field::Remarks], S(u"MEM1:誕生日あり"));
    EXPECT_EQ(t.At(0)[Field::Mark1], S(u"○"));
    const QByteArray saved = DirectoryBytes(t, RebuildReadingIndex(t, true));
    EXPECT_FALSE(saved.contains("BRTH"));
    EXPECT_FALSE(saved.contains("1970/01/01"));
}

struct FailureCase {
    const char* file;
    ReadResult::Status status;
    const char16_t* message;  // nullptr: the bad-file text with the path
    bool beep;
    int added;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.file;
}

class DirectoryFileFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(DirectoryFileFailure, ReportsAndKeepsTheEntriesHeldBefore) {
    const FailureCase& c = GetParam();
    RecordTables t = WithOneEntry();
    const QString path = Fixture(c.file);
    const ReadResult r = ReadDirectoryFile(t, path);
    EXPECT_EQ(r.status, c.status);
    const QString expected =
        c.message ? QString::fromUtf16(c.message) : u"指定されたファイル名は誤りです\n"_qs + path;
    EXPECT_EQ(r.message, expected);
    EXPECT_EQ(r.beep, c.beep);
    EXPECT_EQ(r.added, c.added);
    EXPECT_EQ(t.Count(), 1 + c.added);
    EXPECT_EQ(t.At(0)[Field::Name], S(u"既存"));
    for (int i = 0; i < t.Count(); ++i) {
        EXPECT_TRUE(t.At(i).IsLive());
    }
}

using St = ReadResult::Status;
INSTANTIATE_TEST_SUITE_P(
    Files, DirectoryFileFailure,
    testing::Values(
        FailureCase{"not_directory.TXT", St::NotDirectory, u"電話帳データーではありません", true,
                    0},
        FailureCase{"bad_kind.TXT", St::BadData,
                    u"データーが異常です\n4行目\nデーターは読み込みませんでした", true, 0},
        // A line that ends early is read as far as it goes, and so is the rest.
        FailureCase{"early_end.TXT", St::Damaged, u"データーが異常です\n3行目", true, 3},
        FailureCase{"truncated.TXT", St::BadFile, nullptr, false, 1},
        FailureCase{"empty.TXT", St::BadFile, nullptr, false, 0},
        FailureCase{"one_line.TXT", St::BadFile, nullptr, false, 0},
        FailureCase{"no_such_file.TXT", St::BadFile, nullptr, false, 0}),
    [](const auto& info) {
        std::string n = info.param.file;
        return n.substr(0, n.find('.'));
    });

TEST(DirectoryFile, EachLineIsOneEntryWhateverItsFieldCount) {
    RecordTables t = WithOneEntry();
    const ReadResult r = ReadDirectoryFile(t, Fixture("short_line.TXT"));
    EXPECT_EQ(r.status, St::Damaged);
    EXPECT_EQ(r.message, u"データーが異常です\n4, 6行目"_qs);
    EXPECT_EQ(r.lost, 0);
    EXPECT_TRUE(r.beep);
    ASSERT_EQ(r.added, 5);
    ASSERT_EQ(t.Count(), 6);
    // The short line: its missing last mark is empty, the marks it has are where they belong.
    const Record& shortLine = t.At(2);
    EXPECT_EQ(shortLine[Field::Name], S(u"加藤"));
    EXPECT_EQ(shortLine[Field::Mark3], S(u"△"));
    EXPECT_EQ(shortLine[Field::Mark4], "");
    // The long line: its own fields, the extra one dropped.
    const Record& longLine = t.At(4);
    EXPECT_EQ(longLine[Field::Name], S(u"鈴木"));
    EXPECT_EQ(longLine[Field::Mark4], S(u"○"));
    // The entries after each of them are whole.
    EXPECT_EQ(t.At(3)[Field::Name], S(u"佐藤"));
    EXPECT_EQ(t.At(3)[Field::Phone], "03-3333-3333");
    EXPECT_EQ(t.At(5)[Field::Name], S(u"田中"));
    EXPECT_EQ(t.At(5)[Field::Secret], "");
    EXPECT_EQ(t.At(5)[Field::Phone], "03-5555-5555");
}

struct StrayLineCase {
    const char* label;
    QByteArray lines;  // after the header, before the last entry
    QByteArray after;  // after the last entry
    ReadResult::Status status;
    const char16_t* message;
    int added;
    int lost;
};

void PrintTo(const StrayLineCase& c, std::ostream* os) {
    *os << c.label;
}

class DirectoryFileStrayLine : public testing::TestWithParam<StrayLineCase> {};

// A line that holds no entry costs none of the entries around it.
TEST_P(DirectoryFileStrayLine, KeepsEveryEntryAndSaysWhere) {
    const StrayLineCase& c = GetParam();
    const QByteArray header = DirectoryBytes(RecordTables{}, {});
    const QByteArray entry = R"("D","","a","a","","","","MEM1:","","","","")"
                             "\r\n";
    RecordTables t = WithOneEntry();
    const ReadResult r = ReadDirectoryBytes(t, header + entry + c.lines + entry + c.after, "x");
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.message, QString::fromUtf16(c.message));
    EXPECT_EQ(r.added, c.added);
    EXPECT_EQ(r.lost, c.lost);
    EXPECT_EQ(t.Count(), 1 + c.added);
    for (int i = 1; i < t.Count(); ++i) {
        EXPECT_EQ(t.At(i)[Field::Name], "a");
    }
}

const QByteArray kEmptyFields = R"("","","","","","","","","","","","")"
                                "\r\n";

INSTANTIATE_TEST_SUITE_P(
    Lines, DirectoryFileStrayLine,
    testing::Values(
        StrayLineCase{"BlankLastLine", "", " \r\n", St::Ok, u"", 2, 0},
        StrayLineCase{"EmptyFieldsLastLine", "", kEmptyFields, St::Ok, u"", 2, 0},
        StrayLineCase{"EmptyFieldsBetween", kEmptyFields, "", St::Damaged,
                      u"データーが異常です\n4行目", 2, 0},
        StrayLineCase{"BlankFieldBetween", " \r\n\"\"\r\n", "", St::Damaged,
                      u"データーが異常です\n4, 5行目", 2, 0},
        // Values without a kind are no entry to take, but they are counted as lost.
        StrayLineCase{"ValuesWithoutAKind",
                      R"("","","b","b")"
                      "\r\n",
                      "", St::Damaged, u"データーが異常です\n4行目", 2, 1},
        StrayLineCase{"ManyLines", kEmptyFields.repeated(12), "", St::Damaged,
                      u"データーが異常です\n4, 5, 6, 7, 8, 9, 10, 11, 12, 13行目 ほか2行", 2, 0},
        // Another kind of data: nothing of the file is taken over.
        StrayLineCase{"AnotherKind", "\"X\"\r\n", "", St::BadData,
                      u"データーが異常です\n4行目\nデーターは読み込みませんでした", 0, 0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(DirectoryFile, FileLinesAreCountedAsAnEditorCountsThem) {
    const QByteArray header = DirectoryBytes(RecordTables{}, {});
    // A line break inside a quoted field, blank lines and a lone CR each start a line.
    const QByteArray data = header + "\"D\",\"\",\"two\r\nlines\",\"b\"\r\n\r\n\r" + kEmptyFields +
                            R"("D","","c","c")"
                            "\n";
    RecordTables t;
    const ReadResult r = ReadDirectoryBytes(t, data, "x");
    EXPECT_EQ(r.message, u"データーが異常です\n3, 7, 8行目"_qs);
    EXPECT_EQ(t.Count(), 2);
}

// A FIFO blocks a plain open forever and /dev/zero never ends: each must be refused at once.
// Read in a child process that an alarm ends, so a read that hangs fails instead of hanging.
TEST(DirectoryFileDeathTest, RefusesWhatIsNoRegularFileAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList paths = test::NonRegularFiles(dir, QStringLiteral(".TXT"));
    ASSERT_EQ(paths.size(), 2);
    for (const QString& path : paths) {
        const QString expected = test::NotRegularFileMessage(path);
        EXPECT_EXIT(
            {
                alarm(5);
                RecordTables t = WithOneEntry();
                const ReadResult r = ReadDirectoryFile(t, path);
                std::exit(r.status == St::BadFile && r.message == expected && t.Count() == 1 ? 0
                                                                                             : 1);
            },
            testing::ExitedWithCode(0), "")
            << path.toStdString();
    }
}

TEST(DirectoryFile, AFileOverTheBoundSaysItIsTooLargeAndHowLargeIsAllowed) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("large.TXT");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.write(FileBytes(Fixture("three.TXT"))) > 0);
    ASSERT_TRUE(file.resize(kMaxDirectoryFileBytes + 1));  // sparse: no disk needed
    file.close();
    RecordTables t = WithOneEntry();
    const ReadResult r = ReadDirectoryFile(t, path);
    EXPECT_EQ(r.status, St::BadFile);
    EXPECT_EQ(r.message, u"指定されたファイル名は誤りです\n"_qs + path +
                             u"\nファイルが大きすぎます（読み込めるのは64MBまでです）"_qs);
    EXPECT_EQ(t.Count(), 1);
    ASSERT_TRUE(file.resize(kMaxDirectoryFileBytes));
    EXPECT_NE(ReadDirectoryFile(t, path).message, r.message) << "the bound itself is allowed";
}

TEST(DirectoryFile, HeaderOnlyAndEmptyDirectoryRoundTrip) {
    RecordTables t;
    const ReadResult r = ReadDirectoryFile(t, Fixture("header_only.TXT"));
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(r.message.isEmpty());
    EXPECT_EQ(t.Count(), 0);
    const QByteArray empty = DirectoryBytes(t, {});
    EXPECT_EQ(empty.count("\r\n"), 2);
    EXPECT_TRUE(ReadDirectoryBytes(t, empty, "x").ok());
    EXPECT_EQ(t.Count(), 0);
}

TEST(DirectoryFile, NeverFillsMoreThanTheFreeSlots) {
    RecordTables t = WithOneEntry();
    Record held;
    held[Field::Name] = "held";
    while (t.Count() < RecordTables::kSlotCount - 500) {
        ASSERT_TRUE(t.Add(held));
    }
    const QString path = Fixture("entries_502.TXT");
    const ReadResult r = ReadDirectoryFile(t, path);
    EXPECT_EQ(r.status, St::BadFile);
    EXPECT_EQ(r.message, u"指定されたファイル名は誤りです\n"_qs + path);
    // Every entry that fit is complete and kept; those held before are intact.
    EXPECT_EQ(r.added, 500);
    EXPECT_EQ(r.lost, 2);
    constexpr int kLast = RecordTables::kSlotCount - 1;
    EXPECT_EQ(t.Count(), RecordTables::kSlotCount);
    EXPECT_EQ(t.At(0)[Field::Name], S(u"既存"));
    EXPECT_EQ(t.At(kLast - 500)[Field::Name], "held");
    EXPECT_EQ(t.At(kLast)[Field::Name], S(u"人499"));
    EXPECT_EQ(t.At(kLast)[Field::Phone], "03-0000-0499");
    EXPECT_FALSE(t.Add(held));
}

TEST(DirectoryFile, ToleratesUnquotedFieldsBlankLinesAndLoneLineFeeds) {
    const QByteArray header = DirectoryBytes(RecordTables{}, {});
    const QByteArray data =
        header + "\r\n" +
        R"("D","",name,"yomi","0""3",,"ADR",MEM1:x,"","","","")"
        "\n\r\n" +
        "\"D\",\"\",\"two\r\nlines\",\"b\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n\x1a";
    // From bytes in memory, and from a file, whose fields are kept where they lie in it.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("mixed.TXT");
    ASSERT_TRUE(WriteDirectoryFile(path, data).ok);
    for (const bool fromFile : {false, true}) {
        SCOPED_TRACE(fromFile ? "file" : "bytes");
        RecordTables t;
        const ReadResult r =
            fromFile ? ReadDirectoryFile(t, path) : ReadDirectoryBytes(t, data, "x");
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
        ASSERT_EQ(t.Count(), 2);
        EXPECT_EQ(t.At(0)[Field::Name], "name");
        EXPECT_EQ(t.At(0)[Field::Reading], "yomi");
        EXPECT_EQ(t.At(0)[Field::Phone], "0");  // what follows the closing quote is skipped
        EXPECT_EQ(t.At(0)[Field::Address], "ADR");
        EXPECT_EQ(t.At(0)[Field::Remarks], "MEM1:x");
        EXPECT_EQ(t.At(1)[Field::Name], "two\x1flines");
        EXPECT_EQ(t.At(1)[Field::Reading], "b");
        // No stored value may hold a quote or a line break, or a save would break the format;
        // each ends where a zero byte follows it, and a change of one leaves the others.
        for (int i = 0; i < t.Count(); ++i) {
            for (const QByteArray& f : t.At(i).fields) {
                EXPECT_FALSE(f.contains('"') || f.contains('\r') || f.contains('\n'));
                EXPECT_EQ(f.constData()[f.size()], '\0');
            }
        }
        t.At(1)[Field::Reading][0] = 'c';
        EXPECT_EQ(t.At(1)[Field::Reading], "c");
        EXPECT_EQ(t.At(1)[Field::Name], "two\x1flines");
        EXPECT_EQ(t.At(0)[Field::Reading], "yomi");
    }
}

TEST(DirectoryFile, WriteReplacesAtomicallyAndReportsFailure) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("a.TXT");
    ASSERT_TRUE(WriteDirectoryFile(path, "old").ok);
    ASSERT_TRUE(WriteDirectoryFile(path, "new").ok);
    EXPECT_EQ(FileBytes(path), "new");

    // A path that is a folder cannot be written; the reason is given.
    const WriteResult folder = WriteDirectoryFile(dir.path(), "x");
    EXPECT_FALSE(folder.ok);
    EXPECT_FALSE(folder.error.isEmpty());
    const WriteResult missing = WriteDirectoryFile(dir.filePath("no/such/dir/a.TXT"), "x");
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(FileBytes(path), "new");
}

namespace {
// A file of many lines of every sort the reader takes apart, in an order that changes from line
// to line, so that wherever a reader on several threads cuts the data a sort of line lies near.
QByteArray MixedLines(int lines) {
    const QByteArray sorts[] = {
        R"("D","","a","a","03","","","MEM1:","","","","")"
        "\r\n",
        // Unquoted fields, a quote inside one.
        "D,,b\"b,b,04,,,MEM1:,,,,\r\n",
        // Two-line fields, one starting with its line break: that LF follows a quote.
        "\"D\",\"\",\"\r\nc\",\"c\",\"05\r\n06\",\"\",\"\",\"MEM1:\",\"\",\"\",\"\",\"\"\r\n",
        // A line break inside a field, followed by what looks like the start of an entry.
        "\"D\",\"\",\"\r\n\"D\",\"d\",\"d\"\r\n",
        // Fields missing, fields left over, a lone CR and a lone LF as line ends.
        R"("D","","e","e")"
        "\r",
        R"("D","","f","f","","","","MEM1:","","","","","x","y")"
        "\n",
        // Blank lines, empty fields, values without a kind.
        "\r\n \r\n",
        R"("","","","","","","","","","","","")"
        "\r\n",
        R"("","","g","g")"
        "\r\n",
        // A comma before the closing quote of the last field.
        R"("D","","h","h","","","","MEM1:","","","",",")"
        "\r\n",
    };
    QByteArray data = DirectoryBytes(RecordTables{}, {});
    unsigned state = 12345;
    for (int i = 0; i < lines; ++i) {
        state = state * 1103515245u + 12345u;
        data += sorts[(state >> 16) % std::size(sorts)];
    }
    return data;
}

struct ThreadedReadCase {
    const char* label;
    QByteArray data;
};

void PrintTo(const ThreadedReadCase& c, std::ostream* os) {
    *os << c.label;
}

class DirectoryFileOnThreads : public testing::TestWithParam<ThreadedReadCase> {};
}  // namespace

// However the data is cut for threads, the entries, their slots and the report are those of
// one reader going through it line by line.
TEST_P(DirectoryFileOnThreads, ReadsAsOneThreadDoes) {
    const QByteArray& data = GetParam().data;
    RecordTables one = WithOneEntry();
    const ReadResult expected = detail::ReadDirectoryOnThreads(one, data, "x", 1);
    ASSERT_GT(expected.badLines.size(), 10u);
    for (int threads = 2; threads <= 13; ++threads) {
        SCOPED_TRACE(threads);
        RecordTables many = WithOneEntry();
        const ReadResult r = detail::ReadDirectoryOnThreads(many, data, "x", threads);
        EXPECT_EQ(r.status, expected.status);
        EXPECT_EQ(r.message, expected.message);
        EXPECT_EQ(r.added, expected.added);
        EXPECT_EQ(r.lost, expected.lost);
        EXPECT_EQ(r.badLines, expected.badLines);
        ASSERT_EQ(many.Count(), one.Count());
        for (int i = 0; i < one.Count(); ++i) {
            ASSERT_EQ(many.At(i).kind, one.At(i).kind) << "slot " << i;
            ASSERT_EQ(many.At(i).fields, one.At(i).fields) << "slot " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, DirectoryFileOnThreads,
    testing::Values(ThreadedReadCase{"MixedLines", MixedLines(3000)},
                    // Nothing after the end marker counts, nor a line of another kind anywhere.
                    ThreadedReadCase{"EndMarkerHalfway",
                                     MixedLines(1500) + "\x1A" + MixedLines(1500).sliced(200)},
                    ThreadedReadCase{"EndMarkerInALine",
                                     MixedLines(1500) + "\"D\",\x1A" + MixedLines(1500)},
                    ThreadedReadCase{"AnotherKindLate",
                                     MixedLines(2900) + "\"X\"\r\n" + MixedLines(100).sliced(200)},
                    ThreadedReadCase{"CutInAField", MixedLines(3000) + "\"D\",\"\",\"i"}),
    [](const auto& info) { return std::string(info.param.label); });
