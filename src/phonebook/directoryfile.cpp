// SPDX-License-Identifier: MIT
#include "directoryfile.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

#include <QStringList>

#include "base/readfile.h"
#include "sjis.h"
#include "textforms.h"

namespace qomvar {
namespace {

// Field reading, decided where the file format leaves it open:
// - Every line (a line end outside quotes) is one entry: a line with fields missing at its end
//   has them empty, extra fields are skipped, and both are reported as damaged data. Reading
//   by count across line ends would let one short line take the next entry with it.
// - A quoted field is the text between its quotes; a line break inside becomes the stored line
//   separator 0x1F. Anything between the closing quote and the next comma or line end is skipped.
// - An unquoted field runs up to the next comma or line end; a 0x22 in it becomes 0x27.
// - Blank lines carry no value and are skipped where an entry starts.
// - A SUB byte (0x1A) where a field starts marks the end of the data, as the organiser ends
//   its stream with one.
// Line ends are CR LF, a lone CR or a lone LF.
//
// The reader works in the data itself: a field taken is put into its stored form where it
// lies, followed by a zero byte, so the entries can share the data's bytes (StoreFieldsSharing)
// instead of a copy of them. The stored form is never longer than the field in the file.
class FieldReader {
  public:
    FieldReader(char* data, qsizetype size) : data_(data, size), bytes_(data) {}
    // A reader that starts at a line start inside the data; its line numbers count from 1 there.
    FieldReader(char* data, qsizetype size, qsizetype start)
        : data_(data, size), bytes_(data), pos_(start), counted_(start) {}

    // What follows a field; Cut: the data end before the field is complete.
    enum class After { Comma, LineEnd, DataEnd, Cut };

    // True when no further entry starts: only blank lines or the end marker remain.
    bool AtEnd() {
        SkipBlankLines();
        return AtDataEnd();
    }

    // Reads one whole line (lines 1 and 2); nullopt past the end.
    std::optional<QByteArray> ReadLine() {
        if (pos_ >= data_.size()) {
            return std::nullopt;
        }
        const qsizetype start = pos_;
        while (pos_ < data_.size() && !IsLineEnd(data_[pos_])) {
            ++pos_;
        }
        const QByteArray line = data_.sliced(start, pos_ - start).toByteArray();
        ConsumeLineEnd();
        return line;
    }

    // Where a field lies in the data: start and size.
    struct Span {
        qsizetype begin = 0;
        qsizetype size = 0;
    };

    // A new line starts here: the entry whose line number a report may need.
    void StartLine() {
        lineStart_ = pos_;
        lineNumber_ = 0;
    }

    // The number of the file line the current entry starts on.
    int CurrentLine() {
        if (lineNumber_ == 0) {
            lineNumber_ = LineAt(lineStart_);
        }
        return lineNumber_;
    }

    // Reads the field that starts here, within the current line. Scanned, field is its text in
    // the file as it stands (between the quotes); stored, its stored form, put in place and
    // followed by a zero byte. Only a field after a comma is stored: its text moves back by one
    // byte where it needs room for the zero byte. Either way the text holds blanks only, or
    // equals a given ASCII word, exactly when the other does.
    After ReadField(Span& field, bool store) {
        if (AtDataEnd()) {
            return After::Cut;
        }
        char* const data = bytes_;
        if (data[pos_] == '"') {
            char* const open = data + pos_ + 1;
            const char* const end = data + data_.size();
            char* close = const_cast<char*>(FindQuoteOrControl(open, end));
            field.begin = open - data;
            if (close != end && *close == '"') {
                field.size = close - open;
            } else {
                // A line break or other control byte inside: the slow way.
                close = static_cast<char*>(std::memchr(open, '"', end - open));
                if (close == nullptr) {
                    return After::Cut;
                }
                field.size = store ? StoreInPlace(open, close) : close - open;
            }
            if (store) {
                open[field.size] = '\0';
            }
            pos_ = close + 1 - data;
            SkipToFieldEnd();
        } else {
            const qsizetype start = pos_;
            SkipToFieldEnd();
            field = {start, pos_ - start};
            if (store) {
                char* const text = data + start - 1;  // over the comma before the field
                std::memmove(text, data + start, static_cast<std::size_t>(field.size));
                std::replace(text, text + field.size, '"', '\'');
                text[field.size] = '\0';
                field.begin = start - 1;
            }
        }
        if (pos_ < data_.size() && data[pos_] == ',') {
            ++pos_;
            return After::Comma;
        }
        if (pos_ >= data_.size()) {
            return After::DataEnd;
        }
        ConsumeLineEnd();
        return After::LineEnd;
    }

    // Skips the fields left on the current line; false when the data end inside one. *values
    // is set when one of them holds more than blanks.
    bool SkipRestOfLine(bool* values = nullptr) {
        for (;;) {
            Span skipped;
            const After after = ReadField(skipped, false);
            if (values != nullptr && !IsBlank(Text(skipped))) {
                *values = true;
            }
            if (after != After::Comma) {
                return after != After::Cut;
            }
        }
    }

    qsizetype Position() const { return pos_; }

    // The number of the line that starts at `at`, a line start at or after every position
    // counted so far.
    int LineNumberAt(qsizetype at) { return LineAt(at); }

    QByteArrayView Text(Span span) const { return data_.sliced(span.begin, span.size); }

    static bool IsBlank(QByteArrayView text) {
        return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
    }

  private:
    // The number of the file line at position at (1 for the first), as a text editor counts
    // them. Positions must come in rising order: each call counts on from the last.
    int LineAt(qsizetype at) {
        for (; counted_ < at; ++counted_) {
            const char c = data_[counted_];
            if (c == '\n' ||
                (c == '\r' && (counted_ + 1 >= data_.size() || data_[counted_ + 1] != '\n'))) {
                ++line_;
            }
        }
        return line_;
    }

    static bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

    // The first quote or control byte (0x00 to 0x0D) from p on, or end. Eight bytes at a time:
    // fields are short and many, and no Shift-JIS trail byte is either kind of byte.
    static const char* FindQuoteOrControl(const char* p, const char* end) {
        if constexpr (std::endian::native == std::endian::little) {
            constexpr std::uint64_t kOnes = 0x0101010101010101;
            constexpr std::uint64_t kHighs = 0x8080808080808080;
            for (; end - p >= 8; p += 8) {
                std::uint64_t w;
                std::memcpy(&w, p, 8);
                const std::uint64_t q = w ^ (kOnes * '"');
                // The lowest byte flagged is exact (only bytes above it may be flagged falsely).
                const std::uint64_t hit =
                    ((q - kOnes) & ~q & kHighs) | ((w - kOnes * 0x0E) & ~w & kHighs);
                if (hit != 0) {
                    return p + (std::countr_zero(hit) >> 3);
                }
            }
        }
        for (; p != end; ++p) {
            if (*p == '"' || static_cast<unsigned char>(*p) <= '\r') {
                return p;
            }
        }
        return end;
    }

    // Turns the quoted text from begin to end into its stored form (its line breaks as the
    // stored separator) where it lies; returns its size. The line ends it holds are counted
    // first, while they are still there to count.
    qsizetype StoreInPlace(char* begin, const char* end) {
        CurrentLine();
        LineAt(end - bytes_);
        char* out = begin;
        StoreLineBreaksInto(std::string_view(begin, static_cast<std::size_t>(end - begin)),
                            [&out](char c) { *out++ = c; });
        return out - begin;
    }

    bool AtDataEnd() const { return pos_ >= data_.size() || data_[pos_] == '\x1A'; }

    void SkipToFieldEnd() {
        while (pos_ < data_.size() && data_[pos_] != ',' && !IsLineEnd(data_[pos_])) {
            ++pos_;
        }
    }

    void ConsumeLineEnd() {
        if (pos_ < data_.size() && data_[pos_] == '\r') {
            ++pos_;
        }
        if (pos_ < data_.size() && data_[pos_] == '\n') {
            ++pos_;
        }
    }

    void SkipBlankLines() {
        while (pos_ < data_.size() && IsLineEnd(data_[pos_])) {
            ++pos_;
        }
    }

    QByteArrayView data_;
    char* bytes_;  // data_'s bytes, to change in place
    qsizetype pos_ = 0;
    qsizetype lineStart_ = 0;
    int lineNumber_ = 0;     // of the line at lineStart_; 0 while not counted
    qsizetype counted_ = 0;  // line ends before here are counted in line_
    int line_ = 1;
};

ReadResult Failure(ReadResult::Status status, const QString& message, bool beep) {
    ReadResult r;
    r.status = status;
    r.message = message;
    r.beep = beep;
    return r;
}

QString BadFileText(const QString& path) {
    return QCoreApplication::translate("DirectoryFile", "指定されたファイル名は誤りです\n") + path;
}

// "3, 7, 12行目": where the lines the reader could not take as they stand are, so the user can
// find them; a long list is cut short.
QString LinesText(const std::vector<int>& lines) {
    constexpr std::size_t kShown = 10;
    QStringList shown;
    for (std::size_t i = 0; i < lines.size() && i < kShown; ++i) {
        shown.append(QString::number(lines[i]));
    }
    QString text = QCoreApplication::translate("DirectoryFile", "%1行目")
                       .arg(shown.join(QStringLiteral(", ")));
    if (lines.size() > kShown) {
        text +=
            QCoreApplication::translate("DirectoryFile", " ほか%1行").arg(lines.size() - kShown);
    }
    return text;
}

// What reading a run of lines found.
struct LinesRead {
    int added = 0;
    int lost = 0;
    bool foreign = false;  // a line of another kind than "D"
    bool cut = false;      // the data end inside an entry, or no free slot is left
    bool ended = false;    // the data (or its end marker) ends before the run does
    std::vector<int> badLines;
    int users = 0;  // fields made over the data, not yet counted as its users (AddUsers)
};

// Reads the entries of the lines from the reader's position up to stopAt (a line start, or the
// data's size) into the slots from slot on. Inlined: as a call it made the read of a small file,
// on one thread, some 10% slower.
[[gnu::always_inline]] inline LinesRead ReadLines(FieldReader& reader, qsizetype stopAt,
                                                  bool hasBirthday, RecordTables& tables, int slot,
                                                  QByteArray& data) {
    LinesRead result;
    int next = slot;
    using After = FieldReader::After;
    FieldSpans spans{};
    // The rest of the file after a cut, counted line by line: each line would be one entry.
    auto countRest = [&] {
        while (!reader.AtEnd() && reader.SkipRestOfLine()) {
            ++result.lost;
        }
    };
    // Line numbers are counted only for the lines reported, so a sound file costs no counting.
    auto noteBadLine = [&] { result.badLines.push_back(reader.CurrentLine()); };
    auto endRun = [&](bool cut) {
        result.cut = cut;
        result.ended = true;
    };
    for (;;) {
        if (reader.Position() >= stopAt) {
            break;
        }
        if (reader.AtEnd()) {
            result.ended = true;
            break;
        }
        reader.StartLine();
        FieldReader::Span kind;
        const After afterKind = reader.ReadField(kind, false);
        if (afterKind == After::Cut) {
            ++result.lost;
            endRun(true);
            break;
        }
        const QByteArrayView kindText = reader.Text(kind);
        if (FieldReader::IsBlank(kindText)) {
            // No kind: a line of nothing but empty or blank fields at the end of the data ends
            // them; anywhere else the line is skipped and reported, and one with values counts
            // as an entry not taken over.
            bool values = false;
            if (afterKind == After::Comma && !reader.SkipRestOfLine(&values)) {
                ++result.lost;
                endRun(true);
                break;
            }
            if (!values && reader.AtEnd()) {
                endRun(false);
                break;
            }
            noteBadLine();
            result.lost += values ? 1 : 0;
            continue;
        }
        if (kindText != kLiveKind) {
            noteBadLine();
            result.foreign = true;
            ++result.lost;
            if (afterKind == After::Comma && !reader.SkipRestOfLine()) {
                endRun(true);
                break;
            }
            continue;
        }
        if (next >= RecordTables::kSlotCount) {
            ++result.lost;
            if (afterKind == After::Comma) {
                reader.SkipRestOfLine();
            }
            countRest();
            endRun(true);
            break;
        }
        spans.fill({0, 0});
        After after = afterKind;
        bool complete = true;
        bool damaged = false;  // fields missing or left over
        // Fields missing at the end of the line stay empty; the data ending before the line
        // does is a cut file.
        auto readInto = [&](Field f) {
            if (after == After::DataEnd) {
                complete = false;
                return;
            }
            if (after == After::LineEnd) {
                damaged = true;
                return;
            }
            FieldReader::Span field;
            const After v = reader.ReadField(field, true);
            if (v == After::Cut) {
                complete = false;
                return;
            }
            spans[static_cast<std::size_t>(f)] = {field.begin, field.size};
            after = v;
        };
        for (const Field f : kLineFields) {
            if (f == Field::Remarks && hasBirthday) {
                readInto(Field::Birthday);
            }
            readInto(f);
        }
        if (complete && after == After::Comma) {
            damaged = true;
            complete = reader.SkipRestOfLine();
        }
        if (!complete) {
            ++result.lost;
            endRun(true);
            break;
        }
        if (damaged) {
            noteBadLine();
        }
        Record& record = tables.At(next++);
        record.kind = kLiveKind;
        result.users += StoreFieldsInPlaceUncounted(record, data, spans);
    }
    result.added = next - slot;
    return result;
}

// Below this many bytes of entries a file is read on one thread: starting threads would cost
// more than they save.
constexpr qsizetype kBytesForThreads = 1 << 20;
constexpr qsizetype kBytesPerThread = 1 << 20;
constexpr unsigned kMostThreads = 8;

// Where the data may be cut for readers on several threads: each piece starts at a line start
// and may hold at most `lines` entries.
struct Piece {
    qsizetype start = 0;
    qsizetype lines = 0;
};

// True when the LF at `at` surely ends a line, whatever came before: it follows a quote (and
// perhaps a CR) that cannot open a field, as a field starts only after a comma or a line end.
// Such a quote closes a field, or lies in an unquoted field or after a closing quote, so the
// line ends here. An LF after anything else may lie inside a quoted field.
bool SurelyEndsLine(const char* entries, const char* at) {
    const char* quote = at - 1;
    if (quote > entries && *quote == '\r') {
        --quote;
    }
    if (quote <= entries || *quote != '"') {
        return false;
    }
    const char before = quote[-1];
    return before != ',' && before != '\r' && before != '\n';
}

}  // namespace

ReadResult ReadDirectoryBytes(RecordTables& tables, QByteArrayView data, const QString& path) {
    return ReadDirectoryBuffer(tables, data.toByteArray(), path);
}

ReadResult ReadDirectoryBuffer(RecordTables& tables, QByteArray data, const QString& path) {
    return detail::ReadDirectoryOnThreads(tables, std::move(data), path, 0);
}

ReadResult detail::ReadDirectoryOnThreads(RecordTables& tables, QByteArray data,
                                          const QString& path, int threads) {
    if (data.capacity() > data.size() + data.size() / 2) {
        data.squeeze();  // the entries keep the buffer: no room beyond the data
    }
    FieldReader reader(data.data(), data.size());
    const std::optional<QByteArray> tags = reader.ReadLine();
    const std::optional<QByteArray> titles = reader.ReadLine();
    ReadResult result;
    if (!tags || !titles) {
        result.status = ReadResult::Status::BadFile;
        result.message = BadFileText(path);
        return result;
    }
    // The address's title tells a directory file from other comma-separated data.
    static const QByteArray kAddressTitle = sjis::Literal(InfoOf(Field::Address).fileTitle);
    if (!sjis::ContainsChars(*titles, kAddressTitle)) {
        return Failure(ReadResult::Status::NotDirectory,
                       QCoreApplication::translate("DirectoryFile", "電話帳データーではありません"),
                       true);
    }
    const bool hasBirthday = tags->contains(InfoOf(Field::Birthday).tag);

    const int first = tables.Count();
    // Each entry takes a line: the LFs (and a last line without one) bound how many come.
    // Counted by memchr, many bytes a step: a loop over single bytes cost more than the reading.
    // The same pass finds where the data may be cut for several threads.
    char* const bytes = data.data();
    const char* const entries = bytes + reader.Position();
    const char* const end = bytes + data.size();
    const qsizetype entryBytes = end - entries;
    const int wanted =
        threads > 0
            ? threads
            : (entryBytes < kBytesForThreads
                   ? 1
                   : static_cast<int>(std::min<qsizetype>(
                         std::max(1u, std::min(std::thread::hardware_concurrency(), kMostThreads)),
                         entryBytes / kBytesPerThread)));
    std::vector<Piece> pieces{{reader.Position(), 0}};
    qsizetype lines = 0;
    qsizetype nextCut = wanted > 1 ? entryBytes / wanted : entryBytes;
    for (const char* p = entries;
         (p = static_cast<const char*>(std::memchr(p, '\n', end - p))) != nullptr; ++p) {
        ++lines;
        ++pieces.back().lines;
        if (p - entries >= nextCut && p + 1 < end && SurelyEndsLine(entries, p)) {
            pieces.push_back({p + 1 - bytes, 0});
            nextCut = entryBytes * static_cast<qsizetype>(pieces.size()) / wanted;
        }
    }
    if (entryBytes > 0 && end[-1] != '\n') {
        ++lines;
        ++pieces.back().lines;
    }
    LinesRead read;
    if (pieces.size() < 2 || first + lines > RecordTables::kSlotCount) {
        // One entry a line, so the slots take one allocation rather than a series of copies
        // (lines inside two-line fields only make it a little more than needed).
        tables.Reserve(
            static_cast<int>(std::min<qsizetype>(first + lines, RecordTables::kSlotCount)));
        read = ReadLines(reader, data.size(), hasBirthday, tables, first, data);
        AddUsers(data, read.users);
    } else {
        // Each piece is read on a thread of its own into the slots its lines may fill; the
        // entries then close up in the file's order. Every slot is made before the threads
        // start, so none of them changes the table itself.
        if (lines > 0) {
            tables.At(static_cast<int>(first + lines - 1));
        }
        std::vector<FieldReader> readers;
        std::vector<LinesRead> found(pieces.size());
        std::vector<int> firstSlots;
        readers.reserve(pieces.size());
        int slot = first;
        for (const Piece& piece : pieces) {
            readers.emplace_back(bytes, data.size(), piece.start);
            firstSlots.push_back(slot);
            slot += static_cast<int>(piece.lines);
        }
        readers.front() = reader;
        auto readPiece = [&](std::size_t i) {
            const qsizetype stop = i + 1 < pieces.size() ? pieces[i + 1].start : data.size();
            // A reader of the thread's own: the readers side by side share cache lines.
            FieldReader own = readers[i];
            found[i] = ReadLines(own, stop, hasBirthday, tables, firstSlots[i], data);
            readers[i] = own;
        };
        {
            std::vector<std::jthread> workers;
            workers.reserve(pieces.size() - 1);
            for (std::size_t i = 1; i < pieces.size(); ++i) {
                workers.emplace_back(readPiece, i);
            }
            readPiece(0);
        }  // the workers are joined here
        for (const LinesRead& piece : found) {
            AddUsers(data, piece.users);  // before any entry can go
        }
        // The pieces in order, as one reader would have met them: nothing after the end of the
        // data counts, and the line numbers of each piece go on from those before it.
        std::size_t taken = 0;
        while (taken < found.size() && !found[taken++].ended) {
        }
        int lineOfPiece = 0;  // in the file, of the piece's first line
        for (std::size_t i = 0; i < taken; ++i) {
            LinesRead& piece = found[i];
            const bool numbered =
                std::any_of(found.begin() + static_cast<std::ptrdiff_t>(i),
                            found.begin() + static_cast<std::ptrdiff_t>(taken),
                            [](const LinesRead& r) { return !r.badLines.empty(); });
            if (i > 0 && numbered) {
                // Counted only when a line of this piece or a later one is reported.
                lineOfPiece += readers[i - 1].LineNumberAt(pieces[i].start) - (i == 1 ? 0 : 1);
                for (int& line : piece.badLines) {
                    line += lineOfPiece - 1;
                }
            }
            const int to = first + read.added;
            if (to != firstSlots[i]) {
                for (int e = 0; e < piece.added; ++e) {
                    tables.At(to + e) = std::move(tables.At(firstSlots[i] + e));
                }
            }
            read.added += piece.added;
            read.lost += piece.lost;
            read.foreign = read.foreign || piece.foreign;
            read.cut = piece.cut;
            read.badLines.insert(read.badLines.end(), piece.badLines.begin(), piece.badLines.end());
        }
        // Entries read past the end of the data are none of the file's.
        for (std::size_t i = taken; i < found.size(); ++i) {
            for (int e = 0; e < found[i].added; ++e) {
                tables.At(firstSlots[i] + e) = Record();
            }
        }
    }
    result.lost = read.lost;
    result.badLines = std::move(read.badLines);
    const int next = first + read.added;
    const bool foreign = read.foreign;
    const bool cut = read.cut;
    if (foreign) {
        // Data of another kind: nothing of this file is taken over.
        tables.SetCount(first);
        result.status = ReadResult::Status::BadData;
        result.message =
            QCoreApplication::translate("DirectoryFile", "データーが異常です\n") +
            LinesText(result.badLines) +
            QCoreApplication::translate("DirectoryFile", "\nデーターは読み込みませんでした");
        result.beep = true;
        result.lost = 0;
        return result;
    }
    tables.SetCount(next);
    result.added = next - first;
    if (cut) {
        result.status = ReadResult::Status::BadFile;
        result.message = BadFileText(path);
    } else if (!result.badLines.empty()) {
        result.status = ReadResult::Status::Damaged;
        result.message = QCoreApplication::translate("DirectoryFile", "データーが異常です\n") +
                         LinesText(result.badLines);
        result.beep = true;
    }
    return result;
}

ReadResult ReadDirectoryFile(RecordTables& tables, const QString& path) {
    ReadFileResult file = ReadRegularFile(path, kMaxDirectoryFileBytes);
    if (file.ok()) {
        return ReadDirectoryBuffer(tables, std::move(file.bytes), path);
    }
    ReadResult r = Failure(ReadResult::Status::BadFile, BadFileText(path), false);
    if (file.status == ReadFileResult::Status::NotRegular) {
        r.message += QCoreApplication::translate("DirectoryFile", "\n通常のファイルではありません");
    } else if (file.status == ReadFileResult::Status::TooLarge) {
        r.message += QCoreApplication::translate(
                         "DirectoryFile", "\nファイルが大きすぎます（読み込めるのは%1MBまでです）")
                         .arg(kMaxDirectoryFileBytes / (1024 * 1024));
    }
    return r;
}

const QByteArray& DirectoryTagLine() {
    static const QByteArray line = [] {
        QByteArray tags = QByteArrayLiteral("\"i\"");
        for (const Field f : kLineFields) {
            tags.append(",\"").append(InfoOf(f).tag).append('"');
        }
        return tags.append("\r\n");
    }();
    return line;
}

const QByteArray& DirectoryTitleLine() {
    static const QByteArray line = [] {
        QString titles = QStringLiteral("\"T\"");
        for (const Field f : kLineFields) {
            titles.append(u",\"").append(InfoOf(f).fileTitle).append(u'"');
        }
        return sjis::Literal(titles.append(u"\r\n"));
    }();
    return line;
}

namespace {

// Asks for the cache line at p ahead of its use; nothing where the compiler has no way to.
inline void Prefetch(const void* p) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(p);
#else
    (void)p;
#endif
}

// The bytes of a record's line: "D", the quotes and commas, CR LF, and its fields.
qsizetype LineSize(const Record& record) {
    qsizetype size = 5 + 3 * static_cast<qsizetype>(std::size(kLineFields));
    for (const Field f : kLineFields) {
        size += record[f].size();
    }
    return size;
}

// Writes the line at `at`, which has room for LineSize(record) bytes; returns its end. A line
// is a few short fields: copied byte run by byte run, not appended field by field.
char* WriteLine(char* at, const Record& record) {
    std::memcpy(at, "\"D\"", 3);
    at += 3;
    for (const Field f : kLineFields) {
        const QByteArray& value = record[f];
        *at++ = ',';
        *at++ = '"';
        if (!value.isEmpty()) {
            std::memcpy(at, value.constData(), static_cast<std::size_t>(value.size()));
            at += value.size();
        }
        *at++ = '"';
    }
    *at++ = '\r';
    *at++ = '\n';
    return at;
}

}  // namespace

void AppendDirectoryLine(QByteArray& out, const Record& record) {
    const qsizetype start = out.size();
    out.resize(start + LineSize(record));
    WriteLine(out.data() + start, record);
}

QByteArray DirectoryBytes(const RecordTables& tables, std::span<const int> order) {
    // The exact size first, so that the bytes are written once and never moved.
    const QByteArray& tags = DirectoryTagLine();
    const QByteArray& titles = DirectoryTitleLine();
    // In reading order the entries lie anywhere in memory: those a few lines ahead are asked
    // for early, so that waiting for them overlaps the work on this one.
    constexpr std::size_t kAhead = 8;
    qsizetype size = tags.size() + titles.size();
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i + kAhead < order.size()) {
            Prefetch(&tables.At(order[i + kAhead]));
        }
        size += LineSize(tables.At(order[i]));
    }
    QByteArray out(size, Qt::Uninitialized);
    char* at = out.data();
    std::memcpy(at, tags.constData(), static_cast<std::size_t>(tags.size()));
    at += tags.size();
    std::memcpy(at, titles.constData(), static_cast<std::size_t>(titles.size()));
    at += titles.size();
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i + kAhead < order.size()) {
            const Record& ahead = tables.At(order[i + kAhead]);
            Prefetch(ahead[Field::Name].constData());
            Prefetch(ahead[Field::Address].constData());
        }
        at = WriteLine(at, tables.At(order[i]));
    }
    return out;
}

WriteResult WriteDirectoryFile(const QString& path, const QByteArray& data, Backup backup) {
    // The file holds the secret entries in plain text.
    return SaveWholeFile(path, data, backup, NewFile::OwnerOnly);
}

}  // namespace qomvar
