// vCard 2.1 (as Japanese feature phones write it), 3.0 (RFC 2426) and 4.0 (RFC 6350).
#include <QList>
#include <optional>

#include "exchange/exchange.h"
#include "exchange/incoming.h"
#include "exchange/inputtext.h"
#include "exchange/readers.h"

namespace qomvar {
namespace {

using exchange::IncomingEntry;
using exchange::SourceText;
using exchange::TextEncoding;
using Kind = ImportNote::Kind;

struct PhysicalLine {
    QByteArrayView text;
    int number = 0;
};

std::vector<PhysicalLine> SplitLines(QByteArrayView bytes) {
    std::vector<PhysicalLine> lines;
    lines.reserve(static_cast<std::size_t>(bytes.size() / 24 + 1));
    qsizetype start = 0;
    int number = 1;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') {
            continue;
        }
        lines.push_back({bytes.sliced(start, i - start), number++});
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            ++i;
        }
        start = i + 1;
    }
    if (start < bytes.size()) {
        lines.push_back({bytes.sliced(start), number});
    }
    return lines;
}

struct Param {
    QByteArray name;  // upper case; a bare 2.1 parameter is given the name it stands for
    QByteArray value;
};

struct Property {
    int line = 0;
    QByteArray name;  // upper case, without its group
    std::vector<Param> params;
    QByteArray value;

    QByteArray ParamValue(QByteArrayView param) const {
        for (const auto& p : params) {
            if (p.name == param) {
                return p.value;
            }
        }
        return {};
    }
    // A TYPE value among the comma-separated ones, or a parameter of that name.
    bool HasType(QByteArrayView type) const {
        for (const auto& p : params) {
            if (p.name == type) {
                return true;
            }
            if (p.name == "TYPE") {
                for (const QByteArray& t : p.value.split(',')) {
                    if (t.trimmed().toUpper() == type) {
                        return true;
                    }
                }
            }
        }
        return false;
    }
    bool QuotedPrintable() const { return ParamValue("ENCODING").toUpper() == "QUOTED-PRINTABLE"; }
    bool Binary() const {
        const QByteArray e = ParamValue("ENCODING").toUpper();
        return e == "BASE64" || e == "B";
    }
};

bool IsBlank(QByteArrayView line) {
    for (const char c : line) {
        if (c != ' ' && c != '\t') {
            return false;
        }
    }
    return true;
}

bool StartsWithNoCase(QByteArrayView text, QByteArrayView prefix) {
    return text.size() >= prefix.size() &&
           text.first(prefix.size()).compare(prefix, Qt::CaseInsensitive) == 0;
}

bool IsCardEnd(QByteArrayView line) {
    return StartsWithNoCase(line.trimmed(), "END:VCARD");
}

// RFC 6868: ^n, ^' and ^^ in a 4.0 parameter value.
QByteArray DecodeCaret(const QByteArray& v) {
    if (!v.contains('^')) {
        return v;
    }
    QByteArray out;
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (v[i] == '^' && i + 1 < v.size()) {
            const char n = v[i + 1];
            if (n == 'n' || n == 'N') {
                out.append('\n');
                ++i;
                continue;
            }
            if (n == '\'') {
                out.append('"');
                ++i;
                continue;
            }
            if (n == '^') {
                out.append('^');
                ++i;
                continue;
            }
        }
        out.append(v[i]);
    }
    return out;
}

// Splits "group.NAME;P=V;BARE:value"; nullopt when there is no colon.
std::optional<Property> ParseProperty(const QByteArray& logical, int line, bool v4) {
    qsizetype colon = -1;
    bool quoted = false;
    for (qsizetype i = 0; i < logical.size(); ++i) {
        const char c = logical[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (c == ':' && !quoted) {
            colon = i;
            break;
        }
    }
    if (colon < 0) {
        return std::nullopt;
    }
    Property p;
    p.line = line;
    p.value = logical.sliced(colon + 1);
    const QByteArrayView head = QByteArrayView(logical).first(colon);
    std::vector<QByteArrayView> parts;
    qsizetype start = 0;
    quoted = false;
    for (qsizetype i = 0; i <= head.size(); ++i) {
        if (i < head.size() && head[i] == '"') {
            quoted = !quoted;
        }
        if (i == head.size() || (head[i] == ';' && !quoted)) {
            parts.push_back(head.sliced(start, i - start));
            start = i + 1;
        }
    }
    QByteArrayView name = parts.front().trimmed();
    if (const qsizetype dot = name.lastIndexOf('.'); dot >= 0) {
        name = name.sliced(dot + 1);
    }
    p.name = name.toByteArray().toUpper();
    for (std::size_t k = 1; k < parts.size(); ++k) {
        const QByteArrayView part = parts[k].trimmed();
        if (part.isEmpty()) {
            continue;
        }
        Param param;
        const qsizetype eq = part.indexOf('=');
        if (eq < 0) {
            // vCard 2.1 writes bare values: TEL;HOME;VOICE, SOUND;X-IRMC-N, QUOTED-PRINTABLE.
            const QByteArray bare = part.toByteArray().toUpper();
            if (bare == "QUOTED-PRINTABLE" || bare == "BASE64" || bare == "8BIT" ||
                bare == "7BIT") {
                param = {"ENCODING", bare};
            } else {
                param = {"TYPE", bare};
            }
        } else {
            param.name = part.first(eq).trimmed().toByteArray().toUpper();
            QByteArray value = part.sliced(eq + 1).trimmed().toByteArray();
            if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"')) {
                value = value.sliced(1, value.size() - 2);
            }
            param.value = v4 ? DecodeCaret(value) : value;
        }
        p.params.push_back(std::move(param));
    }
    return p;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// "=XX" is a byte; a "=" not followed by two hex digits is a soft line break left behind.
QByteArray DecodeQuotedPrintable(QByteArrayView in) {
    QByteArray out;
    out.reserve(in.size() / 3 + 8);
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] != '=') {
            out.append(in[i]);
            continue;
        }
        if (i + 2 < in.size() && HexDigit(in[i + 1]) >= 0 && HexDigit(in[i + 2]) >= 0) {
            out.append(static_cast<char>(HexDigit(in[i + 1]) * 16 + HexDigit(in[i + 2])));
            i += 2;
        }
    }
    return out;
}

// Backslash escapes of text values. 2.1 escapes only the separators; 3.0 and 4.0 also write
// line breaks as \n.
QString Unescape(QStringView v, bool v21) {
    if (!v.contains(u'\\')) {
        return v.toString();
    }
    QString out;
    out.reserve(v.size());
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (v[i] == u'\\' && i + 1 < v.size()) {
            const QChar n = v[i + 1];
            if (n == u';' || n == u',' || n == u'\\') {
                out.append(n);
                ++i;
                continue;
            }
            if (!v21 && (n == u'n' || n == u'N')) {
                out.append(u'\n');
                ++i;
                continue;
            }
        }
        out.append(v[i]);
    }
    return out;
}

// The components of a structured value (N, ADR, SOUND;X-IRMC-N), split at unescaped ";".
std::vector<QString> SplitStructured(const QString& v, bool v21) {
    std::vector<QString> parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= v.size(); ++i) {
        if (i < v.size() && v[i] == u'\\') {
            ++i;
            continue;
        }
        if (i == v.size() || v[i] == u';') {
            parts.push_back(Unescape(QStringView(v).sliced(start, i - start), v21));
            start = i + 1;
        }
    }
    return parts;
}

QString Part(const std::vector<QString>& parts, std::size_t i) {
    return i < parts.size() ? parts[i] : QString();
}

bool IsAsciiAlnum(QChar c) {
    return c.unicode() < 0x80 && c.isLetterOrNumber();
}

// Japanese order, largest first: prefecture, city, street. A blank only between Latin words.
void AppendAddressPart(QString& line, const QString& part) {
    const QString p = part.trimmed();
    if (p.isEmpty()) {
        return;
    }
    if (!line.isEmpty() && IsAsciiAlnum(line.back()) && IsAsciiAlnum(p.front())) {
        line.append(u' ');
    }
    line.append(p);
}

QString ComposeAddress(const std::vector<QString>& adr) {
    QString first;
    AppendAddressPart(first, Part(adr, 4));  // region
    AppendAddressPart(first, Part(adr, 3));  // locality
    // The street as written, with its own line breaks: our own export keeps the whole
    // address there.
    const QString street = Part(adr, 2);
    if (!street.trimmed().isEmpty()) {
        if (!first.isEmpty() && IsAsciiAlnum(first.back()) && IsAsciiAlnum(street.front())) {
            first.append(u' ');
        }
        first.append(first.isEmpty() ? street : street.trimmed());
    }
    QStringList lines;
    for (const QString& l : {first, Part(adr, 1).trimmed(), Part(adr, 0).trimmed()}) {
        if (!l.isEmpty()) {
            lines.append(l);
        }
    }
    const QString country = Part(adr, 6).trimmed();
    static const QStringList kJapan = {QStringLiteral("日本"), QStringLiteral("日本国"),
                                       QStringLiteral("JAPAN"), QStringLiteral("JP")};
    if (!country.isEmpty() && !kJapan.contains(country.toUpper())) {
        lines.append(country);
    }
    return lines.join(u'\n');
}

struct Card {
    int line = 0;
    bool v21 = false;
    bool v4 = false;
    SourceText fn;
    std::vector<QString> n;
    int nLine = 0;
    QString nSortAs;
    SourceText sortString;
    SourceText phoneticLast, phoneticMiddle, phoneticFirst;
    SourceText sound;
    struct Address {
        std::vector<QString> parts;
        int line = 0;
        bool preferred = false;
    };
    std::vector<Address> addresses;
    std::vector<SourceText> notes;
    SourceText org;
    bool binaryOpen = false;  // a 2.1 base64 value whose lines may follow without a blank
    IncomingEntry entry;
};

class VCardReader {
  public:
    explicit VCardReader(const exchange::InputText& in) : in_(in) {}

    void Run() {
        const std::vector<PhysicalLine> lines = SplitLines(in_.bytes);
        std::size_t i = 0;
        while (i < lines.size()) {
            const PhysicalLine& first = lines[i];
            QByteArray logical = first.text.toByteArray();
            ++i;
            while (i < lines.size() && !lines[i].text.isEmpty() &&
                   (lines[i].text[0] == ' ' || lines[i].text[0] == '\t')) {
                logical.append(lines[i].text.sliced(1));
                ++i;
            }
            if (IsBlank(logical)) {
                if (card_) {
                    card_->binaryOpen = false;
                }
                continue;
            }
            std::optional<Property> p = ParseProperty(logical, first.number, card_ && card_->v4);
            if (!p) {
                if (card_ && card_->binaryOpen) {
                    continue;  // 2.1 base64 lines need not be folded
                }
                Misplaced(first.number);
                continue;
            }
            if (p->QuotedPrintable()) {
                // Soft line breaks: a value ending in "=" goes on in the next line.
                while (p->value.endsWith('=') && i < lines.size() && !IsCardEnd(lines[i].text)) {
                    p->value.chop(1);
                    p->value.append(lines[i].text);
                    ++i;
                }
            }
            Handle(*p);
        }
        if (card_) {
            card_->entry.Note(Kind::Unterminated, card_->line, QString());
            Finish();
        }
    }

    std::vector<IncomingEntry> entries;
    std::vector<ImportNote> otherNotes;

  private:
    void Misplaced(int line) {
        if (card_ && nested_ == 0) {
            card_->entry.Note(Kind::BadLine, line, QString());
        } else if (!card_) {
            otherNotes.push_back({Kind::BadLine, line});
        }
    }

    QString Text(const Property& p) const {
        QByteArray bytes = p.value;
        if (p.QuotedPrintable()) {
            bytes = DecodeQuotedPrintable(bytes);
        }
        return exchange::DecodeCharset(bytes, p.ParamValue("CHARSET"), in_.encoding);
    }
    QString Unescaped(const Property& p) const { return Unescape(Text(p), card_->v21); }
    std::vector<QString> Structured(const Property& p) const {
        return SplitStructured(Text(p), card_->v21);
    }

    void Handle(const Property& p) {
        if (p.name == "BEGIN" && p.value.trimmed().toUpper() == "VCARD") {
            if (!card_) {
                card_.emplace();
                card_->line = p.line;
            } else {
                // A card inside a card (2.1 AGENT): nothing of it is kept.
                if (nested_++ == 0) {
                    card_->entry.NotKept(QStringLiteral("AGENT"), p.line);
                }
            }
            return;
        }
        if (!card_) {
            Misplaced(p.line);
            return;
        }
        if (p.name == "END" && p.value.trimmed().toUpper() == "VCARD") {
            if (nested_ > 0) {
                --nested_;
            } else {
                Finish();
            }
            return;
        }
        if (nested_ > 0) {
            return;
        }
        Card& c = *card_;
        c.binaryOpen = c.v21 && p.Binary();
        const QByteArray& name = p.name;
        if (name == "VERSION") {
            const QByteArray v = p.value.trimmed();
            c.v21 = v.startsWith("2.");
            c.v4 = v.startsWith("4.");
        } else if (name == "FN") {
            if (c.fn.text.trimmed().isEmpty()) {
                c.fn = {Unescaped(p), p.line};
            } else {
                c.entry.NotKept(QStringLiteral("FN"), p.line);
            }
        } else if (name == "N") {
            c.n = Structured(p);
            c.nLine = p.line;
            c.nSortAs = QString::fromUtf8(p.ParamValue("SORT-AS"));
        } else if (name == "SORT-STRING") {
            c.sortString = {Unescaped(p), p.line};
        } else if (name == "X-PHONETIC-LAST-NAME") {
            c.phoneticLast = {Unescaped(p), p.line};
        } else if (name == "X-PHONETIC-MIDDLE-NAME") {
            c.phoneticMiddle = {Unescaped(p), p.line};
        } else if (name == "X-PHONETIC-FIRST-NAME") {
            c.phoneticFirst = {Unescaped(p), p.line};
        } else if (name == "SOUND" && p.HasType("X-IRMC-N")) {
            const std::vector<QString> parts = Structured(p);
            c.sound = {exchange::JoinNameParts({Part(parts, 0), Part(parts, 1), Part(parts, 2)}),
                       p.line};
        } else if (name == "TEL") {
            c.entry.tels.push_back({TelNumber(p), p.line});
        } else if (name == "ADR") {
            c.addresses.push_back(
                {Structured(p), p.line, p.HasType("PREF") || !p.ParamValue("PREF").isEmpty()});
        } else if (name == "NOTE") {
            c.notes.push_back({Unescaped(p), p.line});
        } else if (name == "CLASS") {
            const QByteArray v = p.value.trimmed().toUpper();
            c.entry.secret = c.entry.secret || v == "PRIVATE" || v == "CONFIDENTIAL";
        } else if (name == kMarksProperty.toLatin1()) {
            const std::vector<QString> marks = Structured(p);
            for (std::size_t m = 0; m < 4; ++m) {
                c.entry.marks[m] = {Part(marks, m), p.line};
            }
        } else if (name == "ORG") {
            if (c.org.text.isEmpty()) {
                const std::vector<QString> parts = Structured(p);
                c.org = {exchange::JoinNameParts({Part(parts, 0), Part(parts, 1)}), p.line};
            } else {
                c.entry.NotKept(QStringLiteral("ORG"), p.line);
            }
        } else if (name == "PRODID" || name == "REV" || name == "UID" || name == "KIND" ||
                   name == "X-IRMC-LUID" || name == "X-ABLABEL") {
            // About the card or its writer, not about the person.
        } else {
            c.entry.NotKept(QString::fromLatin1(name.isEmpty() ? QByteArray("?") : name), p.line);
        }
    }

    QString TelNumber(const Property& p) const {
        QString v = Unescaped(p).trimmed();
        if (v.startsWith(QStringLiteral("tel:"), Qt::CaseInsensitive)) {
            v = QString::fromUtf8(QByteArray::fromPercentEncoding(v.sliced(4).toUtf8()));
        }
        return v;
    }

    void Finish() {
        Card& c = *card_;
        IncomingEntry& e = c.entry;
        e.line = c.line;
        if (!c.fn.text.trimmed().isEmpty()) {
            e.name = c.fn;
        } else if (const QString fromN = exchange::JoinNameParts(
                       {Part(c.n, 3), Part(c.n, 0), Part(c.n, 1), Part(c.n, 2), Part(c.n, 4)});
                   !fromN.isEmpty()) {
            e.name = {fromN, c.nLine};
        } else if (!c.org.text.isEmpty()) {
            e.name = c.org;
            e.Note(Kind::NameFrom, c.org.line, QStringLiteral("ORG"));
            c.org = {};
        }
        if (!c.org.text.isEmpty()) {
            e.NotKept(QStringLiteral("ORG"), c.org.line);
        }

        const QString phonetic = exchange::JoinNameParts(
            {c.phoneticLast.text, c.phoneticMiddle.text, c.phoneticFirst.text});
        const int phoneticLine =
            c.phoneticLast.line
                ? c.phoneticLast.line
                : (c.phoneticMiddle.line ? c.phoneticMiddle.line : c.phoneticFirst.line);
        if (!c.sortString.text.trimmed().isEmpty()) {
            e.reading = c.sortString;
        } else if (!phonetic.isEmpty()) {
            e.reading = {phonetic, phoneticLine};
        } else if (!c.nSortAs.trimmed().isEmpty()) {
            const QStringList parts = c.nSortAs.split(u',');
            QString joined;
            for (const QString& part : parts) {
                joined = exchange::JoinNameParts({joined, part});
            }
            e.reading = {joined, c.nLine};
        } else if (!c.sound.text.isEmpty()) {
            e.reading = c.sound;
        }

        if (!c.addresses.empty()) {
            std::size_t chosen = 0;
            for (std::size_t a = 0; a < c.addresses.size(); ++a) {
                if (c.addresses[a].preferred) {
                    chosen = a;
                    break;
                }
            }
            for (std::size_t a = 0; a < c.addresses.size(); ++a) {
                const Card::Address& adr = c.addresses[a];
                if (a == chosen) {
                    e.address = {ComposeAddress(adr.parts), adr.line};
                    e.postalCode = {Part(adr.parts, 5), adr.line};
                } else {
                    e.NotKept(QStringLiteral("ADR"), adr.line);
                }
            }
        }
        if (!c.notes.empty()) {
            QStringList texts;
            for (const SourceText& n : c.notes) {
                texts.append(n.text);
            }
            e.remark = {texts.join(u'\n'), c.notes.front().line};
        }
        entries.push_back(std::move(e));
        card_.reset();
        nested_ = 0;
    }

    const exchange::InputText& in_;
    std::optional<Card> card_;
    int nested_ = 0;
};

}  // namespace

namespace exchange {

ImportResult ReadVCard(const InputText& in, const ImportOptions& options) {
    VCardReader reader(in);
    reader.Run();
    if (reader.entries.empty()) {
        return FailedImport(SourceFormat::VCard, QStringLiteral("vCard の項目が見つかりません"));
    }
    return FitEntries(std::move(reader.entries), std::move(reader.otherNotes), SourceFormat::VCard,
                      options);
}

}  // namespace exchange

ImportResult ImportVCard(QByteArrayView bytes, const ImportOptions& options) {
    return exchange::ReadVCard(exchange::PrepareInput(bytes), options);
}

}  // namespace qomvar
