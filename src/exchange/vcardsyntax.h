// SPDX-License-Identifier: MIT
#pragma once
// The syntax of vCard 2.1, 3.0 and 4.0, apart from what a card means: lines and folding,
// properties with their group and parameters, quoted-printable soft line breaks, escapes and the
// components of structured values. Lines and properties are views into the input.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#include "exchange/inputtext.h"

namespace qomvar::exchange::vcard {

struct PhysicalLine {
    QByteArrayView text;
    int number = 0;
};

// The input's lines one at a time (CR LF, LF or CR), with one line of look-ahead for folding.
class LineCursor {
  public:
    explicit LineCursor(QByteArrayView bytes) : bytes_(bytes) {}

    bool Peek(PhysicalLine& line) {
        if (!peeked_) {
            peeked_ = Read(next_);
        }
        line = next_;
        return peeked_;
    }
    bool Next(PhysicalLine& line) {
        const bool ok = Peek(line);
        peeked_ = false;
        return ok;
    }

  private:
    bool Read(PhysicalLine& line) {
        if (pos_ >= bytes_.size()) {
            return false;
        }
        qsizetype end = LineEnd(pos_);
        line = {bytes_.sliced(pos_, end - pos_), number_++};
        if (end < bytes_.size() && bytes_[end] == '\r' && end + 1 < bytes_.size() &&
            bytes_[end + 1] == '\n') {
            ++end;
        }
        pos_ = end + 1;
        return true;
    }

    // The first CR or LF at or after from, or the end.
    qsizetype LineEnd(qsizetype from) const {
        return exchange::FirstOfBytes<'\r', '\n'>(bytes_.data(), from, bytes_.size());
    }

    QByteArrayView bytes_;
    qsizetype pos_ = 0;
    int number_ = 1;
    PhysicalLine next_;
    bool peeked_ = false;
};

inline bool Is(QByteArrayView a, QByteArrayView b) {
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

inline bool StartsWithNoCase(QByteArrayView text, QByteArrayView prefix) {
    return text.size() >= prefix.size() && Is(text.first(prefix.size()), prefix);
}

// Qt's trimmed() is out of line, and most views have nothing to trim.
inline QByteArrayView Trimmed(QByteArrayView v) {
    auto mayBeSpace = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    if (!v.isEmpty() && !mayBeSpace(v.front()) && !mayBeSpace(v.back())) {
        return v;
    }
    return v.trimmed();
}

inline bool IsBlank(QByteArrayView line) {
    for (const char c : line) {
        if (c != ' ' && c != '\t') {
            return false;
        }
    }
    return true;
}

// "VCARD" in any case and with blanks around, as BEGIN and END hold it; mostly as it stands.
inline bool IsVCard(QByteArrayView value) {
    return value == "VCARD" || Is(value.trimmed(), "VCARD");
}

inline QByteArrayView Unquoted(QByteArrayView v) {
    v = v.trimmed();
    if (v.size() >= 2 && v.startsWith('"') && v.endsWith('"')) {
        return v.sliced(1, v.size() - 2);
    }
    return v;
}

// "group.NAME;P=V;BARE:value", every part a view into the line.
struct Property {
    int line = 0;
    QByteArrayView name;    // without its group
    QByteArrayView params;  // everything between the name and the colon
    QByteArrayView value;

    // Calls f(name, value) for each parameter. vCard 2.1 writes bare values (TEL;HOME,
    // SOUND;X-IRMC-N, QUOTED-PRINTABLE): they come as ENCODING or TYPE.
    template <class F>
    void ForEachParam(F f) const {
        if (params.isEmpty()) {
            return;
        }
        qsizetype start = 0;
        bool quoted = false;
        for (qsizetype i = 0; i <= params.size(); ++i) {
            if (i < params.size() && params[i] == '"') {
                quoted = !quoted;
            }
            if (i < params.size() && (params[i] != ';' || quoted)) {
                continue;
            }
            const QByteArrayView part = params.sliced(start, i - start).trimmed();
            start = i + 1;
            if (part.isEmpty()) {
                continue;
            }
            const qsizetype eq = part.indexOf('=');
            if (eq >= 0) {
                if (f(part.first(eq).trimmed(), Unquoted(part.sliced(eq + 1)))) {
                    return;
                }
            } else if (Is(part, "QUOTED-PRINTABLE") || Is(part, "BASE64") || Is(part, "8BIT") ||
                       Is(part, "7BIT")) {
                if (f("ENCODING", part)) {
                    return;
                }
            } else if (f("TYPE", part)) {
                return;
            }
        }
    }

    QByteArrayView Param(QByteArrayView wanted) const {
        QByteArrayView found;
        ForEachParam([&](QByteArrayView n, QByteArrayView v) {
            if (Is(n, wanted)) {
                found = v;
                return true;
            }
            return false;
        });
        return found;
    }

    // A TYPE value among the comma-separated ones, or a parameter of that name.
    bool HasType(QByteArrayView type) const {
        bool found = false;
        ForEachParam([&](QByteArrayView n, QByteArrayView v) {
            if (Is(n, type)) {
                found = true;
            } else if (Is(n, "TYPE")) {
                for (qsizetype s = 0; s <= v.size() && !found;) {
                    qsizetype e = v.indexOf(',', s);
                    if (e < 0) {
                        e = v.size();
                    }
                    found = Is(v.sliced(s, e - s).trimmed(), type);
                    s = e + 1;
                }
            }
            return found;
        });
        return found;
    }

    bool QuotedPrintable() const { return Is(Param("ENCODING"), "QUOTED-PRINTABLE"); }
    bool Binary() const {
        const QByteArrayView e = Param("ENCODING");
        return Is(e, "BASE64") || Is(e, "B");
    }
};

// Fills p from "group.NAME;P=V:value"; false for a line without a colon outside quotes (a
// quoted parameter value may hold one).
inline bool ParseProperty(QByteArrayView logical, int line, Property& p) {
    // One pass, stopping only at the few bytes that matter: names and parameters are short.
    static constexpr auto kStops = [] {
        std::array<bool, 256> stops{};
        stops[':'] = stops[';'] = stops['"'] = stops['.'] = true;
        return stops;
    }();
    const char* data = logical.data();
    const qsizetype size = logical.size();
    qsizetype colon = -1;
    qsizetype semicolon = -1;
    qsizetype dot = -1;  // the last one before the parameters: the group ends there
    bool quoted = false;
    for (qsizetype i = 0; i < size; ++i) {
        const char c = data[i];
        if (!kStops[static_cast<unsigned char>(c)]) {
            continue;
        }
        if (c == ':' && !quoted) {
            colon = i;
            break;
        }
        if (c == '"') {
            quoted = !quoted;
        } else if (c == ';') {
            semicolon = semicolon < 0 ? i : semicolon;
        } else if (c == '.' && semicolon < 0) {
            dot = i;
        }
    }
    if (colon < 0) {
        return false;
    }
    if (semicolon < 0) {
        semicolon = colon;
    }
    p.line = line;
    p.value = logical.sliced(colon + 1);
    const QByteArrayView head = logical.first(colon);
    p.name = Trimmed(head.first(semicolon));
    if (dot >= 0) {
        p.name = p.name.sliced(dot + 1 - (p.name.data() - data));
    }
    p.params = head.sliced(semicolon);
    return true;
}

// 2.1 escapes only the separators; 3.0 and 4.0 also write line breaks as \n, and Apple's cards
// escape double quotes and colons as well. Any other backslash stays as written. Calls put(c) for
// each character of the value and split() at each unescaped ";" while split() says it takes one.
// The same on the bytes of UTF-8, whose characters of more than one byte hold neither a
// backslash nor a semicolon.
template <class Char, class Split>
Char* Unescape(const Char* text, const Char* end, bool v21, Char* out, Split split) {
    for (; text < end; ++text) {
        const Char c = *text;
        if (c != u'\\' && c != u';') {
            *out++ = c;
            continue;
        }
        if (c == u'\\' && text + 1 < end) {
            const Char n = text[1];
            if (n == u';' || n == u',' || n == u'\\') {
                *out++ = n;
                ++text;
                continue;
            }
            if (!v21 && (n == u'n' || n == u'N')) {
                *out++ = Char(u'\n');
                ++text;
                continue;
            }
            if (!v21 && (n == u'"' || n == u':')) {
                *out++ = n;
                ++text;
                continue;
            }
        }
        if (c == u';' && split(out)) {
            continue;
        }
        *out++ = c;
    }
    return out;
}

// Unescape on bytes. The runs between backslashes and semicolons, most of a value, are copied
// eight bytes at a time as they are searched: a whole word is written even where only its first
// bytes count, which stays within out's room because out never runs ahead of text.
template <class Split>
char* UnescapeBytes(const char* text, const char* end, bool v21, char* out, Split split) {
    for (;;) {
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
        constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
        while (end - text >= 8) {
            std::uint64_t word;
            std::memcpy(&word, text, 8);
            std::memcpy(out, &word, 8);
            const std::uint64_t backslash = word ^ (kOnes * '\\');
            const std::uint64_t semicolon = word ^ (kOnes * ';');
            // A zero byte in either marks a match; the lowest flag is always a true one.
            const std::uint64_t found =
                ((backslash - kOnes) & ~backslash) | ((semicolon - kOnes) & ~semicolon);
            if (const std::uint64_t high = found & kHigh) {
                const int n = std::countr_zero(high) / 8;
                text += n;
                out += n;
                break;
            }
            text += 8;
            out += 8;
        }
#endif
        while (text < end && *text != '\\' && *text != ';') {
            *out++ = *text++;
        }
        if (text == end) {
            return out;
        }
        const char c = *text++;
        if (c == '\\' && text < end) {
            const char n = *text;
            if (n == ';' || n == ',' || n == '\\') {
                *out++ = n;
                ++text;
                continue;
            }
            if (!v21 && (n == 'n' || n == 'N')) {
                *out++ = '\n';
                ++text;
                continue;
            }
            if (!v21 && (n == '"' || n == ':')) {
                *out++ = n;
                ++text;
                continue;
            }
        }
        if (c == ';' && split(out)) {
            continue;
        }
        *out++ = c;
    }
}

// A structured value (N, ADR, ...): its components, split at unescaped ";", each unescaped.
class Components {
  public:
    static constexpr int kMaxParts = 8;  // the last one keeps any further ";"

    Components(QString text, bool v21) {
        if (!text.contains(u'\\')) {
            text_ = std::move(text);
            qsizetype start = 0;
            for (qsizetype i = 0; i < text_.size() && count_ + 1 < kMaxParts; ++i) {
                if (text_[i] == u';') {
                    parts_[count_++] = {start, i - start};
                    start = i + 1;
                }
            }
            parts_[count_++] = {start, text_.size() - start};
            return;
        }
        text_ = QString(text.size(), Qt::Uninitialized);
        qsizetype start = 0;
        const QChar* o = Unescape(text.constData(), text.constData() + text.size(), v21,
                                  text_.data(), [&](const QChar* at) {
                                      if (count_ + 1 >= kMaxParts) {
                                          return false;
                                      }
                                      const qsizetype end = at - text_.constData();
                                      parts_[count_++] = {start, end - start};
                                      start = end;
                                      return true;
                                  });
        const qsizetype end = o - text_.constData();
        parts_[count_++] = {start, end - start};
        text_.truncate(end);
    }

    QString Part(int i) const {
        if (i >= count_) {
            return QString();
        }
        const auto [start, length] = parts_[static_cast<std::size_t>(i)];
        return length == text_.size() ? text_ : text_.sliced(start, length);
    }

  private:
    QString text_;
    std::array<std::pair<qsizetype, qsizetype>, kMaxParts> parts_{};  // start and length
    int count_ = 0;
};

// A line that ends or begins a card, where a soft line break must not reach.
bool IsCardEdge(QByteArrayView line);

// RFC 6868: ^n, ^' and ^^ in a 4.0 parameter value.
QByteArray DecodeCaret(QByteArrayView v);

// "=XX" is a byte; a "=" not followed by two hex digits is a soft line break left behind.
QByteArray DecodeQuotedPrintable(QByteArrayView in);

// A text value, unescaped (see Unescape).
QString Unescaped(QString text, bool v21);

// The properties of a vCard one logical line at a time: folded lines (CR LF, LF or CR, then a
// space or a tab) joined, and a quoted-printable value that ends in "=" joined with the lines
// after it up to the next card's edge. A property joined so lives in the reader's storage
// until the next call.
class PropertyReader {
  public:
    enum class Line { Property, Blank, NotAProperty, End };

    explicit PropertyReader(QByteArrayView bytes) : cursor_(bytes) {}

    // The next logical line; a property is filled into p, and number is the line it begins at.
    Q_ALWAYS_INLINE Line Next(Property& p, int& number) {
        PhysicalLine first, next;
        if (!cursor_.Next(first)) {
            return Line::End;
        }
        number = first.number;
        QByteArrayView logical = first.text;
        if (cursor_.Peek(next) && IsFolded(next.text)) {
            joined_.truncate(0);  // keeps its storage for the next folded line
            joined_.append(first.text);
            while (cursor_.Peek(next) && IsFolded(next.text)) {
                joined_.append(next.text.sliced(1));
                cursor_.Next(next);
            }
            logical = joined_;
        }
        if (IsBlank(logical)) {
            return Line::Blank;
        }
        if (!ParseProperty(logical, first.number, p)) {
            return Line::NotAProperty;
        }
        if (p.value.endsWith('=') && p.QuotedPrintable()) {
            JoinSoftBreaks(p);
        }
        return Line::Property;
    }

  private:
    static bool IsFolded(QByteArrayView line) {
        return !line.isEmpty() && (line[0] == ' ' || line[0] == '\t');
    }
    void JoinSoftBreaks(Property& p);

    LineCursor cursor_;
    QByteArray joined_;      // a folded line
    QByteArray softJoined_;  // a value with soft line breaks
};

}  // namespace qomvar::exchange::vcard
