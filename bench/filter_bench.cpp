// SPDX-License-Identifier: MIT
// One keystroke of the filter box over 50,000 entries, beside Qt's stock filter over the same
// lines measured in the same run: a QSortFilterProxyModel over a QStringListModel, filtering
// by a case-insensitive fixed string (contains), made to filter every row at each keystroke.
// The entries are the lines of the generated 50,000-entry directory; the stock filter gets
// each entry's six searched fields decoded and joined by blanks, the filter the folded text it
// keeps for them (made once, as at its first use: that cost is printed too). A keystroke is
// the next of a cycle of typed texts, as a user types them, so the two always filter for the
// same text.
//   build/bench/bench_filter
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QSortFilterProxyModel>
#include <QStringListModel>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "phonebook/entryfilter.h"
#include "phonebook/sjis.h"
#include "phonebook/textforms.h"
#include "ratio_reporter.h"

using namespace qomvar;

namespace {

// The entries of the generated file, parsed here: a data line is "D","SCRT","NAME",… with
// every value quoted and no quote inside one.
const std::vector<Record>& Entries() {
    static const std::vector<Record> entries = [] {
        QFile f(QStringLiteral(QOMVAR_LARGE_DIRECTORY));
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", QOMVAR_LARGE_DIRECTORY);
            std::exit(1);
        }
        constexpr Field kColumns[] = {Field::Secret,  Field::Name,       Field::Reading,
                                      Field::Phone,   Field::PostalCode, Field::Address,
                                      Field::Remarks, Field::Mark1,      Field::Mark2,
                                      Field::Mark3,   Field::Mark4};
        std::vector<Record> out;
        for (const QByteArray& line : f.readAll().split('\n')) {
            QByteArray l = line.trimmed();
            if (!l.startsWith("\"D\",")) {
                continue;
            }
            // Between the first and last quote: the values, parted by ",".
            const QByteArray inner = l.mid(5, l.size() - 6);
            Record r;
            r.kind = kLiveKind;
            qsizetype from = 0;
            for (const Field column : kColumns) {
                const qsizetype to = inner.indexOf("\",\"", from);
                r[column] = inner.mid(from, to < 0 ? -1 : to - from);
                if (to < 0) {
                    break;
                }
                from = to + 3;
            }
            out.push_back(std::move(r));
        }
        if (out.size() != 50000) {
            std::fprintf(stderr, "the large directory did not read as 50,000 entries\n");
            std::exit(1);
        }
        return out;
    }();
    return entries;
}

QStringList PlainLines() {
    QStringList lines;
    for (const Record& r : Entries()) {
        QStringList fields;
        for (const Field f : {Field::Name, Field::Reading, Field::Phone, Field::PostalCode,
                              Field::Address, Field::Remarks}) {
            fields << sjis::Decode(f == Field::Remarks ? RemarkText(r[f]) : r[f]);
        }
        lines << fields.join(u' ');
    }
    return lines;
}

std::vector<QByteArray> FoldedTexts() {
    std::vector<QByteArray> texts;
    texts.reserve(Entries().size());
    for (const Record& r : Entries()) {
        texts.push_back(FilterTextOf(r));
    }
    return texts;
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

// A keystroke as EntryFilter::Narrow makes it, through the same two calls: the typed text
// folded, then each kept text in list order asked whether it holds it.
void BM_FilterKeystroke(benchmark::State& state) {
    const std::vector<QByteArray> texts = FoldedTexts();
    std::vector<int> order(texts.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = static_cast<int>(i);
    }
    int key = 0;
    for (auto _ : state) {
        const QByteArray folded = FoldForFilter(kTyped[key++ % kTypedCount]).toUtf8();
        std::vector<int> kept;
        for (const int slot : order) {
            if (FilterTextHolds(texts[static_cast<std::size_t>(slot)], folded)) {
                kept.push_back(slot);
            }
        }
        benchmark::DoNotOptimize(kept.data());
    }
}

// The folded texts made for every entry, as the first keystroke of a session does.
void BM_FoldEveryEntry(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(FoldedTexts().size());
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
    std::printf("%-40s %9.3f ms  %6.2f x stock (bound 0.5)\n",
                "filter: fold typed text, scan folded texts", ours, ours / stock);
    std::printf("%-40s %9.3f ms  %6.2f x stock (once, at the first keystroke)\n",
                "filter: fold every entry", fold, fold / stock);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    Entries();
    bench::RatioReporter reporter(Summary);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
