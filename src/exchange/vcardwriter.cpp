// vCard 3.0 (RFC 2426) and 4.0 (RFC 6350), UTF-8, lines folded at 75 octets.
#include "exchange/readers.h"
#include "phonebook/sjis.h"

namespace qomvar::exchange {
namespace {

QString Unicode(const QByteArray& stored) {
    QString t = sjis::Decode(stored);
    t.replace(QChar(kLineSeparator), u'\n');
    return t;
}

QString EscapeText(const QString& v) {
    QString out;
    out.reserve(v.size() + 8);
    for (const QChar c : v) {
        switch (c.unicode()) {
            case u'\\':
                out.append(QStringLiteral("\\\\"));
                break;
            case u',':
                out.append(QStringLiteral("\\,"));
                break;
            case u';':
                out.append(QStringLiteral("\\;"));
                break;
            case u'\n':
                out.append(QStringLiteral("\\n"));
                break;
            default:
                out.append(c);
        }
    }
    return out;
}

// RFC 6868 for a quoted parameter value.
QString EscapeParam(const QString& v) {
    QString out = v;
    out.replace(u'^', QStringLiteral("^^")).replace(u'\n', QStringLiteral("^n"));
    out.replace(u'"', QStringLiteral("^'"));
    return out;
}

// A number a tel: URI carries as it is (RFC 3966: digits and visual separators); anything else
// (full-width digits, blanks, words) stays a text value so that it comes back unchanged.
bool IsTelUri(const QString& number) {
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

// Folds one content line: at most 75 octets a line, never inside a UTF-8 sequence.
void AppendFolded(QByteArray& out, const QString& line) {
    const QByteArray bytes = line.toUtf8();
    qsizetype lineStart = 0;
    qsizetype room = 75;
    qsizetype pos = 0;
    while (bytes.size() - lineStart > room) {
        pos = lineStart + room;
        while (pos > lineStart && (static_cast<unsigned char>(bytes[pos]) & 0xC0) == 0x80) {
            --pos;
        }
        out.append(bytes.constData() + lineStart, pos - lineStart);
        out.append("\r\n ");
        lineStart = pos;
        room = 74;  // the leading blank counts
    }
    out.append(bytes.constData() + lineStart, bytes.size() - lineStart);
    out.append("\r\n");
}

}  // namespace

QByteArray VCardBytes(const RecordTables& tables, const std::vector<int>& order, bool version4) {
    QByteArray out;
    out.reserve(static_cast<qsizetype>(order.size()) * 300);
    constexpr std::array<Field, 4> kMarks = {Field::Chk1, Field::Chk2, Field::Chk3, Field::Chk4};
    for (const int index : order) {
        if (index < 0 || index >= tables.Count() || !tables.At(index).IsLive()) {
            continue;
        }
        const Record& r = tables.At(index);
        const QString name = Unicode(r[Field::Name]);
        const QString reading = Unicode(r[Field::Napr]);
        auto line = [&](const QString& l) { AppendFolded(out, l); };

        out.append("BEGIN:VCARD\r\n");
        out.append(version4 ? "VERSION:4.0\r\n" : "VERSION:3.0\r\n");
        line(QStringLiteral("FN:") + EscapeText(name));
        // N wants family and given names apart: the first blank of the name's first line
        // parts them, as in "山田 太郎".
        const QString first = name.section(u'\n', 0, 0);
        qsizetype blank = first.indexOf(u' ');
        if (const qsizetype wide = first.indexOf(QChar(0x3000));
            wide >= 0 && (blank < 0 || wide < blank)) {
            blank = wide;
        }
        const QString family = blank < 0 ? first : first.left(blank);
        const QString given = blank < 0 ? QString() : first.mid(blank + 1).trimmed();
        QString n = QStringLiteral("N");
        if (version4 && !reading.isEmpty()) {
            n += QStringLiteral(";SORT-AS=\"") + EscapeParam(reading) + u'"';
        }
        line(n + u':' + EscapeText(family) + u';' + EscapeText(given) + QStringLiteral(";;;"));
        if (!reading.isEmpty()) {
            if (!version4) {
                line(QStringLiteral("SORT-STRING:") + EscapeText(reading));
            }
            line(QStringLiteral("X-PHONETIC-LAST-NAME:") + EscapeText(reading));
        }
        const QString tels = Unicode(r[Field::Tel1]);
        for (const QString& number : tels.split(u'\n')) {
            if (number.isEmpty()) {
                continue;
            }
            if (version4 && IsTelUri(number)) {
                line(QStringLiteral("TEL;VALUE=uri:tel:") + number);
            } else {
                line(QStringLiteral("TEL:") + EscapeText(number));
            }
        }
        const QString zip = Unicode(r[Field::Zipc]);
        const QString address = Unicode(r[Field::Adr1]);
        if (!zip.isEmpty() || !address.isEmpty()) {
            // The whole address goes in the street: its lines and their order stay as written.
            line(QStringLiteral("ADR:;;") + EscapeText(address) + QStringLiteral(";;;") +
                 EscapeText(zip) + u';');
        }
        QByteArray remark = r[Field::Rmrk];
        if (remark.startsWith(kRemarkPrefix)) {
            remark = remark.sliced(kRemarkPrefix.size());
        }
        if (!remark.isEmpty()) {
            line(QStringLiteral("NOTE:") + EscapeText(Unicode(remark)));
        }
        if (r.IsSecret()) {
            out.append("CLASS:PRIVATE\r\n");
        }
        bool anyMark = false;
        QStringList marks;
        for (const Field m : kMarks) {
            anyMark = anyMark || !r[m].isEmpty();
            marks.append(EscapeText(Unicode(r[m])));
        }
        if (anyMark) {
            line(kMarksProperty + u':' + marks.join(u';'));
        }
        out.append("END:VCARD\r\n");
    }
    return out;
}

}  // namespace qomvar::exchange
