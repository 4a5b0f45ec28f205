// SPDX-License-Identifier: MIT
#include "os/firstpaint.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

using namespace qomvar;

namespace {

// A pipe whose write end the variable names, read without blocking.
class ReportPipe {
  public:
    ReportPipe() {
        EXPECT_EQ(pipe(fds_), 0);
        fcntl(fds_[0], F_SETFL, O_NONBLOCK);
        qputenv(kFirstPaintVariable, QByteArray::number(fds_[1]));
    }
    ~ReportPipe() {
        qunsetenv(kFirstPaintVariable);
        close(fds_[0]);
        close(fds_[1]);
    }
    QByteArray Read() {
        char buf[64];
        const ssize_t n = read(fds_[0], buf, sizeof buf);
        if (n > 0) {
            got_.append(buf, n);
        }
        return got_;
    }

  private:
    int fds_[2];
    QByteArray got_;
};

}  // namespace

TEST(FirstPaint, ReportsTheNextPaintOnceAndOnlyWhenAsked) {
    ReportPipe pipe;
    QWidget watched;
    ReportNextPaintIfAsked(&watched);
    watched.resize(100, 50);
    watched.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return pipe.Read() == "painted\n"; }, 5000));
    // The report's zero timer would run in the first event round after a paint.
    watched.repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(pipe.Read(), "painted\n");

    qunsetenv(kFirstPaintVariable);
    QWidget quiet;
    ReportNextPaintIfAsked(&quiet);
    quiet.resize(100, 50);
    quiet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&quiet));
    quiet.repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(pipe.Read(), "painted\n");
}
