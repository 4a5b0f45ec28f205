// SPDX-License-Identifier: MIT
// Import and export of a full directory (501 entries) as vCard 3.0 and CSV, each as a ratio to
// reading the same directory from its own file format, measured in the same run. Then imports
// of 5,000 and of 50,000 vCard 3.0 cards that vobject wrote at build time from the entries of
// the 50,000-entry directory, each beside reading as many entries of that directory from its
// own format: the bytes in memory for both, every figure the median of five repetitions.
#include <benchmark/benchmark.h>

#include <QFile>
#include <cstdio>
#include <cstdlib>

#include "exchange/exchange.h"
#include "phonebook/directoryfile.h"
#include "phonebook/readingindex.h"
#include "phonebook/sjis.h"
#include "ratio_reporter.h"

using namespace qomvar;

namespace {

RecordTables FullDirectory() {
    static const char16_t* kana[] = {u"あ", u"か", u"さ", u"た", u"な", u"は", u"ま", u"や",
                                     u"ら", u"わ", u"ア", u"カ", u"ｻ",  u"ﾀ",  u"A"};
    RecordTables t;
    for (int i = 0; i < RecordTables::kClassicSlotCount; ++i) {
        Record r;
        const QString n = QString::number(i * 7919 % 1000);
        r[Field::Name] = sjis::Literal(u"山田 太郎"_qs + n);
        r[Field::Reading] = sjis::Literal(QString::fromUtf16(kana[i % 15]) + u"まだ"_qs + n);
        r[Field::Phone] =
            "03-1234-5678\x1f"
            "090-1234-5678";
        r[Field::PostalCode] = "100-0001";
        r[Field::Address] = sjis::Literal(
            u"東京都千代田区千代田一丁目\x1f"
            u"一番地");
        r[Field::Remarks] = sjis::Literal(u"MEM1:大学の友人");
        r[Field::Mark1] = sjis::Literal(u"○");
        r[Field::Secret] = i % 10 == 0 ? kSecretMark : QByteArray();
        t.Add(r);
    }
    return t;
}

// Built on first use and kept for the whole run. Order and DirectoryFileBytes rest on this same
// directory, so positions in the index match its slots.
const RecordTables& Tables() {
    static const RecordTables t = FullDirectory();
    return t;
}

const std::vector<int>& Order() {
    static const std::vector<int> order = RebuildReadingIndex(Tables(), true);
    return order;
}

const QByteArray& DirectoryFileBytes() {
    static const QByteArray bytes = DirectoryBytes(Tables(), Order());
    return bytes;
}

// Exports each format once and keeps the bytes. Adding to a std::map does not move its other
// elements, so references handed out earlier stay valid.
const QByteArray& Exported(ExportFormat f) {
    static std::map<ExportFormat, QByteArray> cache;
    auto it = cache.find(f);
    if (it == cache.end()) {
        it = cache.emplace(f, Export(Tables(), Order(), f)).first;
    }
    return it->second;
}

void BM_ReadDirectoryBaseline(benchmark::State& state) {
    for (auto _ : state) {
        // Fresh tables each time, since reading adds to what is there; making and freeing them is
        // part of the measured time.
        RecordTables t;
        benchmark::DoNotOptimize(ReadDirectoryBytes(t, DirectoryFileBytes(), QString()).added);
    }
}

void BM_ImportVCard30(benchmark::State& state) {
    // Fetched before the loop, so the export is not timed as part of the import.
    const QByteArray& vcf = Exported(ExportFormat::VCard30);
    for (auto _ : state) {
        const ImportResult r = Import(vcf, {});
        // An import that loses entries would look fast, so it is reported as an error and not as a
        // time.
        if (r.records.size() != 501) {
            state.SkipWithError("not every entry read");
        }
        benchmark::DoNotOptimize(r.records.data());
    }
}

void BM_ExportVCard30(benchmark::State& state) {
    for (auto _ : state) {
        // Calls Export itself, not Exported, which would time a map lookup after the first round.
        benchmark::DoNotOptimize(Export(Tables(), Order(), ExportFormat::VCard30).size());
    }
}

void BM_ImportCsvUtf8(benchmark::State& state) {
    const QByteArray& csv = Exported(ExportFormat::CsvUtf8Bom);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Import(csv, {}).records.size());
    }
}

void BM_ExportCsvUtf8(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(Export(Tables(), Order(), ExportFormat::CsvUtf8Bom).size());
    }
}

QByteArray FileBytes(const char* path) {
    QFile f(QString::fromUtf8(path));
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", path);
        std::exit(1);
    }
    return f.readAll();
}

const char* const kCards[] = {QOMVAR_VCARDS_5000, QOMVAR_VCARDS_50000};
constexpr int kCardCounts[] = {5000, 50000};

const QByteArray& Cards(int which) {
    static QByteArray bytes[2];
    if (bytes[which].isEmpty()) {
        bytes[which] = FileBytes(kCards[which]);
    }
    return bytes[which];
}

// The tag and title lines and the first `entries` entries of the 50,000-entry directory.
const QByteArray& DirectoryLines(int which) {
    static QByteArray bytes[2];
    if (bytes[which].isEmpty()) {
        const QByteArray whole = FileBytes(QOMVAR_LARGE_DIRECTORY);
        qsizetype end = 0;
        for (int line = 0; line < kCardCounts[which] + 2 && end >= 0; ++line) {
            end = whole.indexOf('\n', end) + 1;
        }
        bytes[which] = whole.first(end > 0 ? end : whole.size());
    }
    return bytes[which];
}

void BM_ReadManyEntries(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    for (auto _ : state) {
        RecordTables t;
        const ReadResult r = ReadDirectoryBytes(t, DirectoryLines(which), QString());
        if (r.added != kCardCounts[which]) {
            state.SkipWithError("not every entry read");
        }
    }
}

void BM_ImportManyCards(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const ImportResult r = Import(Cards(which), {});
        if (static_cast<int>(r.records.size()) != kCardCounts[which]) {
            state.SkipWithError("not every card read");
        }
        benchmark::DoNotOptimize(r.records.data());
    }
}

void FiveTimes(benchmark::internal::Benchmark* b) {
    b->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_ReadDirectoryBaseline);
BENCHMARK(BM_ImportVCard30);
BENCHMARK(BM_ExportVCard30);
BENCHMARK(BM_ImportCsvUtf8);
BENCHMARK(BM_ExportCsvUtf8);
BENCHMARK(BM_ReadManyEntries)->Apply(FiveTimes);
BENCHMARK(BM_ImportManyCards)->Apply(FiveTimes);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    qomvar::bench::RatioReporter reporter([](const qomvar::bench::Times& times) {
        const auto baseline = times.find("BM_ReadDirectoryBaseline");
        const double base = baseline == times.end() ? 0 : baseline->second;
        std::printf("\n501 entries: directory file %lld bytes, vCard 3.0 %lld bytes\n",
                    static_cast<long long>(DirectoryFileBytes().size()),
                    static_cast<long long>(Exported(ExportFormat::VCard30).size()));
        for (const auto& [name, time] : times) {
            if (base > 0 && name != "BM_ReadDirectoryBaseline" &&
                name.find('/') == std::string::npos) {
                std::printf("%-18s %6.2f x reading the directory file (goal for vCard: 3)\n",
                            name.c_str(), time / base);
            }
        }
        for (int which = 0; which < 2; ++which) {
            const std::string arg = "/" + std::to_string(which) + "/repeats:5_median";
            const auto read = times.find("BM_ReadManyEntries" + arg);
            const auto cards = times.find("BM_ImportManyCards" + arg);
            if (read == times.end() || cards == times.end()) {
                continue;
            }
            std::printf(
                "%d vCard 3.0 cards (%lld bytes): import %.1f ms, reading as many entries "
                "(%lld bytes) %.1f ms: %.2f x (goal: 3)\n",
                kCardCounts[which], static_cast<long long>(Cards(which).size()), cards->second,
                static_cast<long long>(DirectoryLines(which).size()), read->second,
                cards->second / read->second);
        }
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
