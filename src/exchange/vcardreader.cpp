// SPDX-License-Identifier: MIT
// vCard 2.1 (as Japanese feature phones write it), 3.0 (RFC 2426) and 4.0 (RFC 6350) onto the
// directory's fields; the syntax is vcardsyntax.h's. Only values that are kept are decoded.
#include <QList>

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>

#include "exchange/exchange.h"
#include "exchange/incoming.h"
#include "exchange/inputtext.h"
#include "exchange/readers.h"
#include "exchange/vcardsyntax.h"

namespace qomvar {
namespace {

using exchange::IncomingEntry;
using exchange::SourceText;
using Kind = ImportNote::Kind;
using namespace exchange::vcard;

// A property kept to be decoded only if the card needs it: the name and reading have several
// possible sources, and most cards use one of each.
struct Kept {
    Property p;  // views into the input, or into a buffer of the card's
};

// One card is kept for the whole input and cleared for each new one (see Clear), so that its
// storage is neither zeroed nor rebuilt per card.
struct Card {
    int line = 0;
    bool v21 = false;
    bool v4 = false;
    SourceText fn;
    std::optional<Kept> n, sortString, phoneticLast, phoneticMiddle, phoneticFirst, sound, org;
    struct Address {
        std::array<SourceText, 7> parts;  // without their line, which is the address's
        int line = 0;
        bool preferred = false;
    };
    // The first addressCount are this card's; the others keep their storage for later cards.
    std::vector<Address> addresses;
    std::size_t addressCount = 0;
    bool hasNote = false;
    SourceText notes;         // every NOTE, one per line
    bool binaryOpen = false;  // a 2.1 base64 value whose lines may follow without a blank
    bool group = false;       // KIND:group, a list of other cards
    IncomingEntry entry;

    static void Clear(SourceText& s) {
        s.text.clear();
        s.line = 0;
        s.utf8 = {};
    }
    // Everything a card may have set back as a new card has it; the lists keep their storage.
    void Clear(int at) {
        line = at;
        v21 = v4 = false;
        Clear(fn);
        for (std::optional<Kept>* k :
             {&n, &sortString, &phoneticLast, &phoneticMiddle, &phoneticFirst, &sound, &org}) {
            k->reset();
        }
        addressCount = 0;
        hasNote = false;
        Clear(notes);
        binaryOpen = false;
        group = false;
        IncomingEntry& e = entry;
        e.line = 0;
        for (SourceText* s : {&e.name, &e.reading, &e.postalCode, &e.address, &e.remark}) {
            Clear(*s);
        }
        e.tels.clear();
        for (SourceText& mark : e.marks) {
            Clear(mark);
        }
        e.secret = false;
        e.notes.clear();
        e.notesLeftOut = 0;
    }
};

// The properties the reader looks at, by their names in upper case.
enum class Known {
    Other,
    Begin,
    End,
    Version,
    Fn,
    N,
    SortString,
    PhoneticLast,
    PhoneticMiddle,
    PhoneticFirst,
    Sound,
    Tel,
    Adr,
    Note,
    Class,
    Marks,
    Secret,  // our own, for 4.0, which has no CLASS
    Org,
    CardKind,      // a group's card is no entry
    AboutTheCard,  // about the card or its writer, not about the person
};

// upperName in upper case; a name of any other case is Known::Other.
Known KnownAs(QByteArrayView upperName) {
    // The length is the literal's, so that the comparison is one of a few words.
    const auto is = [&]<std::size_t N>(const char(&known)[N]) {
        return std::memcmp(upperName.data(), known, N - 1) == 0;
    };
    // By length first, so that a name is compared with one or two others.
    switch (upperName.size()) {
        case 1:
            return is("N") ? Known::N : Known::Other;
        case 2:
            return is("FN") ? Known::Fn : Known::Other;
        case 3:
            return is("TEL")                ? Known::Tel
                   : is("END")              ? Known::End
                   : is("ADR")              ? Known::Adr
                   : is("ORG")              ? Known::Org
                   : is("REV") || is("UID") ? Known::AboutTheCard
                                            : Known::Other;
        case 4:
            return is("NOTE") ? Known::Note : is("KIND") ? Known::CardKind : Known::Other;
        case 5:
            return is("BEGIN")   ? Known::Begin
                   : is("CLASS") ? Known::Class
                   : is("SOUND") ? Known::Sound
                                 : Known::Other;
        case 6:
            return is("PRODID") ? Known::AboutTheCard : Known::Other;
        case 7:
            return is("VERSION") ? Known::Version : Known::Other;
        case 9:
            return is("X-ABLABEL") ? Known::AboutTheCard : Known::Other;
        case 11:
            return is("SORT-STRING")   ? Known::SortString
                   : is("X-IRMC-LUID") ? Known::AboutTheCard
                                       : Known::Other;
        case 15:
            return is("X-QOMVAR-CHECKS")   ? Known::Marks
                   : is("X-QOMVAR-SECRET") ? Known::Secret
                                           : Known::Other;
        case 20:
            return is("X-PHONETIC-LAST-NAME") ? Known::PhoneticLast : Known::Other;
        case 21:
            return is("X-PHONETIC-FIRST-NAME") ? Known::PhoneticFirst : Known::Other;
        case 22:
            return is("X-PHONETIC-MIDDLE-NAME") ? Known::PhoneticMiddle : Known::Other;
        default:
            return Known::Other;
    }
}

class VCardReader {
  public:
    VCardReader(const exchange::InputText& in, const ImportOptions& options)
        : read(SourceFormat::VCard, options), in_(in) {}

    void Run() {
        PropertyReader lines(in_.bytes);
        Property p;
        int number = 0;
        for (;;) {
            switch (lines.Next(p, number)) {
                case PropertyReader::Line::End:
                    if (card_) {
                        card_->entry.Note(Kind::Unterminated, card_->line, QString());
                        Finish();
                    }
                    EndCounted();
                    return;
                case PropertyReader::Line::Blank:
                    if (card_) {
                        card_->binaryOpen = false;
                    }
                    break;
                case PropertyReader::Line::NotAProperty:
                    if (!card_ && read.Full()) {
                        break;  // of a card only counted
                    }
                    if (!(card_ && card_->binaryOpen)) {  // 2.1 base64 lines need not be folded
                        Misplaced(number);
                    }
                    break;
                case PropertyReader::Line::Property:
                    if (!card_ && read.Full()) {
                        Count(p);
                    } else {
                        Handle(p);
                    }
                    break;
            }
        }
    }

    exchange::EntryFitter read;
    int groups = 0;  // KIND:group cards passed over

  private:
    // Once every free slot is taken, the cards that follow are only counted: their edges are
    // found as Handle finds them (a BEGIN inside a card begins the next one unless it follows
    // an empty AGENT), and nothing else of them is read.
    void Count(const Property& p) {
        char upper[32];
        QByteArrayView name = p.name;
        const Known known = KnownInAnyCase(name, upper);
        const bool afterAgent = std::exchange(counted_.agentOpen, false);
        if (known == Known::Begin && IsVCard(p.value)) {
            if (counted_.open && afterAgent) {
                ++counted_.nested;
                return;
            }
            EndCounted();  // one still open lost its END
            counted_ = {true, false, false, 0, p.line};
            return;
        }
        if (!counted_.open) {
            return;
        }
        counted_.agentOpen = known == Known::Other && Is(name, "AGENT") && IsBlank(p.value);
        if (known == Known::End && IsVCard(p.value)) {
            if (counted_.nested > 0) {
                --counted_.nested;
            } else {
                EndCounted();
            }
        } else if (counted_.nested == 0 && known == Known::CardKind &&
                   Is(p.value.trimmed(), "group")) {
            counted_.group = true;
        }
    }
    void EndCounted() {
        if (counted_.open) {
            if (counted_.group) {
                ++groups;
            } else {
                read.CountPastFreeSlots(counted_.line);
            }
        }
        counted_ = {};
    }
    struct CountedCard {
        bool open = false;
        bool group = false;
        bool agentOpen = false;
        int nested = 0;
        int line = 0;
    };
    CountedCard counted_;

    void Misplaced(int line) {
        if (card_ && nested_ == 0) {
            card_->entry.Note(Kind::BadLine, line, QString());
        } else if (!card_) {
            read.OtherNote({Kind::BadLine, line});
        }
    }

    // Values are left undecoded (SourceText::utf8) where the input is well-formed UTF-8 and
    // the property has no parameter (no charset, no encoding). One that must be unescaped, or
    // that stands in a folded line (joined in a buffer the next line reuses), is copied into
    // storage of the reader's that lasts as long as the card.
    bool Undecodable(const Property& p) const { return in_.wellFormed && p.params.isEmpty(); }
    bool InInput(QByteArrayView v) const {
        const char* begin = in_.bytes.data();
        return v.data() >= begin && v.data() + v.size() <= begin + in_.bytes.size();
    }
    // Room for size bytes that last as long as the card; the storage is kept for later cards.
    char* CardBuffer(qsizetype size) {
        if (buffersUsed_ == buffers_.size()) {
            buffers_.emplace_back();
        }
        CardBytes& b = buffers_[buffersUsed_++];
        if (b.capacity < size) {
            b.capacity = std::max(size, 2 * b.capacity);
            b.data.reset(new char[static_cast<std::size_t>(b.capacity)]);
        }
        return b.data.get();
    }
    // A component as a plain pair, so that an array of them is not zeroed before it is filled.
    struct Piece {
        const char* begin;
        const char* end;
    };
    using Pieces = std::array<Piece, Components::kMaxParts>;

    // The value unescaped into a buffer of the card, parted at unescaped ";" (up to parts) when
    // parts is given; count is then the number of parts written.
    QByteArrayView UnescapedBytes(const Property& p, Pieces* parts, std::size_t* count = nullptr) {
        char* const begin = CardBuffer(p.value.size());  // unescaping only shrinks
        std::size_t n = 0;
        const char* start = begin;
        const char* o = UnescapeBytes(p.value.data(), p.value.data() + p.value.size(), card_->v21,
                                      begin, [&](const char* at) {
                                          if (!parts || n + 1 >= parts->size()) {
                                              return false;
                                          }
                                          (*parts)[n++] = {start, at};
                                          start = at;
                                          return true;
                                      });
        if (parts) {
            (*parts)[n] = {start, o};
            *count = n + 1;
        }
        return QByteArrayView(begin, o - begin);
    }
    // Unescaped(p), undecoded where it can be.
    SourceText ValueOf(const Property& p) {
        if (!Undecodable(p)) {
            return {Unescaped(p), p.line};
        }
        if (InInput(p.value) && !std::memchr(p.value.data(), '\\', p.value.size())) {
            return SourceText::Undecoded(p.value, p.line);
        }
        return SourceText::Undecoded(UnescapedBytes(p, nullptr), p.line);
    }
    // The first parts.size() components of a structured value (N, ADR, ...) into parts,
    // undecoded where they can be, else those of Structured(p); the last of kMaxParts would hold
    // any further ";". A byte order mark is left to the decoder of the whole value, which drops
    // it only at the start.
    void PartsOf(const Property& p, std::span<SourceText> parts) {
        if (Undecodable(p) && !exchange::HoldsByteOrderMark(p.value)) {
            Pieces views;
            std::size_t count = 0;
            if (InInput(p.value) && !std::memchr(p.value.data(), '\\', p.value.size())) {
                const char* start = p.value.data();
                const char* const end = start + p.value.size();
                for (const char* at = start; at < end && count + 1 < views.size(); ++at) {
                    if (*at == ';') {
                        views[count++] = {start, at};
                        start = at + 1;
                    }
                }
                views[count++] = {start, end};
            } else {
                UnescapedBytes(p, &views, &count);
            }
            for (std::size_t k = 0; k < parts.size(); ++k) {
                parts[k].text.clear();
                parts[k].utf8 =
                    k < count ? QByteArrayView(views[k].begin, views[k].end) : QByteArrayView();
            }
            return;
        }
        const Components v = Structured(p);
        for (std::size_t k = 0; k < parts.size(); ++k) {
            parts[k].text = v.Part(static_cast<int>(k));
            parts[k].utf8 = {};
        }
    }

    // The value in the card's encoding, or the CHARSET it names; bytes that are no character
    // there become 〓, and the card's report says so at the line.
    QString Text(const Property& p) const {
        const char* faulty = nullptr;
        QString text;
        if (p.params.isEmpty()) {
            text = exchange::DecodeCharset(p.value, {}, encoding_, faulty);
        } else if (p.QuotedPrintable()) {
            text = exchange::DecodeCharset(DecodeQuotedPrintable(p.value), p.Param("CHARSET"),
                                           encoding_, faulty);
        } else {
            text = exchange::DecodeCharset(p.value, p.Param("CHARSET"), encoding_, faulty);
        }
        if (faulty) {
            NoteFaults(p.line, QString::fromLatin1(faulty));
        }
        return text;
    }
    Q_NEVER_INLINE void NoteFaults(int line, const QString& encoding) const {
        IncomingEntry& e = card_->entry;
        const bool noted = std::any_of(e.notes.begin(), e.notes.end(), [&](const ImportNote& n) {
            return n.kind == Kind::BadBytes && n.line == line;
        });
        if (!noted) {
            e.Note(Kind::BadBytes, line, encoding);
        }
    }

    // The encoding of the card that begins at begin: the file's where the whole file is
    // well-formed UTF-8 or says what it is, else found from the card's own lines, so that one
    // stray byte or a card from another phone garbles no other card. A line that names its
    // CHARSET says nothing of the others.
    exchange::TextEncoding EncodingOfCard(const Property& begin) const {
        if (in_.wellFormed || in_.byteOrderMark || !InInput(begin.name)) {
            return in_.encoding;
        }
        return EncodingFromLines(begin.name.data() - in_.bytes.data());
    }
    // Kept out of the reading of well-formed files, which never need it.
    Q_NEVER_INLINE exchange::TextEncoding EncodingFromLines(qsizetype from) const {
        const char* const data = in_.bytes.data();
        const qsizetype size = in_.bytes.size();
        const auto lineEnd = [&](qsizetype at) {
            while (at < size && data[at] != '\r' && data[at] != '\n') {
                ++at;
            }
            return at;
        };
        qsizetype weight = 0;
        for (qsizetype end = lineEnd(from); end < size;) {
            const qsizetype start = end + 1;
            end = lineEnd(start);
            const QByteArrayView line = Trimmed(QByteArrayView(data + start, end - start));
            if (StartsWithNoCase(line, "BEGIN:VCARD") || StartsWithNoCase(line, "END:VCARD")) {
                break;
            }
            const qsizetype colon = line.indexOf(':');
            const QByteArrayView head = colon < 0 ? QByteArrayView() : line.first(colon);
            bool namesCharset = false;
            for (qsizetype i = 0; i + 7 <= head.size() && !namesCharset; ++i) {
                namesCharset = Is(head.sliced(i, 7), "CHARSET");
            }
            if (!namesCharset) {
                weight += exchange::Utf8Weight(line);
            }
        }
        return weight > 0 ? exchange::TextEncoding::Utf8 : exchange::TextEncoding::ShiftJis;
    }
    QString Unescaped(const Property& p) const {
        return exchange::vcard::Unescaped(Text(p), card_->v21);
    }
    Components Structured(const Property& p) const { return Components(Text(p), card_->v21); }

    void Handle(const Property& p) {
        char upper[32];
        QByteArrayView name = p.name;
        const Known known = KnownInAnyCase(name, upper);
        // Most properties are of the open card and neither begin nor end one.
        const bool ofTheCard = card_ && nested_ == 0 && !agentOpen_ && known != Known::Other &&
                               known != Known::Begin && known != Known::End;
        if (ofTheCard || !AtCardEdge(known, name, p)) {
            Take(known, name, p);
        }
    }

    // Writers use upper case; another case is brought to it once (into upper, which name then
    // views), so that each comparison is a plain one.
    static Known KnownInAnyCase(QByteArrayView& name, char (&upper)[32]) {
        const Known known = KnownAs(name);
        if (known != Known::Other || name.size() > qsizetype(sizeof upper)) {
            return known;
        }
        bool lower = false;
        for (qsizetype k = 0; k < name.size(); ++k) {
            const char ch = name[k];
            lower = lower || (ch >= 'a' && ch <= 'z');
            upper[k] = (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
        }
        if (!lower) {
            return known;
        }
        name = QByteArrayView(upper, name.size());
        return KnownAs(name);
    }

    // Opens and closes cards; true when p is taken so, or belongs to no card of ours (outside
    // any card or inside an AGENT's).
    bool AtCardEdge(Known known, QByteArrayView name, const Property& p) {
        // 2.1 writes an AGENT's card on the lines after an empty AGENT value; any other BEGIN
        // inside a card is the next card, and the open one lost its END.
        const bool afterAgent = agentOpen_;
        agentOpen_ = false;
        if (known == Known::Begin && IsVCard(p.value)) {
            if (card_ && !afterAgent) {
                card_->entry.Note(Kind::Unterminated, p.line, QString());
                Finish();
            }
            if (!card_) {
                card_ = &cardStore_;
                card_->Clear(p.line);
                buffersUsed_ = 0;
                encoding_ = EncodingOfCard(p);
            } else {
                ++nested_;  // nothing of it is kept: its AGENT line is reported
            }
            return true;
        }
        if (!card_) {
            Misplaced(p.line);
            return true;
        }
        if (known == Known::Other && Is(name, "AGENT") && IsBlank(p.value)) {
            agentOpen_ = true;
        }
        if (known == Known::End && IsVCard(p.value)) {
            if (nested_ > 0) {
                --nested_;
            } else {
                Finish();
            }
            return true;
        }
        return nested_ > 0;
    }

    // A property of the open card.
    void Take(Known known, QByteArrayView name, const Property& p) {
        Card& c = *card_;
        c.binaryOpen = c.v21 && p.Binary();
        switch (known) {
            case Known::Version:
                TakeVersion(p);
                return;
            case Known::Fn:
                if (c.fn.IsBlank()) {
                    c.fn = ValueOf(p);
                } else {
                    c.entry.NotKept(QStringLiteral("FN"), p.line);
                }
                return;
            case Known::N:
                c.n = Keep(p);
                return;
            case Known::SortString:
                c.sortString = Keep(p);
                return;
            case Known::PhoneticLast:
                c.phoneticLast = Keep(p);
                return;
            case Known::PhoneticMiddle:
                c.phoneticMiddle = Keep(p);
                return;
            case Known::PhoneticFirst:
                c.phoneticFirst = Keep(p);
                return;
            case Known::Sound:
                if (p.HasType("X-IRMC-N")) {
                    c.sound = Keep(p);
                    return;
                }
                break;
            case Known::Tel:
                c.entry.tels.push_back(TelNumber(p));
                return;
            case Known::Adr:
                TakeAddress(p);
                return;
            case Known::Note:
                TakeNote(p);
                return;
            case Known::Class: {
                const QByteArrayView v = p.value.trimmed();
                c.entry.secret = c.entry.secret || Is(v, "PRIVATE") || Is(v, "CONFIDENTIAL");
                return;
            }
            case Known::Marks:
                ReadMarks(p);
                return;
            case Known::Secret:
                c.entry.secret = c.entry.secret || Is(p.value.trimmed(), "TRUE");
                return;
            case Known::Org:
                if (!c.org) {
                    c.org = Keep(p);
                } else {
                    c.entry.NotKept(QStringLiteral("ORG"), p.line);
                }
                return;
            case Known::CardKind:
                c.group = Is(p.value.trimmed(), "group");
                return;
            case Known::AboutTheCard:
                return;
            case Known::Begin:  // not of a card: kept as little as any other property
            case Known::End:
            case Known::Other:
                break;
        }
        const QString shown = QString::fromLatin1(name).toUpper();
        c.entry.NotKept(shown.isEmpty() ? QStringLiteral("?") : shown, p.line);
    }

    void TakeVersion(const Property& p) {
        Card& c = *card_;
        const QByteArrayView v = p.value.trimmed();
        c.v21 = v.startsWith("2.");
        c.v4 = v.startsWith("4.");
        if (c.v4 && nested_ == 0) {
            encoding_ = exchange::TextEncoding::Utf8;  // 4.0 knows no other
        }
    }

    void TakeAddress(const Property& p) {
        Card& c = *card_;
        if (c.addressCount == c.addresses.size()) {
            c.addresses.emplace_back();
        }
        Card::Address& a = c.addresses[c.addressCount++];  // PartsOf sets each part
        PartsOf(p, a.parts);
        a.line = p.line;
        a.preferred = p.HasType("PREF") || !p.Param("PREF").isEmpty();
    }

    // Every NOTE, one to a line.
    void TakeNote(const Property& p) {
        Card& c = *card_;
        if (!c.hasNote) {
            c.hasNote = true;
            c.notes = ValueOf(p);
        } else {
            c.notes.text = c.notes.Text().append(u'\n').append(Unescaped(p));
            c.notes.utf8 = {};
        }
    }

    // A check mark as the check list offers it (or its "？" for none), in UTF-8.
    static bool IsMark(QByteArrayView m) {
        const auto at = [&](qsizetype i) { return static_cast<unsigned char>(m[i]); };
        switch (m.size()) {
            case 0:
                return true;
            case 1:
                return m[0] == '?';
            case 2:
                return at(0) == 0xC3 && at(1) == 0x97;  // ×
            case 3:
                return (at(0) == 0xE2 && ((at(1) == 0x97 && at(2) == 0x8B) ||    // ○
                                          (at(1) == 0x96 && at(2) == 0xB3))) ||  // △
                       (at(0) == 0xEF && at(1) == 0xBC && at(2) == 0x9F);        // ？
            default:
                return false;
        }
    }

    // The four check marks. Some servers escape the whole value, separators and all, so every
    // ";" parts the marks, escaped or not; a mark is one the check list offers, or none.
    void ReadMarks(const Property& p) {
        std::array<SourceText, 4>& marks = card_->entry.marks;
        for (SourceText& mark : marks) {
            mark.text.clear();
            mark.utf8 = {};
            mark.line = p.line;
        }
        // Our own marks as they stand: parted by ";" or "\;" (as a 3.0 writer escapes it), no
        // other escape, no blank, no fifth mark.
        if (Undecodable(p) && InInput(p.value)) {
            const char* start = p.value.data();
            const char* const end = start + p.value.size();
            std::size_t k = 0;
            for (const char* at = start;; ++at) {
                if (at < end && *at != ';' && *at != '\\') {
                    continue;
                }
                const QByteArrayView mark(start, at - start);
                const bool escaped = at < end && *at == '\\';
                if ((escaped && (at + 1 == end || at[1] != ';')) || k == marks.size() ||
                    !IsMark(mark)) {
                    break;
                }
                marks[k++].utf8 = mark;
                if (at == end) {
                    return;
                }
                at += escaped ? 1 : 0;
                start = at + 1;
            }
        }
        ReadMarksOfAnyValue(p);
    }
    Q_NEVER_INLINE void ReadMarksOfAnyValue(const Property& p) {
        std::array<SourceText, 4>& marks = card_->entry.marks;
        for (SourceText& mark : marks) {
            mark.utf8 = {};
        }
        if (!Undecodable(p)) {
            ReadMarksOfText(p);
            return;
        }
        const QByteArrayView bytes =
            InInput(p.value) && !std::memchr(p.value.data(), '\\', p.value.size())
                ? p.value
                : UnescapedBytes(p, nullptr);
        std::size_t k = 0;
        for (qsizetype start = 0, i = 0; i <= bytes.size(); ++i) {
            if (i < bytes.size() && bytes[i] != ';') {
                continue;
            }
            const QByteArrayView piece = Trimmed(bytes.sliced(start, i - start));
            start = i + 1;
            if (IsMark(piece) && k < marks.size()) {
                marks[k].utf8 = piece;
            } else if (!piece.isEmpty()) {
                BadMark(p.line, k, exchange::FromUtf8(piece));
            }
            ++k;
        }
    }
    Q_NEVER_INLINE void ReadMarksOfText(const Property& p) {
        const QString text = Unescaped(p);
        std::size_t k = 0;
        for (const QStringView part : QStringView(text).split(u';')) {
            const QString piece = part.trimmed().toString();
            const bool valid = piece.isEmpty() || piece == u"?" || piece == u"○" || piece == u"×" ||
                               piece == u"△" || piece == u"？";
            if (valid && k < card_->entry.marks.size()) {
                card_->entry.marks[k].text = piece;
            } else if (!piece.isEmpty()) {
                BadMark(p.line, k, piece);
            }
            ++k;
        }
    }
    // A mark the check list does not offer, or a fifth one.
    Q_NEVER_INLINE void BadMark(int line, std::size_t k, const QString& mark) {
        const std::array<QString, 4> captions = {
            ReportNameOf(Field::Mark1), ReportNameOf(Field::Mark2), ReportNameOf(Field::Mark3),
            ReportNameOf(Field::Mark4)};
        card_->entry.Note(Kind::BadValue, line, k < captions.size() ? captions[k] : kMarksProperty,
                          mark);
    }

    // A tel: URI as the number it holds. 4.0 writers often leave out VALUE=uri; a 3.0 value
    // and an explicit VALUE=text are text whatever they begin with. An extension, ";ext=" of a
    // URI and of numbers phones write in its form, is written behind the number as 内線.
    SourceText TelNumber(const Property& p) {
        // A 3.0 value with nothing to trim and no parameter is the number as it stands.
        const auto visible = [](char c) { return c > ' ' && c < 0x7F; };
        const bool parted = HasUnescapedSemicolon(p.value);
        if (!card_->v4 && !parted && Undecodable(p)) {
            SourceText number = ValueOf(p);
            if (!number.utf8.isEmpty() && visible(number.utf8.front()) &&
                visible(number.utf8.back())) {
                return number;
            }
        }
        return TelOfText(p, parted);
    }
    Q_NEVER_INLINE SourceText TelOfText(const Property& p, bool parted) {
        const QByteArrayView type = p.Param("VALUE");
        const bool uri = Is(type, "uri") || (card_->v4 && type.isEmpty());
        const auto fromUri = [](const QString& v) {
            return QString::fromUtf8(QByteArray::fromPercentEncoding(v.toUtf8()));
        };
        const QString whole = Unescaped(p).trimmed();
        const bool telUri = uri && whole.startsWith(QStringLiteral("tel:"), Qt::CaseInsensitive);
        if (!parted) {
            return {telUri ? fromUri(whole.sliced(4)) : whole, p.line};
        }
        const Components parts = Structured(p);
        QString number = parts.Part(0).trimmed();
        if (telUri) {
            number = fromUri(number.sliced(4));
        }
        // The other parameters of a URI (phone-context, isub) say how to reach the number, not
        // what it is.
        QString extension;
        for (int i = 1; i < Components::kMaxParts; ++i) {
            const QString param = parts.Part(i).trimmed();
            if (param.startsWith(QStringLiteral("ext="), Qt::CaseInsensitive)) {
                extension = param.sliced(4).trimmed();
            }
        }
        if (telUri) {
            extension = fromUri(extension);
        } else if (extension.isEmpty() || number.isEmpty()) {
            return {whole, p.line};  // a text that only holds a semicolon
        }
        if (!extension.isEmpty()) {
            number += QStringLiteral(" 内線") + extension;
        }
        return {number, p.line};
    }

    static bool HasUnescapedSemicolon(QByteArrayView value) {
        if (value.isEmpty() || !std::memchr(value.data(), ';', value.size())) {
            return false;  // as nearly every number
        }
        for (qsizetype i = 0; i < value.size(); ++i) {
            if (value[i] == '\\') {
                ++i;
            } else if (value[i] == ';') {
                return true;
            }
        }
        return false;
    }

    Kept Keep(const Property& p) {
        auto inInput = [&](QByteArrayView v) { return v.isEmpty() || InInput(v); };
        if (inInput(p.name) && inInput(p.params) && inInput(p.value)) {
            return {p};
        }
        // Folded or soft-broken: the joined text lives only until the next line is read. The
        // parts are copied as they were found; parsed again, a quote in a dropped group would
        // move the colon.
        char* at = CardBuffer(p.name.size() + p.params.size() + p.value.size());
        const auto copy = [&](QByteArrayView part) {
            if (!part.isEmpty()) {
                std::memcpy(at, part.data(), static_cast<std::size_t>(part.size()));
            }
            at += part.size();
            return QByteArrayView(at - part.size(), part.size());
        };
        Kept k;
        k.p.line = p.line;
        k.p.name = copy(p.name);
        k.p.params = copy(p.params);
        k.p.value = copy(p.value);
        return k;
    }

    // Undecoded where it can be.
    SourceText KeptValue(const std::optional<Kept>& k) { return k ? ValueOf(k->p) : SourceText{}; }
    SourceText KeptText(const std::optional<Kept>& k) const {
        return k ? SourceText{Unescaped(k->p), k->p.line} : SourceText{};
    }
    // The components family, given, additional (and for N prefix and suffix) joined.
    SourceText KeptName(const std::optional<Kept>& k, bool withAffixes) const {
        if (!k) {
            return {};
        }
        const Components v = Structured(k->p);
        return {withAffixes ? exchange::JoinNameParts(
                                  {v.Part(3), v.Part(0), v.Part(1), v.Part(2), v.Part(4)})
                            : exchange::JoinNameParts({v.Part(0), v.Part(1), v.Part(2)}),
                k->p.line};
    }

    // ComposeAddress of the parts; the street as it stands when it is all there is (as our own
    // export writes the address).
    static SourceText AddressOf(Card::Address& adr) {
        bool onlyStreet = true;
        for (std::size_t i = 0; i < adr.parts.size(); ++i) {
            onlyStreet = onlyStreet && (i == 2 || i == 5 || adr.parts[i].IsBlank());
        }
        if (onlyStreet) {
            SourceText street = std::move(adr.parts[2]);
            street.line = adr.line;
            return street;
        }
        std::array<QString, 7> parts;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            parts[i] = adr.parts[i].Text();
        }
        return {exchange::ComposeAddress(parts), adr.line};
    }

    // The reading from the first source that has one; the others are never decoded.
    void TakeReading(Card& c, IncomingEntry& e) {
        SourceText sortString = KeptValue(c.sortString);
        if (!sortString.IsBlank()) {
            e.reading = std::move(sortString);
        } else if (c.phoneticLast || c.phoneticMiddle || c.phoneticFirst) {
            const SourceText last = KeptText(c.phoneticLast);
            const SourceText middle = KeptText(c.phoneticMiddle);
            const SourceText first = KeptText(c.phoneticFirst);
            const int line = last.line ? last.line : (middle.line ? middle.line : first.line);
            e.reading = {exchange::JoinNameParts({last.text, middle.text, first.text}), line};
        }
        if (e.reading.IsEmpty() && c.n) {
            const QByteArrayView param = c.n->p.Param("SORT-AS");
            const QString sortAs =
                QString::fromUtf8(c.v4 ? DecodeCaret(param) : param.toByteArray());
            QString joined;
            for (const QString& part : sortAs.split(u',')) {
                joined = exchange::JoinNameParts({joined, part});
            }
            e.reading = {joined, c.n->p.line};
        }
        if (e.reading.IsEmpty() && c.sound) {
            e.reading = KeptName(c.sound, false);
        }
    }

    // The preferred address, else the first; the others are reported.
    static void TakeChosenAddress(Card& c, IncomingEntry& e) {
        if (c.addressCount > 0) {
            std::size_t chosen = 0;
            for (std::size_t a = 0; a < c.addressCount; ++a) {
                if (c.addresses[a].preferred) {
                    chosen = a;
                    break;
                }
            }
            for (std::size_t a = 0; a < c.addressCount; ++a) {
                Card::Address& adr = c.addresses[a];
                if (a == chosen) {
                    e.address = AddressOf(adr);  // the street moves out; the code stays
                    e.postalCode = std::move(adr.parts[5]);
                    e.postalCode.line = adr.line;
                } else {
                    e.NotKept(QStringLiteral("ADR"), adr.line);
                }
            }
        }
    }

    void Finish() {
        Card& c = *card_;
        IncomingEntry& e = c.entry;
        if (c.group) {
            // Its members are cards of their own; the group itself has no place in the directory.
            read.OtherNote({Kind::GroupCard, c.line, c.fn.Text().trimmed()});
            ++groups;
            card_ = nullptr;
            nested_ = 0;
            return;
        }
        e.line = c.line;
        SourceText org;
        if (c.org) {
            const Components v = Structured(c.org->p);
            org = {exchange::JoinNameParts({v.Part(0), v.Part(1)}), c.org->p.line};
        }
        if (!c.fn.IsBlank()) {
            e.name = std::move(c.fn);
        } else if (SourceText fromN = KeptName(c.n, true); !fromN.text.isEmpty()) {
            e.name = std::move(fromN);
        } else if (!org.text.isEmpty()) {
            e.name = org;
            e.Note(Kind::NameFrom, org.line, QStringLiteral("ORG"));
            org = {};
        }
        if (!org.text.isEmpty()) {
            e.NotKept(QStringLiteral("ORG"), org.line);
        }

        TakeReading(c, e);
        TakeChosenAddress(c, e);
        if (c.hasNote) {
            e.remark = std::move(c.notes);
        }
        read.Add(std::move(e));
        card_ = nullptr;
        nested_ = 0;
    }

    const exchange::InputText& in_;
    exchange::TextEncoding encoding_ = exchange::TextEncoding::Utf8;  // the open card's
    Card cardStore_;
    Card* card_ = nullptr;  // &cardStore_ while a card is open
    // A card's copies of values (see ValueOf), kept with their storage from card to card.
    struct CardBytes {
        std::unique_ptr<char[]> data;
        qsizetype capacity = 0;
    };
    std::vector<CardBytes> buffers_;
    std::size_t buffersUsed_ = 0;
    int nested_ = 0;
    bool agentOpen_ = false;  // the last property was an AGENT whose card follows
};

}  // namespace

namespace exchange {

ImportResult ReadVCard(const InputText& in, const ImportOptions& options) {
    VCardReader reader(in, options);
    reader.Run();
    if (reader.read.Found() == 0 && reader.groups == 0) {
        return FailedImport(
            SourceFormat::VCard,
            QCoreApplication::translate("VCardReader", "vCard の項目が見つかりません"));
    }
    return reader.read.Finish();
}

}  // namespace exchange

ImportResult ImportVCard(QByteArrayView bytes, const ImportOptions& options) {
    return exchange::ReadVCard(exchange::PrepareInput(bytes), options);
}

}  // namespace qomvar
