#include "directoryfile.h"

#include <optional>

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
class FieldReader {
  public:
    explicit FieldReader(QByteArrayView data) : data_(data) {}

    // What follows a field.
    enum class After { Comma, LineEnd, DataEnd };
    struct Value {
        QByteArray text;
        After after;
    };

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

    // Reads the field that starts here, within the current line; nullopt when the data end
    // before the field is complete.
    std::optional<Value> ReadField() {
        if (AtDataEnd()) {
            return std::nullopt;
        }
        QByteArray text;
        if (data_[pos_] == '"') {
            const qsizetype close = data_.indexOf('"', pos_ + 1);
            if (close < 0) {
                return std::nullopt;
            }
            text = StoreLineBreaks(data_.sliced(pos_ + 1, close - pos_ - 1));
            pos_ = close + 1;
            SkipToFieldEnd();
        } else {
            const qsizetype start = pos_;
            SkipToFieldEnd();
            text = QuoteToApostrophe(data_.sliced(start, pos_ - start).toByteArray());
        }
        if (pos_ < data_.size() && data_[pos_] == ',') {
            ++pos_;
            return Value{std::move(text), After::Comma};
        }
        if (pos_ >= data_.size()) {
            return Value{std::move(text), After::DataEnd};
        }
        ConsumeLineEnd();
        return Value{std::move(text), After::LineEnd};
    }

    // Skips the fields left on the current line; false when the data end inside one.
    bool SkipRestOfLine() {
        for (;;) {
            const std::optional<Value> v = ReadField();
            if (!v) {
                return false;
            }
            if (v->after != After::Comma) {
                return true;
            }
        }
    }

  private:
    static bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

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
};

ReadResult Failure(ReadResult::Status status, const QString& message, bool beep) {
    ReadResult r;
    r.status = status;
    r.message = message;
    r.beep = beep;
    return r;
}

ReadResult BadFile(const QString& path, int added) {
    ReadResult r = Failure(ReadResult::Status::BadFile,
                           QStringLiteral("指定されたファイル名は誤りです\n") + path, false);
    r.added = added;
    return r;
}

}  // namespace

ReadResult ReadDirectoryBytes(RecordTables& tables, QByteArrayView data, const QString& path) {
    FieldReader reader(data);
    const std::optional<QByteArray> tags = reader.ReadLine();
    const std::optional<QByteArray> titles = reader.ReadLine();
    if (!tags || !titles) {
        return BadFile(path, 0);
    }
    static const QByteArray kAddressTitle = sjis::Literal(u"住所");
    if (!sjis::ContainsChars(*titles, kAddressTitle)) {
        return Failure(ReadResult::Status::NotDirectory,
                       QStringLiteral("電話帳データーではありません"), true);
    }
    const bool hasBirthday = tags->contains("BRTH");

    const int first = tables.Count();
    int next = first;
    bool damaged = false;  // a line with fields missing or left over
    using After = FieldReader::After;
    while (!reader.AtEnd()) {
        const std::optional<FieldReader::Value> kind = reader.ReadField();
        if (!kind) {
            tables.SetCount(next);
            return BadFile(path, next - first);
        }
        if (kind->text.isEmpty()) {
            // An empty kind ends the data. When entries still follow, stopping silently would
            // drop them.
            if (kind->after == After::Comma && !reader.SkipRestOfLine()) {
                tables.SetCount(next);
                return BadFile(path, next - first);
            }
            if (!reader.AtEnd()) {
                return Failure(ReadResult::Status::BadData, QStringLiteral("データーが異常です"),
                               true);
            }
            break;
        }
        if (kind->text != kLiveKind) {
            return Failure(ReadResult::Status::BadData, QStringLiteral("データーが異常です"), true);
        }
        if (next >= RecordTables::kSlotCount) {
            tables.SetCount(next);
            return BadFile(path, next - first);
        }
        Record record;
        record.kind = kLiveKind;
        After after = kind->after;
        bool complete = true;
        // Fields missing at the end of the line stay empty; the data ending before the line
        // does is a cut file.
        auto readInto = [&](QByteArray& into) {
            if (after == After::DataEnd) {
                complete = false;
                return;
            }
            if (after == After::LineEnd) {
                damaged = true;
                return;
            }
            std::optional<FieldReader::Value> v = reader.ReadField();
            if (!v) {
                complete = false;
                return;
            }
            into = std::move(v->text);
            after = v->after;
        };
        for (const Field f : kLineFields) {
            if (f == Field::Rmrk && hasBirthday) {
                readInto(record[Field::Brth]);
            }
            readInto(record[f]);
        }
        if (complete && after == After::Comma) {
            damaged = true;
            complete = reader.SkipRestOfLine();
        }
        if (!complete) {
            tables.SetCount(next);
            return BadFile(path, next - first);
        }
        tables.At(next++) = std::move(record);
    }
    tables.SetCount(next);
    ReadResult result;
    result.added = next - first;
    if (damaged) {
        result.status = ReadResult::Status::Damaged;
        result.message = QStringLiteral("データーが異常です");
        result.beep = true;
    }
    return result;
}

ReadResult ReadDirectoryFile(RecordTables& tables, const QString& path) {
    // A directory of 501 entries is a few hundred kilobytes; anything far larger is not one.
    constexpr qint64 kMaxBytes = 64LL * 1024 * 1024;
    const ReadFileResult file = ReadRegularFile(path, kMaxBytes);
    if (file.status == ReadFileResult::Status::NotRegular) {
        ReadResult r = BadFile(path, 0);
        r.message += QStringLiteral("\n通常のファイルではありません");
        return r;
    }
    if (!file.ok()) {
        return BadFile(path, 0);
    }
    return ReadDirectoryBytes(tables, file.bytes, path);
}

const QByteArray& DirectoryTagLine() {
    static const QByteArray line = QByteArrayLiteral(
        R"("i","SCRT","NAME","NAPR","TEL1","ZIPC","ADR1","RMRK","CHK1","CHK2","CHK3","CHK4")"
        "\r\n");
    return line;
}

const QByteArray& DirectoryTitleLine() {
    static const QByteArray line = sjis::Literal(
        u"\"T\",\"シークレット\",\"個人名\",\"個人名読み\",\"電話番号\",\"郵便番号\",\"住所\","
        u"\"備考\",\"暑中見舞い\",\"年賀状\",\"お中元\",\"お歳暮\"\r\n");
    return line;
}

void AppendDirectoryLine(QByteArray& out, const Record& record) {
    out.append("\"D\"");
    for (const Field f : kLineFields) {
        out.append(",\"");
        out.append(record[f]);
        out.append('"');
    }
    out.append("\r\n");
}

QByteArray DirectoryBytes(const RecordTables& tables, std::span<const int> order) {
    QByteArray out;
    out.reserve(static_cast<qsizetype>(order.size()) * 160 + 256);
    out.append(DirectoryTagLine());
    out.append(DirectoryTitleLine());
    for (const int index : order) {
        AppendDirectoryLine(out, tables.At(index));
    }
    return out;
}

WriteResult WriteDirectoryFile(const QString& path, const QByteArray& data, Backup backup) {
    return SaveWholeFile(path, data, backup);
}

}  // namespace qomvar
