#pragma once
// An entry as a reader found it, in Unicode, and the one place that fits it into the directory's
// stored form: Shift-JIS, the in-field line separator, the byte limits, the remark prefix.

#include <QString>
#include <array>
#include <span>
#include <vector>

#include "exchange/exchange.h"

namespace qomvar::exchange {

struct SourceText {
    QString text;  // lines separated by '\n' (a reader turns CR LF and CR into it)
    int line = 0;  // input line it came from
};

// A hostile file may hold millions of entries or notes; what lies beyond these is counted in
// one note instead of being kept.
constexpr int kMaxEntriesRead = 10 * RecordTables::kSlotCount;
constexpr int kMaxNotesPerEntry = 50;

struct IncomingEntry {
    int line = 0;  // where the entry begins
    SourceText name;
    SourceText reading;
    std::vector<SourceText> tels;  // one number each
    SourceText postalCode;
    SourceText address;
    SourceText remark;
    std::array<SourceText, 4> marks;
    bool secret = false;
    std::vector<ImportNote> notes;  // what the reader itself has to report
    int notesLeftOut = 0;           // notes beyond kMaxNotesPerEntry

    // A property or column not kept; the same one again counts in its first note.
    void NotKept(const QString& property, int at);
    void Note(ImportNote::Kind kind, int at, const QString& field, const QString& detail = {});
};

// What a reader found: the entries (at most kMaxEntriesRead) and the notes on lines of no
// entry (at most kMaxNotesPerEntry).
struct ReadEntries {
    std::vector<IncomingEntry> entries;
    std::vector<ImportNote> otherNotes;
    int entriesLeftOut = 0;  // entries past kMaxEntriesRead
    int firstLeftOutLine = 0;
    int otherNotesLeftOut = 0;

    void Add(IncomingEntry e);
    void OtherNote(ImportNote n);
    int Found() const { return static_cast<int>(entries.size()) + entriesLeftOut; }
};

// A name or reading given in parts (family name first): the non-blank parts trimmed and joined
// by one blank; a single part as it is.
QString JoinNameParts(std::initializer_list<QString> parts);

// An ADR's components (PO box, extended address, street, locality, region, postal code,
// country) as one address in Japanese order: region, locality and street on the first line,
// then the extended address, the PO box, and the country unless it is Japan.
QString ComposeAddress(std::span<const QString> adr);

// Fits the entries into records, in order, and writes the report.
ImportResult FitEntries(ReadEntries read, SourceFormat format, const ImportOptions& options);

// The report for an input that cannot be read at all.
ImportResult FailedImport(SourceFormat format, const QString& error);

}  // namespace qomvar::exchange
