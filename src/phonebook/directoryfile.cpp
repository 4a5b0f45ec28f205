#include "directoryfile.h"

#include <QFile>
#include <QSaveFile>
#include <optional>

#include "sjis.h"

namespace qomvar {
namespace {

// Field reading, decided where the file format leaves it open:
// - A quoted field is the text between its quotes; a line break inside becomes the stored line
//   separator 0x1F. Anything between the closing quote and the next comma or line end is skipped.
// - An unquoted field runs up to the next comma or line end; a 0x22 in it becomes 0x27.
// - Blank lines carry no value and are skipped wherever a field starts.
// - A SUB byte (0x1A) at the start of a field marks the end of the data, as the organiser ends
//   its stream with one.
// Line ends are CR LF, a lone CR or a lone LF.
class FieldReader {
  public:
    explicit FieldReader(QByteArrayView data) : data_(data) {}

    bool AtEnd() {
        SkipBlankLines();
        return pos_ >= data_.size() || data_[pos_] == '\x1A';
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

    // Reads one field; nullopt when the data end before the field is complete.
    std::optional<QByteArray> ReadField() {
        if (AtEnd()) {
            return std::nullopt;
        }
        QByteArray value;
        if (data_[pos_] == '"') {
            const qsizetype close = data_.indexOf('"', pos_ + 1);
            if (close < 0) {
                return std::nullopt;
            }
            value = StoreLineBreaks(data_.sliced(pos_ + 1, close - pos_ - 1));
            pos_ = close + 1;
            while (pos_ < data_.size() && data_[pos_] != ',' && !IsLineEnd(data_[pos_])) {
                ++pos_;
            }
        } else {
            const qsizetype start = pos_;
            while (pos_ < data_.size() && data_[pos_] != ',' && !IsLineEnd(data_[pos_])) {
                ++pos_;
            }
            value = data_.sliced(start, pos_ - start).toByteArray().replace('"', '\'');
        }
        if (pos_ < data_.size() && data_[pos_] == ',') {
            ++pos_;
        } else {
            ConsumeLineEnd();
        }
        return value;
    }

    // True when nothing but blank lines (or the end marker) follows the current line.
    bool OnlyBlankAfterThisLine() {
        while (pos_ < data_.size() && !IsLineEnd(data_[pos_])) {
            ++pos_;
        }
        return AtEnd();
    }

  private:
    static bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

    static QByteArray StoreLineBreaks(QByteArrayView raw) {
        if (!raw.contains('\r') && !raw.contains('\n')) {
            return raw.toByteArray();
        }
        QByteArray out;
        out.reserve(raw.size());
        for (qsizetype i = 0; i < raw.size(); ++i) {
            if (raw[i] == '\r') {
                out.append(kLineSeparator);
                if (i + 1 < raw.size() && raw[i + 1] == '\n') {
                    ++i;
                }
            } else if (raw[i] == '\n') {
                out.append(kLineSeparator);
            } else {
                out.append(raw[i]);
            }
        }
        return out;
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
    while (!reader.AtEnd()) {
        const std::optional<QByteArray> kind = reader.ReadField();
        if (!kind) {
            tables.SetCount(next);
            return BadFile(path, next - first);
        }
        if (kind->isEmpty()) {
            // An empty kind ends the data. When entries still follow, it is a line that ended
            // early and shifted the values; stopping silently would drop those entries.
            if (!reader.OnlyBlankAfterThisLine()) {
                return Failure(ReadResult::Status::BadData, QStringLiteral("データーが異常です"),
                               true);
            }
            break;
        }
        if (*kind != kLiveKind) {
            return Failure(ReadResult::Status::BadData, QStringLiteral("データーが異常です"), true);
        }
        if (next >= RecordTables::kSlotCount) {
            tables.SetCount(next);
            return BadFile(path, next - first);
        }
        Record record;
        record.kind = kLiveKind;
        bool complete = true;
        for (const Field f : kLineFields) {
            if (f == Field::Rmrk && hasBirthday) {
                const std::optional<QByteArray> birthday = reader.ReadField();
                complete = complete && birthday.has_value();
                record[Field::Brth] = birthday.value_or(QByteArray());
            }
            const std::optional<QByteArray> value = reader.ReadField();
            complete = complete && value.has_value();
            record[f] = value.value_or(QByteArray());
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
    return result;
}

ReadResult ReadDirectoryFile(RecordTables& tables, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return BadFile(path, 0);
    }
    // A directory of 501 entries is a few hundred kilobytes; anything far larger is not one.
    constexpr qint64 kMaxBytes = 64LL * 1024 * 1024;
    if (file.size() > kMaxBytes) {
        return BadFile(path, 0);
    }
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return BadFile(path, 0);
    }
    return ReadDirectoryBytes(tables, data, path);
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

WriteResult WriteDirectoryFile(const QString& path, const QByteArray& data) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return {false, file.errorString()};
    }
    if (file.write(data) != data.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return {false, error};
    }
    if (!file.commit()) {
        return {false, file.errorString()};
    }
    return {};
}

}  // namespace qomvar
