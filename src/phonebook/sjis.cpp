// SPDX-License-Identifier: MIT
#include "sjis.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>
#include <vector>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>

namespace qomvar::sjis {
namespace {
constexpr const char* kCodecName = "windows-31j";

// Characters that other systems type for ones Windows-31J holds under another code point
// ("03−1234", "〜"). Windows encodes them to these codes, so we do too; decoding keeps the
// codec's own choice.
struct ExtraEncoding {
    char16_t ch;
    char bytes[2];
};
constexpr ExtraEncoding kExtraEncodings[] = {
    {u'\u301C', {'\x81', '\x60'}},  // WAVE DASH as FULLWIDTH TILDE
    {u'\u2212', {'\x81', '\x7C'}},  // MINUS SIGN as FULLWIDTH HYPHEN-MINUS
    {u'\u2016', {'\x81', '\x61'}},  // DOUBLE VERTICAL LINE as PARALLEL TO
    {u'\u2014', {'\x81', '\x5C'}},  // EM DASH as HORIZONTAL BAR
    {u'\u00A2', {'\x81', '\x91'}},  // CENT SIGN as FULLWIDTH CENT SIGN
    {u'\u00A3', {'\x81', '\x92'}},  // POUND SIGN as FULLWIDTH POUND SIGN
    {u'\u00AC', {'\x81', '\xCA'}},  // NOT SIGN as FULLWIDTH NOT SIGN
};

const ExtraEncoding* FindExtra(QChar c) {
    for (const ExtraEncoding& e : kExtraEncodings) {
        if (c.unicode() == e.ch) {
            return &e;
        }
    }
    return nullptr;
}

// Appends text encoded by the codec and the extra table; false at the first character that
// neither holds.
bool EncodeInto(QStringEncoder& encoder, QStringView text, QByteArray& out) {
    qsizetype runStart = 0;
    auto encodeRun = [&](qsizetype end) {
        if (end > runStart) {
            out += QByteArray(encoder.encode(text.sliced(runStart, end - runStart)));
        }
        return !encoder.hasError();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (const ExtraEncoding* extra = FindExtra(text[i])) {
            if (!encodeRun(i)) {
                return false;
            }
            out.append(extra->bytes, 2);
            runStart = i + 1;
        }
    }
    return encodeRun(text.size());
}
}  // namespace

qsizetype CharBytes(QByteArrayView text, qsizetype pos) {
    if (pos + 1 < text.size() && IsLeadByte(static_cast<unsigned char>(text[pos]))) {
        return 2;
    }
    return 1;
}

qsizetype CharCount(QByteArrayView text) {
    qsizetype count = 0;
    for (qsizetype pos = 0; pos < text.size(); pos += CharBytes(text, pos)) {
        ++count;
    }
    return count;
}

QByteArray LeftChars(QByteArrayView text, qsizetype n) {
    qsizetype pos = 0;
    for (qsizetype i = 0; i < n && pos < text.size(); ++i) {
        pos += CharBytes(text, pos);
    }
    return text.first(pos).toByteArray();
}

QByteArray MidChars(QByteArrayView text, qsizetype n) {
    return text.sliced(LeftChars(text, n).size()).toByteArray();
}

QByteArray LeftBytes(QByteArrayView text, qsizetype maxBytes) {
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype next = pos + CharBytes(text, pos);
        if (next > maxBytes) {
            break;
        }
        pos = next;
    }
    return text.first(pos).toByteArray();
}

QByteArray FirstChar(QByteArrayView text) {
    return text.isEmpty() ? QByteArray() : text.first(CharBytes(text, 0)).toByteArray();
}

bool ContainsChars(QByteArrayView text, QByteArrayView needle) {
    if (needle.isEmpty()) {
        return true;
    }
    // The byte search finds candidates fast; stepping by characters, only as far as the
    // candidate, tells whether one starts a character.
    qsizetype boundary = 0;
    for (qsizetype at = text.indexOf(needle); at >= 0; at = text.indexOf(needle, at + 1)) {
        while (boundary < at) {
            boundary += CharBytes(text, boundary);
        }
        if (boundary == at) {
            return true;
        }
    }
    return false;
}

QString Decode(QByteArrayView bytes) {
    // Opening the ICU converter costs far more than a short conversion; list building decodes
    // hundreds of lines, so keep one per thread. Stateless: nothing carries over between calls.
    thread_local QStringDecoder decoder(kCodecName, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

namespace {

// The UTF-8 of each character as the codec decodes it alone, asked once per process and then
// looked up, at its byte or at lead byte << 8 | trail byte (lead bytes start at 0x81, so the two
// never meet): 0 not asked yet, kInContext where the bytes are no character of their own, else
// the length in bits 24 and up and the bytes from the lowest up. The codec holds no state past a
// whole character, so a text's UTF-8 is its characters' one after the other. Entries only ever
// go from 0 to their one value, so threads may fill them at the same time.
constexpr std::uint32_t kInContext = 1;
constinit std::atomic<std::uint32_t> utf8Of[0x10000] = {};

Q_NEVER_INLINE std::uint32_t AskDecoder(QByteArrayView bytes, std::size_t index) {
    const QString text = Decode(bytes);
    std::uint32_t entry = kInContext;
    // A pair that reads as U+001A alone is a broken lead byte whose second byte began a character
    // the end of the text cut off: what that byte reads as depends on what follows it.
    if (text.size() == 1 && !text[0].isSurrogate() &&
        (bytes.size() == 1 || text[0] != QChar(0x1A))) {
        const QByteArray utf8 = text.toUtf8();
        entry = static_cast<std::uint32_t>(utf8.size()) << 24;
        for (qsizetype i = 0; i < utf8.size(); ++i) {
            entry |= std::uint32_t{static_cast<std::uint8_t>(utf8[i])} << (8 * i);
        }
    }
    utf8Of[index].store(entry, std::memory_order_relaxed);
    return entry;
}

// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
char* AppendUtf8(QStringView text, char* out) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i].unicode(), text[i + 1].unicode());
            ++i;
        } else if (QChar::isSurrogate(c)) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            *out++ = static_cast<char>(c);
        } else if (c < 0x800) {
            *out++ = static_cast<char>(0xC0 | (c >> 6));
            *out++ = static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            *out++ = static_cast<char>(0xE0 | (c >> 12));
            *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (c & 0x3F));
        } else {
            *out++ = static_cast<char>(0xF0 | (c >> 18));
            *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace

char* DecodeUtf8(QByteArrayView bytes, char* out) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    while (p < end) {
        std::size_t index = *p;
        qsizetype n = 1;
        if (IsLeadByte(*p)) {
            if (end - p < 2) {
                break;
            }
            index = index << 8 | p[1];
            n = 2;
        }
        std::uint32_t entry = utf8Of[index].load(std::memory_order_relaxed);
        if (entry == 0) {
            entry = AskDecoder(QByteArrayView(p, n), index);
        }
        if (entry == kInContext) {
            break;
        }
        // Never more than three bytes for a character of one or two: the room holds the third
        // even where fewer count.
        out[0] = static_cast<char>(entry);
        out[1] = static_cast<char>(entry >> 8);
        out[2] = static_cast<char>(entry >> 16);
        out += entry >> 24;
        p += n;
    }
    if (p == end) {
        return out;
    }
    // The codec for the rest, with a byte after it that is no trail byte, so that a lead byte at
    // the end reads as it does inside a text; that byte comes back as itself.
    QByteArray rest(reinterpret_cast<const char*>(p), end - p);
    rest.append('"');
    const QString text = Decode(rest);
    return AppendUtf8(text.endsWith(u'"') ? QStringView(text).chopped(1) : QStringView(text), out);
}

// The codec itself, exact but slow: every call opens an ICU converter.
static Encoded EncodeByCodec(QStringView text) {
    QStringEncoder encoder(kCodecName, QStringConverter::Flag::Stateless);
    Encoded result;
    if (EncodeInto(encoder, text, result.bytes)) {
        return result;
    }
    // Find the culprit one code point at a time, so the user can be told which character it is.
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype len = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QStringView one = text.sliced(i, len);
        QStringEncoder single(kCodecName, QStringConverter::Flag::Stateless);
        QByteArray bytes;
        if (!EncodeInto(single, one, bytes)) {
            result.unencodable = one.toString();
            break;
        }
        i += len;
    }
    if (result.unencodable.isEmpty()) {
        result.unencodable = QStringLiteral("\uFFFD");
    }
    result.bytes.clear();
    return result;
}

namespace {

// The code of each BMP character as the codec gives it alone, asked once per process and then
// looked up: 0 not asked yet, kNoCode when the codec has no one- or two-byte code for it, else
// the length (1 or 2) in bits 16 and up and the bytes below. The codec holds no sequences and
// no state, so a text's code is its characters' codes one after the other. Entries only ever
// go from 0 to their one value, so threads may fill them at the same time.
constexpr std::uint32_t kNoCode = 1;
constinit std::atomic<std::uint32_t> codes[0x10000] = {};

// The codec's answer for c, entered in the table.
Q_NEVER_INLINE std::uint32_t AskCodec(char16_t c) {
    const Encoded e = EncodeByCodec(QStringView(&c, 1));
    const auto byte = [&](qsizetype i) { return static_cast<std::uint8_t>(e.bytes[i]); };
    std::uint32_t code = kNoCode;
    if (e.ok() && e.bytes.size() == 1) {
        code = 0x10000u | byte(0);
    } else if (e.ok() && e.bytes.size() == 2) {
        code = 0x20000u | (std::uint32_t{byte(0)} << 8) | byte(1);
    }
    codes[c].store(code, std::memory_order_relaxed);
    return code;
}

std::uint32_t CodeOf(char16_t c) {
    const std::uint32_t code = codes[c].load(std::memory_order_relaxed);
    return code != 0 ? code : AskCodec(c);
}

}  // namespace

Encoded Encode(QStringView text) {
    Encoded result{QByteArray(text.size() * 2, Qt::Uninitialized), {}};
    char* const begin = result.bytes.data();
    char* out = begin;
    for (const QChar ch : text) {
        // Surrogates (characters past the BMP) and characters without a code go to the codec,
        // which names the culprit.
        const char16_t c = ch.unicode();
        const std::uint32_t code = QChar::isSurrogate(c) ? kNoCode : CodeOf(c);
        if (code == kNoCode) {
            return EncodeByCodec(text);
        }
        if (code >= 0x20000u) {
            *out++ = static_cast<char>(code >> 8);
        }
        *out++ = static_cast<char>(code);
    }
    if (out - begin < result.bytes.size()) {
        result.bytes.truncate(out - begin);
    }
    return result;
}

namespace {

// A character's entry for encoding UTF-8: 0 not looked up yet, kNoCode none, kRefused refused,
// else the length of its code (1 or 2) in bits 16 and up and its bytes in the order they are
// written, the first in bits 0 to 7.
constexpr std::uint32_t kRefused = 2;

std::uint32_t EntryOf(char16_t c, const std::bitset<0x10000>& refused) {
    if (refused[c]) {
        return kRefused;
    }
    const std::uint32_t code = CodeOf(c);
    if (code < 0x20000u) {
        return code;  // none, or one byte
    }
    return 0x20000u | (code >> 8 & 0xFF) | (code & 0xFF) << 8;
}

// The general way, for anything the quick one does not take: a character past the BMP, broken
// bytes, a byte order mark (which QString::fromUtf8 drops at the start).
qsizetype EncodeUtf8ByCodec(QByteArrayView utf8, char* out, const std::bitset<0x10000>& refused) {
    const QString text = QString::fromUtf8(utf8);
    for (const QChar c : text) {
        if (refused[c.unicode()]) {
            return -1;
        }
    }
    const Encoded e = Encode(text);
    // Never more bytes than the UTF-8 had: each character that has a code came from at least
    // as many bytes.
    if (!e.ok() || e.bytes.size() > utf8.size()) {
        return -1;
    }
    std::memcpy(out, e.bytes.constData(), static_cast<std::size_t>(e.bytes.size()));
    return e.bytes.size();
}

// The quick way: one loop for every character of the BMP, each looked up once in entries
// (entries.Peek(c) may say "not looked up yet"; entries.Look(c) never does). Text known to be
// well-formed has its sequences taken as they come (the bounds are still checked); other text
// has each one checked, and any but the shortest form of a BMP character goes the general way.
template <bool kWellFormed, class Entries>
qsizetype EncodeUtf8Quickly(QByteArrayView utf8, char* const begin,
                            const std::bitset<0x10000>& refused, const Entries& entries) {
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* const end = p + utf8.size();
    if (end - p >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) {
        return EncodeUtf8ByCodec(utf8, begin, refused);  // the byte order mark is dropped
    }
    char* out = begin;
    while (p < end) {
        const unsigned lead = p[0];
        char16_t c = 0;
        if (lead < 0x80) {
            // Most ASCII has a one-byte code of its own: written at once.
            const std::uint32_t entry = entries.Peek(static_cast<char16_t>(lead));
            if (entry > kRefused && entry < 0x20000u) {
                *out++ = static_cast<char>(entry);
                ++p;
                continue;
            }
            c = static_cast<char16_t>(lead);
            ++p;
        } else if (lead >= 0xE0 && lead <= 0xEF && end - p >= 3 &&
                   (kWellFormed ||
                    (((p[1] ^ 0x80) | (p[2] ^ 0x80)) < 0x40 &&
                     (lead == 0xE0 ? p[1] >= 0xA0 : (lead != 0xED || p[1] < 0xA0))))) {
            // Kana, kanji and the full- and half-width forms; no overlong form, no surrogate.
            c = static_cast<char16_t>((lead & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F));
            p += 3;
        } else if (lead >= 0xC2 && lead <= 0xDF && end - p >= 2 &&
                   (kWellFormed || (p[1] ^ 0x80) < 0x40)) {
            c = static_cast<char16_t>((lead & 0x1F) << 6 | (p[1] & 0x3F));
            p += 2;
        } else {
            return EncodeUtf8ByCodec(utf8, begin, refused);
        }
        std::uint32_t entry = entries.Peek(c);
        if (entry <= kRefused) {
            entry = entry == 0 ? entries.Look(c) : entry;
            if (entry == kRefused) {
                return -1;
            }
            if (entry == kNoCode) {
                return EncodeUtf8ByCodec(utf8, begin, refused);
            }
        }
        const std::uint32_t length = entry >> 16;
        // A code never takes more bytes than its character did in UTF-8: the second byte may
        // be written even for a one-byte code, except after an ASCII character.
        if (length > 1 && lead < 0x80) {
            return EncodeUtf8ByCodec(utf8, begin, refused);
        }
        out[0] = static_cast<char>(entry);
        if (lead >= 0x80) {
            out[1] = static_cast<char>(entry >> 8);
        }
        out += length;
    }
    return out - begin;
}

// The entries of the codec's table and a refused set, made for each character as it comes.
struct EntriesOfSet {
    const std::bitset<0x10000>& refused;
    std::uint32_t Peek(char16_t c) const { return EntryOf(c, refused); }
    std::uint32_t Look(char16_t c) const { return EntryOf(c, refused); }
};

Q_NEVER_INLINE std::uint32_t EnterEntry(std::atomic<std::uint32_t>* table,
                                        const std::bitset<0x10000>* refused, char16_t c) {
    const std::uint32_t entry = EntryOf(c, *refused);
    table[c].store(entry, std::memory_order_relaxed);
    return entry;
}

// An encoder's own table, filled as characters come. The members are handed on by value, so
// that they stay in registers while the loop writes bytes.
struct EntriesOfTable {
    std::atomic<std::uint32_t>* table;
    const std::bitset<0x10000>* refused;
    std::uint32_t Peek(char16_t c) const { return table[c].load(std::memory_order_relaxed); }
    std::uint32_t Look(char16_t c) const { return EnterEntry(table, refused, c); }
};

}  // namespace

qsizetype EncodeUtf8Into(QByteArrayView utf8, char* out, const std::bitset<0x10000>* refused,
                         bool wellFormed) {
    static const std::bitset<0x10000> kNothing;
    const std::bitset<0x10000>& no = refused ? *refused : kNothing;
    const EntriesOfSet entries{no};
    return wellFormed ? EncodeUtf8Quickly<true>(utf8, out, no, entries)
                      : EncodeUtf8Quickly<false>(utf8, out, no, entries);
}

Utf8Encoder::Utf8Encoder(const std::bitset<0x10000>& refused)
    : refused_(refused), entries_(new std::atomic<std::uint32_t>[0x10000]()) {}

Utf8Encoder::~Utf8Encoder() = default;

qsizetype Utf8Encoder::EncodeInto(QByteArrayView utf8, char* out, bool wellFormed) const {
    const EntriesOfTable entries{entries_.get(), &refused_};
    return wellFormed ? EncodeUtf8Quickly<true>(utf8, out, refused_, entries)
                      : EncodeUtf8Quickly<false>(utf8, out, refused_, entries);
}

bool EncodeUtf8(QByteArrayView utf8, QByteArray& bytes, const std::bitset<0x10000>* refused) {
    const qsizetype start = bytes.size();
    // Never more Shift-JIS bytes than UTF-8 ones: one for ASCII, at most two for the rest.
    if (start == 0 && bytes.capacity() < utf8.size()) {
        bytes = QByteArray(utf8.size(), Qt::Uninitialized);
    } else {
        bytes.resize(start + utf8.size());
    }
    const qsizetype written = EncodeUtf8Into(utf8, bytes.data() + start, refused);
    bytes.truncate(start + std::max<qsizetype>(written, 0));
    return written >= 0;
}

QByteArray Literal(QStringView text) {
    thread_local QStringEncoder encoder(kCodecName, QStringConverter::Flag::Stateless);
    QByteArray bytes;
    EncodeInto(encoder, text, bytes);
    return bytes;
}

Encoded EncodeEdited(QStringView text, QByteArrayView original) {
    struct Piece {
        QByteArrayView bytes;
        QString text;
    };
    std::vector<Piece> pieces;
    QHash<QChar, QByteArrayView> necSelected;
    for (qsizetype pos = 0; pos < original.size();) {
        const QByteArrayView bytes = original.sliced(pos, CharBytes(original, pos));
        pieces.push_back({bytes, Decode(bytes)});
        const auto lead = static_cast<unsigned char>(bytes[0]);
        if (bytes.size() == 2 && (lead == 0xED || lead == 0xEE) && pieces.back().text.size() == 1) {
            necSelected.insert(pieces.back().text[0], bytes);
        }
        pos += bytes.size();
    }

    // A piece that decodes to nothing (a lone lead byte at the end) is never kept: it would
    // join the first byte after it into one character.
    std::size_t head = 0;
    qsizetype textHead = 0;
    while (head < pieces.size() && !pieces[head].text.isEmpty() &&
           text.sliced(textHead).startsWith(pieces[head].text)) {
        textHead += pieces[head].text.size();
        ++head;
    }
    std::size_t tail = pieces.size();
    qsizetype textTail = text.size();
    while (tail > head && !pieces[tail - 1].text.isEmpty() &&
           textTail - pieces[tail - 1].text.size() >= textHead &&
           text.first(textTail).endsWith(pieces[tail - 1].text)) {
        textTail -= pieces[tail - 1].text.size();
        --tail;
    }

    Encoded result;
    for (std::size_t i = 0; i < head; ++i) {
        result.bytes.append(pieces[i].bytes);
    }
    // The changed middle, in runs between the characters that keep a NEC-selected code; those
    // are BMP characters, so a run never splits a surrogate pair.
    qsizetype runStart = textHead;
    const auto appendRun = [&](qsizetype end) {
        const Encoded run = Encode(text.sliced(runStart, end - runStart));
        result.bytes.append(run.bytes);
        result.unencodable = run.unencodable;
        return run.ok();
    };
    for (qsizetype i = textHead; i < textTail; ++i) {
        const auto nec = necSelected.constFind(text[i]);
        if (nec == necSelected.constEnd()) {
            continue;
        }
        if (!appendRun(i)) {
            return {{}, result.unencodable};
        }
        result.bytes.append(*nec);
        runStart = i + 1;
    }
    if (!appendRun(textTail)) {
        return {{}, result.unencodable};
    }
    for (std::size_t i = tail; i < pieces.size(); ++i) {
        result.bytes.append(pieces[i].bytes);
    }
    // Kept bytes must read back as exactly the text the user sees; where they would not, the
    // text is encoded anew.
    return Decode(result.bytes) == text ? result : Encode(text);
}

}  // namespace qomvar::sjis
