// SPDX-License-Identifier: MIT
// The export dialog, the import question and the report window, driven as a user would.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "exchange/exchangecommands.h"
#include "exchange/importreportdialog.h"
#include "fake_prompter.h"
#include "fixtures.h"
#include "modal.h"
#include "phonebook/directoryfile.h"
#include "phonebook/readingindex.h"
#include "phonebook/sjis.h"

using namespace qomvar;
using qomvar::test::Click;
using qomvar::test::FakePrompter;
using qomvar::test::FileBytes;
using qomvar::test::WhenModal;

namespace {

QString Fixture(const char* name) {
    return QStringLiteral(QOMVAR_TEST_DATA "/exchange/") + QLatin1String(name);
}

class ExchangeCommands : public ::testing::Test {
  protected:
    ExchangeCommands() {
        EXPECT_EQ(ReadDirectoryFile(tables, QStringLiteral(QOMVAR_SAMPLES "/sample.TXT")).status,
                  ReadResult::Status::Ok);
    }

    RecordTables tables;
    FakePrompter prompter;
    ExportChoice choice;
    ExchangeContext ctx{tables, prompter, choice, nullptr, QString()};
    QTemporaryDir dir;
};

TEST(ExportDialog, OffersTheSelectionOnlyWhenThereIsOneAndSaysWhatHappensToSecrets) {
    ExportDialog none({true, ExportFormat::CsvShiftJis}, 42, 0);
    EXPECT_EQ(none.windowTitle(), "書出し");
    auto* selected = none.findChild<QRadioButton*>("SelectedOption");
    EXPECT_FALSE(selected->isEnabled());
    EXPECT_EQ(none.findChild<QRadioButton*>("AllOption")->text(), "すべての項目 42件(&A)");
    EXPECT_EQ(none.Choice(), (ExportChoice{false, ExportFormat::CsvShiftJis}));
    EXPECT_EQ(none.findChild<QLabel*>("SecretNote")->text(),
              "シークレットの項目は、表示しているときだけ書き出します。");

    ExportDialog some({true, ExportFormat::VCard30}, 42, 3);
    EXPECT_TRUE(some.findChild<QRadioButton*>("SelectedOption")->isChecked());
    Click(&some, "AllOption");
    Click(&some, "VCard40Option");
    EXPECT_EQ(some.Choice(), (ExportChoice{false, ExportFormat::VCard40}));
}

TEST_F(ExchangeCommands, ExportWritesTheChosenEntriesInTheChosenFormatAndRemembersTheChoice) {
    const std::vector<int> order = RebuildReadingIndex(tables, false);
    const std::vector<int> selected = {order[2], order[0]};
    const QString path = dir.filePath("out.csv");
    prompter.files = {path};
    WhenModal<ExportDialog>([](ExportDialog* f) {
        Click(f, "SelectedOption");
        Click(f, "CsvSjisOption");
        Click(f, "OkButton");
    });
    const std::optional<ExportOutcome> out = RunExport(ctx, order, selected);
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(out->written, 2);
    EXPECT_EQ(prompter.lastDialog.defaultSuffix, "csv");
    EXPECT_EQ(prompter.lastDialog.filters.value(0), "CSV (*.csv)");
    EXPECT_EQ(FileBytes(path), Export(tables, selected, ExportFormat::CsvShiftJis));
    EXPECT_EQ(choice, (ExportChoice{true, ExportFormat::CsvShiftJis}));
    EXPECT_TRUE(prompter.Boxes().isEmpty());

    // Offered again next time.
    prompter.files = {QString()};
    WhenModal<ExportDialog>([](ExportDialog* f) {
        EXPECT_TRUE(f->findChild<QRadioButton*>("CsvSjisOption")->isChecked());
        Click(f, "OkButton");
    });
    EXPECT_FALSE(RunExport(ctx, order, selected).has_value());
}

// The save dialog offers the directory file's own name with the format's suffix, in its folder,
// as the PDF output does; an untitled directory offers 無題.
TEST_F(ExchangeCommands, ExportSuggestsTheDirectorysNameWithTheFormatsSuffix) {
    const std::vector<int> order = RebuildReadingIndex(tables, false);
    const struct {
        QString fileName;
        const char* option;
        QString suggested;
    } cases[] = {
        {u"/home/hanako/住所録.TXT"_qs, "VCard30Option", u"/home/hanako/住所録.vcf"_qs},
        {u"/home/hanako/a.b.TXT"_qs, "VCard40Option", u"/home/hanako/a.b.vcf"_qs},
        {u"/home/hanako/phones"_qs, "CsvUtf8Option", u"/home/hanako/phones.csv"_qs},
        {QString(), "CsvSjisOption", QDir::current().filePath(u"無題.csv"_qs)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.suggested.toStdString());
        ctx.fileName = c.fileName;
        prompter.files = {QString()};
        WhenModal<ExportDialog>([&c](ExportDialog* f) {
            Click(f, c.option);
            Click(f, "OkButton");
        });
        EXPECT_FALSE(RunExport(ctx, order, {}).has_value());
        EXPECT_EQ(prompter.lastDialog.directory, c.suggested);
    }
}

// The buttons say what the program's other boxes say.
TEST(ExportDialog, ItsButtonsAreThoseOfTheOtherBoxes) {
    ExportDialog dialog({false, ExportFormat::VCard30}, 3, 0);
    EXPECT_EQ(dialog.findChild<QPushButton*>("OkButton")->text(), u"OK(&O)"_qs);
    EXPECT_EQ(dialog.findChild<QPushButton*>("CancelButton")->text(), u"キャンセル(&C)"_qs);
}

// An export is no directory save: the backup beside it belongs to the directory file (s.TXT and
// s.vcf would share s.BAK), and no backup of the export is made.
TEST_F(ExchangeCommands, ExportOverAnOldFileLeavesTheDirectorysBackupAlone) {
    const QString path = dir.filePath("s.vcf");
    const std::pair<const char*, QByteArray> before[] = {
        {"s.TXT", "the directory"}, {"s.BAK", "its only backup"}, {"s.vcf", "last year's cards"}};
    for (const auto& [name, bytes] : before) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    prompter.files = {path};
    WhenModal<ExportDialog>([](ExportDialog* f) {
        Click(f, "VCard30Option");
        Click(f, "OkButton");
    });
    const std::vector<int> order = RebuildReadingIndex(tables, false);
    ASSERT_TRUE(RunExport(ctx, order, {}).has_value());
    EXPECT_EQ(FileBytes(path), Export(tables, order, ExportFormat::VCard30));
    EXPECT_EQ(FileBytes(dir.filePath("s.BAK")), "its only backup");
    EXPECT_EQ(FileBytes(dir.filePath("s.TXT")), "the directory");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"s.BAK", "s.TXT", "s.vcf"}));
}

TEST_F(ExchangeCommands, ExportSaysWhenThereIsNothingToWriteOrTheFileCannotBeWritten) {
    EXPECT_FALSE(RunExport(ctx, {}, {}).has_value());
    EXPECT_EQ(prompter.BoxTexts(), QStringList{"書き出す項目がありません"});

    const QString path = dir.filePath("missing/out.vcf");
    prompter.files = {path};
    WhenModal<ExportDialog>([](ExportDialog* f) { Click(f, "OkButton"); });
    EXPECT_FALSE(RunExport(ctx, RebuildReadingIndex(tables, true), {}).has_value());
    ASSERT_EQ(prompter.Boxes().size(), 2);
    EXPECT_TRUE(prompter.Boxes()[1].text.startsWith(
        QStringLiteral("ファイル（") + path + QStringLiteral("）に書き出せませんでした。\n")));
    EXPECT_EQ(prompter.Boxes()[1].icon, BoxIcon::Exclamation);
}

TEST_F(ExchangeCommands, ImportAsksAboutUnstorableCharactersAndFollowsTheAnswer) {
    const QString path = Fixture("smartphone30.vcf");
    // The fixture yields 5 records, one of which has characters the phonebook cannot store. Yes
    // keeps it with 〓 in their place, giving 5; No drops that one, giving 4; Cancel gives no
    // result at all, not an empty one.
    const std::vector<std::pair<BoxAnswer, std::optional<std::size_t>>> answers = {
        {BoxAnswer::Yes, 5}, {BoxAnswer::No, 4}, {BoxAnswer::Cancel, std::nullopt}};
    for (const auto& [answer, records] : answers) {
        prompter.shown.clear();
        prompter.answers = {answer};
        const std::optional<ImportResult> r = ImportFile(ctx, path);
        // Asserted so that a missing result ends the test before r is dereferenced below.
        ASSERT_EQ(r.has_value(), records.has_value());
        if (records) {
            EXPECT_EQ(r->records.size(), *records);
        }
        ASSERT_EQ(prompter.Boxes().size(), 1);
        EXPECT_EQ(prompter.Boxes()[0].text,
                  "電話帳に保存できない文字を含む項目が1件あります。\n"
                  "「はい」: その文字を〓にして読み込みます。\n"
                  "「いいえ」: その項目を読み込みません。");
        EXPECT_EQ(prompter.Boxes()[0].buttons, BoxButtons::YesNoCancel);
    }
    // Nothing to ask when every character fits.
    prompter.shown.clear();
    ASSERT_TRUE(ImportFile(ctx, Fixture("featurephone21.vcf")).has_value());
    EXPECT_TRUE(prompter.Boxes().isEmpty());
}

TEST_F(ExchangeCommands, ImportTakesNoMoreThanTheFreeSlotsAndRefusesWhatItCannotRead) {
    Record filler;
    filler[Field::Name] = "x";
    // Fills the tables until exactly one slot is free. The fixture has two entries to offer, so
    // one is taken and the other is counted in leftOut instead of failing the whole import.
    while (tables.Count() < RecordTables::kSlotCount - 1) {
        tables.Add(filler);
    }
    const std::optional<ImportResult> r = ImportFile(ctx, Fixture("featurephone21.vcf"));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->records.size(), 1u);
    EXPECT_EQ(r->report.leftOut, 1);

    // Two kinds of refusal: a path that does not exist, named in the message, and a file in the
    // phonebook's own format, where the message points to the command that reads it.
    const std::vector<std::pair<QString, QString>> refused = {
        {dir.filePath("none.vcf"), "指定されたファイル名は誤りです\n" + dir.filePath("none.vcf")},
        {QStringLiteral(QOMVAR_SAMPLES "/sample.TXT"),
         "電話帳データーのファイルです。ﾌｧｲﾙ追加読込みで読み込んで下さい"},
    };
    for (const auto& [path, text] : refused) {
        prompter.shown.clear();
        EXPECT_FALSE(ImportFile(ctx, path).has_value());
        EXPECT_EQ(prompter.BoxTexts(), QStringList{text});
    }

    prompter.shown.clear();
    prompter.files = {QString()};
    // An empty path stands for a cancelled file dialog, which must end the import silently,
    // without the box that a bad file name brings.
    EXPECT_FALSE(RunImport(ctx).has_value());
    EXPECT_EQ(prompter.lastDialog.title, "読込み");
    EXPECT_TRUE(prompter.Boxes().isEmpty());
}

// Whether importing path is refused with the one message expected.
bool RefusedWithOnly(const QString& path, const QString& expected) {
    RecordTables tables;
    FakePrompter prompter;
    ExportChoice choice;
    ExchangeContext ctx{tables, prompter, choice, nullptr, QString()};
    return !ImportFile(ctx, path).has_value() && prompter.BoxTexts() == QStringList{expected};
}

// A FIFO without a writer blocks a plain open forever and /dev/zero never ends. Each import runs
// in a child process that an alarm ends, so one that hangs fails instead of hanging the tests.
TEST(ImportFileDeathTest, RefusesAFifoOrADeviceAtOnceAndSaysHowLargeAFileMayBe) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList paths = test::NonRegularFiles(dir, QStringLiteral(".vcf"));
    ASSERT_EQ(paths.size(), 2);
    for (const QString& path : paths) {
        const QString expected = test::NotRegularFileMessage(path);
        EXPECT_EXIT(
            {
                alarm(5);
                std::exit(RefusedWithOnly(path, expected) ? 0 : 1);
            },
            testing::ExitedWithCode(0), "")
            << path.toStdString();
    }

    // The size a file reports is no reason to read it: one byte over the bound is refused.
    const QString large = dir.filePath("large.vcf");
    {
        QFile f(large);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(64LL * 1024 * 1024 + 1));  // sparse: no time to write it
    }
    EXPECT_TRUE(
        RefusedWithOnly(large, u"ファイルが大きすぎるため読み込めません（64MBまで）\n"_qs + large));
}

TEST(ImportReportDialog, ShowsTheCountAndEveryLineUpToItsLimit) {
    ImportReport report;
    report.added = 3;
    report.leftOut = 1;
    report.notKept = {{"EMAIL", 2}};
    ImportEntryReport e;
    e.line = 7;
    e.name = "山田 太郎";
    e.notes.push_back({ImportNote::Kind::NotKept, 9, "EMAIL"});
    report.entries.push_back(e);
    ImportReportDialog window(report);
    EXPECT_EQ(window.windowTitle(), "読込みの結果");
    EXPECT_EQ(window.findChild<QLabel*>("SummaryLabel")->text(),
              "3件を追加しました。\n1件は読み込みませんでした。\n除いた項目: EMAIL 2件");
    EXPECT_EQ(window.findChild<QPlainTextEdit*>("ReportList")->toPlainText(),
              "7行目 山田 太郎\n　9行目: EMAILは電話帳にないため除きました");

    ImportReport quiet;
    quiet.added = 1;
    EXPECT_EQ(ImportReportDialog(quiet).findChild<QPlainTextEdit*>("ReportList")->toPlainText(),
              "変えたものや除いたものはありません。");

    ImportReport huge;
    for (int i = 0; i < ImportReportDialog::kMaxLines + 10; ++i) {
        huge.otherNotes.push_back({ImportNote::Kind::BadLine, i + 1});
    }
    const QStringList shown = ImportReportDialog(huge)
                                  .findChild<QPlainTextEdit*>("ReportList")
                                  ->toPlainText()
                                  .split(u'\n');
    EXPECT_EQ(shown.size(), ImportReportDialog::kMaxLines + 1);
    EXPECT_EQ(shown.last(), "…ほか10行");
}

}  // namespace
