// SPDX-License-Identifier: MIT
// Any bytes from the organiser in any chunking: the work file does not depend on the chunks,
// holds only clean lines and never more than its bound, and importing it never writes outside
// the tables.
#include <cstdlib>

#include "link/receiveassembler.h"
#include "phonebook/directoryfile.h"

using namespace qomvar;

namespace {

struct Result {
    QByteArray file;
    int dataLines = 0;
    bool complete = false;
    bool damaged = false;
};

Result Feed(QByteArrayView stream, QByteArrayView cuts, qsizetype bound) {
    ReceiveAssembler a(bound);
    Result r;
    qsizetype pos = 0;
    for (qsizetype i = 0; pos < stream.size(); ++i) {
        const qsizetype len =
            cuts.isEmpty() ? stream.size() : static_cast<unsigned char>(cuts[i % cuts.size()]) % 17;
        const qsizetype n = std::min(len, stream.size() - pos);
        const ReceiveAssembler::Output out = a.Feed(stream.sliced(pos, n));
        r.file += out.fileBytes;
        r.dataLines += out.dataLines;
        r.complete = r.complete || out.complete;
        r.damaged = r.damaged || out.damaged;
        pos += n;
        if (i > (cuts.size() + 1) * (stream.size() + 1)) {
            break;  // chunk sizes of 0 only: nothing more would be fed
        }
    }
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    // The first byte says how many of the following bytes choose the chunk sizes.
    const qsizetype cutCount = std::min<qsizetype>(data[0] % 32, static_cast<qsizetype>(size) - 1);
    const QByteArrayView cuts(reinterpret_cast<const char*>(data + 1), cutCount);
    const QByteArrayView stream(reinterpret_cast<const char*>(data + 1 + cutCount),
                                static_cast<qsizetype>(size) - 1 - cutCount);

    // Mostly small bounds, so that streams of a few kilobytes reach them.
    const int boundChoice = data[0] / 32;
    const qsizetype bound = boundChoice == 7 ? kMaxWorkFileBytes : 16 + boundChoice * 200;
    const Result whole = Feed(stream, {}, bound);
    const Result chunked = Feed(stream, cuts, bound);
    // A zero-sized chunking may stop early, which only shortens the stream it saw.
    bool allZero = !cuts.isEmpty();
    for (const char c : cuts) {
        allZero = allZero && static_cast<unsigned char>(c) % 17 == 0;
    }
    if (!allZero && (whole.file != chunked.file || whole.dataLines != chunked.dataLines ||
                     whole.complete != chunked.complete || whole.damaged != chunked.damaged)) {
        std::abort();
    }
    if (whole.file.size() > bound || (whole.complete && whole.damaged)) {
        std::abort();
    }
    for (qsizetype i = 0; i < whole.file.size(); ++i) {
        const char c = whole.file[i];
        const bool lineEnd = c == '\r' && i + 1 < whole.file.size() && whole.file[i + 1] == '\n';
        const bool afterCr = c == '\n' && i > 0 && whole.file[i - 1] == '\r';
        if (c == 0x1E || c == 0x0C || (c == '\r' && !lineEnd) || (c == '\n' && !afterCr) ||
            (lineEnd && (i == 0 || whole.file[i - 1] == '\n'))) {
            std::abort();
        }
    }

    RecordTables tables;
    const int before = static_cast<int>(size % 5) * 100;
    Record held;
    held[Field::Name] = "held";
    for (int i = 0; i < before; ++i) {
        tables.Add(held);
    }
    const ReadResult r = ReadDirectoryBytes(tables, whole.file, QStringLiteral("ReadData.$$$"));
    if (tables.Count() < before || tables.Count() > RecordTables::kSlotCount ||
        tables.Count() != before + r.added) {
        std::abort();
    }
    for (int i = 0; i < before; ++i) {
        if (tables.At(i)[Field::Name] != "held") {
            std::abort();
        }
    }
    return 0;
}
