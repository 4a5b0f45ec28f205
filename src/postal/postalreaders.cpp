// SPDX-License-Identifier: MIT
#include "postal/postalreaders.h"

#include <QCoreApplication>

#include <QList>
#include <QSysInfo>
#include <cerrno>
#include <cstring>

#include "phonebook/sjis.h"

#ifdef QOMVAR_HAVE_ICONV
#include <iconv.h>
#endif

namespace qomvar {
namespace {

// The same JIS X 0208 cells mapped as Windows-31J maps them (JIS standard → Microsoft).
void TakeWindowsMappings(QString& text) {
    for (QChar& c : text) {
        switch (c.unicode()) {
            case u'\u2014':  // EM DASH, 1-1-29
                c = QChar(u'\u2015');
                break;
            case u'\u301C':  // WAVE DASH, 1-1-33
                c = QChar(u'\uFF5E');
                break;
            case u'\u2016':  // DOUBLE VERTICAL LINE, 1-1-34
                c = QChar(u'\u2225');
                break;
            case u'\u2212':  // MINUS SIGN, 1-1-61
                c = QChar(u'\uFF0D');
                break;
            case u'\u00A2':  // CENT SIGN, 1-1-81
                c = QChar(u'\uFFE0');
                break;
            case u'\u00A3':  // POUND SIGN, 1-1-82
                c = QChar(u'\uFFE1');
                break;
            case u'\u00AC':  // NOT SIGN, 1-2-44
                c = QChar(u'\uFFE2');
                break;
            default:
                break;
        }
    }
}

bool IsDigits(QByteArrayView text, qsizetype count) {
    if (text.size() != count) {
        return false;
    }
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// Calls line for every line of bytes without its CR LF or LF.
template <class F>
void ForEachLine(QByteArrayView bytes, F line) {
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0) {
            end = bytes.size();
        }
        QByteArrayView text = bytes.sliced(start, end - start);
        if (text.endsWith('\r')) {
            text.chop(1);
        }
        line(text);
        start = end + 1;
    }
}

void AddCandidate(QStringView candidate, quint32 code, std::vector<PostalIndex::Entry>& entries) {
    // An SKK annotation follows a ";"; it is no part of the address.
    const qsizetype semicolon = candidate.indexOf(u';');
    if (semicolon >= 0) {
        candidate = candidate.first(semicolon);
    }
    PostalIndex::Entry e;
    e.code = code;
    const qsizetype at = candidate.indexOf(u" @ ");
    if (at >= 0) {
        e.office = candidate.first(at).trimmed().toString();
        e.address = candidate.sliced(at + 3).trimmed().toString();
    } else {
        e.address = candidate.trimmed().toString();
        // No town name holds a parenthesis: the few there are remain of the postal service's
        // notes, whose outer parentheses the dictionary lost ("…高層棟）（１階").
        e.address.remove(u'（').remove(u'）');
    }
    entries.push_back(std::move(e));
}

// Splits one CSV line into its fields (quoted or not, "" inside quotes for one quote). The
// bytes are Shift-JIS, whose trail bytes are never a quote or a comma.
std::vector<QByteArray> CsvFields(QByteArrayView line) {
    std::vector<QByteArray> fields(1);
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                fields.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// The town as a lookup should give it: the notes the postal service writes in place of a town
// name become nothing, and the parenthesised list of the parts a code covers goes to detail.
QString CleanTown(QString town, QString* detail, bool* opensParenthesis) {
    *opensParenthesis = false;
    if (town == u"以下に掲載がない場合" || town.endsWith(u"の次に番地がくる場合") ||
        (town.endsWith(u"一円") && town.size() > 2)) {
        return {};
    }
    const qsizetype open = town.indexOf(u'（');
    if (open >= 0) {
        *opensParenthesis = !town.contains(u'）');
        *detail = town.sliced(open);
        town.truncate(open);
    }
    return town;
}

qsizetype CountReplacement(const QString& text) {
    return text.count(QChar(QChar::ReplacementCharacter));
}

// One converter for all the lines of a file: opening one costs far more than a line.
class EucJis2004Decoder {
  public:
    EucJis2004Decoder() {
#ifdef QOMVAR_HAVE_ICONV
        // glibc's EUC-JISX0213 is EUC-JIS-2004 (JIS X 0213 with the 2004 additions); Qt's and
        // ICU's converters have no JIS X 0213 at all.
        cd_ = iconv_open(QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE",
                         "EUC-JISX0213");
#endif
    }
    ~EucJis2004Decoder() {
#ifdef QOMVAR_HAVE_ICONV
        if (IsValid()) {
            iconv_close(cd_);
        }
#endif
    }
    EucJis2004Decoder(const EucJis2004Decoder&) = delete;
    EucJis2004Decoder& operator=(const EucJis2004Decoder&) = delete;

    bool IsValid() const {
#ifdef QOMVAR_HAVE_ICONV
        return cd_ != reinterpret_cast<iconv_t>(-1);
#else
        return false;
#endif
    }

    QString Decode(QByteArrayView bytes, qsizetype* invalid) {
        *invalid = 0;
        QString text;
        if (!IsValid()) {
            *invalid = bytes.size();
            return text;
        }
#ifdef QOMVAR_HAVE_ICONV
        // Every character takes at least as many bytes as UTF-16 units; the room grows should
        // a converter ever want more.
        text.resize(bytes.size() + 2);
        char* in = const_cast<char*>(bytes.data());
        std::size_t inLeft = static_cast<std::size_t>(bytes.size());
        char* out = reinterpret_cast<char*>(text.data());
        std::size_t outLeft = static_cast<std::size_t>(text.size()) * sizeof(char16_t);
        const auto grow = [&] {
            const qsizetype used = (out - reinterpret_cast<char*>(text.data())) / 2;
            text.resize(text.size() * 2);
            out = reinterpret_cast<char*>(text.data() + used);
            outLeft = static_cast<std::size_t>(text.size() - used) * sizeof(char16_t);
        };
        const auto putReplacement = [&] {
            // A base character held back for a combining mark comes out first.
            while (iconv(cd_, nullptr, nullptr, &out, &outLeft) == static_cast<std::size_t>(-1) &&
                   errno == E2BIG) {
                grow();
            }
            if (outLeft < sizeof(char16_t)) {
                grow();
            }
            const char16_t r = QChar::ReplacementCharacter;
            std::memcpy(out, &r, sizeof r);
            out += sizeof r;
            outLeft -= sizeof r;
            ++*invalid;
        };
        while (inLeft > 0) {
            if (iconv(cd_, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1)) {
                break;
            }
            if (errno == E2BIG) {
                grow();
            } else if (errno == EILSEQ) {
                putReplacement();
                ++in;
                --inLeft;
            } else {  // EINVAL: the bytes end inside a character
                putReplacement();
                inLeft = 0;
            }
        }
        while (iconv(cd_, nullptr, nullptr, &out, &outLeft) == static_cast<std::size_t>(-1) &&
               errno == E2BIG) {
            grow();
        }
        text.resize(static_cast<qsizetype>(out - reinterpret_cast<char*>(text.data())) /
                    static_cast<qsizetype>(sizeof(char16_t)));
        TakeWindowsMappings(text);
#endif
        return text;
    }

  private:
#ifdef QOMVAR_HAVE_ICONV
    iconv_t cd_;
#endif
};

}  // namespace

bool CanDecodeEucJis2004() {
    return EucJis2004Decoder().IsValid();
}

QString DecodeEucJis2004(QByteArrayView bytes, qsizetype* invalid) {
    return EucJis2004Decoder().Decode(bytes, invalid);
}

PostalReadReport ReadSkkZipcode(QByteArrayView bytes, std::vector<PostalIndex::Entry>& entries) {
    PostalReadReport report;
    EucJis2004Decoder decoder;
    if (!decoder.IsValid()) {
        report.error = QCoreApplication::translate("PostalDictionary",
                                                   "EUC-JIS-2004 の文字を読む変換がありません。");
        return report;
    }
    const std::size_t before = entries.size();
    ForEachLine(bytes, [&](QByteArrayView line) {
        if (line.isEmpty() || line.startsWith(';')) {
            return;
        }
        const qsizetype space = line.indexOf(' ');
        const QByteArrayView key = space < 0 ? line : line.first(space);
        const QByteArrayView rest = space < 0 ? QByteArrayView() : line.sliced(space + 1);
        if (!IsDigits(key, 7) || !rest.startsWith('/')) {
            ++report.skippedLines;
            return;
        }
        qsizetype invalid = 0;
        const QString candidates = decoder.Decode(rest, &invalid);
        report.invalidBytes += invalid;
        const quint32 code = QByteArray(key.data(), key.size()).toUInt();
        const std::size_t atStart = entries.size();
        for (QStringView c : QStringView(candidates).split(u'/', Qt::SkipEmptyParts)) {
            AddCandidate(c, code, entries);
        }
        if (entries.size() == atStart) {
            ++report.skippedLines;
        }
    });
    report.places = static_cast<qsizetype>(entries.size() - before);
    return report;
}

PostalReadReport ReadKenAll(QByteArrayView bytes, std::vector<PostalIndex::Entry>& entries) {
    PostalReadReport report;
    const std::size_t before = entries.size();
    // A town whose parenthesised list runs over several lines of one code: the lines after the
    // first only go on with the list.
    const QByteArray closing = sjis::Literal(u"）");
    quint32 continuing = 0;
    bool inContinuation = false;
    ForEachLine(bytes, [&](QByteArrayView line) {
        if (line.isEmpty()) {
            return;
        }
        const std::vector<QByteArray> f = CsvFields(line);
        if (f.size() != 15 || !IsDigits(f[2], 7)) {
            ++report.skippedLines;
            return;
        }
        const quint32 code = f[2].toUInt();
        if (inContinuation && code == continuing) {
            inContinuation = !sjis::ContainsChars(f[8], closing);
            entries.back().detail += sjis::Decode(f[8]);
            return;
        }
        inContinuation = false;
        if (f[13] == "2") {
            return;
        }
        const QString prefecture = sjis::Decode(f[6]);
        const QString city = sjis::Decode(f[7]);
        PostalIndex::Entry e;
        bool opens = false;
        const QString town = CleanTown(sjis::Decode(f[8]), &e.detail, &opens);
        if (opens) {
            inContinuation = true;
            continuing = code;
        }
        e.code = code;
        e.address = prefecture + city + town;
        report.invalidBytes += CountReplacement(e.address);
        entries.push_back(std::move(e));
    });
    report.places = static_cast<qsizetype>(entries.size() - before);
    return report;
}

}  // namespace qomvar
