// SPDX-License-Identifier: MIT
// Reading, indexing, searching and writing a full directory (the generated 501-entry file with
// every field filled), each beside memcpy of the same bytes measured in the same run: hot (the
// bytes in cache, as right after reading the file) and cold (every cache emptied first). The
// figures to read are the ratios printed at the end.
//   build/bench/bench_phonebook [--benchmark_filter=REGEX]   (the baselines always run)
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "phonebook/directoryfile.h"
#include "phonebook/readingindex.h"
#include "phonebook/search.h"
#include "phonebook/sjis.h"
#include "ratio_reporter.h"

using namespace qomvar;

namespace {

const QByteArray& FullBytes() {
    static const QByteArray bytes = [] {
        QFile f(QStringLiteral(QOMVAR_FULL_DIRECTORY));
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", QOMVAR_FULL_DIRECTORY);
            std::exit(1);
        }
        return f.readAll();
    }();
    return bytes;
}

std::unique_ptr<RecordTables> ReadFull() {
    auto t = std::make_unique<RecordTables>();
    const ReadResult r = ReadDirectoryBytes(*t, FullBytes(), QString());
    if (!r.ok() || r.added != RecordTables::kClassicSlotCount) {
        std::fprintf(stderr, "the full directory did not read as 501 entries\n");
        std::exit(1);
    }
    return t;
}

// Pushes every line of the caches out to memory: far more bytes than the last-level cache holds.
void EmptyCaches() {
    static std::vector<char> sweep(64u << 20);
    static char round = 0;
    ++round;
    for (std::size_t i = 0; i < sweep.size(); i += 64) {
        sweep[i] = round;
    }
    benchmark::ClobberMemory();
}

template <class Work>
double TimedSeconds(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Memcpy(benchmark::State& state, bool cold) {
    const QByteArray& src = FullBytes();
    std::string dst(static_cast<std::size_t>(src.size()), '\0');
    for (auto _ : state) {
        if (cold) {
            EmptyCaches();
        }
        state.SetIterationTime(TimedSeconds([&] {
            std::memcpy(dst.data(), src.constData(), dst.size());
            benchmark::DoNotOptimize(dst.data());
            benchmark::ClobberMemory();
        }));
    }
    state.SetBytesProcessed(state.iterations() * src.size());
}

void BM_MemcpyHot(benchmark::State& state) {
    Memcpy(state, false);
}
void BM_MemcpyCold(benchmark::State& state) {
    Memcpy(state, true);
}

// Each iteration reads into directory tables made before the clock starts, as the program reads
// a file into its empty directory; the first index is part of opening a file.
void ReadAndMaybeIndex(benchmark::State& state, bool index, bool cold) {
    const QByteArray& src = FullBytes();
    for (auto _ : state) {
        auto t = std::make_unique<RecordTables>();
        if (cold) {
            EmptyCaches();
        }
        state.SetIterationTime(TimedSeconds([&] {
            benchmark::DoNotOptimize(ReadDirectoryBytes(*t, src, QString()).added);
            if (index) {
                benchmark::DoNotOptimize(RebuildReadingIndex(*t, false).size());
            }
        }));
    }
    state.SetBytesProcessed(state.iterations() * src.size());
}

void BM_ReadDirectory(benchmark::State& state) {
    ReadAndMaybeIndex(state, false, false);
}
void BM_ReadAndIndex(benchmark::State& state) {
    ReadAndMaybeIndex(state, true, false);
}
void BM_ReadAndIndexCold(benchmark::State& state) {
    ReadAndMaybeIndex(state, true, true);
}

// The first index of a directory just read.
void BM_IndexFirst(benchmark::State& state) {
    for (auto _ : state) {
        const std::unique_ptr<RecordTables> t = ReadFull();
        state.SetIterationTime(
            TimedSeconds([&] { benchmark::DoNotOptimize(RebuildReadingIndex(*t, true).size()); }));
    }
    state.SetBytesProcessed(state.iterations() * FullBytes().size());
}

// The index again after one entry's reading changed, as after an edit.
void BM_IndexAfterEdit(benchmark::State& state) {
    const std::unique_ptr<RecordTables> t = ReadFull();
    RebuildReadingIndex(*t, true);
    const QByteArray readings[] = {sjis::Literal(u"かまだ"), sjis::Literal(u"やまだ")};
    int round = 0;
    for (auto _ : state) {
        t->At(250)[Field::Reading] = readings[++round % 2];
        benchmark::DoNotOptimize(RebuildReadingIndex(*t, true).size());
    }
    state.SetBytesProcessed(state.iterations() * FullBytes().size());
}

// The index again with nothing changed, as every list and search asks for it.
void BM_IndexUnchanged(benchmark::State& state) {
    const std::unique_ptr<RecordTables> t = ReadFull();
    RebuildReadingIndex(*t, true);
    for (auto _ : state) {
        benchmark::DoNotOptimize(RebuildReadingIndex(*t, true).size());
    }
    state.SetBytesProcessed(state.iterations() * FullBytes().size());
}

// Searches of an unchanged directory; a free search looks into six fields of each entry for a
// term found in none, the slowest case.
void BM_NameSearch(benchmark::State& state) {
    const std::unique_ptr<RecordTables> t = ReadFull();
    const QByteArray term = sjis::Literal(u"やま");
    for (auto _ : state) {
        benchmark::DoNotOptimize(NameSearch(*t, true, term).size());
    }
    state.SetBytesProcessed(state.iterations() * FullBytes().size());
}

void BM_FreeSearch(benchmark::State& state) {
    const std::unique_ptr<RecordTables> t = ReadFull();
    const QByteArray term = sjis::Literal(u"見つからない");
    for (auto _ : state) {
        benchmark::DoNotOptimize(FreeSearch(*t, true, term).size());
    }
    state.SetBytesProcessed(state.iterations() * FullBytes().size());
}

// Saving: the bytes made and written through a save file, so the wall time holds the waits for
// the disk that the CPU time does not.
void BM_WriteDirectory(benchmark::State& state) {
    const std::unique_ptr<RecordTables> t = ReadFull();
    const std::vector<int> order = RebuildReadingIndex(*t, true);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.TXT"));
    for (auto _ : state) {
        const QByteArray bytes = DirectoryBytes(*t, order);
        benchmark::DoNotOptimize(WriteDirectoryFile(path, bytes).ok);
    }
    state.SetBytesProcessed(state.iterations() * FullBytes().size());
}

double Min(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}
double Max(const std::vector<double>& v) {
    return *std::max_element(v.begin(), v.end());
}

// Every figure is the median of nine repetitions, shown with their range.
void Repeated(benchmark::internal::Benchmark* b) {
    b->Repetitions(9)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("min", Min)
        ->ComputeStatistics("max", Max);
}

BENCHMARK(BM_MemcpyHot)->UseManualTime()->Apply(Repeated);
BENCHMARK(BM_MemcpyCold)->UseManualTime()->Iterations(100)->Apply(Repeated);
BENCHMARK(BM_ReadDirectory)->UseManualTime()->Apply(Repeated);
BENCHMARK(BM_ReadAndIndex)->UseManualTime()->Apply(Repeated);
BENCHMARK(BM_ReadAndIndexCold)->UseManualTime()->Iterations(100)->Apply(Repeated);
BENCHMARK(BM_IndexFirst)->UseManualTime()->Apply(Repeated);
BENCHMARK(BM_IndexAfterEdit)->Apply(Repeated);
BENCHMARK(BM_IndexUnchanged)->Apply(Repeated);
BENCHMARK(BM_NameSearch)->Apply(Repeated);
BENCHMARK(BM_FreeSearch)->Apply(Repeated);
BENCHMARK(BM_WriteDirectory)->Apply(Repeated);

struct Figure {
    double median, low, high;
};

// The figure of the benchmark whose name starts with prefix (names carry suffixes such as
// /manual_time); nullopt when it did not run.
std::optional<Figure> FigureOf(const bench::Times& times, const std::string& prefix) {
    for (const auto& [name, time] : times) {
        const std::string::size_type cut = name.rfind("_median");
        if (name.rfind(prefix, 0) == 0 && cut != std::string::npos && cut + 7 == name.size()) {
            const std::string base = name.substr(0, cut);
            return Figure{time, times.at(base + "_min"), times.at(base + "_max")};
        }
    }
    return std::nullopt;
}

void Summary(const bench::Times& real, const bench::Times& cpu) {
    const std::optional<Figure> hot = FigureOf(real, "BM_MemcpyHot");
    const std::optional<Figure> cold = FigureOf(real, "BM_MemcpyCold");
    if (!hot || !cold) {
        std::fprintf(stderr, "the memcpy baselines did not run\n");
        return;
    }
    std::printf(
        "\nfull directory: %lld bytes, 501 entries; medians of 9 repetitions [min .. max]\n",
        static_cast<long long>(FullBytes().size()));
    std::printf("%-22s %9.2f us [%9.2f .. %9.2f]\n", "memcpy, hot", hot->median / 1e3,
                hot->low / 1e3, hot->high / 1e3);
    std::printf("%-22s %9.2f us [%9.2f .. %9.2f]\n", "memcpy, cold", cold->median / 1e3,
                cold->low / 1e3, cold->high / 1e3);
    std::printf("%-22s %39s %8s %8s\n", "", "", "x hot", "x cold");
    const char* const shown[] = {"BM_ReadDirectory", "BM_ReadAndIndex",   "BM_ReadAndIndexCold",
                                 "BM_IndexFirst",    "BM_IndexAfterEdit", "BM_IndexUnchanged",
                                 "BM_NameSearch",    "BM_FreeSearch",     "BM_WriteDirectory"};
    auto row = [&](const char* label, const Figure& f) {
        std::printf("%-22s %9.2f us [%9.2f .. %9.2f] %8.1f %8.1f\n", label, f.median / 1e3,
                    f.low / 1e3, f.high / 1e3, f.median / hot->median, f.median / cold->median);
    };
    for (const char* name : shown) {
        if (const std::optional<Figure> f = FigureOf(real, name)) {
            row(name + 3, *f);
        }
        if (std::string(name) == "BM_WriteDirectory") {
            if (const std::optional<Figure> f = FigureOf(cpu, name)) {
                row("  its CPU time", *f);
            }
        }
    }
    std::printf("(ReadAndIndexCold empties every cache first: read it against cold memcpy)\n");
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // Whatever the filter picks, the baselines run too: every figure is a ratio to them.
    const std::string filter = benchmark::GetBenchmarkFilter();
    if (!filter.empty() && filter != "all" && filter != "." && filter.front() != '-') {
        benchmark::SetBenchmarkFilter("(" + filter + ")|^BM_Memcpy");
    }
    bench::RatioReporter reporter(Summary);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
