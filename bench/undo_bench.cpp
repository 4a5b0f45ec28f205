// SPDX-License-Identifier: MIT
// What the undo steps cost, each figure beside a baseline measured in the same run:
// - memory: the heap a full stack of 100 steps holds on a directory of 501 entries, as a
//   multiple of the heap of the directory itself;
// - time: recording one delete as a step, as a multiple of rebuilding the reading-order index,
//   which every delete does anyway to show its list again;
// - the bytes of one delete's step on a directory of 50,000 entries beside the entry's own
//   bytes: the heap the step takes (mallinfo2 before and after the push) and what the stack
//   counts for its byte bound.
//   build/bench/bench_undo
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QCoreApplication>
#include <cstdio>
#include <functional>
#include <memory>

#include "app/undo.h"
#include "phonebook/readingindex.h"
#include "phonebook/sjis.h"
#include "phonebook/telwidth.h"
#include "ratio_reporter.h"

using namespace qomvar;

namespace {

std::size_t HeapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// 501 entries with fields of the sizes a real directory has.
std::unique_ptr<Directory> FullDirectory() {
    static const char16_t* kana[] = {u"あ", u"か", u"さ", u"た", u"な", u"は", u"ま", u"や",
                                     u"ら", u"わ", u"ア", u"カ", u"ｻ",  u"ﾀ",  u"A"};
    auto t = std::make_unique<Directory>();
    for (int i = 0; i < RecordTables::kClassicSlotCount; ++i) {
        Record r;
        const QString n = QString::number(i);
        r[Field::Name] = sjis::Literal(u"山田 太郎"_qs + n);
        r[Field::Reading] = sjis::Literal(QString::fromUtf16(kana[i % 15]) + u"まだたろう"_qs + n);
        r[Field::Phone] = sjis::Literal(u"03-1234-"_qs + n +
                                        u"\x1f"
                                        u"090-1111-"_qs +
                                        n);
        r[Field::PostalCode] = "100-0001";
        r[Field::Address] = sjis::Literal(u"東京都千代田区千代田一丁目"_qs + n + u"番地"_qs);
        r[Field::Remarks] = sjis::Literal(u"MEM1:大学の同期、"_qs + n);
        r[Field::Mark1] = sjis::Literal(u"○");
        t->Add(std::move(r));
    }
    return t;
}

struct Scenario {
    const char* name;
    // Changes the directory for step i (0..99).
    std::function<void(Directory&, int)> step;
};

// Heap held by 100 steps of `scenario`, beyond the directory's own.
std::size_t StackHeap(const Scenario& scenario) {
    auto directory = FullDirectory();
    FileState file;
    const std::size_t before = HeapInUse();
    {
        DirectoryHistory history(*directory, file, {});
        for (int i = 0; i < DirectoryHistory::kUndoLimit; ++i) {
            DirectoryHistory::Before b = history.Mark();
            scenario.step(*directory, i);
            history.Push(QStringLiteral("step"), std::move(b));
        }
        const std::size_t held = HeapInUse() - before;
        return held;
    }
}

void ConvertAll(Directory& d, bool toHalf) {
    for (int i = 0; i < d.Count(); ++i) {
        const QByteArray& tel = d.Tables().At(i)[Field::Phone];
        d.ChangeField(d.IdAt(i), Field::Phone, toHalf ? TelToHalfWidth(tel) : TelToFullWidth(tel));
    }
}

const Scenario kScenarios[] = {
    {"100 deletes of 1 entry", [](Directory& d, int i) { d.Remove(d.IdAt(i * 5)); }},
    {"100 deletes of 5 entries",
     [](Directory& d, int i) {
         for (int k = 0; k < 5; ++k) {
             d.Remove(d.IdAt(i * 5 + k));
         }
     }},
    {"100 telephone conversions", [](Directory& d, int i) { ConvertAll(d, i % 2 == 1); }},
    {"100 replacing imports",
     [](Directory& d, int i) {
         // Every field of every entry new: the worst a step can hold.
         for (int r = 0; r < d.Count(); ++r) {
             Record changed = d.Tables().At(r);
             for (QByteArray& f : changed.fields) {
                 f = f + QByteArray::number(i);
             }
             d.Change(d.IdAt(r), changed);
         }
     }},
};

void BM_RebuildIndexBaseline(benchmark::State& state) {
    const auto t = FullDirectory();
    for (auto _ : state) {
        benchmark::DoNotOptimize(RebuildReadingIndex(t->Tables(), true).size());
    }
}

// One delete (or, once the slot is deleted, its return) recorded as a step, the stack full.
void BM_DeleteStep(benchmark::State& state) {
    auto t = FullDirectory();
    FileState file;
    DirectoryHistory history(*t, file, {});
    int i = 0;
    for (auto _ : state) {
        DirectoryHistory::Before b = history.Mark();
        const int slot = i++ % RecordTables::kClassicSlotCount;
        if (t->Tables().At(slot).IsLive()) {
            t->Remove(t->IdAt(slot));
        } else {
            Record back = t->Tables().At(slot);
            back.kind = kLiveKind;
            const SlotContent content[] = {{slot, t->IdAt(slot), back}};
            t->RestoreSlots(content, t->Count());
        }
        history.Push(QStringLiteral("削除 (1件)"), std::move(b));
    }
}

// One delete among 50,000 entries, marked as the window marks it (one line selected).
void OneDeleteAtFiftyThousand() {
    Directory directory;
    {
        std::vector<Record> people;
        for (int i = 0; i < RecordTables::kSlotCount; ++i) {
            Record r;
            r[Field::Name] = "name " + QByteArray::number(i);
            r[Field::Reading] = "reading " + QByteArray::number(i);
            r[Field::Phone] = "03-1234-5678";
            r[Field::Address] = QByteArray(60, 'a') + QByteArray::number(i);
            r[Field::Remarks] = "MEM1:remark";
            people.push_back(r);
        }
        directory.Append(people);
    }
    FileState file;
    constexpr int kSlot = RecordTables::kSlotCount / 2;
    ViewMark mark;
    mark.selected = {kSlot};
    mark.current = kSlot;
    DirectoryHistory history(directory, file, HistoryView{[&] { return mark; }, {}, {}});
    std::size_t entry = 0;
    for (const QByteArray& f : directory.Tables().At(kSlot).fields) {
        entry += static_cast<std::size_t>(f.size());
    }
    const std::size_t heapBefore = HeapInUse();
    DirectoryHistory::Before before = history.Mark();
    directory.Remove(directory.IdAt(kSlot));
    history.Push(QStringLiteral("削除 (1件)"), std::move(before));
    const std::size_t heap = HeapInUse() - heapBefore;
    std::printf(
        "one delete among 50,000 entries: its step takes %zu bytes of heap, the stack counts %zu;\n"
        "  the entry's own fields are %zu bytes (goal: the step within 1024 bytes beside them)\n",
        heap, history.BytesHeld(), entry);
}

BENCHMARK(BM_RebuildIndexBaseline);
BENCHMARK(BM_DeleteStep);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Memory first, before the benchmarks' allocations muddle the heap.
    const std::size_t heapBefore = HeapInUse();
    std::size_t directory = 0;
    {
        const auto t = FullDirectory();
        directory = HeapInUse() - heapBefore;
    }
    std::printf("directory of 501 entries: %zu bytes of heap (baseline)\n", directory);
    for (const Scenario& s : kScenarios) {
        const std::size_t held = StackHeap(s);
        std::printf("%-28s %10zu bytes %8.2f x the directory\n", s.name, held,
                    static_cast<double>(held) / static_cast<double>(directory));
    }
    OneDeleteAtFiftyThousand();
    std::printf("\n");

    benchmark::Initialize(&argc, argv);
    qomvar::bench::RatioReporter reporter([](const qomvar::bench::Times& times) {
        const double base = times.at("BM_RebuildIndexBaseline");
        std::printf("\nrecording one delete as a step: %.2f x rebuilding the reading index\n",
                    times.at("BM_DeleteStep") / base);
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
