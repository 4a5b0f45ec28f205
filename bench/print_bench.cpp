// SPDX-License-Identifier: MIT
// Laying out 501 postcards to a PDF file beside laying out the address list of the same 501
// entries, measured in the same run. The figures to read are printed at the end: the ratio, and
// the whole postcard run against its goal of two seconds.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdio>

#include "phonebook/readingindex.h"
#include "phonebook/sjis.h"
#include "print/listlayout.h"
#include "print/postcardlayout.h"
#include "ratio_reporter.h"

using namespace qomvar;

namespace {

const RecordTables& FullDirectory() {
    static const RecordTables tables = [] {
        static const char16_t* kana[] = {u"あ", u"か", u"さ", u"た", u"な", u"は", u"ま",
                                         u"や", u"ら", u"わ", u"ア", u"カ", u"ｻ",  u"ﾀ"};
        RecordTables t;
        for (int i = 0; i < RecordTables::kClassicSlotCount; ++i) {
            Record r;
            const QString n = QString::number(i);
            r[Field::Name] = sjis::Literal(u"山田 太郎"_qs + n);
            r[Field::Reading] = sjis::Literal(QString::fromUtf16(kana[i % 14]) + u"まだ"_qs + n);
            r[Field::Phone] =
                "03-1234-5678\x1f"
                "090-1234-5678";
            r[Field::PostalCode] = "231-0023";
            r[Field::Address] = sjis::Literal(u"神奈川県横浜市中区山下町"_qs + n +
                                              u"番地の1\x1fみなとみらいハイツ101号室"_qs);
            r[Field::Remarks] = sjis::Literal(u"MEM1:大学の友人");
            r[Field::Mark2] = sjis::Literal(u"○");
            t.Add(r);
        }
        return t;
    }();
    return tables;
}

const std::vector<int>& Order() {
    static const std::vector<int> order = RebuildReadingIndex(FullDirectory(), false);
    return order;
}

// Full-page mode puts the origin at the paper's edge instead of at the printer's margins. A
// QGuiApplication must exist before this is called.
std::unique_ptr<QPrinter> PdfPrinter(const QString& path, QPageSize::PageSizeId size) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setPageSize(QPageSize(size));
    printer->setFullPage(true);
    return printer;
}

// The baseline: the list of the 501 entries, laid out and written.
void BM_AddressList501(benchmark::State& state) {
    QTemporaryDir dir;
    for (auto _ : state) {
        // Each iteration opens a new printer on the same path, so it writes a whole document over
        // the last one. The list is declared after the printer it points to and is therefore
        // destroyed first.
        auto printer = PdfPrinter(dir.filePath(QStringLiteral("list.pdf")), QPageSize::A4);
        const AddressListLayout list(FullDirectory(), Order(), QStringLiteral("bench.TXT"),
                                     printer.get());
        benchmark::DoNotOptimize(RenderAllPages(*printer, list));
    }
}

void BM_Postcards501(benchmark::State& state) {
    QTemporaryDir dir;
    // The sender is filled in before the loop, so its conversion to Shift-JIS is not timed.
    PrintOptions options;
    options.sender = {true, sjis::Literal(u"鈴木 一郎"), "100-0005",
                      sjis::Literal(u"東京都千代田区丸の内1-2-3\x1f丸の内ハイツ501")};
    for (auto _ : state) {
        auto printer = PdfPrinter(dir.filePath(QStringLiteral("cards.pdf")), QPageSize::Postcard);
        const PostcardLayout cards(FullDirectory(), Order(), options);
        benchmark::DoNotOptimize(RenderAllPages(*printer, cards));
    }
}

// The unit also sets the scale of the times the reporter stores; the summary prints the postcard
// time as milliseconds without converting it.
BENCHMARK(BM_AddressList501)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Postcards501)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // This must come before the application object, whose constructor picks the platform plugin;
    // with offscreen no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // The summary runs from the reporter's Finalize, once the runs are over. The keys must match
    // the registered function names, since at() throws on a missing one.
    qomvar::bench::RatioReporter reporter([](const qomvar::bench::Times& times) {
        const double list = times.at("BM_AddressList501");
        const double cards = times.at("BM_Postcards501");
        std::printf("\n501 postcards        %8.1f x the address list of the same entries\n",
                    cards / list);
        std::printf("501 postcards to PDF %8.0f ms (goal: under 2000 ms)\n", cards);
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
