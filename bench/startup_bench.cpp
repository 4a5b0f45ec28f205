// SPDX-License-Identifier: MIT
// Start-up of the real qomvar executable on a full directory (501 entries, every field filled)
// and on one of 50,000 entries, against a bare Qt Widgets window, all measured in this run, in
// interleaved rounds:
// - time from the start of the process to its first flushed paint that shows the filled list
//   (the bare window: its first paint), reported by the child through QOMVAR_REPORT_FIRST_PAINT;
// - peak resident memory of the child from the kernel (wait4 after the report).
// Each child runs in a fresh current folder (its own qomvar.ini, its own copy of the file) with
// a private XDG_RUNTIME_DIR, so no copy finds another. Run it under a real X server:
// A third program, the bare window drawing some Japanese text, shows what text alone costs.
//   xvfb-run -s "-screen 0 1280x1024x24" build/bench/bench_startup [rounds, default 40]
// Without a display it falls back to Qt's offscreen platform, and says so.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "child_run.h"

namespace {

using qomvar::bench::RunToFirstPaint;
using qomvar::bench::Sample;

struct Stats {
    double median, low, high;
};

Stats Of(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    const double median = n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    return {median, v.front(), v.back()};
}

// One figure of the four programs: each one's median and range, then qomvar's ratios to the
// two baselines (of the medians, and the median and range of the ratios within each round), and
// the large directory's to the full one.
void PrintRow(const char* what, const char* unit, const std::vector<double>& bare,
              const std::vector<double>& text, const std::vector<double>& qomvar,
              const std::vector<double>& large) {
    const Stats b = Of(bare), t = Of(text), q = Of(qomvar), l = Of(large);
    std::printf("%s\n", what);
    std::printf("  bare window           %9.1f %s [%9.1f .. %9.1f]\n", b.median, unit, b.low,
                b.high);
    std::printf("  window with text      %9.1f %s [%9.1f .. %9.1f]\n", t.median, unit, t.low,
                t.high);
    std::printf("  qomvar, full file     %9.1f %s [%9.1f .. %9.1f]\n", q.median, unit, q.low,
                q.high);
    std::printf("  qomvar, 50,000        %9.1f %s [%9.1f .. %9.1f]\n", l.median, unit, l.low,
                l.high);
    auto ratios = [&](const char* name, const std::vector<double>& of,
                      const std::vector<double>& base, const Stats& over, const Stats& s) {
        std::vector<double> r;
        for (std::size_t i = 0; i < base.size(); ++i) {
            r.push_back(of[i] / base[i]);
        }
        const Stats rs = Of(r);
        std::printf("  %-21s %6.2f x  (per round: median %.2f x [%.2f .. %.2f])\n", name,
                    over.median / s.median, rs.median, rs.low, rs.high);
    };
    ratios("qomvar / bare", qomvar, bare, q, b);
    ratios("qomvar / text", qomvar, text, q, t);
    ratios("50,000 / full file", large, qomvar, l, q);
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
    const bool offscreen = qomvar::bench::NoDisplay();
    if (offscreen) {
        std::printf("no display: Qt's offscreen platform (run under xvfb-run for real figures)\n");
    }
    const std::string programs[] = {QOMVAR_BARE_WINDOW, QOMVAR_TEXT_WINDOW, QOMVAR_EXECUTABLE,
                                    QOMVAR_EXECUTABLE};
    const std::string files[] = {{}, {}, QOMVAR_FULL_DIRECTORY, QOMVAR_LARGE_DIRECTORY};
    constexpr int kPrograms = 4;

    // One round first, not counted: it brings the libraries and fonts into the page cache.
    for (int p = 0; p < kPrograms; ++p) {
        RunToFirstPaint(programs[p], files[p], offscreen);
    }
    std::vector<double> ms[kPrograms], kb[kPrograms], cpu[kPrograms];
    for (int i = 0; i < rounds; ++i) {
        // Interleaved, each round starting with another program, so all see the same machine.
        for (int k = 0; k < kPrograms; ++k) {
            const int p = (i + k) % kPrograms;
            const Sample s = RunToFirstPaint(programs[p], files[p], offscreen);
            if (s.ms < 0) {
                std::fprintf(stderr, "%s did not report its first paint\n", programs[p].c_str());
                return 1;
            }
            ms[p].push_back(s.ms);
            kb[p].push_back(static_cast<double>(s.peakKb));
            cpu[p].push_back(s.cpuMs);
        }
    }
    std::printf("%d interleaved rounds; median [min .. max]; qomvar opens %s and %s\n", rounds,
                QOMVAR_FULL_DIRECTORY, QOMVAR_LARGE_DIRECTORY);
    std::printf(
        "(window with text: the bare window with a menu bar and fifteen lines of Japanese in "
        "the program's font)\n\n");
    PrintRow("start to first paint (the list filled)", "ms", ms[0], ms[1], ms[2], ms[3]);
    std::printf("  goal: 50,000 / full file <= 1.5 x\n");
    PrintRow("peak resident memory", "kB", kb[0], kb[1], kb[2], kb[3]);
    // Above the bare window: what the program and the file's entries cost, against the file.
    const double fileKb =
        static_cast<double>(std::filesystem::file_size(QOMVAR_LARGE_DIRECTORY)) / 1024;
    const double aboveBare = Of(kb[3]).median - Of(kb[0]).median;
    std::printf(
        "  50,000 - bare window   %9.1f kB = %.2f x the file's %.1f kB (medians; goal <= 4 x)\n",
        aboveBare, aboveBare / fileKb, fileKb);
    PrintRow("CPU time to that paint", "ms", cpu[0], cpu[1], cpu[2], cpu[3]);
    return 0;
}
