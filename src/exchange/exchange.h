// SPDX-License-Identifier: MIT
#pragma once
// Exchange with phones, web address books and spreadsheets: vCard (read 2.1, 3.0 and 4.0; write
// 3.0 and 4.0) and CSV (the directory's own titles; also Google Contacts', Outlook's and
// Thunderbird's columns).
//
// Import never touches the tables: it returns the records to append, in input order, and a
// report of everything it had to change or leave out, each naming the input line. The caller
// appends the records as one step.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "phonebook/records.h"

namespace qomvar {

enum class SourceFormat {
    Unknown,
    VCard,      // one or many cards, any of the versions 2.1, 3.0 and 4.0
    Csv,        // a header row of the directory's own titles
    GoogleCsv,  // Google Contacts' columns, the current and the older "Yomi" set
    MailCsv,    // Outlook's columns (English or Japanese) or Thunderbird's
    Directory,  // the program's own directory file: read it with ReadDirectoryBytes instead
};

enum class ExportFormat { VCard30, VCard40, CsvUtf8Bom, CsvShiftJis };

// What becomes of an entry that holds a character the directory cannot store.
enum class UnstorablePolicy {
    ReplaceWithGeta,  // the character becomes 〓 and the entry is taken in
    LeaveOutEntry,    // the entry is left out
};

struct ImportOptions {
    UnstorablePolicy unstorable = UnstorablePolicy::ReplaceWithGeta;
    // Slots still free in the tables; entries beyond them are left out and reported.
    int freeSlots = RecordTables::kSlotCount;
};

struct ImportNote {
    enum class Kind {
        Unstorable,            // detail: the character (replaced by 〓 or the reason to leave out)
        Cut,                   // detail: the part cut off; limit: the byte limit of the field
        Replaced,              // detail -> replacement, e.g. a double quote became an apostrophe
        Removed,               // detail: what was taken out (line breaks, control characters)
        ReadingFromName,       // no reading in the input: the name serves as its own reading
        ReadingOther,          // no reading and a name no kana row holds: listed under 他
        NameFrom,              // no name in the input: detail names the property used instead
        NotKept,               // field: a property or column the directory has no place for
        BadValue,              // field holds a value that could not be read (detail)
        BadLine,               // an input line that could not be read
        UnclosedQuote,         // field: a CSV column whose quote never closed; ended at its line
        UnclosedToEnd,         // the same, the cell running to the end of the file
        CellsLeftOut,          // field: the first CSV column not read; detail: how many values
        Unterminated,          // a card that ends without END:VCARD
        GroupCard,             // a vCard of KIND:group, passed over; field: its FN
        BadBytes,              // bytes no character in the encoding (field), read as 〓
        LeftOutNoName,         // the entry was left out: it has no name
        LeftOutFull,           // the entry was left out: no free slot
        LeftOutUnstorable,     // the entry was left out: a character the directory cannot store
        NotesLeftOut,          // limit: how many more notes on this entry were not listed
        EntriesLeftOut,        // limit: how many entries from this line on were not even read
        EntriesPastFreeSlots,  // limit: how many entries from this line on found no free slot,
                               // counted without being read
    };
    ImportNote() = default;
    ImportNote(Kind k, int at, QString fieldName = {}, QString what = {}, QString with = {})
        : kind(k),
          line(at),
          field(std::move(fieldName)),
          detail(std::move(what)),
          replacement(std::move(with)) {}

    Kind kind = Kind::BadLine;
    int line = 0;   // 1-based line of the input this concerns
    QString field;  // the directory field's caption (名前, 読み, …) or the input property
    QString detail;
    QString replacement;
    qsizetype limit = 0;
    int count = 1;  // NotKept: how many times the entry had the property
    UnstorablePolicy policy = UnstorablePolicy::ReplaceWithGeta;

    // The note as the report window shows it.
    QString Text() const;
    bool LeavesEntryOut() const;
};

struct ImportEntryReport {
    int line = 0;  // where the entry begins in the input
    QString name;  // its name as read, for the report
    bool added = true;
    std::vector<ImportNote> notes;
};

struct ImportReport {
    SourceFormat format = SourceFormat::Unknown;
    QString error;  // the whole input could not be read: the message to show; nothing added
    int found = 0;  // entries found in the input
    int added = 0;
    int leftOut = 0;
    // Entries holding characters the directory cannot store (replaced or left out).
    int unstorableEntries = 0;
    // The entries with something to report, in input order.
    std::vector<ImportEntryReport> entries;
    // Notes on lines that belong to no entry (for example text outside any card).
    std::vector<ImportNote> otherNotes;
    // Each property or column not kept, with how many times it was dropped, first seen first.
    std::vector<std::pair<QString, int>> notKept;

    bool ok() const { return error.isEmpty(); }
    // The summary and the per-entry lines, as the report window lists them.
    QString Summary() const;
    QStringList Lines() const;
};

struct [[nodiscard]] ImportResult {
    std::vector<Record> records;  // live records to append, in input order
    ImportReport report;
};

// The format of bytes, found from their content (not from a file name).
SourceFormat DetectFormat(QByteArrayView bytes);

// Reads a vCard or CSV file in any of the encodings it may come in (UTF-8 with or without BOM,
// UTF-16 with BOM, Shift-JIS). Never more records than options.freeSlots.
ImportResult Import(QByteArrayView bytes, const ImportOptions& options);

// The readers alone, whatever the content looks like.
ImportResult ImportVCard(QByteArrayView bytes, const ImportOptions& options);
ImportResult ImportCsv(QByteArrayView bytes, const ImportOptions& options);

// The entries at the record indices of order, in that order, as a file of the format. Indices
// that hold no live entry are skipped; the caller leaves hidden secret entries out of order.
QByteArray Export(const RecordTables& tables, const std::vector<int>& order, ExportFormat format);

// The property of our own that carries the four check marks in a vCard.
inline const QString kMarksProperty = QStringLiteral("X-QOMVAR-CHECKS");
// And the one that carries the secret mark in vCard 4.0, which has no CLASS: "TRUE".
inline const QString kSecretProperty = QStringLiteral("X-QOMVAR-SECRET");

}  // namespace qomvar
