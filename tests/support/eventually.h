// SPDX-License-Identifier: MIT
// Waiting inside a GoogleTest test for something the event loop brings about. Qt's QTRY_ macros
// report a failed wait to QTest's own log, which GoogleTest never reads: the test would pass and
// quietly skip the rest of its checks. These wait the same way and fail through GoogleTest.
#pragma once

#include <gtest/gtest.h>

#include <QTest>

// Waits up to ms milliseconds, running the event loop, until cond holds; fails when it never does.
#define EXPECT_EVENTUALLY_WITHIN(cond, ms) \
    EXPECT_TRUE(QTest::qWaitFor([&] { return static_cast<bool>(cond); }, ms)) << #cond

#define EXPECT_EVENTUALLY(cond) EXPECT_EVENTUALLY_WITHIN(cond, 5000)

// Waits until a == b, then compares them, so that a failure shows both values.
#define EXPECT_EVENTUALLY_EQ(a, b)                               \
    do {                                                         \
        (void)QTest::qWaitFor([&] { return (a) == (b); }, 5000); \
        EXPECT_EQ(a, b);                                         \
    } while (false)
