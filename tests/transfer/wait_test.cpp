// SPDX-License-Identifier: MIT
#include "transfer/wait.h"

#include <gtest/gtest.h>

#include <memory>

using namespace qomvar;

TEST(WaitUntil, ReturnsAtOnceWhenTheConditionAlreadyHolds) {
    QTimer never;  // never started: waiting on it would last until the deadline
    int checks = 0;
    EXPECT_TRUE(WaitUntil(
        &never, &QTimer::timeout, [&] { return ++checks > 0; }, 60000));
    EXPECT_EQ(checks, 1);
}

TEST(WaitUntil, RechecksOnEachSignalUntilTheConditionHolds) {
    QTimer ticks;
    ticks.setInterval(0);
    int count = 0;
    QObject::connect(&ticks, &QTimer::timeout, [&] { ++count; });
    ticks.start();
    // One emission is not enough: the loop must keep running past the first tick.
    EXPECT_TRUE(WaitUntil(
        &ticks, &QTimer::timeout, [&] { return count >= 3; }, 60000));
    EXPECT_EQ(count, 3);
}

TEST(WaitUntil, GivesFalseAtTheDeadline) {
    QTimer ticks;
    ticks.setInterval(0);
    int count = 0;
    QObject::connect(&ticks, &QTimer::timeout, [&] { ++count; });
    ticks.start();
    EXPECT_FALSE(WaitUntil(
        &ticks, &QTimer::timeout, [] { return false; }, 20));
    EXPECT_GT(count, 0) << "the event loop ran while waiting";
    EXPECT_FALSE(WaitUntil(
        &ticks, &QTimer::timeout, [] { return false; }, 0));
}

TEST(WaitUntil, EndsWhenTheSenderIsDestroyed) {
    auto sender = std::make_unique<QTimer>();
    bool deadlineNear = false;
    QObject scope;  // cancels the timers below when the test ends
    QTimer::singleShot(0, &scope, [&] { sender.reset(); });
    QTimer::singleShot(10000, &scope, [&] { deadlineNear = true; });
    const auto never = [] { return false; };
    EXPECT_FALSE(WaitUntil(sender.get(), &QTimer::timeout, never, 20000));
    EXPECT_EQ(sender, nullptr);
    EXPECT_FALSE(deadlineNear) << "the wait outlived its sender";
}
