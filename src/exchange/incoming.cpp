// SPDX-License-Identifier: MIT
#include "exchange/incoming.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <bitset>
#include <cstring>
#include <limits>

#include "exchange/inputtext.h"
#include "phonebook/kanarows.h"
#include "phonebook/sjis.h"

namespace qomvar::exchange {

// A field as the entry form would store it, still in Unicode: the source's own text where
// nothing had to change, else the changed copy.
struct PreparedField {
    // An undecoded source that needs nothing changed is encoded straight from its bytes: done.
    bool done = false;
    FieldBytes bytes;
    QByteArrayView source;  // the bytes it was encoded from
    QStringView text;
    QString changed;
    std::vector<char16_t> decoded;  // an undecoded source's text, reused from entry to entry
    QString fromQt;                 // or Qt's, for what the quick decoder leaves to it
    int line = 0;
    const QString* caption = nullptr;
};

namespace {
using Prepared = PreparedField;

using Kind = ImportNote::Kind;

// What the report calls each field.
QString NameOf(Field f) {
    return ReportNameOf(f);
}
bool OneLine(Field f) {
    return InfoOf(f).lines == FieldLines::One;
}
const QString kCaptionName = NameOf(Field::Name);
const QString kCaptionReading = NameOf(Field::Reading);
const QString kCaptionTel = NameOf(Field::Phone);
const QString kCaptionPostalCode = NameOf(Field::PostalCode);
const QString kCaptionAddress = NameOf(Field::Address);
const QString kCaptionRemark = NameOf(Field::Remarks);
const std::array<QString, 4> kCaptionMarks = {NameOf(Field::Mark1), NameOf(Field::Mark2),
                                              NameOf(Field::Mark3), NameOf(Field::Mark4)};

// The reading of an entry whose name no kana row holds: "?" lies in the range of the 他 tab.
const QByteArray kOtherReading = QByteArrayLiteral("?");
const QByteArray kGeta = QByteArrayLiteral("\x81\xAC");  // 〓

// Unicode keeps apart some characters that JIS X 0208 has once; Macs and phones write the form
// Windows-31J does not map. They are the same character, so they take the directory's form.
char16_t JisVariant(char16_t c) {
    switch (c) {
        case 0x301C:
            return 0xFF5E;  // 〜 WAVE DASH
        case 0x2016:
            return 0x2225;  // ‖ DOUBLE VERTICAL LINE
        case 0x2212:
            return 0xFF0D;  // − MINUS SIGN
        case 0x00A2:
            return 0xFFE0;  // ¢
        case 0x00A3:
            return 0xFFE1;  // £
        case 0x00AC:
            return 0xFFE2;  // ¬
        case 0x2014:
            return 0x2015;  // — EM DASH
        default:
            return 0;
    }
}

// True when Normalize changes or drops c.
bool Changes(char16_t c, bool oneLine) {
    if (c < 0xAD) {
        return (c < 0x20 && !(c == u'\n' && !oneLine)) || c == u'"' || c >= 0x7F;
    }
    return c >= 0x2014 && c <= 0x301C && JisVariant(c);
}

// The characters Normalize changes in a field of many lines ([0]) and of one ([1]), for
// encoding what needs no change straight from its bytes.
const std::bitset<0x10000>& Changed(bool oneLine) {
    static const std::array<std::bitset<0x10000>, 2> sets = [] {
        std::array<std::bitset<0x10000>, 2> s;
        for (char32_t c = 0; c < 0x10000; ++c) {
            s[0][c] = Changes(static_cast<char16_t>(c), false);
            s[1][c] = Changes(static_cast<char16_t>(c), true);
        }
        return s;
    }();
    return sets[oneLine ? 1 : 0];
}

// Encoders of the values that need no change, for fields of many lines ([0]) and of one ([1]).
const sjis::Utf8Encoder& EncoderOfUnchanged(bool oneLine) {
    static const std::array<sjis::Utf8Encoder, 2> encoders = {sjis::Utf8Encoder(Changed(false)),
                                                              sjis::Utf8Encoder(Changed(true))};
    return encoders[oneLine ? 1 : 0];
}

// The text as the entry form would store it, still in Unicode: line breaks as '\n' (none in a
// one-line field), no control characters, apostrophes for double quotes. An undecoded source
// that needs no change is encoded at once instead, to into (else the field's bytes).
void Normalize(const SourceText& src, const QString& caption, bool oneLine,
               std::vector<ImportNote>& notes, Prepared& field, FieldBytes* into = nullptr) {
    field.line = src.line;
    field.caption = &caption;
    field.done = false;
    field.source = src.utf8;
    field.text = {};
    FieldBytes& encoded = into ? *into : field.bytes;
    if (!into) {
        encoded.Clear();
    }
    if (!src.utf8.isEmpty()) {
        // Never more Shift-JIS bytes than UTF-8 ones: one for ASCII, at most two for the rest.
        const qsizetype written =
            EncoderOfUnchanged(oneLine).EncodeInto(src.utf8, encoded.Room(src.utf8.size()), true);
        if (written >= 0) {
            encoded.Grow(written);
            field.done = true;
            return;
        }
    }
    QStringView in = src.text;
    if (!src.utf8.isEmpty()) {
        if (field.decoded.size() < static_cast<std::size_t>(src.utf8.size())) {
            field.decoded.resize(static_cast<std::size_t>(src.utf8.size()));
        }
        const qsizetype length = DecodeUtf8(src.utf8, field.decoded.data());
        if (length >= 0) {
            in = QStringView(field.decoded.data(), length);
        } else {
            field.fromQt = FromUtf8(src.utf8);
            in = field.fromQt;
        }
    }
    // Most values need nothing: hand them on without a copy. A line break in a field of many
    // lines stays as it is.
    bool clean = true;
    for (const QChar ch : in) {
        if (Changes(ch.unicode(), oneLine)) {
            clean = false;
            break;
        }
    }
    if (clean) {
        field.text = in;
        return;
    }
    // Nothing grows: written straight into a buffer of the input's length.
    QString& out = field.changed;
    out = QString(in.size(), Qt::Uninitialized);
    QChar* o = out.data();
    bool breaks = false, controls = false, quotes = false, tabs = false, yen = false;
    for (qsizetype i = 0; i < in.size(); ++i) {
        char16_t c = in[i].unicode();
        if (c == u'\r') {
            if (i + 1 < in.size() && in[i + 1] == u'\n') {
                ++i;
            }
            c = u'\n';
        }
        if (c == u'\n') {
            if (oneLine) {
                breaks = true;
            } else {
                *o++ = QChar(c);
            }
            continue;
        }
        if (c == u'\t') {
            tabs = true;
            *o++ = u' ';
            continue;
        }
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F)) {
            controls = true;
            continue;
        }
        if (c == u'"') {
            quotes = true;
            *o++ = u'\'';
            continue;
        }
        if (c == 0x00A5) {
            yen = true;
            *o++ = QChar(0xFFE5);
            continue;
        }
        if (const char16_t v = JisVariant(c)) {
            c = v;
        }
        *o++ = QChar(c);
    }
    out.truncate(o - out.constData());
    auto note = [&](Kind kind, const QString& detail, const QString& replacement = {}) {
        ImportNote n{kind, src.line, caption, detail, replacement};
        notes.push_back(n);
    };
    if (breaks) {
        note(Kind::Removed, QCoreApplication::translate("ImportReport", "改行"));
    }
    if (controls) {
        note(Kind::Removed, QCoreApplication::translate("ImportReport", "制御文字"));
    }
    if (tabs) {
        note(Kind::Replaced, QCoreApplication::translate("ImportReport", "タブ"),
             QCoreApplication::translate("ImportReport", "空白"));
    }
    if (quotes) {
        note(Kind::Replaced, QStringLiteral("\""), QStringLiteral("'"));
    }
    if (yen) {
        note(Kind::Replaced, QStringLiteral("¥"), QStringLiteral("￥"));
    }
    field.text = out;
}

// The Shift-JIS bytes of the field appended to out; a character Windows-31J cannot hold becomes
// 〓 and is noted once.
void EncodeField(Prepared& p, UnstorablePolicy policy, std::vector<ImportNote>& notes,
                 bool& unstorable, FieldBytes& out) {
    if (p.done) {
        out.Append(p.bytes.View());
        return;
    }
    sjis::Encoded whole = sjis::Encode(p.text);
    if (whole.ok()) {
        out.Append(whole.bytes);
        return;
    }
    unstorable = true;
    QStringList seen;
    const QStringView t = p.text;
    for (qsizetype i = 0; i < t.size();) {
        const qsizetype len =
            (t[i].isHighSurrogate() && i + 1 < t.size() && t[i + 1].isLowSurrogate()) ? 2 : 1;
        const QStringView one = t.sliced(i, len);
        const sjis::Encoded e = sjis::Encode(one);
        if (e.ok()) {
            out.Append(e.bytes);
        } else {
            out.Append(kGeta);
            const QString shown = one.toString();
            if (!seen.contains(shown)) {
                seen.append(shown);
                ImportNote n{Kind::Unstorable, p.line, *p.caption, shown};
                n.policy = policy;
                notes.push_back(n);
            }
        }
        i += len;
    }
}

// The bytes of a field of many lines as the directory stores them. 0x0A is never the trail
// byte of a Shift-JIS character.
void StoreLines(FieldBytes& bytes) {
    char* const begin = bytes.data();
    char* const end = begin + bytes.size();
    for (char* at = begin; (at = static_cast<char*>(std::memchr(at, '\n', end - at))); ++at) {
        *at = kLineSeparator;
    }
}

// How much of bytes the field keeps within limit, without splitting a character; a cut is
// noted with what it took off.
qsizetype KeptLength(QByteArrayView bytes, qsizetype limit, const Prepared& p,
                     std::vector<ImportNote>& notes) {
    if (bytes.size() <= limit) {
        return bytes.size();
    }
    const qsizetype kept = sjis::LeftBytes(bytes, limit).size();
    if (kept < bytes.size()) {
        ImportNote n{Kind::Cut, p.line, *p.caption, sjis::Decode(bytes.sliced(kept))};
        n.limit = limit;
        notes.push_back(n);
    }
    return kept;
}

// A field's bytes as a plain pair, so that an array of them is not zeroed before it is filled.
struct FieldView {
    const char* data;
    qsizetype size;
};

// Puts the fields into r the way the directory reader does (StoreFieldsSharing): one allocation
// for the entry, each field a QByteArray over its own part of it, ended by a zero byte of its own.

void StoreShared(Record& r, const std::array<FieldView, kFieldCount>& fields) {
    qsizetype total = 0;
    for (const FieldView f : fields) {
        total += f.size > 0 ? f.size + 1 : 0;
    }
    if (total == 0) {
        return;
    }
    QByteArray block(total - 1, Qt::Uninitialized);  // the array's own zero ends the last field
    FieldSpans spans{};
    char* const begin = block.data();
    char* at = begin;
    for (std::size_t f = 0; f < fields.size(); ++f) {
        if (fields[f].size == 0) {
            continue;
        }
        std::memcpy(at, fields[f].data, static_cast<std::size_t>(fields[f].size));
        at[fields[f].size] = '\0';
        spans[f] = {at - begin, fields[f].size};
        at += fields[f].size + 1;
    }
    StoreFieldsSharing(r, std::move(block), spans);
}

struct Fields {
    // Fixed places, then the telephone numbers.
    enum { Name, Reading, PostalCode, Address, Remark, Mark0, Tel0 = Mark0 + 4 };
};

// The remark is prepared behind its prefix; as many numbers as can be from the first on are
// encoded one per line into tels (their count in joined), the others later.
void Prepare(const IncomingEntry& e, std::vector<ImportNote>& notes, std::vector<Prepared>& p,
             FieldBytes& tels, std::size_t& joined) {
    // Only grown: a card with fewer numbers than the last one keeps the others' storage.
    if (p.size() < Fields::Tel0 + e.tels.size()) {
        p.resize(Fields::Tel0 + e.tels.size());
    }
    Normalize(e.name, kCaptionName, OneLine(Field::Name), notes, p[Fields::Name]);
    Normalize(e.reading, kCaptionReading, OneLine(Field::Reading), notes, p[Fields::Reading]);
    Normalize(e.postalCode, kCaptionPostalCode, OneLine(Field::PostalCode), notes,
              p[Fields::PostalCode]);
    Normalize(e.address, kCaptionAddress, OneLine(Field::Address), notes, p[Fields::Address]);
    FieldBytes& remark = p[Fields::Remark].bytes;
    remark.Clear();
    remark.Append(kRemarkPrefix);
    Normalize(e.remark, kCaptionRemark, OneLine(Field::Remarks), notes, p[Fields::Remark], &remark);
    for (std::size_t m = 0; m < 4; ++m) {
        Prepared& mark = p[Fields::Mark0 + m];
        Normalize(e.marks[m], kCaptionMarks[m], OneLine(kMarkFields[m]), notes, mark);
        // The check list shows an unset mark as "？".
        const QByteArrayView q = mark.source;
        const bool unset =
            !mark.done      ? mark.text == QStringView(u"？") || mark.text == QStringView(u"?")
            : q.size() == 1 ? q[0] == '?'
                            : q.size() == 3 && q[0] == '\xEF' && q[1] == '\xBC' && q[2] == '\x9F';
        if (unset) {
            mark.bytes.Clear();
            mark.done = true;
        }
    }
    tels.Clear();
    joined = 0;
    for (std::size_t t = 0; t < e.tels.size(); ++t) {
        Prepared& tel = p[Fields::Tel0 + t];
        if (joined == t && !e.tels[t].utf8.isEmpty()) {
            const qsizetype before = tels.size();
            if (before > 0) {
                tels.Append(kLineSeparator);
            }
            Normalize(e.tels[t], kCaptionTel, true, notes, tel, &tels);
            if (tel.done) {
                ++joined;
                continue;
            }
            tels.Truncate(before);
        } else {
            Normalize(e.tels[t], kCaptionTel, true, notes, tel);
        }
        tel.text = tel.text.trimmed();  // an undecoded number has nothing to trim
    }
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

QString AdrPart(std::span<const QString> parts, std::size_t i) {
    return i < parts.size() ? parts[i] : QString();
}

void LeaveOut(ImportEntryReport& rep, Kind why) {
    rep.added = false;
    rep.notes.push_back({why, rep.line});
}

// The reading of an entry that has none: the first line of its name where that is kana (cut to
// the reading's bytes, in fromName), else the one for all other entries.
QByteArrayView ReadingFromName(QByteArrayView name, int nameLine, std::vector<ImportNote>& notes,
                               QByteArray& fromName) {
    const qsizetype end = name.indexOf(kLineSeparator);
    const QByteArray firstLine = (end < 0 ? name : name.first(end)).toByteArray();
    if (!KanaTabOf(firstLine).has_value()) {
        notes.push_back({Kind::ReadingOther, nameLine});
        return kOtherReading;
    }
    fromName = sjis::LeftBytes(firstLine, kReadingLimitBytes);
    notes.push_back({Kind::ReadingFromName, nameLine});
    if (fromName.size() < firstLine.size()) {
        ImportNote cut{Kind::Cut, nameLine, kCaptionReading,
                       sjis::Decode(QByteArrayView(firstLine).sliced(fromName.size()))};
        cut.limit = kReadingLimitBytes;
        notes.push_back(cut);
    }
    return fromName;
}

}  // namespace

QString ComposeAddress(std::span<const QString> adr) {
    // Only a street, as our own export writes the whole address: taken exactly as written.
    bool onlyStreet = true;
    for (std::size_t i = 0; i < adr.size(); ++i) {
        onlyStreet = onlyStreet && (i == 2 || i == 5 || adr[i].trimmed().isEmpty());
    }
    if (onlyStreet) {
        return AdrPart(adr, 2);
    }
    QString first;
    AppendAddressPart(first, AdrPart(adr, 4));  // region
    AppendAddressPart(first, AdrPart(adr, 3));  // locality
    AppendAddressPart(first, AdrPart(adr, 2));  // street
    QStringList lines;
    for (const QString& l : {first, AdrPart(adr, 1).trimmed(), AdrPart(adr, 0).trimmed()}) {
        if (!l.isEmpty()) {
            lines.append(l);
        }
    }
    const QString country = AdrPart(adr, 6).trimmed();
    static const QStringList kJapan = {QStringLiteral("日本"), QStringLiteral("日本国"),
                                       QStringLiteral("JAPAN"), QStringLiteral("JP")};
    if (!country.isEmpty() && !kJapan.contains(country.toUpper())) {
        lines.append(country);
    }
    return lines.join(u'\n');
}

bool SourceText::IsBlank() const {
    if (utf8.isEmpty()) {
        return text.isEmpty() || QStringView(text).trimmed().isEmpty();
    }
    // Character by character up to the first that is no white space, which is mostly the first.
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    if (end - p >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) {
        p += 3;  // decoding drops a byte order mark at the start
    }
    while (p < end) {
        char32_t c = *p;
        int length = 1;
        if (c >= 0xE0 && c <= 0xEF && end - p >= 3) {
            c = (c & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F);
            length = 3;
        } else if (c >= 0xC2 && c <= 0xDF && end - p >= 2) {
            c = (c & 0x1F) << 6 | (p[1] & 0x3F);
            length = 2;
        } else if (c >= 0x80) {
            return QStringView(Text()).trimmed().isEmpty();  // no space here is of four bytes
        }
        if (c > 0x3000 || !QChar::isSpace(c)) {  // no white space lies above U+3000
            return false;
        }
        p += length;
    }
    return true;
}

QString SourceText::Text() const {
    return utf8.isEmpty() ? text : FromUtf8(utf8);
}

void IncomingEntry::NotKept(const QString& property, int at) {
    for (ImportNote& n : notes) {
        if (n.kind == Kind::NotKept && n.field == property) {
            ++n.count;
            return;
        }
    }
    Note(Kind::NotKept, at, property);
}

void IncomingEntry::Note(ImportNote::Kind kind, int at, const QString& field,
                         const QString& detail) {
    if (static_cast<int>(notes.size()) < kMaxNotesPerEntry) {
        notes.push_back({kind, at, field, detail});
    } else {
        ++notesLeftOut;
    }
}

EntryFitter::EntryFitter(SourceFormat format, const ImportOptions& options)
    : options_(options), freeSlots_(std::clamp(options.freeSlots, 0, RecordTables::kSlotCount)) {
    result_.report.format = format;
    fields_.reserve(Fields::Tel0 + 4);
}

EntryFitter::~EntryFitter() = default;

void EntryFitter::Add(IncomingEntry&& e) {
    if (fitted_ < kMaxEntriesRead) {
        ++fitted_;
        Fit(e);
    } else if (entriesLeftOut_++ == 0) {
        firstLeftOutLine_ = e.line;
    }
}

void EntryFitter::CountPastFreeSlots(int line) {
    if (pastFreeSlots_++ == 0) {
        firstPastFreeSlotsLine_ = line;
    }
}

void EntryFitter::OtherNote(ImportNote n) {
    if (static_cast<int>(otherNotes_.size()) < kMaxNotesPerEntry) {
        otherNotes_.push_back(std::move(n));
    } else {
        ++otherNotesLeftOut_;
    }
}

QString JoinNameParts(std::initializer_list<QString> parts) {
    QStringList kept;
    QString only;
    for (const QString& p : parts) {
        if (!p.trimmed().isEmpty()) {
            kept.append(p.trimmed());
            only = p;
        }
    }
    // A single part is taken as written, so that our own export of a reading comes back whole.
    return kept.size() == 1 ? only : kept.join(u' ');
}

ImportResult FailedImport(SourceFormat format, const QString& error) {
    ImportResult r;
    r.report.format = format;
    r.report.error = error;
    return r;
}

void EntryFitter::Fit(IncomingEntry& e) {
    std::size_t joined = 0;
    Prepare(e, e.notes, fields_, tels_, joined);
    ImportEntryReport rep;
    rep.line = e.line;
    rep.notes = std::move(e.notes);
    if (e.notesLeftOut > 0) {
        ImportNote n{Kind::NotesLeftOut, e.line};
        n.limit = e.notesLeftOut;
        rep.notes.push_back(n);
    }
    const Prepared& name = fields_[Fields::Name];
    if (name.done ? e.name.IsBlank() : name.text.trimmed().isEmpty()) {
        LeaveOut(rep, Kind::LeftOutNoName);
    } else if (static_cast<int>(result_.records.size()) >= freeSlots_) {
        LeaveOut(rep, Kind::LeftOutFull);
    } else {
        Store(e, joined, rep);
    }
    Report(e, std::move(rep));
}

// Encodes the entry's fields and stores them as a record, unless what cannot be stored leaves
// the entry out.
void EntryFitter::Store(const IncomingEntry& e, std::size_t joined, ImportEntryReport& rep) {
    ImportReport& report = result_.report;
    std::vector<Prepared>& p = fields_;
    const std::size_t fieldCount = Fields::Tel0 + e.tels.size();
    // Each field is encoded into a buffer of its own, kept from entry to entry; the record
    // takes them all in one allocation.
    bool unstorable = false;
    const auto encoded = [&](std::size_t from) -> FieldBytes& {
        Prepared& f = p[from];
        if (!f.done && !f.text.isEmpty()) {
            EncodeField(f, options_.unstorable, rep.notes, unstorable, f.bytes);
        }
        return f.bytes;
    };
    FieldBytes& name = encoded(Fields::Name);
    const QByteArrayView reading = encoded(Fields::Reading).View();
    const QByteArrayView postalCode = encoded(Fields::PostalCode).View();
    FieldBytes& address = encoded(Fields::Address);
    FieldBytes& remark = encoded(Fields::Remark);  // behind its prefix
    for (std::size_t m = 0; m < 4; ++m) {
        encoded(Fields::Mark0 + m);
    }
    // The numbers one per line, the first ones written there already.
    FieldBytes& tel = tels_;
    for (std::size_t t = Fields::Tel0 + joined; t < fieldCount; ++t) {
        const qsizetype before = tel.size();
        if (before > 0) {
            tel.Append(kLineSeparator);
        }
        EncodeField(p[t], options_.unstorable, rep.notes, unstorable, tel);
        if (before > 0 && tel.size() == before + 1) {
            tel.Truncate(before);  // an empty number takes no line
        }
    }
    if (unstorable) {
        ++report.unstorableEntries;
    }
    if (unstorable && options_.unstorable == UnstorablePolicy::LeaveOutEntry) {
        LeaveOut(rep, Kind::LeftOutUnstorable);
        return;
    }
    StoreLines(name);
    QByteArrayView kept =
        reading.first(KeptLength(reading, kReadingLimitBytes, p[Fields::Reading], rep.notes));
    QByteArray fromName;
    if (kept.isEmpty()) {
        kept = ReadingFromName(name.View(), e.name.line, rep.notes, fromName);
    }
    const qsizetype postalCodeLength =
        KeptLength(postalCode, kPostalCodeLimitBytes, p[Fields::PostalCode], rep.notes);
    StoreLines(address);
    StoreLines(remark);
    // In field order, each written once.
    static_assert(static_cast<int>(Field::Secret) == 0 && static_cast<int>(Field::Birthday) == 6 &&
                  static_cast<int>(Field::Mark1) == 8 && kFieldCount == 12);
    const auto view = [](QByteArrayView v) { return FieldView{v.data(), v.size()}; };
    const std::array<FieldView, kFieldCount> fields = {
        view(e.secret ? QByteArrayView(kSecretMark) : QByteArrayView()),
        view(name.View()),
        view(kept),
        view(tel.View()),
        view(postalCode.first(postalCodeLength)),
        view(address.View()),
        FieldView{nullptr, 0},  // no birthday
        view(remark.View()),
        view(p[Fields::Mark0].bytes.View()),
        view(p[Fields::Mark0 + 1].bytes.View()),
        view(p[Fields::Mark0 + 2].bytes.View()),
        view(p[Fields::Mark0 + 3].bytes.View()),
    };
    Record& r = result_.records.emplace_back();
    r.kind = kLiveKind;
    StoreShared(r, fields);
}

// The entry's notes into the report, and the entry counted as added or left out.
void EntryFitter::Report(const IncomingEntry& e, ImportEntryReport&& rep) {
    ImportReport& report = result_.report;
    for (const ImportNote& n : rep.notes) {
        if (n.kind != Kind::NotKept) {
            continue;
        }
        auto it = std::find_if(report.notKept.begin(), report.notKept.end(),
                               [&](const auto& kv) { return kv.first == n.field; });
        if (it == report.notKept.end()) {
            report.notKept.emplace_back(n.field, n.count);
        } else {
            it->second += n.count;
        }
    }
    if (rep.added) {
        ++report.added;
    } else {
        ++report.leftOut;
    }
    if (!rep.notes.empty()) {
        rep.name = e.name.Text().section(u'\n', 0, 0);
        // By input line; the notes not listed and why the entry was left out come last.
        auto key = [](const ImportNote& n) {
            return n.LeavesEntryOut() || n.kind == Kind::NotesLeftOut
                       ? std::numeric_limits<int>::max()
                       : n.line;
        };
        std::stable_sort(rep.notes.begin(), rep.notes.end(),
                         [&](const ImportNote& a, const ImportNote& b) { return key(a) < key(b); });
        report.entries.push_back(std::move(rep));
    }
}

ImportResult EntryFitter::Finish() {
    ImportReport& report = result_.report;
    report.found = Found();
    // The notes on lines of no entry come first, then the count of those past the limit.
    std::vector<ImportNote> notes = std::move(otherNotes_);
    if (otherNotesLeftOut_ > 0) {
        ImportNote n{Kind::NotesLeftOut, notes.back().line};
        n.limit = otherNotesLeftOut_;
        notes.push_back(n);
    }
    report.otherNotes = std::move(notes);
    if (pastFreeSlots_ > 0) {
        report.leftOut += pastFreeSlots_;
        ImportNote n{Kind::EntriesPastFreeSlots, firstPastFreeSlotsLine_};
        n.limit = pastFreeSlots_;
        report.otherNotes.push_back(n);
    }
    if (entriesLeftOut_ > 0) {
        report.leftOut += entriesLeftOut_;
        ImportNote n{Kind::EntriesLeftOut, firstLeftOutLine_};
        n.limit = entriesLeftOut_;
        report.otherNotes.push_back(n);
    }
    return std::move(result_);
}

}  // namespace qomvar::exchange
