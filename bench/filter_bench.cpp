// SPDX-License-Identifier: MIT
// One keystroke of the filter box over 50,000 entries, beside Qt's stock filter over the same
// lines measured in the same run: a QSortFilterProxyModel over a QStringListModel, filtering
// by a case-insensitive fixed string (contains), made to filter every row at each keystroke.
// The entries are those of the generated 50,000-entry directory, read as the program reads
// it; the stock filter gets each entry's six searched fields decoded and joined by blanks, in
// reading order; the filter is EntryFilter::Narrow over the reading order, with the folded
// texts it keeps (made once, when the box first gets the focus: that cost is printed too). A
// keystroke is the next of a cycle of typed texts, as a user types them, so the two always
// filter for the same text.
//   build/bench/bench_filter
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QSortFilterProxyModel>
#include <QStringListModel>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "phonebook/directoryfile.h"
#include "phonebook/entryfilter.h"
#include "phonebook/readingindex.h"
#include "phonebook/sjis.h"
#include "phonebook/textforms.h"
#include "ratio_reporter.h"

using namespace qomvar;

namespace {

// The generated 50,000-entry directory, read as the program reads it, and its reading order.
struct Large {
    Directory directory;
    std::vector<int> order;
};

Large& LargeDirectory() {
    static Large* large = [] {
        QFile f(QStringLiteral(QOMVAR_LARGE_DIRECTORY));
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", QOMVAR_LARGE_DIRECTORY);
            std::exit(1);
        }
        RecordTables tables;
        const ReadResult r = ReadDirectoryBytes(tables, f.readAll(), QString());
        if (!r.ok() || tables.LiveCount() != 50000) {
            std::fprintf(stderr, "the large directory did not read as 50,000 entries\n");
            std::exit(1);
        }
        auto* l = new Large;
        l->directory.Replace(tables);
        l->order = RebuildReadingIndex(l->directory.Tables(), true);
        return l;
    }();
    return *large;
}

// The stock filter's lines: each entry's six searched fields decoded and joined by blanks, in
// reading order.
QStringList PlainLines() {
    QStringList lines;
    const RecordTables& tables = LargeDirectory().directory.Tables();
    for (const int slot : LargeDirectory().order) {
        const Record& r = tables.At(slot);
        QStringList fields;
        for (const Field f : {Field::Name, Field::Reading, Field::Phone, Field::PostalCode,
                              Field::Address, Field::Remarks}) {
            fields << sjis::Decode(f == Field::Remarks ? RemarkText(r[f]) : r[f]);
        }
        lines << fields.join(u' ');
    }
    return lines;
}

// What a user types, one key at a time: a name in kana, a number, an address.
const QString kTyped[] = {u"や"_qs,   u"やま"_qs, u"やまだ"_qs, u"0"_qs, u"03"_qs, u"031"_qs,
                          u"0312"_qs, u"東"_qs,   u"東京"_qs,   u"s"_qs, u"sa"_qs, u"sat"_qs};
constexpr int kTypedCount = sizeof(kTyped) / sizeof(kTyped[0]);

void BM_StockFilterKeystroke(benchmark::State& state) {
    QStringListModel lines(PlainLines());
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&lines);
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    int key = 0;
    for (auto _ : state) {
        proxy.setFilterFixedString(kTyped[key++ % kTypedCount]);
        benchmark::DoNotOptimize(proxy.rowCount());  // the proxy filters every row here
    }
}

// A keystroke of the filter box: EntryFilter::Narrow over the reading order, the texts made as
// the box's first focus makes them.
void BM_FilterKeystroke(benchmark::State& state) {
    Large& large = LargeDirectory();
    EntryFilter filter(large.directory);
    filter.Prepare(large.order);
    int key = 0;
    for (auto _ : state) {
        const std::vector<int> kept = filter.Narrow(large.order, {kTyped[key++ % kTypedCount], {}});
        benchmark::DoNotOptimize(kept.data());
    }
}

// The folded texts made for every entry, as the box's first focus does.
void BM_FoldEveryEntry(benchmark::State& state) {
    Large& large = LargeDirectory();
    for (auto _ : state) {
        EntryFilter filter(large.directory);
        filter.Prepare(large.order);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_StockFilterKeystroke)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_FilterKeystroke)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_FoldEveryEntry)->Unit(benchmark::kMillisecond)->Repetitions(3);

// The median of a benchmark's repetitions ("NAME/repeats:N_median").
double Median(const bench::Times& times, const std::string& name) {
    for (const auto& [run, time] : times) {
        if (run.rfind(name + "/", 0) == 0 && run.ends_with("_median")) {
            return time;
        }
    }
    return 0.0;
}

void Summary(const bench::Times& real) {
    // In the benchmarks' unit, milliseconds.
    const double stock = Median(real, "BM_StockFilterKeystroke");
    const double ours = Median(real, "BM_FilterKeystroke");
    const double fold = Median(real, "BM_FoldEveryEntry");
    if (stock <= 0) {
        std::fprintf(stderr, "the stock filter's baseline did not run\n");
        return;
    }
    std::printf(
        "\n50,000 entries; wall-clock medians of the repetitions; a keystroke is the next "
        "of %d typed texts\n",
        kTypedCount);
    std::printf("%-40s %9.3f ms\n", "stock: QSortFilterProxyModel, contains, case-insensitive",
                stock);
    std::printf("%-40s %9.3f ms  %6.2f x stock (bound 0.5)\n", "filter: EntryFilter::Narrow", ours,
                ours / stock);
    std::printf("%-40s %9.3f ms  %6.2f x stock (once, at the box's first focus)\n",
                "filter: fold every entry", fold, fold / stock);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    LargeDirectory();
    bench::RatioReporter reporter(Summary);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
