// Reading, writing and indexing a full directory, each beside memcpy of the same bytes measured
// in the same run. The figure to read is the ratio printed at the end.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "phonebook/directoryfile.h"
#include "phonebook/readingindex.h"
#include "phonebook/search.h"
#include "phonebook/sjis.h"
#include "ratio_reporter.h"

using namespace qomvar;

namespace {

RecordTables FullDirectory() {
    static const char16_t* kana[] = {u"あ", u"か", u"さ", u"た", u"な", u"は", u"ま", u"や",
                                     u"ら", u"わ", u"ア", u"カ", u"ｻ",  u"ﾀ",  u"A"};
    RecordTables t;
    for (int i = 0; i < RecordTables::kSlotCount; ++i) {
        Record r;
        const QString n = QString::number(i * 7919 % 1000);
        r[Field::Name] = sjis::Literal(u"山田 太郎"_qs + n);
        r[Field::Napr] = sjis::Literal(QString::fromUtf16(kana[i % 15]) + u"まだたろう"_qs + n);
        r[Field::Tel1] =
            "03-1234-5678\x1f"
            "090-1234-5678";
        r[Field::Zipc] = "100-0001";
        r[Field::Adr1] = sjis::Literal(
            u"東京都千代田区千代田一丁目\x1f"
            u"一番地");
        r[Field::Rmrk] = sjis::Literal(u"MEM1:大学の友人");
        r[Field::Chk1] = sjis::Literal(u"○");
        t.Add(r);
    }
    return t;
}

const QByteArray& FullBytes() {
    static const QByteArray bytes = [] {
        const RecordTables t = FullDirectory();
        return DirectoryBytes(t, RebuildReadingIndex(t, true));
    }();
    return bytes;
}

void BM_MemcpyBaseline(benchmark::State& state) {
    const QByteArray& src = FullBytes();
    std::string dst(static_cast<std::size_t>(src.size()), '\0');
    for (auto _ : state) {
        std::memcpy(dst.data(), src.constData(), dst.size());
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * src.size());
}

void BM_ReadDirectory(benchmark::State& state) {
    const QByteArray& src = FullBytes();
    for (auto _ : state) {
        RecordTables t;
        benchmark::DoNotOptimize(ReadDirectoryBytes(t, src, QString()).added);
    }
    state.SetBytesProcessed(state.iterations() * src.size());
}

void WriteDirectory(benchmark::State& state, Backup backup) {
    const RecordTables t = FullDirectory();
    const std::vector<int> order = RebuildReadingIndex(t, true);
    QTemporaryDir dir;
    const QString path = dir.filePath("bench.TXT");
    for (auto _ : state) {
        const QByteArray bytes = DirectoryBytes(t, order);
        benchmark::DoNotOptimize(WriteDirectoryFile(path, bytes, backup).ok);
    }
    state.SetBytesProcessed(state.iterations() * FullBytes().size());
}

void BM_WriteDirectory(benchmark::State& state) {
    WriteDirectory(state, Backup::None);
}

// The save as the user has it by default: the file it replaces is copied to the backup first.
void BM_WriteDirectoryWithBackup(benchmark::State& state) {
    WriteDirectory(state, Backup::Keep);
}

void BM_RebuildIndex(benchmark::State& state) {
    const RecordTables t = FullDirectory();
    for (auto _ : state) {
        benchmark::DoNotOptimize(RebuildReadingIndex(t, true).size());
    }
    state.SetBytesProcessed(state.iterations() * FullBytes().size());
}

// A search walks the reading-order index once; a free search looks into six fields of each
// entry for a term found in none, the slowest case.
void BM_NameSearch(benchmark::State& state) {
    const RecordTables t = FullDirectory();
    const QByteArray term = sjis::Literal(u"かまだ");
    for (auto _ : state) {
        benchmark::DoNotOptimize(NameSearch(t, true, term).size());
    }
    state.SetBytesProcessed(state.iterations() * FullBytes().size());
}

void BM_FreeSearch(benchmark::State& state) {
    const RecordTables t = FullDirectory();
    const QByteArray term = sjis::Literal(u"見つからない");
    for (auto _ : state) {
        benchmark::DoNotOptimize(FreeSearch(t, true, term).size());
    }
    state.SetBytesProcessed(state.iterations() * FullBytes().size());
}

BENCHMARK(BM_MemcpyBaseline);
BENCHMARK(BM_ReadDirectory);
BENCHMARK(BM_WriteDirectory);
BENCHMARK(BM_WriteDirectoryWithBackup);
BENCHMARK(BM_RebuildIndex);
BENCHMARK(BM_NameSearch);
BENCHMARK(BM_FreeSearch);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    qomvar::bench::RatioReporter reporter([](const qomvar::bench::Times& times) {
        const double base = times.at("BM_MemcpyBaseline");
        std::printf("\nfull directory: %lld bytes, 501 entries\n",
                    static_cast<long long>(FullBytes().size()));
        for (const auto& [name, time] : times) {
            if (name != "BM_MemcpyBaseline") {
                std::printf("%-28s %10.1f x memcpy of the same bytes\n", name.c_str(), time / base);
            }
        }
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
