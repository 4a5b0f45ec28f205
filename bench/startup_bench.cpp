// Start-up of the real qomvar executable on a full directory (501 entries, every field filled)
// against a bare Qt Widgets window, both measured in this run, in interleaved pairs:
// - time from the start of the process to its first flushed paint that shows the filled list
//   (the bare window: its first paint), reported by the child through QOMVAR_REPORT_FIRST_PAINT;
// - peak resident memory of the child from the kernel (wait4 after the report).
// Each child runs in a fresh current folder (its own qomvar.ini, its own copy of the file) with
// a private XDG_RUNTIME_DIR, so no copy finds another. Run it under a real X server:
//   xvfb-run -s "-screen 0 1280x1024x24" build/bench/bench_startup [pairs, default 40]
// Without a display it falls back to Qt's offscreen platform, and says so.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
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

void PrintRow(const char* what, const char* unit, const std::vector<double>& bare,
              const std::vector<double>& qomvar) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < bare.size(); ++i) {
        ratios.push_back(qomvar[i] / bare[i]);
    }
    const Stats b = Of(bare), q = Of(qomvar), r = Of(ratios);
    std::printf("%-22s bare %8.1f %s [%7.1f..%7.1f]   qomvar %8.1f %s [%7.1f..%7.1f]\n", what,
                b.median, unit, b.low, b.high, q.median, unit, q.low, q.high);
    std::printf("%-22s ratio of medians %5.2f x   pair ratios: median %5.2f x [%5.2f..%5.2f]\n", "",
                q.median / b.median, r.median, r.low, r.high);
}

}  // namespace

int main(int argc, char** argv) {
    const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
    const bool offscreen = qomvar::bench::NoDisplay();
    if (offscreen) {
        std::printf("no display: Qt's offscreen platform (run under xvfb-run for real figures)\n");
    }
    const std::string qomvar = QOMVAR_EXECUTABLE;
    const std::string bare = QOMVAR_BARE_WINDOW;
    const std::string directory = QOMVAR_FULL_DIRECTORY;

    // One pair first, not counted: it brings the libraries and fonts into the page cache.
    RunToFirstPaint(bare, {}, offscreen);
    RunToFirstPaint(qomvar, directory, offscreen);

    std::vector<double> bareMs, qomvarMs, bareKb, qomvarKb, bareCpu, qomvarCpu;
    for (int i = 0; i < pairs; ++i) {
        // Interleaved, and which goes first alternates, so both see the same machine.
        Sample b, q;
        if (i % 2 == 0) {
            b = RunToFirstPaint(bare, {}, offscreen);
            q = RunToFirstPaint(qomvar, directory, offscreen);
        } else {
            q = RunToFirstPaint(qomvar, directory, offscreen);
            b = RunToFirstPaint(bare, {}, offscreen);
        }
        if (b.ms < 0 || q.ms < 0) {
            std::fprintf(stderr, "%s did not report its first paint\n",
                         b.ms < 0 ? "the bare window" : "qomvar");
            return 1;
        }
        bareMs.push_back(b.ms);
        qomvarMs.push_back(q.ms);
        bareKb.push_back(static_cast<double>(b.peakKb));
        qomvarKb.push_back(static_cast<double>(q.peakKb));
        bareCpu.push_back(b.cpuMs);
        qomvarCpu.push_back(q.cpuMs);
    }
    std::printf("%d interleaved pairs; median [min..max]; qomvar on %s\n", pairs,
                directory.c_str());
    PrintRow("start to first paint", "ms", bareMs, qomvarMs);
    PrintRow("peak resident memory", "kB", bareKb, qomvarKb);
    PrintRow("CPU time to paint", "ms", bareCpu, qomvarCpu);
    return 0;
}
