// SPDX-License-Identifier: MIT
#include "transfer/ticksource.h"

#include <algorithm>

namespace qomvar {

TimerTickSource::TimerTickSource(int intervalMs, QObject* parent) : TickSource(parent) {
    timer_.setInterval(std::max(1, intervalMs));
    // A coarse timer lets the system batch the wake-ups of a long wait.
    timer_.setTimerType(intervalMs >= 100 ? Qt::CoarseTimer : Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &TickSource::Tick);
}

void TimerTickSource::Start() {
    timer_.start();
}

void TimerTickSource::Stop() {
    timer_.stop();
}

bool TimerTickSource::IsRunning() const {
    return timer_.isActive();
}

}  // namespace qomvar
