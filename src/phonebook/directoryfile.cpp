// SPDX-License-Identifier: MIT
#include "directoryfile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include <QStringList>

#include "base/readfile.h"
#include "sjis.h"
#include "textforms.h"

namespace qomvar {
namespace {

// One entry's field bytes, written one after another into the QByteArray that then becomes
// their shared block (see StoreFieldsSharing). Appends go through a raw pointer: they are many and
// short.
class EntryBytes {
  public:
    explicit EntryBytes(qsizetype room) : bytes_(room, Qt::Uninitialized), data_(bytes_.data()) {}
    // No memory until the first byte comes, then room for firstRoom bytes at least.
    static EntryBytes Lazy(qsizetype firstRoom) {
        EntryBytes b(0);
        b.firstRoom_ = firstRoom;
        return b;
    }

    qsizetype size() const { return size_; }
    void Append(const char* text, qsizetype n) {
        Room(n);
        std::memcpy(data_ + size_, text, static_cast<std::size_t>(n));
        size_ += n;
    }
    void Push(char c) {
        Room(1);
        data_[size_++] = c;
    }
    // The bytes from at on, to change in place.
    char* From(qsizetype at) { return data_ + at; }
    char* End() { return data_ + size_; }
    void Clear() { size_ = 0; }
    // The bytes written, as one array; this buffer is spent.
    QByteArray Take() {
        bytes_.resize(size_);
        return std::move(bytes_);
    }

  private:
    void Room(qsizetype n) {
        if (size_ + n > bytes_.size()) {
            bytes_.resize(std::max({bytes_.size() * 2, size_ + n, firstRoom_}));
            data_ = bytes_.data();
        }
    }

    QByteArray bytes_;
    char* data_;
    qsizetype size_ = 0;
    qsizetype firstRoom_ = 0;
};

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
class FieldReader {
  public:
    explicit FieldReader(QByteArrayView data) : data_(data) {}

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

    // Where a quoted field lies in the data as it stands, for a reader that takes it from there:
    // its bytes and its closing quote.
    struct InPlace {
        bool found = false;
        qsizetype begin = 0, size = 0, close = 0;
    };

    // Appends the field that starts here, within the current line, to out; with inPlace, a
    // quoted field that needs no change is not appended but found there.
    After ReadField(EntryBytes& out, InPlace* inPlace = nullptr) {
        if (AtDataEnd()) {
            return After::Cut;
        }
        const char* const data = data_.data();
        if (data[pos_] == '"') {
            const char* const open = data + pos_ + 1;
            const char* const end = data + data_.size();
            const char* close = FindQuoteOrControl(open, end);
            if (close != end && *close == '"') {
                if (inPlace != nullptr) {
                    *inPlace = {true, open - data, close - open, close - data};
                } else {
                    out.Append(open, close - open);
                }
            } else {
                // A line break or other control byte inside: the slow way.
                close = static_cast<const char*>(std::memchr(open, '"', end - open));
                if (close == nullptr) {
                    return After::Cut;
                }
                AppendStored(out, open, close);
            }
            pos_ = close + 1 - data;
            SkipToFieldEnd();
        } else {
            const qsizetype start = pos_;
            SkipToFieldEnd();
            const qsizetype at = out.size();
            out.Append(data + start, pos_ - start);
            std::replace(out.From(at), out.End(), '"', '\'');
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
        EntryBytes skipped(64);
        for (;;) {
            skipped.Clear();
            const After after = ReadField(skipped);
            if (values != nullptr && !IsBlank(QByteArrayView(skipped.From(0), skipped.size()))) {
                *values = true;
            }
            if (after != After::Comma) {
                return after != After::Cut;
            }
        }
    }

    qsizetype Position() const { return pos_; }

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

    static bool IsBlank(QByteArrayView text) {
        return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
    }

  private:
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

    // Appends the text of a quoted field with its line breaks as the stored separator.
    static void AppendStored(EntryBytes& out, const char* begin, const char* end) {
        StoreLineBreaksInto(std::string_view(begin, static_cast<std::size_t>(end - begin)),
                            [&out](char c) { out.Push(c); });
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
    qsizetype pos_ = 0;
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
    return QStringLiteral("指定されたファイル名は誤りです\n") + path;
}

// "3, 7, 12行目": where the lines the reader could not take as they stand are, so the user can
// find them; a long list is cut short.
QString LinesText(const std::vector<int>& lines) {
    constexpr std::size_t kShown = 10;
    QStringList shown;
    for (std::size_t i = 0; i < lines.size() && i < kShown; ++i) {
        shown.append(QString::number(lines[i]));
    }
    QString text = shown.join(QStringLiteral(", ")) + QStringLiteral("行目");
    if (lines.size() > kShown) {
        text += QStringLiteral(" ほか%1行").arg(lines.size() - kShown);
    }
    return text;
}

}  // namespace

namespace {

// owned, when given, holds data and is the reader's alone: fields that need no change are then
// kept where they lie in it, each ended by a zero byte written over its closing quote, and share
// its allocation, so that an entry costs no allocation and no copy of its own.
ReadResult ReadDirectory(RecordTables& tables, QByteArrayView data, QByteArray* owned,
                         const QString& path) {
    // Taken while nothing else shares owned, so that no write below makes it detach.
    char* const writable = owned != nullptr ? owned->data() : nullptr;
    // Room for the fields of a typical entry, so most take one allocation.
    constexpr qsizetype kEntryBytes = 256;
    FieldReader reader(data);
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
                       QStringLiteral("電話帳データーではありません"), true);
    }
    const bool hasBirthday = tags->contains(InfoOf(Field::Birthday).tag);

    const int first = tables.Count();
    int next = first;
    // One entry a line, so the slots take one allocation rather than a series of copies
    // (lines inside two-line fields only make it a little more than needed).
    const qsizetype lines = std::count(data.begin() + reader.Position(), data.end(), '\n') + 1;
    tables.Reserve(static_cast<int>(std::min<qsizetype>(first + lines, RecordTables::kSlotCount)));
    bool foreign = false;  // a line of another kind than "D"
    bool cut = false;      // the data end inside an entry, or no free slot is left
    using After = FieldReader::After;
    EntryBytes kind(8);
    std::array<std::pair<qsizetype, qsizetype>, kFieldCount> spans{};
    // The rest of the file after a cut, counted line by line: each line would be one entry.
    auto countRest = [&] {
        while (!reader.AtEnd() && reader.SkipRestOfLine()) {
            ++result.lost;
        }
    };
    // Line numbers are counted only for the lines reported, so a sound file costs no counting.
    auto noteBadLine = [&](qsizetype at) { result.badLines.push_back(reader.LineAt(at)); };
    while (!reader.AtEnd()) {
        const qsizetype lineStart = reader.Position();
        kind.Clear();
        const After afterKind = reader.ReadField(kind);
        if (afterKind == After::Cut) {
            ++result.lost;
            cut = true;
            break;
        }
        const QByteArrayView kindText(kind.From(0), kind.size());
        if (FieldReader::IsBlank(kindText)) {
            // No kind: a line of nothing but empty or blank fields at the end of the data ends
            // them; anywhere else the line is skipped and reported, and one with values counts
            // as an entry not taken over.
            bool values = false;
            if (afterKind == After::Comma && !reader.SkipRestOfLine(&values)) {
                ++result.lost;
                cut = true;
                break;
            }
            if (!values && reader.AtEnd()) {
                break;
            }
            noteBadLine(lineStart);
            result.lost += values ? 1 : 0;
            continue;
        }
        if (kindText != kLiveKind) {
            noteBadLine(lineStart);
            foreign = true;
            ++result.lost;
            if (afterKind == After::Comma && !reader.SkipRestOfLine()) {
                cut = true;
                break;
            }
            continue;
        }
        if (next >= RecordTables::kSlotCount) {
            ++result.lost;
            cut = true;
            if (afterKind == After::Comma) {
                reader.SkipRestOfLine();
            }
            countRest();
            break;
        }
        // This entry's fields, each ended by a zero byte: they never take more room than their
        // line, so the line's length is the room, and no entry holds memory it does not use.
        const char* const lineEnd = static_cast<const char*>(std::memchr(
            data.data() + lineStart, '\n', static_cast<std::size_t>(data.size() - lineStart)));
        const qsizetype room = lineEnd ? lineEnd - (data.data() + lineStart) + 1 : kEntryBytes;
        EntryBytes bytes = writable != nullptr ? EntryBytes::Lazy(room) : EntryBytes(room);
        spans.fill({0, 0});
        std::array<FieldReader::InPlace, kFieldCount> placed{};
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
            const qsizetype begin = bytes.size();
            FieldReader::InPlace& here = placed[static_cast<std::size_t>(f)];
            const After v = reader.ReadField(bytes, writable != nullptr ? &here : nullptr);
            if (v == After::Cut) {
                complete = false;
                return;
            }
            if (!here.found) {
                spans[static_cast<std::size_t>(f)] = {begin, bytes.size() - begin};
                bytes.Push('\0');
            }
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
            cut = true;
            break;
        }
        if (damaged) {
            noteBadLine(lineStart);
        }
        Record& record = tables.At(next++);
        record.kind = kLiveKind;
        if (bytes.size() > 0) {
            // Some field needed changing: those found in place join it in the entry's block.
            for (std::size_t f = 0; f < placed.size(); ++f) {
                if (placed[f].found) {
                    spans[f] = {bytes.size(), placed[f].size};
                    bytes.Append(data.data() + placed[f].begin, placed[f].size);
                    bytes.Push('\0');
                }
            }
            StoreFieldsSharing(record, bytes.Take(), spans);
        } else if (writable != nullptr) {
            for (std::size_t f = 0; f < placed.size(); ++f) {
                spans[f] = placed[f].found ? std::pair{placed[f].begin, placed[f].size}
                                           : std::pair<qsizetype, qsizetype>{0, 0};
                if (placed[f].found) {
                    writable[placed[f].close] = '\0';
                }
            }
            StoreFieldsInPlace(record, *owned, spans);
        } else {
            StoreFieldsSharing(record, bytes.Take(), spans);
        }
    }
    if (foreign) {
        // Data of another kind: nothing of this file is taken over, and nothing of it is held.
        for (int slot = first; slot < next; ++slot) {
            tables.At(slot) = Record{};
        }
        tables.SetCount(first);
        result.status = ReadResult::Status::BadData;
        result.message = QStringLiteral("データーが異常です\n") + LinesText(result.badLines) +
                         QStringLiteral("\nデーターは読み込みませんでした");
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
        result.message = QStringLiteral("データーが異常です\n") + LinesText(result.badLines);
        result.beep = true;
    }
    return result;
}

}  // namespace

ReadResult ReadDirectoryBytes(RecordTables& tables, QByteArrayView data, const QString& path) {
    return ReadDirectory(tables, data, nullptr, path);
}

ReadResult ReadDirectoryFile(RecordTables& tables, const QString& path) {
    ReadFileResult file = ReadRegularFile(path, kMaxDirectoryFileBytes);
    if (file.ok()) {
        QByteArray bytes = std::move(file.bytes);
        return ReadDirectory(tables, bytes, &bytes, path);
    }
    ReadResult r = Failure(ReadResult::Status::BadFile, BadFileText(path), false);
    if (file.status == ReadFileResult::Status::NotRegular) {
        r.message += QStringLiteral("\n通常のファイルではありません");
    } else if (file.status == ReadFileResult::Status::TooLarge) {
        r.message += QStringLiteral("\nファイルが大きすぎます（読み込めるのは%1MBまでです）")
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
