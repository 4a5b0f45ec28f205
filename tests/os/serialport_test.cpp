// SPDX-License-Identifier: MIT
#include "os/serialport.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <termios.h>

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "pty.h"

using namespace qomvar;
using qomvar::test::PtyPair;

namespace {

struct LineCase {
    const char* text;
    bool ok;
    qint32 baud = 0;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::DataBits bits = QSerialPort::Data8;
    QSerialPort::StopBits stop = QSerialPort::OneStop;
};

TEST(SerialLineSettings, ParsesTheFourFieldsAndRejectsTheRest) {
    const LineCase cases[] = {
        {"9600,n,8,1", true, 9600, QSerialPort::NoParity, QSerialPort::Data8, QSerialPort::OneStop},
        {"1200,E,7,2", true, 1200, QSerialPort::EvenParity, QSerialPort::Data7,
         QSerialPort::TwoStop},
        {"4800,o,5,1.5", true, 4800, QSerialPort::OddParity, QSerialPort::Data5,
         QSerialPort::OneAndHalfStop},
        {"", false, 0, {}, {}, {}},
        {"9600", false, 0, {}, {}, {}},
        {"9600,n,8", false, 0, {}, {}, {}},
        {"abc,n,8,1", false, 0, {}, {}, {}},
        {"0,n,8,1", false, 0, {}, {}, {}},
        {"9600,x,8,1", false, 0, {}, {}, {}},
        {"9600,n,9,1", false, 0, {}, {}, {}},
        {"9600,n,8,3", false, 0, {}, {}, {}},
        {"9600,n,8,1,1", false, 0, {}, {}, {}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<LineSettings> s = ParseLineSettings(QString::fromLatin1(c.text));
        ASSERT_EQ(s.has_value(), c.ok);
        if (c.ok) {
            EXPECT_EQ(s->baud, c.baud);
            EXPECT_EQ(s->parity, c.parity);
            EXPECT_EQ(s->dataBits, c.bits);
            EXPECT_EQ(s->stopBits, c.stop);
        }
    }
}

TEST(SerialDevice, PortNumberMapsThroughTheLookupElseTheDefault) {
#ifdef Q_OS_WIN
    EXPECT_EQ(DefaultDeviceForPort(3), "COM3");
#else
    EXPECT_EQ(DefaultDeviceForPort(1), "/dev/ttyS0");
    EXPECT_EQ(DefaultDeviceForPort(4), "/dev/ttyS3");
#endif
    SerialCommPort port({{2, QStringLiteral("/dev/ttyUSB0")}});
    port.SetPortNumber(2);
    EXPECT_EQ(port.DeviceName(), "/dev/ttyUSB0");
    port.SetPortNumber(1);
    EXPECT_EQ(port.DeviceName(), DefaultDeviceForPort(1));
}

TEST(SerialPort, OpenFailureNamesTheDeviceWhatToCheckAndTheReason) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("notatty");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Nothing there, a file that is no terminal, a folder.
    for (const QString& device : {QStringLiteral("/nonexistent/ttyQOMVAR"), file, dir.path()}) {
        SCOPED_TRACE(device.toStdString());
        SerialCommPort port({{1, device}});
        QString error;
        EXPECT_FALSE(port.Open(&error));
        EXPECT_FALSE(port.IsOpen());
        const QString lead = QStringLiteral("通信ポート（") + device +
                             QStringLiteral("）を開けません\n") +
                             QStringLiteral("ケーブルやUSB変換器の接続を確かめてください\n");
        EXPECT_TRUE(error.startsWith(lead)) << error.toStdString();
        EXPECT_GT(error.size(), lead.size());  // and the system's reason
        EXPECT_FALSE(error.mid(lead.size()).contains(QLatin1Char('\n')));
        QString writeError;
        EXPECT_FALSE(port.Write("x", &writeError));
        EXPECT_FALSE(writeError.isEmpty());
    }
}

class SerialPty : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(pty.IsOpen()) << pty.Error().toStdString();
        port.SetPortNumber(3);
        ASSERT_TRUE(port.SetLineSettings("9600,n,8,1"));
    }
    PtyPair pty;
    SerialCommPort port{{{3, pty.SlaveName()}}};
};

TEST_F(SerialPty, BytesTravelBothWays) {
    QString error;
    ASSERT_TRUE(port.Open(&error)) << error.toStdString();
    QSignalSpy received(&port, &CommPort::DataReceived);
    const QByteArray toProgram("\"i\",\"SCRT\"\r\n\x82\xa0\x1a", 16);
    ASSERT_TRUE(pty.Write(toProgram));
    QByteArray got;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        got += port.ReadAll();
        return got.size() >= toProgram.size();
    }));
    EXPECT_EQ(got, toProgram);
    EXPECT_GE(received.count(), 1);

    ASSERT_TRUE(port.Write("\"D\",\"*\"\r\n\x1a", &error));
    QByteArray sent;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        sent += pty.ReadAvailable();
        return sent.size() >= 10 && port.OutBufferCount() == 0;
    }));
    EXPECT_EQ(sent, QByteArray("\"D\",\"*\"\r\n\x1a"));
    EXPECT_EQ(port.OutBufferSize(), 512);
}

TEST_F(SerialPty, SoftwareFlowControlStopsOnXoffAndRestartsOnXonOnly) {
    termios t{};
    ASSERT_EQ(::tcgetattr(pty.MasterFd(), &t), 0);
    t.c_cc[VSTART] = 0;
    t.c_cc[VSTOP] = 0;
    ASSERT_EQ(::tcsetattr(pty.MasterFd(), TCSANOW, &t), 0);

    port.SetHandshaking(Handshaking::XonXoff);
    QString error;
    ASSERT_TRUE(port.Open(&error)) << error.toStdString();
    ASSERT_EQ(::tcgetattr(pty.MasterFd(), &t), 0);
    EXPECT_TRUE(t.c_iflag & IXON);
    EXPECT_TRUE(t.c_iflag & IXOFF);
    EXPECT_EQ(t.c_cc[VSTART], 0x11);
    EXPECT_EQ(t.c_cc[VSTOP], 0x13);
    EXPECT_FALSE(t.c_iflag & IXANY);  // any other byte would restart output too
}

double CpuSeconds() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

TEST_F(SerialPty, VanishedDeviceIsReportedOnceAndLeavesTheLoopIdle) {
    QString error;
    ASSERT_TRUE(port.Open(&error)) << error.toStdString();
    QSignalSpy events(&port, &CommPort::Event);
    pty.CloseMaster();
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.count() > 0; }));
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(events.at(0).at(0).value<CommEvent>(), CommEvent::DeviceLost);
    EXPECT_TRUE(events.at(0).at(1).toString().startsWith(pty.SlaveName()));

    // A port still reporting its error would wake the loop continuously and burn a core;
    // run the loop for a while and count wake-ups and processor time.
    int wakeUps = 0;
    QObject counting;  // ends the count with the test: later tests wake the loop too
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake,
                     &counting, [&] { ++wakeUps; });
    QElapsedTimer wall;
    wall.start();
    const double cpuBefore = CpuSeconds();
    QTest::qWait(300);
    const double cpu = CpuSeconds() - cpuBefore;
    const double elapsed = static_cast<double>(wall.elapsed()) / 1000.0;
    EXPECT_EQ(events.count(), 1);
    EXPECT_LT(wakeUps, 100);
    EXPECT_LT(cpu, 0.25 * elapsed);
}

TEST_F(SerialPty, DeviceVanishingAfterAnExchangeIsReportedToo) {
    // As a modem does: the program writes a command, the device echoes and answers it.
    QString error;
    ASSERT_TRUE(port.Open(&error)) << error.toStdString();
    QSignalSpy events(&port, &CommPort::Event);
    ASSERT_TRUE(port.Write("ATZ\r\n", &error));
    QByteArray sent;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        sent += pty.ReadAvailable();
        return sent.size() >= 5;
    }));
    ASSERT_TRUE(pty.Write("ATZ\r\r\nOK\r\n"));
    QByteArray got;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        got += port.ReadAll();
        return got.size() >= 10;
    }));
    pty.CloseMaster();
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.count() > 0; }, 3000));
    EXPECT_EQ(events.at(0).at(0).value<CommEvent>(), CommEvent::DeviceLost);
    EXPECT_FALSE(port.IsOpen());
}

}  // namespace
