// SPDX-License-Identifier: MIT
#pragma once
// A tick source the test steps by hand: Advance(n) delivers n ticks while it is running.

#include "transfer/ticksource.h"

namespace qomvar::test {

class ManualTickSource : public TickSource {
    Q_OBJECT
  public:
    using TickSource::TickSource;

    void Start() override { running_ = true; }
    void Stop() override { running_ = false; }
    bool IsRunning() const override { return running_; }

    // Returns the number of ticks delivered (fewer when a handler stops the source).
    int Advance(int ticks = 1) {
        int delivered = 0;
        for (; delivered < ticks && running_; ++delivered) {
            emit Tick();
        }
        return delivered;
    }

  private:
    bool running_ = false;
};

}  // namespace qomvar::test
