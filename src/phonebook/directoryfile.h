// SPDX-License-Identifier: MIT
#pragma once
// The directory file: quoted, comma-separated Shift-JIS lines ended by CR LF.
// Line 1 holds the tags, line 2 the titles, every further line one entry.

#include <QByteArray>
#include <QString>
#include <span>
#include <vector>

#include "base/savefile.h"
#include "records.h"

namespace qomvar {

struct [[nodiscard]] ReadResult {
    enum class Status {
        Ok,
        NotDirectory,  // second line without "住所": nothing read
        BadData,       // a data line whose kind is not "D": nothing of this file taken over
        Damaged,       // lines with fields missing (read as empty) or extra (skipped), or lines
                       // of nothing but empty fields (skipped): every entry taken over, the
                       // user told once where those lines are
        BadFile,       // unreadable, too short, too large, ends mid-entry, or more entries than
                       // free slots
    };
    Status status = Status::Ok;
    int added = 0;    // entries taken over into the tables
    int lost = 0;     // entries of the file that were not taken over (cut, or no free slot)
    QString message;  // the text to show the user; empty when Ok
    bool beep = false;
    std::vector<int> badLines;  // numbers of the lines not read as they stand (1: the first)

    bool ok() const { return status == Status::Ok; }
};

// The largest directory file read: one of 501 entries is a few hundred kilobytes, anything far
// larger is not one.
inline constexpr qint64 kMaxDirectoryFileBytes = 64LL * 1024 * 1024;

// Appends the entries of a directory held in memory to tables, from the entry count upward.
// path only names the source in messages. Never writes outside the slots; on every failure the
// entry count describes only complete entries and the entries held before stay intact.
ReadResult ReadDirectoryBytes(RecordTables& tables, QByteArrayView data, const QString& path);
// The same over data of the caller's that it gives up: the entries keep their fields in it
// rather than in a copy (they share it, as StoreFieldsSharing tells).
ReadResult ReadDirectoryBuffer(RecordTables& tables, QByteArray data, const QString& path);

namespace detail {
// ReadDirectoryBuffer on the given number of threads at most; 0 lets the size of the data choose
// (a small file is read on one). For tests that compare the ways of reading.
ReadResult ReadDirectoryOnThreads(RecordTables& tables, QByteArray data, const QString& path,
                                  int threads);
}  // namespace detail

// Reads the file at path as ReadDirectoryBytes does.
ReadResult ReadDirectoryFile(RecordTables& tables, const QString& path);

// The bytes of a directory file holding the entries listed in order (record indices).
QByteArray DirectoryBytes(const RecordTables& tables, std::span<const int> order);

// The parts DirectoryBytes puts together, for writers that hand them out one at a time: the tag
// line, the title line, and one entry's line (without its birthday), each ended by CR LF.
const QByteArray& DirectoryTagLine();
const QByteArray& DirectoryTitleLine();
void AppendDirectoryLine(QByteArray& out, const Record& record);

using WriteResult = SaveResult;

// Writes data to path through a save file: the old file stays whole unless the write completes.
// With Backup::Keep the file it replaces is kept beside it first (base/savefile.h).
WriteResult WriteDirectoryFile(const QString& path, const QByteArray& data,
                               Backup backup = Backup::Keep);

}  // namespace qomvar
