// SPDX-License-Identifier: MIT
// Reading, indexing, searching and writing a full directory (the generated 501-entry file with
// every field filled), each beside memcpy of the same bytes measured in the same run: hot (the
// bytes in cache, as right after reading the file) and cold (every cache emptied first). Then
// the files of 501 and of 50,000 entries read from disk and indexed with the file's pages and
// every cache emptied, beside a memcpy of their bytes after the same emptying, and saved beside
// write() and fsync() of the same bytes. The figures to read are the ratios printed at the end.
//   build/bench/bench_phonebook [--benchmark_filter=REGEX]   (the baselines always run)
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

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

// Twice the last-level cache the system reports (at least 64 MB, at most 1 GB): walking that
// many bytes pushes every line of every cache out to memory.
std::size_t SweepBytes() {
    const long llc = sysconf(_SC_LEVEL3_CACHE_SIZE);
    return std::clamp<std::size_t>(llc > 0 ? 2 * static_cast<std::size_t>(llc) : 0, 64u << 20,
                                   1u << 30);
}

// Pushes every line of the caches out to memory.
void EmptyCaches() {
    static std::vector<char> sweep(SweepBytes());
    static char round = 0;
    ++round;
    for (std::size_t i = 0; i < sweep.size(); i += 64) {
        sweep[i] = round;
    }
    benchmark::ClobberMemory();
}

// The directory files read from disk: the full one and the one of 50,000 entries.
struct DirectoryFileCase {
    const char* path;
    int entries;
};
const DirectoryFileCase kFiles[] = {{QOMVAR_FULL_DIRECTORY, RecordTables::kClassicSlotCount},
                                    {QOMVAR_LARGE_DIRECTORY, RecordTables::kSlotCount}};

const QByteArray& BytesOf(int file) {
    static QByteArray bytes[std::size(kFiles)];
    QByteArray& b = bytes[file];
    if (b.isEmpty()) {
        QFile f(QString::fromUtf8(kFiles[file].path));
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", kFiles[file].path);
            std::exit(1);
        }
        b = f.readAll();
    }
    return b;
}

// The file's pages leave the page cache (it is clean, so the system drops them), then every
// cache is emptied: the next read comes from the disk and every byte from memory.
void EmptyCachesAndPages(const char* path) {
    const int fd = ::open(path, O_RDONLY);
    if (fd < 0 || ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) != 0) {
        std::fprintf(stderr, "cannot drop the pages of %s\n", path);
        std::exit(1);
    }
    ::close(fd);
    EmptyCaches();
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

// A memcpy of a directory file's bytes into memory of its own, both already mapped, after the
// same emptying as the read below.
void BM_MemcpyFileCold(benchmark::State& state) {
    const int file = static_cast<int>(state.range(0));
    const QByteArray& src = BytesOf(file);
    std::string dst(static_cast<std::size_t>(src.size()), '\0');
    for (auto _ : state) {
        EmptyCachesAndPages(kFiles[file].path);
        state.SetIterationTime(TimedSeconds([&] {
            std::memcpy(dst.data(), src.constData(), dst.size());
            benchmark::DoNotOptimize(dst.data());
            benchmark::ClobberMemory();
        }));
    }
    state.SetBytesProcessed(state.iterations() * src.size());
}

// Opening a file: read from the disk into the directory, then its first index.
void BM_ReadAndIndexFileCold(benchmark::State& state) {
    const int file = static_cast<int>(state.range(0));
    const QString path = QString::fromUtf8(kFiles[file].path);
    for (auto _ : state) {
        auto t = std::make_unique<RecordTables>();
        EmptyCachesAndPages(kFiles[file].path);
        state.SetIterationTime(TimedSeconds([&] {
            const ReadResult r = ReadDirectoryFile(*t, path);
            benchmark::DoNotOptimize(RebuildReadingIndex(*t, false).size());
            if (!r.ok() || r.added != kFiles[file].entries) {
                state.SkipWithError("the directory did not read whole");
            }
        }));
        t.reset();
    }
    state.SetBytesProcessed(state.iterations() * BytesOf(file).size());
}

// Saving as the program saves (the bytes made in reading order, a backup of the old file, the
// data and the folder synced), beside writing the same bytes with write() and fsync().
void BM_SaveFile(benchmark::State& state) {
    const int file = static_cast<int>(state.range(0));
    RecordTables t;
    if (ReadDirectoryBytes(t, BytesOf(file), QString()).added != kFiles[file].entries) {
        state.SkipWithError("the directory did not read whole");
        return;
    }
    const std::vector<int> order = RebuildReadingIndex(t, true);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.TXT"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(WriteDirectoryFile(path, DirectoryBytes(t, order)).ok);
    }
    state.SetBytesProcessed(state.iterations() * BytesOf(file).size());
}

void BM_WriteAndFsync(benchmark::State& state) {
    const int file = static_cast<int>(state.range(0));
    const QByteArray& bytes = BytesOf(file);
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("plain.TXT")));
    for (auto _ : state) {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const bool ok = fd >= 0 &&
                        ::write(fd, bytes.constData(), static_cast<std::size_t>(bytes.size())) ==
                            bytes.size() &&
                        ::fsync(fd) == 0;
        if (fd >= 0) {
            ::close(fd);
        }
        if (!ok) {
            state.SkipWithError("write failed");
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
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
BENCHMARK(BM_MemcpyCold)->UseManualTime()->Iterations(20)->Apply(Repeated);
BENCHMARK(BM_ReadDirectory)->UseManualTime()->Apply(Repeated);
BENCHMARK(BM_ReadAndIndex)->UseManualTime()->Apply(Repeated);
BENCHMARK(BM_ReadAndIndexCold)->UseManualTime()->Iterations(20)->Apply(Repeated);
BENCHMARK(BM_IndexFirst)->UseManualTime()->Apply(Repeated);
BENCHMARK(BM_IndexAfterEdit)->Apply(Repeated);
BENCHMARK(BM_IndexUnchanged)->Apply(Repeated);
BENCHMARK(BM_NameSearch)->Apply(Repeated);
BENCHMARK(BM_FreeSearch)->Apply(Repeated);
BENCHMARK(BM_WriteDirectory)->Apply(Repeated);
// The argument picks the file: 0 the full directory, 1 the one of 50,000 entries.
BENCHMARK(BM_MemcpyFileCold)->Arg(0)->Arg(1)->UseManualTime()->Iterations(3)->Apply(Repeated);
BENCHMARK(BM_ReadAndIndexFileCold)->Arg(0)->Arg(1)->UseManualTime()->Iterations(3)->Apply(Repeated);
BENCHMARK(BM_WriteAndFsync)->Arg(0)->Arg(1)->Apply(Repeated);
BENCHMARK(BM_SaveFile)->Arg(0)->Arg(1)->Apply(Repeated);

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

    std::printf(
        "\nfiles read from disk and saved; before each timed run of the read and of its memcpy"
        "\nthe file's pages are dropped (posix_fadvise DONTNEED) and %zu MB are walked (twice the"
        "\nlast-level cache) to empty every cache; the memcpy copies the file's bytes between two"
        "\nbuffers already mapped. Save: the program's save (backup, data and folder synced)"
        "\nagainst open, write(), fsync() and close of the same bytes.\n",
        SweepBytes() >> 20);
    std::printf("%-8s %9s %12s %12s %8s %12s %12s %8s\n", "entries", "bytes", "memcpy us",
                "read+idx us", "ratio", "write us", "save us", "ratio");
    for (std::size_t file = 0; file < std::size(kFiles); ++file) {
        const std::string arg = "/" + std::to_string(file);
        const auto at = [&](const char* name) {
            return FigureOf(real, std::string(name) + arg);
        };
        const std::optional<Figure> copy = at("BM_MemcpyFileCold");
        const std::optional<Figure> read = at("BM_ReadAndIndexFileCold");
        const std::optional<Figure> write = at("BM_WriteAndFsync");
        const std::optional<Figure> save = at("BM_SaveFile");
        std::printf("%-8d %9lld", kFiles[file].entries,
                    static_cast<long long>(BytesOf(static_cast<int>(file)).size()));
        if (copy && read) {
            std::printf(" %12.0f %12.0f %7.1fx", copy->median / 1e3, read->median / 1e3,
                        read->median / copy->median);
        } else {
            std::printf(" %12s %12s %8s", "-", "-", "-");
        }
        if (write && save) {
            std::printf(" %12.0f %12.0f %7.1fx", write->median / 1e3, save->median / 1e3,
                        save->median / write->median);
        }
        std::printf("\n");
    }
    std::printf("(goals: read+index within 40x its memcpy, save within 5x write and fsync)\n");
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
        benchmark::SetBenchmarkFilter("(" + filter + ")|^BM_Memcpy|^BM_WriteAndFsync");
    }
    bench::RatioReporter reporter(Summary);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
