// SPDX-License-Identifier: MIT
// The postal-code index over the installed SKK dictionaries: a lookup by code and by address
// against a std::unordered_map lookup of the same code measured in the same run, the time of
// the first lookup (which reads and indexes the files) and the first one after a read on a
// worker as the program does it after start-up, and the heap the index keeps against
// the heap an unordered_map of the same places keeps. Goals: under 1 ms a lookup, under 5 MB.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <future>
#include <unordered_map>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "base/readfile.h"
#include "postal/filedictionary.h"
#include "ratio_reporter.h"

using namespace qomvar;

namespace {

// Heap in use, from the allocator itself: freed reading buffers do not count.
double HeapBytes() {
#ifdef __GLIBC__
    return static_cast<double>(mallinfo2().uordblks);
#else
    return 0;
#endif
}

struct Figures {
    double loadMs = 0;
    double prepareCallMs = 0;          // the caller's share of a background read
    double preparedFirstLookupMs = 0;  // the first lookup once that read has ended
    double indexHeap = 0;
    double indexOwn = 0;
    double mapHeap = 0;
    std::size_t places = 0;
};
Figures figures;

FilePostalDictionary& Dictionary() {
    static FilePostalDictionary* dictionary = [] {
        const double before = HeapBytes();
        auto* d = new FilePostalDictionary(InstalledPostalSources, kPostalNoDataMessage);
        QElapsedTimer timer;
        timer.start();
        if (d->FindCode(1000001).status != PostalStatus::Found) {
            std::fprintf(stderr, "postal_bench: no postal data installed\n");
        }
        figures.loadMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        figures.indexHeap = HeapBytes() - before;
        figures.indexOwn = static_cast<double>(d->MemoryBytes());
        return d;
    }();
    return *dictionary;
}

// The program reads the files on a worker after start-up: what the window's thread spends on
// asking for that, and the first lookup once the worker is done. The sources are named on the
// worker with its lock held, so MemoryBytes, which takes the lock, returns once the read ends.
void MeasurePreparedDictionary() {
    std::promise<void> reading;
    FilePostalDictionary d(
        [&reading] {
            reading.set_value();
            return InstalledPostalSources();
        },
        kPostalNoDataMessage);
    QElapsedTimer timer;
    timer.start();
    d.PrepareInBackground();
    figures.prepareCallMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    reading.get_future().wait();
    static_cast<void>(d.MemoryBytes());
    timer.restart();
    const PostalResult r = d.FindCode(1000001);
    figures.preparedFirstLookupMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    benchmark::DoNotOptimize(r.places.data());
}

// The places of the installed files as the readers give them, for the keys and the baseline.
const std::vector<PostalIndex::Entry>& Entries() {
    static const std::vector<PostalIndex::Entry> entries = [] {
        std::vector<PostalIndex::Entry> all;
        for (const PostalSource& source : InstalledPostalSources()) {
            const ReadFileResult file = ReadRegularFile(source.path, kMaxPostalFileBytes);
            if (file.ok()) {
                source.kind == PostalSourceKind::KenAll ? ReadKenAll(file.bytes, all)
                                                        : ReadSkkZipcode(file.bytes, all);
            }
        }
        return all;
    }();
    return entries;
}

const std::vector<quint32>& Codes() {
    static const std::vector<quint32> codes = [] {
        std::vector<quint32> all;
        for (const PostalIndex::Entry& e : Entries()) {
            all.push_back(e.code);
        }
        std::sort(all.begin(), all.end());
        all.erase(std::unique(all.begin(), all.end()), all.end());
        return all;
    }();
    return codes;
}

using PlaceMap = std::unordered_map<quint32, std::vector<PostalPlace>>;
const PlaceMap& Map() {
    static const PlaceMap* map = [] {
        const std::vector<PostalIndex::Entry>& entries = Entries();
        const double before = HeapBytes();
        auto* m = new PlaceMap;
        for (const PostalIndex::Entry& e : entries) {
            // Texts of its own, not shares of the reader's.
            (*m)[e.code].push_back({e.code,
                                    QString(e.office.constData(), e.office.size()),
                                    QString(e.address.constData(), e.address.size()),
                                    QString(e.detail.constData(), e.detail.size()),
                                    {}});
        }
        figures.mapHeap = HeapBytes() - before;
        figures.places = entries.size();
        return m;
    }();
    return *map;
}

// Codes spread over the whole range, in a fixed order.
std::vector<quint32> Keys() {
    const std::vector<quint32>& codes = Codes();
    std::vector<quint32> keys;
    for (std::size_t i = 0; i < 1024; ++i) {
        keys.push_back(codes[(i * 7919) % codes.size()]);
    }
    return keys;
}

void BM_HashMapLookup(benchmark::State& state) {
    const PlaceMap& map = Map();
    const std::vector<quint32> keys = Keys();
    std::size_t i = 0;
    for (auto _ : state) {
        std::vector<PostalPlace> found = map.find(keys[i++ % keys.size()])->second;
        benchmark::DoNotOptimize(found.data());
    }
}

void BM_FindCode(benchmark::State& state) {
    FilePostalDictionary& d = Dictionary();
    const std::vector<quint32> keys = Keys();
    std::size_t i = 0;
    for (auto _ : state) {
        PostalResult r = d.FindCode(keys[i++ % keys.size()]);
        benchmark::DoNotOptimize(r.places.data());
    }
}

// The reverse lookup of a typed address: a town with its street number, with and without its
// prefecture (then tried in all 47).
std::vector<QString> Addresses(bool withPrefecture) {
    const std::vector<quint32> keys = Keys();
    std::vector<QString> addresses;
    for (std::size_t i = 0; i < 256; ++i) {
        QString a = Dictionary().FindCode(keys[i]).places.at(0).address;
        if (!withPrefecture) {
            a = a.mid(a.size() > 3 && (a[3] == u'県') ? 4 : 3);
        }
        addresses.push_back(a + u"１丁目２番３号"_qs);
    }
    return addresses;
}

void BM_FindAddress(benchmark::State& state) {
    FilePostalDictionary& d = Dictionary();
    const std::vector<QString> addresses = Addresses(true);
    std::size_t i = 0;
    for (auto _ : state) {
        PostalResult r = d.FindAddress(addresses[i++ % addresses.size()]);
        benchmark::DoNotOptimize(r.places.data());
    }
}

void BM_FindAddressWithoutPrefecture(benchmark::State& state) {
    FilePostalDictionary& d = Dictionary();
    const std::vector<QString> addresses = Addresses(false);
    std::size_t i = 0;
    for (auto _ : state) {
        PostalResult r = d.FindAddress(addresses[i++ % addresses.size()]);
        benchmark::DoNotOptimize(r.places.data());
    }
}

BENCHMARK(BM_HashMapLookup);
BENCHMARK(BM_FindCode);
BENCHMARK(BM_FindAddress);
BENCHMARK(BM_FindAddressWithoutPrefecture);

}  // namespace

int main(int argc, char** argv) {
    if (InstalledPostalSources().empty()) {
        std::printf("no postal-code dictionary installed (skkdic-extra): nothing to measure\n");
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    Dictionary();  // the first lookup, on a heap the other figures have not touched yet
    Map();
    MeasurePreparedDictionary();
    qomvar::bench::RatioReporter reporter([](const qomvar::bench::Times& times) {
        const double base = times.at("BM_HashMapLookup");
        std::printf("\n%zu codes, %zu places from:\n", Codes().size(), figures.places);
        for (const PostalSourceReport& r : Dictionary().Reports()) {
            std::printf("  %s\n", qPrintable(r.source.path));
        }
        std::printf("first lookup (read + index): %.1f ms\n", figures.loadMs);
        std::printf(
            "read + index on a worker: %.3f ms on the caller's thread; the first lookup after it "
            "%.3f ms (%.4f x the first lookup that reads)\n",
            figures.prepareCallMs, figures.preparedFirstLookupMs,
            figures.preparedFirstLookupMs / figures.loadMs);
        std::printf("heap the index adds:         %.2f MB (its own count %.2f MB; goal < 5 MB)\n",
                    figures.indexHeap / 1048576, figures.indexOwn / 1048576);
        std::printf("heap of an unordered_map of the same places: %.2f MB (index %.2f x)\n",
                    figures.mapHeap / 1048576, figures.indexHeap / figures.mapHeap);
        for (const auto& [name, time] : times) {
            if (name != "BM_HashMapLookup") {
                std::printf("%-34s %8.2f us  %6.1f x the unordered_map lookup (goal < 1000 us)\n",
                            name.c_str(), time / 1e3, time / base);
            }
        }
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
