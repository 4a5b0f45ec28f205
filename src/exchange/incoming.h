// SPDX-License-Identifier: MIT
#pragma once
// An entry as a reader found it, in Unicode, and the one place that fits it into the directory's
// stored form: Shift-JIS, the in-field line separator, the byte limits, the remark prefix.

#include <QString>
#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <vector>

#include "exchange/exchange.h"

namespace qomvar::exchange {

struct SourceText {
    SourceText() = default;
    SourceText(QString t, int at) : text(std::move(t)), line(at) {}
    static SourceText Undecoded(QByteArrayView bytes, int at) {
        SourceText s;
        s.line = at;
        s.utf8 = bytes;
        return s;
    }

    QString text;  // lines separated by '\n' (a reader turns CR LF and CR into it)
    int line = 0;  // input line it came from
    // Or the text left undecoded until it is fitted: bytes of the input, well-formed UTF-8 that
    // needs nothing undone (text is then empty). Most values are taken as they stand, and are
    // encoded from these bytes without a string of their own.
    QByteArrayView utf8;

    bool IsEmpty() const { return text.isEmpty() && utf8.isEmpty(); }
    // Nothing but white space, as QString::trimmed() sees it.
    bool IsBlank() const;
    QString Text() const;
};

// A hostile file may hold millions of entries or notes; what lies beyond these is counted in
// one note instead of being kept. Room for a full directory and as many entries left out.
constexpr int kMaxEntriesRead = 2 * RecordTables::kSlotCount;
constexpr int kMaxNotesPerEntry = 50;
// The cells of a CSV row kept; a file of nothing but commas would otherwise be millions.
constexpr int kMaxColumnsRead = 1000;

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

struct PreparedField;

// A field's bytes, in storage kept from entry to entry: only growing it calls into Qt.
class FieldBytes {
  public:
    qsizetype size() const { return size_; }
    QByteArrayView View() const { return {storage_.constData(), size_}; }
    char* data() { return storage_.data(); }
    void Clear() { size_ = 0; }
    void Truncate(qsizetype size) { size_ = std::min(size_, size); }
    // Room for n more bytes at the end; Grow(k) then takes the first k of them.
    char* Room(qsizetype n) {
        if (size_ + n > storage_.size()) {
            storage_.resize(std::max(2 * storage_.size(), size_ + n));
        }
        return storage_.data() + size_;
    }
    void Grow(qsizetype n) { size_ += n; }
    void Append(QByteArrayView bytes) {
        if (!bytes.isEmpty()) {
            std::memcpy(Room(bytes.size()), bytes.data(), static_cast<std::size_t>(bytes.size()));
            size_ += bytes.size();
        }
    }
    void Append(char c) {
        *Room(1) = c;
        ++size_;
    }

  private:
    QByteArray storage_;
    qsizetype size_ = 0;
};

// Fits each entry a reader finds into a record as soon as it is found, in input order, and
// writes the report. At most kMaxEntriesRead entries and kMaxNotesPerEntry notes on lines of no
// entry are taken; the others are counted.
class EntryFitter {
  public:
    EntryFitter(SourceFormat format, const ImportOptions& options);
    ~EntryFitter();

    void Add(IncomingEntry&& e);
    void OtherNote(ImportNote n);
    int Found() const { return fitted_ + entriesLeftOut_ + pastFreeSlots_; }

    // Every free slot holds an entry: a reader only counts the entries that follow (with
    // CountPastFreeSlots), since none of them can be kept.
    bool Full() const { return static_cast<int>(result_.records.size()) >= freeSlots_; }
    void CountPastFreeSlots(int line);

    // The records and the report of every entry added.
    ImportResult Finish();

  private:
    void Fit(IncomingEntry& e);
    void Store(const IncomingEntry& e, std::size_t joined, ImportEntryReport& rep);
    void Report(const IncomingEntry& e, ImportEntryReport&& rep);

    const ImportOptions options_;
    const int freeSlots_;
    ImportResult result_;
    std::vector<ImportNote> otherNotes_;
    int fitted_ = 0;
    int entriesLeftOut_ = 0;  // entries past kMaxEntriesRead
    int firstLeftOutLine_ = 0;
    int pastFreeSlots_ = 0;  // entries counted after the last free slot was taken
    int firstPastFreeSlotsLine_ = 0;
    int otherNotesLeftOut_ = 0;
    // The fields of the entry in hand, kept to reuse their storage.
    std::vector<PreparedField> fields_;
    FieldBytes tels_;
};

// A name or reading given in parts (family name first): the non-blank parts trimmed and joined
// by one blank; a single part as it is.
QString JoinNameParts(std::initializer_list<QString> parts);

// An ADR's components (PO box, extended address, street, locality, region, postal code,
// country) as one address in Japanese order: region, locality and street on the first line,
// then the extended address, the PO box, and the country unless it is Japan.
QString ComposeAddress(std::span<const QString> adr);

// The report for an input that cannot be read at all.
ImportResult FailedImport(SourceFormat format, const QString& error);

}  // namespace qomvar::exchange
