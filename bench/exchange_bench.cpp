// SPDX-License-Identifier: MIT
// Import and export of a full directory (501 entries) as vCard 3.0 and CSV, each as a ratio to
// reading the same directory from its own file format, measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>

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
        RecordTables t;
        benchmark::DoNotOptimize(ReadDirectoryBytes(t, DirectoryFileBytes(), QString()).added);
    }
}

void BM_ImportVCard30(benchmark::State& state) {
    const QByteArray& vcf = Exported(ExportFormat::VCard30);
    for (auto _ : state) {
        const ImportResult r = Import(vcf, {});
        if (r.records.size() != 501) {
            state.SkipWithError("not every entry read");
        }
        benchmark::DoNotOptimize(r.records.data());
    }
}

void BM_ExportVCard30(benchmark::State& state) {
    for (auto _ : state) {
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

BENCHMARK(BM_ReadDirectoryBaseline);
BENCHMARK(BM_ImportVCard30);
BENCHMARK(BM_ExportVCard30);
BENCHMARK(BM_ImportCsvUtf8);
BENCHMARK(BM_ExportCsvUtf8);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    qomvar::bench::RatioReporter reporter([](const qomvar::bench::Times& times) {
        const double base = times.at("BM_ReadDirectoryBaseline");
        std::printf("\n501 entries: directory file %lld bytes, vCard 3.0 %lld bytes\n",
                    static_cast<long long>(DirectoryFileBytes().size()),
                    static_cast<long long>(Exported(ExportFormat::VCard30).size()));
        for (const auto& [name, time] : times) {
            if (name != "BM_ReadDirectoryBaseline") {
                std::printf("%-18s %6.2f x reading the directory file (goal for vCard: 3)\n",
                            name.c_str(), time / base);
            }
        }
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
