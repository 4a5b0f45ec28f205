// SPDX-License-Identifier: MIT
// vCard 3.0 (RFC 2426) and 4.0 (RFC 6350), UTF-8, lines folded at 75 octets.
#include <algorithm>
#include <array>
#include <cstring>
#include <utility>
#include <vector>

#include "exchange/readers.h"
#include "phonebook/sjis.h"

namespace qomvar::exchange {
namespace {

constexpr std::array<Field, 10> kFields = {
    Field::Name,    Field::Reading, Field::Phone, Field::PostalCode, Field::Address,
    Field::Remarks, Field::Mark1,   Field::Mark2, Field::Mark3,      Field::Mark4};
// U+3000 in UTF-8.
constexpr QByteArrayView kWideBlank = "\xE3\x80\x80";

enum { kName, kReading, kTel, kPostalCode, kAddress, kRemark, kMark0 };

// The stored value of a field as written out: a remark without its prefix.
QByteArrayView Stored(const Record& r, Field f) {
    const QByteArray& v = r[f];
    return f == Field::Remarks && v.startsWith(kRemarkPrefix)
               ? QByteArrayView(v).sliced(kRemarkPrefix.size())
               : QByteArrayView(v);
}

// The stored texts of a record as UTF-8, each decoded straight from its Shift-JIS bytes.
class RecordText {
  public:
    void Decode(const Record& r) {
        std::array<QByteArrayView, kFields.size()> stored;
        qsizetype size = 0;
        for (std::size_t i = 0; i < kFields.size(); ++i) {
            stored[i] = Stored(r, kFields[i]);
            size += stored[i].size();
        }
        if (buffer_.size() < static_cast<std::size_t>(3 * size)) {
            buffer_.resize(static_cast<std::size_t>(3 * size));
        }
        char* at = buffer_.data();
        for (std::size_t i = 0; i < kFields.size(); ++i) {
            char* const start = at;
            at = sjis::DecodeUtf8(stored[i], at);
            views_[i] = QByteArrayView(start, at - start);
        }
    }
    QByteArrayView operator[](int f) const { return views_[static_cast<std::size_t>(f)]; }

  private:
    std::vector<char> buffer_;
    std::array<QByteArrayView, kFields.size()> views_;
};

// The length of the UTF-8 sequence that lead begins.
int SequenceLength(unsigned char lead) {
    return lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
}

// The code point that s begins with.
char32_t CodePoint(QByteArrayView s) {
    const auto b = [&](qsizetype i) { return static_cast<char32_t>(static_cast<uchar>(s[i])); };
    const int n =
        std::min<int>(SequenceLength(static_cast<uchar>(s[0])), static_cast<int>(s.size()));
    char32_t c = n == 1 ? b(0) : b(0) & (0x7F >> n);
    for (int i = 1; i < n; ++i) {
        c = c << 6 | (b(i) & 0x3F);
    }
    return c;
}

// The text without the white space QStringView::trimmed takes off either end.
QByteArrayView Trimmed(QByteArrayView s) {
    while (!s.isEmpty() && QChar::isSpace(CodePoint(s))) {
        s = s.sliced(std::min<qsizetype>(SequenceLength(static_cast<uchar>(s[0])), s.size()));
    }
    while (!s.isEmpty()) {
        qsizetype last = s.size() - 1;
        while (last > 0 && (static_cast<uchar>(s[last]) & 0xC0) == 0x80) {
            --last;
        }
        if (!QChar::isSpace(CodePoint(s.sliced(last)))) {
            break;
        }
        s = s.first(last);
    }
    return s;
}

// Where the first blank of text begins, half- or full-width, and its length; -1 for none.
std::pair<qsizetype, qsizetype> FirstBlank(QByteArrayView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == ' ') {
            return {i, 1};
        }
        if (text[i] == kWideBlank[0] && text.sliced(i).startsWith(kWideBlank)) {
            return {i, kWideBlank.size()};
        }
    }
    return {-1, 0};
}

// A number a tel: URI carries as it is (RFC 3966: a "+", the country code, digits and visual
// separators); anything else (a local number, full-width digits, blanks, words) stays a text
// value so that it comes back unchanged.
bool IsGlobalTelUri(QByteArrayView number) {
    if (!number.startsWith('+')) {
        return false;
    }
    bool digit = false;
    for (qsizetype i = 1; i < number.size(); ++i) {
        const char c = number[i];
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (!(c == '-' || c == '.' || c == '(' || c == ')')) {
            return false;
        }
    }
    return digit;
}

// For each byte the character that follows the escape character in its place, or 0; only ASCII
// is ever escaped, so no sequence is split.
using Escapes = std::array<char, 0x100>;
constexpr Escapes MakeEscapes(std::initializer_list<std::pair<char, char>> list) {
    Escapes e{};
    for (const auto& [c, escaped] : list) {
        e[static_cast<std::size_t>(c)] = escaped;
    }
    return e;
}
// Text values; the stored line separator 0x1F is a line break.
constexpr Escapes kTextEscapes =
    MakeEscapes({{'\\', '\\'}, {',', ','}, {';', ';'}, {'\n', 'n'}, {'\x1F', 'n'}});
// RFC 6868 inside a quoted parameter value (no value here holds a double quote).
constexpr Escapes kParamEscapes = MakeEscapes({{'^', '^'}, {'\n', 'n'}, {'\x1F', 'n'}});

// Writes content lines of UTF-8, folding a line before the character that would take it past
// 75 octets, so that no fold splits a UTF-8 sequence (an escape's two characters count apart).
class CardWriter {
  public:
    explicit CardWriter(qsizetype reserve) { Room(reserve); }

    // Text that needs no escapes: the property names and a tel: URI.
    void Put(QByteArrayView utf8) {
        Room(utf8.size() + 3 * (utf8.size() / 71 + 1));
        Run(utf8.data(), utf8.size());
    }
    void EndLine() {
        Room(2);
        *at_++ = '\r';
        *at_++ = '\n';
        column_ = 0;
    }
    void Escaped(QByteArrayView utf8) { Write(utf8, '\\', kTextEscapes); }
    void EscapedParam(QByteArrayView utf8) { Write(utf8, '^', kParamEscapes); }

    void Property(QByteArrayView name, QByteArrayView value) {
        Put(name);
        Escaped(value);
        EndLine();
    }

    QByteArray Bytes() {
        out_.truncate(at_ ? at_ - out_.constData() : 0);
        return std::move(out_);
    }

  private:
    void Write(QByteArrayView utf8, char escape, const Escapes& escapes) {
        // An escape doubles a byte at most, and a fold adds three bytes to at least 71.
        Room(3 * utf8.size() + 16);
        const char* p = utf8.data();
        const char* const end = p + utf8.size();
        while (p < end) {
            const char* plain = p;
            while (plain < end && !escapes[static_cast<uchar>(*plain)]) {
                ++plain;
            }
            Run(p, plain - p);
            if (plain == end) {
                break;
            }
            const char pair[2] = {escape, escapes[static_cast<uchar>(*plain)]};
            Run(pair, 2);
            p = plain + 1;
        }
    }

    // Bytes of whole UTF-8 sequences, folded before the sequence that would not fit.
    void Run(const char* bytes, qsizetype n) {
        while (n > 0) {
            const qsizetype fits = 75 - column_;
            if (n <= fits) {
                std::memcpy(at_, bytes, static_cast<std::size_t>(n));
                at_ += n;
                column_ += static_cast<int>(n);
                return;
            }
            qsizetype cut = fits;
            while (cut > 0 && (static_cast<uchar>(bytes[cut]) & 0xC0) == 0x80) {
                --cut;
            }
            std::memcpy(at_, bytes, static_cast<std::size_t>(cut));
            std::memcpy(at_ + cut, "\r\n ", 3);
            at_ += cut + 3;
            column_ = 1;  // the leading blank counts
            bytes += cut;
            n -= cut;
        }
    }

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

    QByteArray out_;
    char* at_ = nullptr;
    char* end_ = nullptr;
    int column_ = 0;
};

// FN, N and the reading.
void WriteNames(CardWriter& w, QByteArrayView name, QByteArrayView reading, bool version4) {
    w.Property("FN:", name);
    // N wants family and given names apart: the first blank of the name's first line
    // parts them, as in "山田 太郎".
    QByteArrayView first = name;
    if (const qsizetype end = first.indexOf('\x1F'); end >= 0) {
        first = first.first(end);
    }
    const auto [blank, blankSize] = FirstBlank(first);
    w.Put("N");
    if (version4 && !reading.isEmpty()) {
        w.Put(";SORT-AS=\"");
        w.EscapedParam(reading);
        w.Put("\"");
    }
    w.Put(":");
    w.Escaped(blank < 0 ? first : first.first(blank));
    w.Put(";");
    w.Escaped(blank < 0 ? QByteArrayView() : Trimmed(first.sliced(blank + blankSize)));
    w.Put(";;;");
    w.EndLine();
    if (!reading.isEmpty()) {
        if (!version4) {
            w.Property("SORT-STRING:", reading);
        }
        w.Property("X-PHONETIC-LAST-NAME:", reading);
    }
}

// A TEL for each line of the numbers.
void WriteNumbers(CardWriter& w, QByteArrayView numbers, bool version4) {
    for (qsizetype from = 0; from <= numbers.size();) {
        qsizetype to = numbers.indexOf('\x1F', from);
        if (to < 0) {
            to = numbers.size();
        }
        const QByteArrayView number = numbers.sliced(from, to - from);
        from = to + 1;
        if (number.isEmpty()) {
            continue;
        }
        if (version4 && IsGlobalTelUri(number)) {
            w.Put("TEL;VALUE=uri:tel:");
            w.Put(number);
            w.EndLine();
        } else if (version4) {
            // 4.0 takes a TEL for a URI unless told otherwise, and a tel: URI of a number
            // without its country code would need a context we do not know.
            w.Property("TEL;VALUE=text:", number);
        } else {
            w.Property("TEL:", number);
        }
    }
}

}  // namespace

QByteArray VCardBytes(const RecordTables& tables, const std::vector<int>& order, bool version4) {
    std::vector<const Record*> records;
    records.reserve(order.size());
    for (const int index : order) {
        if (index >= 0 && index < tables.Count() && tables.At(index).IsLive()) {
            records.push_back(&tables.At(index));
        }
    }
    static const QByteArray marksProperty = kMarksProperty.toUtf8();
    static const QByteArray secretProperty = kSecretProperty.toUtf8() + ":TRUE";

    CardWriter w(static_cast<qsizetype>(records.size()) * 260);
    RecordText text;
    for (const Record* record : records) {
        text.Decode(*record);
        w.Put("BEGIN:VCARD");
        w.EndLine();
        w.Put(version4 ? "VERSION:4.0" : "VERSION:3.0");
        w.EndLine();
        WriteNames(w, text[kName], text[kReading], version4);
        WriteNumbers(w, text[kTel], version4);
        const QByteArrayView zip = text[kPostalCode];
        const QByteArrayView address = text[kAddress];
        if (!zip.isEmpty() || !address.isEmpty()) {
            // The whole address goes in the street: its lines and their order stay as written.
            w.Put("ADR:;;");
            w.Escaped(address);
            w.Put(";;;");
            w.Escaped(zip);
            w.Put(";");
            w.EndLine();
        }
        if (!text[kRemark].isEmpty()) {
            w.Property("NOTE:", text[kRemark]);
        }
        if (record->IsSecret()) {
            w.Put(version4 ? secretProperty : QByteArrayView("CLASS:PRIVATE"));
            w.EndLine();
        }
        bool anyMark = false;
        for (int m = 0; m < 4; ++m) {
            anyMark = anyMark || !text[kMark0 + m].isEmpty();
        }
        if (anyMark) {
            w.Put(marksProperty);
            for (int m = 0; m < 4; ++m) {
                w.Put(m == 0 ? ":" : ";");
                w.Escaped(text[kMark0 + m]);
            }
            w.EndLine();
        }
        w.Put("END:VCARD");
        w.EndLine();
    }
    return w.Bytes();
}

}  // namespace qomvar::exchange
