// Reading, indexing, searching and writing a full directory (the generated 501-entry file with
// every field filled), each beside memcpy of the same bytes measured in the same run: hot (the
// bytes in cache, as right after reading the file) and cold (every cache emptied first). The
// figures to read are the ratios printed at the end.
//   build/bench/bench_phonebook [--benchmark_filter=REGEX]   (the baselines always run)
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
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
    if (!r.ok() || r.added != RecordTables::kSlotCount) {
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
        t->At(250)[Field::Napr] = readings[++round % 2];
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

BENCHMARK(BM_MemcpyHot)->UseManualTime();
BENCHMARK(BM_MemcpyCold)->UseManualTime()->Iterations(300);
BENCHMARK(BM_ReadDirectory)->UseManualTime();
BENCHMARK(BM_ReadAndIndex)->UseManualTime();
BENCHMARK(BM_ReadAndIndexCold)->UseManualTime()->Iterations(300);
BENCHMARK(BM_IndexFirst)->UseManualTime();
BENCHMARK(BM_IndexAfterEdit);
BENCHMARK(BM_IndexUnchanged);
BENCHMARK(BM_NameSearch);
BENCHMARK(BM_FreeSearch);
BENCHMARK(BM_WriteDirectory);

// The time of the run whose name starts with prefix (names carry suffixes such as /manual_time).
double TimeOf(const bench::Times& times, const std::string& prefix) {
    for (const auto& [name, time] : times) {
        if (name.rfind(prefix, 0) == 0) {
            return time;
        }
    }
    std::fprintf(stderr, "%s did not run\n", prefix.c_str());
    std::exit(1);
}

void Summary(const bench::Times& real, const bench::Times& cpu) {
    const double hot = TimeOf(real, "BM_MemcpyHot");
    const double cold = TimeOf(real, "BM_MemcpyCold");
    std::printf("\nfull directory: %lld bytes, 501 entries; memcpy %.2f us hot, %.2f us cold\n",
                static_cast<long long>(FullBytes().size()), hot / 1e3, cold / 1e3);
    std::printf("%-24s %12s %12s\n", "", "x hot memcpy", "x cold memcpy");
    for (const auto& [name, time] : real) {
        if (name.rfind("BM_Memcpy", 0) == 0) {
            continue;
        }
        const bool coldRun = name.find("Cold") != std::string::npos;
        const std::string shown = name.substr(0, name.find('/'));
        std::printf("%-24s %12.1f %12.1f%s\n", shown.c_str(), time / hot, time / cold,
                    coldRun ? "   (caches emptied first: read against cold)" : "");
        if (name == "BM_WriteDirectory") {
            std::printf("%-24s %12.1f %12.1f\n", "  its CPU time", cpu.at(name) / hot,
                        cpu.at(name) / cold);
        }
    }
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
