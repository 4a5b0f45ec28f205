// vCard 3.0 (RFC 2426) and 4.0 (RFC 6350), UTF-8, lines folded at 75 octets.
#include <algorithm>
#include <cstring>

#include "exchange/readers.h"
#include "phonebook/sjis.h"

namespace qomvar::exchange {
namespace {

constexpr std::array<Field, 10> kFields = {Field::Name, Field::Napr, Field::Tel1, Field::Zipc,
                                           Field::Adr1, Field::Rmrk, Field::Chk1, Field::Chk2,
                                           Field::Chk3, Field::Chk4};
enum { kName, kReading, kTel, kPostalCode, kAddress, kRemark, kMark0 };

// The stored value of a field as written out: a remark without its prefix.
QByteArrayView Stored(const Record& r, Field f) {
    const QByteArray& v = r[f];
    return f == Field::Rmrk && v.startsWith(kRemarkPrefix)
               ? QByteArrayView(v).sliced(kRemarkPrefix.size())
               : QByteArrayView(v);
}

// The stored texts of many records in Unicode, decoded in one conversion: a stored value never
// holds 0x22, so it parts them, and 0x22 is never the trail byte of a character.
class DecodedFields {
  public:
    explicit DecodedFields(const std::vector<const Record*>& records) {
        const std::size_t count = records.size() * kFields.size();
        QByteArray joined;
        qsizetype size = 0;
        for (const Record* r : records) {
            for (const Field f : kFields) {
                size += Stored(*r, f).size() + 1;
            }
        }
        joined.reserve(size);
        for (const Record* r : records) {
            for (const Field f : kFields) {
                joined.append(Stored(*r, f));
                joined.append('"');
            }
        }
        text_ = sjis::Decode(joined);
        views_.reserve(count);
        qsizetype start = 0;
        for (qsizetype i = 0; i < text_.size(); ++i) {
            if (text_[i] == u'"') {
                views_.push_back(QStringView(text_).sliced(start, i - start));
                start = i + 1;
            }
        }
        if (views_.size() != count) {
            // A broken byte sequence took a separator with it: one field at a time instead.
            views_.clear();
            one_.reserve(count);
            for (const Record* r : records) {
                for (const Field f : kFields) {
                    one_.push_back(sjis::Decode(Stored(*r, f)));
                }
            }
            for (const QString& s : one_) {
                views_.push_back(s);
            }
        }
    }
    QStringView operator[](std::size_t i) const { return views_[i]; }

  private:
    QString text_;
    std::vector<QString> one_;
    std::vector<QStringView> views_;
};

// A number a tel: URI carries as it is (RFC 3966: digits and visual separators); anything else
// (full-width digits, blanks, words) stays a text value so that it comes back unchanged.
bool IsTelUri(QStringView number) {
    bool digit = false;
    for (qsizetype i = 0; i < number.size(); ++i) {
        const char16_t c = number[i].unicode();
        if (c >= u'0' && c <= u'9') {
            digit = true;
        } else if (!(c == u'-' || c == u'.' || c == u'(' || c == u')' || (c == u'+' && i == 0))) {
            return false;
        }
    }
    return digit;
}

// Writes content lines straight as UTF-8, folding a line before the character that would take
// it past 75 octets, so that no fold splits a UTF-8 sequence.
class CardWriter {
  public:
    explicit CardWriter(qsizetype reserve) { Room(reserve); }

    void Put(const char* ascii) {
        for (; *ascii; ++ascii) {
            Byte(*ascii);
        }
    }
    void Put(QStringView s) {
        for (qsizetype i = 0; i < s.size(); ++i) {
            const char16_t c = s[i].unicode();
            if (c < 0x80) {
                Byte(static_cast<char>(c));
            } else if (QChar::isHighSurrogate(c) && i + 1 < s.size() &&
                       QChar::isLowSurrogate(s[i + 1].unicode())) {
                Char(QChar::surrogateToUcs4(c, s[++i].unicode()));
            } else {
                Char(c);
            }
        }
    }
    void EndLine() {
        Append("\r\n", 2);
        column_ = 0;
    }

    // A text value with its separators escaped; the stored line separator 0x1F is a line break.
    void Escaped(QStringView v) {
        qsizetype start = 0;
        for (qsizetype i = 0; i < v.size(); ++i) {
            const char16_t c = v[i].unicode();
            const char* escape = c == u'\\'   ? "\\\\"
                                 : c == u','  ? "\\,"
                                 : c == u';'  ? "\\;"
                                 : c == u'\n' ? "\\n"
                                 : c == 0x1F  ? "\\n"
                                              : nullptr;
            if (escape) {
                Put(v.sliced(start, i - start));
                Put(escape);
                start = i + 1;
            }
        }
        Put(v.sliced(start));
    }

    // RFC 6868 inside a quoted parameter value (no value here holds a double quote).
    void EscapedParam(QStringView v) {
        for (const QChar c : v) {
            if (c == u'^') {
                Put("^^");
            } else if (c == u'\n' || c.unicode() == 0x1F) {
                Put("^n");
            } else {
                Put(QStringView(&c, 1));
            }
        }
    }

    void Property(const char* name, QStringView value) {
        Put(name);
        Escaped(value);
        EndLine();
    }

    QByteArray Bytes() {
        out_.truncate(at_ ? at_ - out_.constData() : 0);
        return std::move(out_);
    }

  private:
    // The output is written through a pointer into room made ahead: appended byte by byte, it
    // is much quicker than QByteArray's own appending.
    void Room(qsizetype n) {
        if (end_ - at_ < n) {
            Grow(n);
        }
    }
    Q_NEVER_INLINE void Grow(qsizetype n) {
        const qsizetype used = at_ ? at_ - out_.constData() : 0;
        out_.resize(std::max(2 * out_.size(), used + n + 4096));
        at_ = out_.data() + used;
        end_ = out_.data() + out_.size();
    }
    void Append(const char* bytes, qsizetype n) {
        Room(n);
        std::memcpy(at_, bytes, static_cast<std::size_t>(n));
        at_ += n;
    }
    void Fold(int octets) {
        if (column_ + octets > 75) {
            Append("\r\n ", 3);
            column_ = 1;  // the leading blank counts
        }
        column_ += octets;
    }
    void Byte(char b) {
        Fold(1);
        Room(1);
        *at_++ = b;
    }
    // A lone surrogate becomes U+FFFD, as any UTF-8 encoder writes it.
    void Char(char32_t c) {
        if (QChar::isSurrogate(c)) {
            c = 0xFFFD;
        }
        char buf[4];
        int n = 0;
        if (c < 0x800) {
            buf[n++] = static_cast<char>(0xC0 | (c >> 6));
        } else if (c < 0x10000) {
            buf[n++] = static_cast<char>(0xE0 | (c >> 12));
            buf[n++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        } else {
            buf[n++] = static_cast<char>(0xF0 | (c >> 18));
            buf[n++] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            buf[n++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        }
        if (c < 0x800) {
            buf[n++] = static_cast<char>(0x80 | (c & 0x3F));
        } else {
            buf[n++] = static_cast<char>(0x80 | (c & 0x3F));
        }
        Fold(n);
        Append(buf, n);
    }

    QByteArray out_;
    char* at_ = nullptr;
    char* end_ = nullptr;
    int column_ = 0;
};

}  // namespace

QByteArray VCardBytes(const RecordTables& tables, const std::vector<int>& order, bool version4) {
    std::vector<const Record*> records;
    records.reserve(order.size());
    for (const int index : order) {
        if (index >= 0 && index < tables.Count() && tables.At(index).IsLive()) {
            records.push_back(&tables.At(index));
        }
    }
    const DecodedFields text(records);

    CardWriter w(static_cast<qsizetype>(records.size()) * 260);
    for (std::size_t i = 0; i < records.size(); ++i) {
        auto field = [&](int f) { return text[i * kFields.size() + static_cast<std::size_t>(f)]; };
        const QStringView name = field(kName);
        const QStringView reading = field(kReading);

        w.Put("BEGIN:VCARD");
        w.EndLine();
        w.Put(version4 ? "VERSION:4.0" : "VERSION:3.0");
        w.EndLine();
        w.Property("FN:", name);
        // N wants family and given names apart: the first blank of the name's first line
        // parts them, as in "山田 太郎".
        QStringView first = name;
        if (const qsizetype end = first.indexOf(QChar(0x1F)); end >= 0) {
            first = first.first(end);
        }
        qsizetype blank = first.indexOf(u' ');
        if (const qsizetype wide = first.indexOf(QChar(0x3000));
            wide >= 0 && (blank < 0 || wide < blank)) {
            blank = wide;
        }
        w.Put("N");
        if (version4 && !reading.isEmpty()) {
            w.Put(";SORT-AS=\"");
            w.EscapedParam(reading);
            w.Put("\"");
        }
        w.Put(":");
        w.Escaped(blank < 0 ? first : first.first(blank));
        w.Put(";");
        w.Escaped(blank < 0 ? QStringView() : first.sliced(blank + 1).trimmed());
        w.Put(";;;");
        w.EndLine();
        if (!reading.isEmpty()) {
            if (!version4) {
                w.Property("SORT-STRING:", reading);
            }
            w.Property("X-PHONETIC-LAST-NAME:", reading);
        }
        for (const QStringView number : field(kTel).split(QChar(0x1F))) {
            if (number.isEmpty()) {
                continue;
            }
            if (version4 && IsTelUri(number)) {
                w.Put("TEL;VALUE=uri:tel:");
                w.Put(number);
                w.EndLine();
            } else if (version4 && number.startsWith(u"tel:", Qt::CaseInsensitive)) {
                // Without the type a reader would take the number for a URI.
                w.Property("TEL;VALUE=text:", number);
            } else {
                w.Property("TEL:", number);
            }
        }
        const QStringView zip = field(kPostalCode);
        const QStringView address = field(kAddress);
        if (!zip.isEmpty() || !address.isEmpty()) {
            // The whole address goes in the street: its lines and their order stay as written.
            w.Put("ADR:;;");
            w.Escaped(address);
            w.Put(";;;");
            w.Escaped(zip);
            w.Put(";");
            w.EndLine();
        }
        if (!field(kRemark).isEmpty()) {
            w.Property("NOTE:", field(kRemark));
        }
        if (records[i]->IsSecret()) {
            w.Put("CLASS:PRIVATE");
            w.EndLine();
        }
        bool anyMark = false;
        for (int m = 0; m < 4; ++m) {
            anyMark = anyMark || !field(kMark0 + m).isEmpty();
        }
        if (anyMark) {
            w.Put(QStringView(kMarksProperty));
            for (int m = 0; m < 4; ++m) {
                w.Put(m == 0 ? ":" : ";");
                w.Escaped(field(kMark0 + m));
            }
            w.EndLine();
        }
        w.Put("END:VCARD");
        w.EndLine();
    }
    return w.Bytes();
}

}  // namespace qomvar::exchange
