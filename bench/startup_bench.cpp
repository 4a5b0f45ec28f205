// Start-up of QOMVAR with the sample directory against a bare Qt Widgets window, both measured
// in this run: time from process start to the first paint of the main window, and the resident
// memory then. Prints medians of several runs and their ratios.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Sample {
    double ms;
    long rssKb;
};

Sample RunOnce(const QString& probe, const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM"))) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    p.setProcessEnvironment(env);
    QElapsedTimer timer;
    timer.start();
    p.start(probe, args);
    Sample s{-1, -1};
    while (p.waitForReadyRead(10000)) {
        const QByteArray line = p.readLine();
        if (line.startsWith("painted ")) {
            s.ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
            s.rssKb = line.mid(8).trimmed().toLong();
            break;
        }
    }
    p.waitForFinished(10000);
    return s;
}

template <typename T>
T Median(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString probe = QCoreApplication::applicationDirPath() + QStringLiteral("/startup_probe");
    const QString sample = QStringLiteral(QOMVAR_SAMPLES "/sample.TXT");
    constexpr int kRuns = 15;
    std::vector<double> qomvarMs, bareMs;
    std::vector<long> qomvarKb, bareKb;
    for (int i = 0; i < kRuns; ++i) {  // interleaved, so both see the same machine state
        const Sample q = RunOnce(probe, {QStringLiteral("qomvar"), sample});
        const Sample b = RunOnce(probe, {QStringLiteral("bare")});
        if (q.ms < 0 || b.ms < 0) {
            std::fprintf(stderr, "startup_probe did not report a paint\n");
            return 1;
        }
        qomvarMs.push_back(q.ms);
        bareMs.push_back(b.ms);
        qomvarKb.push_back(q.rssKb);
        bareKb.push_back(b.rssKb);
    }
    const double qm = Median(qomvarMs), bm = Median(bareMs);
    const long qk = Median(qomvarKb), bk = Median(bareKb);
    std::printf("median of %d runs, start to first paint / resident memory at first paint\n",
                kRuns);
    std::printf("bare Qt window   %8.1f ms  %8ld kB\n", bm, bk);
    std::printf("QOMVAR + sample  %8.1f ms  %8ld kB\n", qm, qk);
    std::printf("ratio            %8.2f x   %8.2f x\n", qm / bm, static_cast<double>(qk) / bk);
    return 0;
}
