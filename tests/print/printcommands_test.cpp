// SPDX-License-Identifier: MIT
#include "print/printcommands.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>

#include "fake_prompter.h"
#include "modal.h"
#include "phonebook/readingindex.h"
#include "phonebook/sjis.h"
#include "print/printdialog.h"
#include "print_fixture.h"

using namespace qomvar;
using namespace qomvar::test;

using qomvar::test::WhenModal;

namespace {

void Choose(PrintDialog* form, std::initializer_list<const char*> options) {
    for (const char* name : options) {
        form->findChild<QRadioButton*>(QString::fromLatin1(name))->click();
    }
}

void Ok(QWidget* form) {
    form->findChild<QPushButton*>(QStringLiteral("OkButton"))->click();
}

class RunPrintTest : public testing::Test {
  protected:
    void SetUp() override {
        auto add = [&](const QString& name, const QString& reading, const char16_t* newYear,
                       bool secret = false) {
            Record r = PrintEntry(name, reading, u"100-0001"_qs, u"東京都千代田区千代田1-1"_qs);
            r[Field::Mark2] = sjis::Literal(newYear);
            if (secret) {
                r[Field::Secret] = kSecretMark;
            }
            tables.Add(r);
        };
        add(u"佐藤 次郎"_qs, u"さとう"_qs, u"○");
        add(u"青木 一郎"_qs, u"あおき"_qs, u"×");
        add(u"秘密 花子"_qs, u"ひみつ"_qs, u"○", true);
        add(u"加藤 花子"_qs, u"かとう"_qs, u"○");
        index = RebuildReadingIndex(tables, false);
        main.resize(400, 300);
        main.show();
    }
    PrintContext Context() { return {tables, index, selected, fileName, secretsVisible, options}; }
    QString Pdf(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    RecordTables tables;
    std::vector<int> index;
    std::vector<int> selected;
    QString fileName = u"/home/hanako/住所録.TXT"_qs;
    bool secretsVisible = false;
    PrintOptions options;
    FakePrompter prompter;
    QWidget main;
    QTemporaryDir dir;
};

TEST_F(RunPrintTest, NewYearCardsOfEveryoneMarkedCircleToPdf) {
    WhenModal<PrintDialog>([](PrintDialog* form) {
        Choose(form, {"MarkedOption", "PostcardOption", "PdfOption"});
        form->findChild<QComboBox*>(QStringLiteral("MarkCombo"))->setCurrentText("年賀状");
        form->findChild<QComboBox*>(QStringLiteral("MarkValueCombo"))->setCurrentText("○");
        Ok(form);
    });
    prompter.files.push_back(Pdf("nenga.pdf"));
    EXPECT_EQ(RunPrint(&main, prompter, Context(), false), PrintOutcome::Printed);

    EXPECT_EQ(prompter.lastDialog.title, "PDFファイルに保存");
    EXPECT_EQ(prompter.lastDialog.directory, "/home/hanako/住所録.pdf");
    EXPECT_TRUE(prompter.Boxes().isEmpty());
    // 加藤 and 佐藤, not the secret entry while secrets are hidden, in reading order.
    ASSERT_EQ(PdfPageCount(Pdf("nenga.pdf")), 2);
    const QString text = PdfText(Pdf("nenga.pdf"));
    EXPECT_LT(text.indexOf(u"加"_qs), text.indexOf(u"佐"_qs));
    EXPECT_FALSE(text.contains(u"秘"_qs));
    const QImage card = Rasterise(Pdf("nenga.pdf"), 1, 100);
    EXPECT_NEAR(card.width() * 25.4 / 100, 100.0, 0.5);  // the postcard's size
    EXPECT_NEAR(card.height() * 25.4 / 100, 148.0, 0.5);
    // The choices are kept for the next run.
    EXPECT_EQ(options.what, PrintWhat::Marked);
    EXPECT_EQ(options.mark, 1);
    EXPECT_EQ(options.layout, PrintLayout::Postcard);
    EXPECT_EQ(options.destination, PrintDestination::PdfFile);
}

TEST_F(RunPrintTest, SelectedEntriesAsAListWithSecretsWhileVisible) {
    secretsVisible = true;
    index = RebuildReadingIndex(tables, true);
    selected = {2, 0};
    options.what = PrintWhat::Selected;
    options.destination = PrintDestination::PdfFile;
    WhenModal<PrintDialog>(Ok);
    prompter.files.push_back(Pdf("list.pdf"));
    EXPECT_EQ(RunPrint(&main, prompter, Context(), false), PrintOutcome::Printed);
    const QString text = PdfText(Pdf("list.pdf"));
    EXPECT_TRUE(text.contains(u"秘密 花子"_qs));
    EXPECT_TRUE(text.contains(u"佐藤 次郎"_qs));
    EXPECT_FALSE(text.contains(u"青木"_qs));
    EXPECT_LT(text.indexOf(u"佐藤"_qs), text.indexOf(u"秘密"_qs));
    EXPECT_NEAR(Rasterise(Pdf("list.pdf"), 1, 50).height() * 25.4 / 50, 297.0, 1.0);  // A4
}

TEST_F(RunPrintTest, NothingToPrintIsSaid) {
    options.what = PrintWhat::Marked;
    options.mark = 1;
    options.markValue = MarkValue::Triangle;
    WhenModal<PrintDialog>(Ok);
    EXPECT_EQ(RunPrint(&main, prompter, Context(), false), PrintOutcome::NothingToPrint);
    EXPECT_EQ(prompter.BoxTexts(), QStringList{"印刷するデーターがありません"});
    EXPECT_EQ(prompter.Boxes()[0].icon, BoxIcon::Exclamation);
}

TEST_F(RunPrintTest, CancelInAnyDialogPrintsNothing) {
    WhenModal<PrintDialog>([](PrintDialog* form) { form->reject(); });
    EXPECT_EQ(RunPrint(&main, prompter, Context(), false), PrintOutcome::Cancelled);
    EXPECT_EQ(options, PrintOptions{});

    options.destination = PrintDestination::PdfFile;
    WhenModal<PrintDialog>(Ok);
    prompter.files.push_back({});  // the file dialog cancelled
    EXPECT_EQ(RunPrint(&main, prompter, Context(), false), PrintOutcome::Cancelled);

    options.destination = PrintDestination::Printer;
    WhenModal<PrintDialog>([](PrintDialog* form) {
        Ok(form);
        WhenModal<QPrintDialog>([](QPrintDialog* dialog) { dialog->reject(); });
    });
    EXPECT_EQ(RunPrint(&main, prompter, Context(), false), PrintOutcome::Cancelled);
    EXPECT_TRUE(prompter.Boxes().isEmpty());
}

TEST_F(RunPrintTest, PdfThatCannotBeWrittenIsReported) {
    options.destination = PrintDestination::PdfFile;
    WhenModal<PrintDialog>(Ok);
    const QString path = Pdf("no such folder/list.pdf");
    prompter.files.push_back(path);
    EXPECT_EQ(RunPrint(&main, prompter, Context(), false), PrintOutcome::Failed);
    ASSERT_EQ(prompter.Boxes().size(), 1);
    const QString said = prompter.Boxes()[0].text;
    const QString named = "PDFファイルを作成できませんでした\n" + path + "\n";
    EXPECT_TRUE(said.startsWith(named)) << said.toStdString();
    EXPECT_GT(said.size(), named.size()) << "no reason given";
}

TEST_F(RunPrintTest, PreviewShowsOnePagePerCard) {
    options.layout = PrintLayout::Postcard;
    int pages = -1;
    WhenModal<PrintDialog>([&](PrintDialog* form) {
        Ok(form);
        WhenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog* preview) {
            pages = preview->findChild<QPrintPreviewWidget*>()->pageCount();
            preview->reject();
        });
    });
    EXPECT_EQ(RunPrint(&main, prompter, Context(), true), PrintOutcome::Cancelled);
    EXPECT_EQ(pages, 3);  // every entry but the hidden secret one
}

// Pages that press the progress window's cancel button while one of them is painted, as a
// user's click lands between two pages.
class CancelledAt : public PageSource {
  public:
    // The page is counted from 0; -1 matches no page, so such a run is never cancelled.
    CancelledAt(QWidget& parent, int page) : parent_(parent), page_(page) {}
    int PageCount() const override { return 50; }
    void PaintPage(QPainter& painter, int page) const override {
        painter.drawText(QPointF(100, 100), QString::number(page));
        // Pages come in ascending order, so this is the number painted so far.
        painted = page + 1;
        if (page == page_) {
            // Found by object name among the parent's children, so the progress window must be a
            // child of the window given to PaintWithProgress.
            auto* progress = parent_.findChild<QProgressDialog*>(QStringLiteral("PrintProgress"));
            if (auto* button = progress ? progress->findChild<QPushButton*>() : nullptr) {
                EXPECT_EQ(button->text(), "中止");
                button->click();
            }
        }
    }
    // Mutable because PaintPage is const.
    mutable int painted = 0;

  private:
    QWidget& parent_;
    int page_;
};

TEST_F(RunPrintTest, RunCancelledFromTheProgressWindowStopsAndLeavesNoHalfWrittenPdf) {
    // Each run gets a printer of its own, writing to the same path.
    auto printer = [&] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(Pdf("run.pdf"));
        return p;
    };
    const CancelledAt cancelled(main, 7);
    // The temporary printer is destroyed at the end of this statement, before the file is looked
    // for.
    EXPECT_EQ(PaintWithProgress(&main, *printer(), cancelled), RenderResult::Cancelled);
    // Page 7 is the eighth; it is finished after the click and page 8 is never begun.
    EXPECT_EQ(cancelled.painted, 8);
    EXPECT_FALSE(QFile::exists(Pdf("run.pdf")));

    const CancelledAt whole(main, -1);
    EXPECT_EQ(PaintWithProgress(&main, *printer(), whole), RenderResult::Done);
    EXPECT_EQ(PdfPageCount(Pdf("run.pdf")), 50);
    EXPECT_EQ(main.findChild<QProgressDialog*>(), nullptr);  // gone with the run
}

// Postcards of a full directory of 50,000 entries: the progress window counts them all, and a
// cancel after a few stops the run without laying out the rest.
class CardsCancelledAt : public PageSource {
  public:
    CardsCancelledAt(QWidget& parent, const PageSource& cards, int page)
        : parent_(parent), cards_(cards), page_(page) {}
    int PageCount() const override { return cards_.PageCount(); }
    void PaintPage(QPainter& painter, int page) const override {
        cards_.PaintPage(painter, page);
        painted = page + 1;
        if (page == page_) {
            auto* progress = parent_.findChild<QProgressDialog*>(QStringLiteral("PrintProgress"));
            ASSERT_NE(progress, nullptr);
            maximum = progress->maximum();
            progress->findChild<QPushButton*>()->click();
        }
    }
    mutable int painted = 0;
    mutable int maximum = 0;

  private:
    QWidget& parent_;
    const PageSource& cards_;
    int page_;
};

TEST_F(RunPrintTest, FiftyThousandCardsShowTheirCountAndStopAtCancel) {
    RecordTables full;
    const Record card =
        PrintEntry(u"佐藤 次郎"_qs, u"さとう"_qs, u"100-0001"_qs, u"東京都千代田区千代田1-1"_qs);
    while (full.Add(card)) {
    }
    ASSERT_EQ(full.Count(), RecordTables::kSlotCount);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Pdf("cards.pdf"));
    options.layout = PrintLayout::Postcard;
    const std::unique_ptr<PageSource> cards =
        MakeLayout({full, index, selected, fileName, secretsVisible, options},
                   RebuildReadingIndex(full, false), printer);
    ASSERT_EQ(cards->PageCount(), RecordTables::kSlotCount);
    const CardsCancelledAt cancelled(main, *cards, 3);
    EXPECT_EQ(PaintWithProgress(&main, printer, cancelled), RenderResult::Cancelled);
    EXPECT_EQ(cancelled.maximum, RecordTables::kSlotCount);
    EXPECT_EQ(cancelled.painted, 4);
    EXPECT_FALSE(QFile::exists(Pdf("cards.pdf")));
}

TEST(PostcardPage, FoundAmongAPrintersSizesByNameOrByMeasure) {
    struct Case {
        const char* what;
        QList<QPageSize> sizes;
        bool listed;
    };
    const Case cases[] = {
        {"office paper only", {QPageSize(QPageSize::A4), QPageSize(QPageSize::Letter)}, false},
        {"by name", {QPageSize(QPageSize::A4), QPageSize(QPageSize::Postcard)}, true},
        // A printer description that calls it its own way, in whole points.
        {"by measure", {QPageSize(QSize(283, 420), u"Hagaki"_qs)}, true},
        {"double card", {QPageSize(QPageSize::DoublePostcard)}, false},
        {"card on its side",
         {QPageSize(QSizeF(148, 100), QPageSize::Millimeter, u"Hagaki.Rotated"_qs)},
         false},
        {"nothing", {}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ListsPostcard(c.sizes), c.listed) << c.what;
    }
}

TEST(PostcardPage, PrintDialogsPaperGivesWayToTheCardButNotToTheList) {
    FakePrompter prompter;
    for (const PrintLayout layout : {PrintLayout::Postcard, PrintLayout::AddressList}) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        SetUpPrinter(printer, layout, {});
        // What the dialog leaves: the queue's own paper and its margins.
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setPageOrientation(QPageLayout::Landscape);
        printer.setFullPage(false);
        EXPECT_TRUE(TakeLayoutPage(nullptr, prompter, printer, layout));
        const QPageLayout page = printer.pageLayout();
        if (layout == PrintLayout::Postcard) {
            EXPECT_EQ(page.pageSize().id(), QPageSize::Postcard);
            EXPECT_EQ(page.orientation(), QPageLayout::Portrait);
            EXPECT_TRUE(printer.fullPage());
        } else {
            EXPECT_EQ(page.pageSize().id(), QPageSize::Letter);  // the list fits any paper
        }
    }
    EXPECT_TRUE(prompter.Boxes().isEmpty());
}

TEST(DefaultPdfName, BesideTheDirectoryFile) {
    EXPECT_EQ(DefaultPdfName(u"/home/hanako/住所録.TXT"_qs), u"/home/hanako/住所録.pdf"_qs);
    // Only the last extension is replaced: "data.v2.txt" keeps its ".v2".
    EXPECT_EQ(DefaultPdfName(u"/home/hanako/data.v2.txt"_qs), u"/home/hanako/data.v2.pdf"_qs);
    // With no directory file the name falls back to 無題.pdf; the folder is left open here.
    EXPECT_TRUE(DefaultPdfName({}).endsWith(u"/無題.pdf"_qs));
}

}  // namespace
