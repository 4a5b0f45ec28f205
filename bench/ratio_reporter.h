// SPDX-License-Identifier: MIT
#pragma once
// A console reporter that keeps each benchmark's time per iteration, so a benchmark program can
// print its figures at the end as ratios to a baseline measured in the same run.

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <utility>

namespace qomvar::bench {

using Times = std::map<std::string, double>;

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // summary gets the wall-clock times; the second form also the CPU times of the same runs.
    explicit RatioReporter(std::function<void(const Times&)> summary)
        : summary_(
              [summary = std::move(summary)](const Times& real, const Times&) { summary(real); }) {}
    explicit RatioReporter(std::function<void(const Times& real, const Times& cpu)> summary)
        : summary_(std::move(summary)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            times_[run.benchmark_name()] = run.GetAdjustedRealTime();
            cpuTimes_[run.benchmark_name()] = run.GetAdjustedCPUTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        summary_(times_, cpuTimes_);
    }

  private:
    std::function<void(const Times&, const Times&)> summary_;
    Times times_;
    Times cpuTimes_;
};

}  // namespace qomvar::bench
