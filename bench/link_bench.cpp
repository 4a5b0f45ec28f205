// SPDX-License-Identifier: MIT
// The organiser link's costs, each beside a baseline measured in the same run:
// - the receive assembler against memcpy of the same bytes;
// - a send of a few kilobytes through a port whose buffer drains in real time at 9600 baud
//   8N1 (960 bytes a second), against the time the line itself needs;
// - the processor time used while a receive waits 10 s for data over a real serial path.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "link/linkcontroller.h"
#include "link/receiveassembler.h"
#include "link/sendstream.h"
#include "os/serialport.h"
#include "phonebook/directoryfile.h"
#include "phonebook/readingindex.h"
#include "phonebook/sjis.h"
#include "pty.h"
#include "ratio_reporter.h"
#include "transfer/transfermode.h"

using namespace qomvar;

namespace {

Record Entry(int i) {
    Record r;
    r[Field::Name] = sjis::Literal(QStringLiteral("山田 太郎") + QString::number(i));
    r[Field::Reading] = sjis::Literal(QStringLiteral("やまだたろう") + QString::number(i));
    r[Field::Phone] =
        "03-1234-5678\x1f"
        "090-1234-5678";
    r[Field::PostalCode] = "100-0001";
    r[Field::Address] = sjis::Literal(
        u"東京都千代田区千代田一丁目\x1f"
        u"一番地");
    r[Field::Remarks] = sjis::Literal(u"MEM1:大学の友人");
    return r;
}

RecordTables Directory(int entries) {
    RecordTables t;
    for (int i = 0; i < entries; ++i) {
        t.Add(Entry(i));
    }
    return t;
}

const QByteArray& FullStream() {
    static const QByteArray bytes = [] {
        const RecordTables t = Directory(RecordTables::kClassicSlotCount);
        return SendStreamBytes(t, RebuildReadingIndex(t, true));
    }();
    return bytes;
}

constexpr qsizetype kChunk = 64;  // a typical serial read at these speeds

void BM_MemcpyBaseline(benchmark::State& state) {
    const QByteArray& src = FullStream();
    std::string dst(static_cast<std::size_t>(src.size()), '\0');
    for (auto _ : state) {
        // Copies in the same chunks as the assembler is fed, so the ratio compares the work on
        // each chunk and not the way the stream is cut.
        for (qsizetype pos = 0; pos < src.size(); pos += kChunk) {
            // The last chunk may be short: 150 bytes go as 64, 64 and 22.
            std::memcpy(dst.data() + pos, src.constData() + pos,
                        static_cast<std::size_t>(std::min(kChunk, src.size() - pos)));
        }
        benchmark::DoNotOptimize(dst.data());
        // Makes the compiler treat the copied bytes as read, so it cannot drop the copies.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * src.size());
}

void BM_ReceiveAssembler(benchmark::State& state) {
    const QByteArray& src = FullStream();
    for (auto _ : state) {
        // A new assembler for each pass, so every pass starts at the beginning of a stream and
        // carries nothing over from the last.
        ReceiveAssembler a;
        qsizetype out = 0;
        for (qsizetype pos = 0; pos < src.size(); pos += kChunk) {
            // Adding up the sizes uses each result, which keeps the calls from being optimised
            // away.
            out += a.Feed(QByteArrayView(src).sliced(pos, std::min(kChunk, src.size() - pos)))
                       .fileBytes.size();
        }
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(state.iterations() * src.size());
}

BENCHMARK(BM_MemcpyBaseline);
BENCHMARK(BM_ReceiveAssembler);

// A port whose buffer empties at the line's pace: 9600 baud, 10 bits a byte.
class RealTimePort : public CommPort {
  public:
    static constexpr double kBytesPerSecond = 960.0;

    RealTimePort() {
        clock_.start();
        drained_.setSingleShot(true);
        // A coarse timer may be off by about 5 percent, which would show up directly in the ratio
        // to the line limit.
        drained_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&drained_, &QTimer::timeout, this, [this] {
            // If the timer fires a little before the line is free, it is set again for the rest:
            // 10 bytes left need 10.4 ms, rounded up to 11. The signal goes out in either case, so
            // a listener can see bytes still in the buffer.
            if (const int left = OutBufferCount(); left > 0) {
                drained_.start(static_cast<int>(std::ceil(left * 1000.0 / kBytesPerSecond)));
            }
            emit OutputDrained();
        });
    }
    void SetPortNumber(int) override {}
    int PortNumber() const override { return 1; }
    bool SetLineSettings(const QString&) override { return true; }
    void SetHandshaking(Handshaking) override {}
    bool Open(QString*) override { return true; }
    void Close() override {}
    bool IsOpen() const override { return true; }
    QByteArray ReadAll() override { return {}; }
    // Keeps no data and never blocks; it only moves the moment at which the last byte will have
    // left the line.
    bool Write(const QByteArray& data, QString*) override {
        const double now = Now();
        // A busy line queues the new bytes behind the old, an idle one starts now. 480 bytes at
        // 1.0 s keep it busy until 1.5 s; 96 more at 1.2 s extend that to 1.6 s.
        lineFreeAt_ =
            std::max(now, lineFreeAt_) + static_cast<double>(data.size()) / kBytesPerSecond;
        written += data.size();
        // Starting a running timer restarts it, so one timeout covers all that is queued: 400 ms
        // in the example above.
        drained_.start(static_cast<int>(std::ceil((lineFreeAt_ - now) * 1000.0)));
        return true;
    }
    // The size reported to the sender. Write does not enforce it.
    int OutBufferSize() const override { return 512; }
    // Worked out from the time left and not from a stored count: 0.5 s left means 480 bytes. A
    // part of a byte counts as a whole one, so 0 means that the line is free.
    int OutBufferCount() const override {
        return static_cast<int>(std::ceil(std::max(0.0, lineFreeAt_ - Now()) * kBytesPerSecond));
    }
    double Now() const { return static_cast<double>(clock_.nsecsElapsed()) / 1e9; }

    qsizetype written = 0;

  private:
    QElapsedTimer clock_;
    QTimer drained_;
    // In seconds on the scale of Now, which starts at the port's construction. A value in the past
    // means an idle line.
    double lineFreeAt_ = 0;
};

void MeasureSend() {
    const RecordTables t = Directory(25);
    const std::vector<int> order = RebuildReadingIndex(t, true);
    RealTimePort port;
    BlockSender sender(port);
    DirectorySend send(t, order);
    QEventLoop loop;
    // Connected before Start, so an early finish is not missed.
    QObject::connect(&sender, &BlockSender::Finished, &loop, &QEventLoop::quit);
    QElapsedTimer wall;
    wall.start();
    // The sender pulls its data through this function, so send and its tables must live until the
    // loop ends.
    sender.Start([&] { return send.Next(); });
    // If the sender has already finished inside Start, its quit came before the loop ran, and exec
    // would wait for ever.
    if (sender.IsRunning()) {
        loop.exec();
    }
    const double seconds = static_cast<double>(wall.nsecsElapsed()) / 1e9;
    // Based on the bytes really written: 4800 bytes need 5.000 s, so a send of 5.050 s prints
    // 1.010.
    const double limit = static_cast<double>(port.written) / RealTimePort::kBytesPerSecond;
    std::printf("send of %lld bytes at 9600 8N1: %.3f s, line limit %.3f s: %.3f x the limit\n",
                static_cast<long long>(port.written), seconds, limit, seconds / limit);
}

// Processor time of this process so far, user and system together; callers subtract two readings.
double CpuSeconds() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Answers at once in place of the user, so no dialog can hold up the measurement. Message prints
// its text, which shows when the link reports something during the wait; the file choosers answer
// as if nothing was chosen.
class SilentPrompter : public Prompter {
  public:
    void Beep() override {}
    BoxAnswer Message(QWidget*, const QString&, const QString& text, BoxIcon, BoxButtons) override {
        std::printf("box: %s\n", qPrintable(text));
        return BoxAnswer::Ok;
    }
    QString Prompt(QWidget*, const QString&, const QString&, bool) override { return {}; }
    std::optional<QString> OpenFileName(QWidget*, const FileDialogOptions&) override {
        return std::nullopt;
    }
    std::optional<QString> SaveFileName(QWidget*, const FileDialogOptions&) override {
        return std::nullopt;
    }
};

void MeasureIdleReceive() {
    test::PtyPair pty;
    if (!pty.IsOpen()) {
        std::printf("idle receive: no pseudo-terminal (%s)\n", qPrintable(pty.Error()));
        return;
    }
    QTemporaryDir dir;
    RecordTables tables;
    TransferMode mode = TransferMode::Idle;
    LinkSettings settings;
    SilentPrompter prompter;
    QWidget main;
    SerialCommPort port({{settings.port, pty.SlaveName()}});
    LinkController controller(LinkContext{tables, mode, settings, prompter, &main, {}}, port,
                              dir.path());
    controller.ReceiveAppend();
    QEventLoop loop;
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    QElapsedTimer wall;
    wall.start();
    const double before = CpuSeconds();
    loop.exec();
    const double cpu = CpuSeconds() - before;
    const double seconds = static_cast<double>(wall.nsecsElapsed()) / 1e9;
    std::printf("receive waiting %.1f s for data: %.1f ms processor time, %.3f %% of one core\n",
                seconds, cpu * 1000.0, 100.0 * cpu / seconds);
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before QApplication, which picks its platform when constructed. A platform the
    // caller has set is kept.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    qomvar::bench::RatioReporter reporter([](const qomvar::bench::Times& times) {
        // Both benchmarks must have run, as at throws for a missing name.
        std::printf("\nreceive assembler, %lld bytes in %lld-byte chunks: %.1f x memcpy\n",
                    static_cast<long long>(FullStream().size()), static_cast<long long>(kChunk),
                    times.at("BM_ReceiveAssembler") / times.at("BM_MemcpyBaseline"));
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The two real-time measurements run after the benchmarks, so their timers and waits do not
    // disturb those times.
    MeasureSend();
    MeasureIdleReceive();
    return 0;
}
