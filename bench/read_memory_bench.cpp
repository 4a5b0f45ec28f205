// SPDX-License-Identifier: MIT
// Peak memory of opening a directory file with one very large field, as a multiple of the file's
// size: the reader alone, and the qomvar executable opening the file up to its first paint of
// the list. Each run is a child process (the reader reports its VmHWM; qomvar's peak comes from
// the kernel); the baseline is the same child on a small file, measured in this run, and the
// figure is (peak - baseline peak) / file size.
//   build/bench/bench_read_memory [megabytes per field, default 10]
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include "child_run.h"
#include "phonebook/directoryfile.h"

namespace {

constexpr const char* kFieldNames[] = {"SCRT", "NAME", "NAPR", "TEL1", "ZIPC", "ADR1",
                                       "RMRK", "CHK1", "CHK2", "CHK3", "CHK4"};

// A directory of one entry whose field `big` holds `bytes` ASCII letters, the worst case for
// memory (a letter takes two bytes once decoded). The bytes are made here, not by our writer.
QByteArray OneEntry(int big, qsizetype bytes) {
    QByteArray out = "\"i\"";
    for (const char* tag : kFieldNames) {
        out += ",\"" + QByteArray(tag) + '"';
    }
    out += "\r\n";
    // The title line needs only "住所" (Shift-JIS 8F 5A 8F 8A) to be taken for a directory.
    out += "\"T\",\"\",\"\",\"\",\"\",\"\",\"\x8F\x5A\x8F\x8A\",\"\",\"\",\"\",\"\",\"\"\r\n";
    out += "\"D\"";
    const QByteArray small[] = {"", "a", "a", "03", "", "", "MEM1:", "", "", "", ""};
    for (int f = 0; f < 11; ++f) {
        out += ",\"" + (f == big ? QByteArray(bytes, 'a') : small[f]) + '"';
    }
    out += "\r\n";
    return out;
}

long PeakKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLong();
        }
    }
    return -1;
}

// The peak the child reports on a line "peak <kB>"; -1 when it reports none.
long PeakKbOfChild(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(600000) || p.exitCode() != 0) {
        return -1;
    }
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        if (line.startsWith("peak ")) {
            return line.mid(5).trimmed().toLong();
        }
    }
    return -1;
}

int ReadOnly(const QString& path) {
    qomvar::RecordTables tables;
    const qomvar::ReadResult r = qomvar::ReadDirectoryFile(tables, path);
    std::printf("peak %ld\n", PeakKb());
    return r.ok() && r.added == 1 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && QByteArray(argv[1]) == "--read") {
        return ReadOnly(QFile::decodeName(argv[2]));
    }
    QCoreApplication app(argc, argv);
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    const qsizetype megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 10;
    const QString self = QCoreApplication::applicationFilePath();
    QTemporaryDir dir;
    auto write = [&dir](const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            std::exit(1);
        }
        return path;
    };
    const QString small = write(QStringLiteral("small.TXT"), OneEntry(1, 4));
    auto reader = [&](const QString& file) {
        return PeakKbOfChild(self, {QStringLiteral("--read"), file});
    };
    const bool offscreen = qomvar::bench::NoDisplay();
    auto window = [&](const QString& file) {
        return qomvar::bench::RunToFirstPaint(
                   QOMVAR_EXECUTABLE, QFile::encodeName(file).toStdString(), offscreen, 600000)
            .peakKb;
    };
    const long readerBase = reader(small);
    const long windowBase = window(small);
    if (readerBase < 0 || windowBase < 0) {
        std::fprintf(stderr, "a child did not run to its end\n");
        return 1;
    }
    std::printf(
        "peak memory above a small file's, as a multiple of the file size (%lld MB field)\n",
        static_cast<long long>(megabytes));
    std::printf("baseline peak: reader %ld kB, window %ld kB\n", readerBase, windowBase);
    std::printf("%-6s %12s %10s %10s\n", "field", "file kB", "reader", "window");
    for (const int field : {1, 2, 3, 5, 6}) {
        const QByteArray bytes = OneEntry(field, megabytes * 1024 * 1024);
        const QString path = write(QStringLiteral("big.TXT"), bytes);
        const double fileKb = static_cast<double>(bytes.size()) / 1024;
        const long r = reader(path);
        const long w = window(path);
        std::printf("%-6s %12.0f %9.2fx %9.2fx\n", kFieldNames[field], fileKb,
                    (r - readerBase) / fileKb, (w - windowBase) / fileKb);
        QFile::remove(path);
    }
    return 0;
}
