// SPDX-License-Identifier: MIT
#include "exchange/inputtext.h"

#include <QStringDecoder>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <tmmintrin.h>
#define QOMVAR_UTF8_SSSE3 1
#endif

#include "phonebook/sjis.h"

namespace qomvar::exchange {

namespace {

bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// The first byte at or after p that is not ASCII, or end: eight bytes are tested at a time,
// since most of a vCard or CSV file is ASCII.
const unsigned char* SkipAscii(const unsigned char* p, const unsigned char* end) {
#if defined(__SSE2__)
    // Sixteen at a time where the processor has the instructions for it.
    for (; end - p >= 16; p += 16) {
        const int high = _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
        if (high != 0) {
            return p + std::countr_zero(static_cast<unsigned>(high));
        }
    }
#endif
    while (end - p >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        if (const std::uint64_t high = word & 0x8080808080808080ULL) {
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
            return p + std::countr_zero(high) / 8;
#else
            return p + std::countl_zero(high) / 8;
#endif
        }
        p += 8;
    }
    while (p < end && *p < 0x80) {
        ++p;
    }
    return p;
}

// Leads of three-byte sequences whose second byte may be any continuation byte: all kana and
// kanji, and the full- and half-width forms (EF). E0 and ED limit the second byte.
bool IsPlainLeadOfThree(unsigned char b) {
    return b >= 0xE1 && b <= 0xEF && b != 0xED;
}

// Both bytes after p continue a sequence.
bool TwoContinuations(const unsigned char* p) {
    return ((p[1] & 0xC0) | (p[2] & 0xC0) << 8) == 0x8080;
}

// The length of the well-formed UTF-8 sequence at p (1 to 4), or 0 for none: no overlong
// forms, no surrogates, nothing past U+10FFFF (the second byte's range shows each).
Q_ALWAYS_INLINE int SequenceLength(const unsigned char* p, const unsigned char* end) {
    const unsigned char b = p[0];
    if (b < 0x80) {
        return 1;
    }
    const std::ptrdiff_t left = end - p;
    if (b >= 0xC2 && b <= 0xDF) {
        return left >= 2 && IsContinuation(p[1]) ? 2 : 0;
    }
    if (b >= 0xE0 && b <= 0xEF) {
        if (left < 3 || !IsContinuation(p[1]) || !IsContinuation(p[2])) {
            return 0;
        }
        return (b == 0xE0 && p[1] < 0xA0) || (b == 0xED && p[1] >= 0xA0) ? 0 : 3;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        if (left < 4 || !IsContinuation(p[1]) || !IsContinuation(p[2]) || !IsContinuation(p[3])) {
            return 0;
        }
        return (b == 0xF0 && p[1] < 0x90) || (b == 0xF4 && p[1] >= 0x90) ? 0 : 4;
    }
    return 0;
}

#if defined(QOMVAR_UTF8_SSSE3)
// Sixteen bytes at a time without a branch for each sequence: a check of one sequence at a time
// costs a mispredicted branch at nearly every change between the short runs of ASCII and kana of
// a vCard, and at 50,000 cards the check took a sixth of the import. Each byte's pair
// with the one before it is looked up by its halves in three tables of the faults it may show;
// the bytes that must continue a sequence of three or four are found from the two and three
// before them. Qt's check stays for processors without SSSE3.
namespace ssse3 {

constexpr std::uint8_t kTooShort = 1 << 0;   // a lead or ASCII byte where a continuation is due
constexpr std::uint8_t kTooLong = 1 << 1;    // a continuation after ASCII
constexpr std::uint8_t kOverlong3 = 1 << 2;  // E0 80..9F
constexpr std::uint8_t kTooLarge = 1 << 3;   // past U+10FFFF
constexpr std::uint8_t kSurrogate = 1 << 4;  // ED A0..BF
constexpr std::uint8_t kOverlong2 = 1 << 5;  // C0, C1
// F5..FF 80..8F (past U+10FFFF) and F0 80..8F (overlong) share a bit: the lead's low half
// tells them apart.
constexpr std::uint8_t kTooLarge1000 = 1 << 6;
constexpr std::uint8_t kOverlong4 = 1 << 6;
constexpr std::uint8_t kTwoConts = 1 << 7;  // a continuation after a continuation
constexpr std::uint8_t kCarry = kTooShort | kTooLong | kTwoConts;

__attribute__((target("ssse3"), always_inline)) inline __m128i Lookup(__m128i table,
                                                                      __m128i nibbles) {
    return _mm_shuffle_epi8(table, nibbles);
}

__attribute__((target("ssse3"), always_inline)) inline __m128i High(__m128i v) {
    return _mm_and_si128(_mm_srli_epi16(v, 4), _mm_set1_epi8(0x0F));
}

__attribute__((target("ssse3"), always_inline)) inline __m128i Table(
    std::uint8_t a0, std::uint8_t a1, std::uint8_t a2, std::uint8_t a3, std::uint8_t a4,
    std::uint8_t a5, std::uint8_t a6, std::uint8_t a7, std::uint8_t a8, std::uint8_t a9,
    std::uint8_t a10, std::uint8_t a11, std::uint8_t a12, std::uint8_t a13, std::uint8_t a14,
    std::uint8_t a15) {
    return _mm_setr_epi8(char(a0), char(a1), char(a2), char(a3), char(a4), char(a5), char(a6),
                         char(a7), char(a8), char(a9), char(a10), char(a11), char(a12), char(a13),
                         char(a14), char(a15));
}

// The faults of the block input, given the block before it.
__attribute__((target("ssse3"), always_inline)) inline __m128i Faults(__m128i input,
                                                                      __m128i previous) {
    const __m128i prev1 = _mm_alignr_epi8(input, previous, 15);
    const __m128i byte1High =
        Lookup(Table(kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong,
                     kTwoConts, kTwoConts, kTwoConts, kTwoConts, kTooShort | kOverlong2, kTooShort,
                     kTooShort | kOverlong3 | kSurrogate,
                     kTooShort | kTooLarge | kTooLarge1000 | kOverlong4),
               High(prev1));
    constexpr std::uint8_t kLarge = kCarry | kTooLarge | kTooLarge1000;
    const __m128i byte1Low =
        Lookup(Table(kCarry | kOverlong3 | kOverlong2 | kOverlong4, kCarry | kOverlong2, kCarry,
                     kCarry, kCarry | kTooLarge, kLarge, kLarge, kLarge, kLarge, kLarge, kLarge,
                     kLarge, kLarge, kLarge | kSurrogate, kLarge, kLarge),
               _mm_and_si128(prev1, _mm_set1_epi8(0x0F)));
    constexpr std::uint8_t kCont = kTooLong | kOverlong2 | kTwoConts;
    const __m128i byte2High =
        Lookup(Table(kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort,
                     kTooShort, kCont | kOverlong3 | kTooLarge1000 | kOverlong4,
                     kCont | kOverlong3 | kTooLarge, kCont | kSurrogate | kTooLarge,
                     kCont | kSurrogate | kTooLarge, kTooShort, kTooShort, kTooShort, kTooShort),
               High(input));
    const __m128i special = _mm_and_si128(_mm_and_si128(byte1High, byte1Low), byte2High);
    // The third and fourth bytes of a sequence, which the pair tables take for two continuations.
    const __m128i prev2 = _mm_alignr_epi8(input, previous, 14);
    const __m128i prev3 = _mm_alignr_epi8(input, previous, 13);
    const __m128i third = _mm_subs_epu8(prev2, _mm_set1_epi8(char(0xE0 - 0x80)));
    const __m128i fourth = _mm_subs_epu8(prev3, _mm_set1_epi8(char(0xF0 - 0x80)));
    const __m128i must =
        _mm_and_si128(_mm_or_si128(third, fourth), _mm_set1_epi8(static_cast<char>(0x80)));
    return _mm_xor_si128(must, special);
}

struct State {
    __m128i previous = _mm_setzero_si128();
    __m128i faults = _mm_setzero_si128();
    // Non-zero where a block ends inside a sequence that the next block must go on with.
    __m128i incomplete = _mm_setzero_si128();
};

__attribute__((target("ssse3"), always_inline)) inline void Block(__m128i input, State& s) {
    if (_mm_movemask_epi8(input) == 0) {
        s.faults = _mm_or_si128(s.faults, s.incomplete);
        s.incomplete = _mm_setzero_si128();
    } else {
        s.faults = _mm_or_si128(s.faults, Faults(input, s.previous));
        const __m128i lastLeads = Table(255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                                        255, 0xF0 - 1, 0xE0 - 1, 0xC0 - 1);
        s.incomplete = _mm_subs_epu8(input, lastLeads);
    }
    s.previous = input;
}

__attribute__((target("ssse3"))) bool IsValid(const unsigned char* p, const unsigned char* end) {
    State s;
    for (; end - p >= 16; p += 16) {
        Block(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), s);
    }
    // The rest after zeros, which end any sequence left open as too short.
    alignas(16) unsigned char last[16] = {};
    if (end > p) {
        std::memcpy(last, p, static_cast<std::size_t>(end - p));
    }
    Block(_mm_load_si128(reinterpret_cast<const __m128i*>(last)), s);
    const __m128i faults = _mm_or_si128(s.faults, s.incomplete);
    return _mm_movemask_epi8(_mm_cmpeq_epi8(faults, _mm_setzero_si128())) == 0xFFFF;
}

}  // namespace ssse3
#endif

}  // namespace

bool IsValidUtf8(QByteArrayView bytes) {
#if defined(QOMVAR_UTF8_SSSE3)
    static const bool ssse3 = __builtin_cpu_supports("ssse3");
    if (ssse3) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
        return ssse3::IsValid(p, p + bytes.size());
    }
#endif
    return bytes.isValidUtf8();
}

bool HoldsByteOrderMark(QByteArrayView bytes) {
    const char* end = bytes.data() + bytes.size();
    for (const char* at = bytes.data(); at < end; ++at) {
        at = static_cast<const char*>(std::memchr(at, '\xEF', end - at));
        if (!at) {
            return false;
        }
        if (end - at >= 3 && at[1] == '\xBB' && at[2] == '\xBF') {
            return true;
        }
    }
    return false;
}

InputText PrepareInput(QByteArrayView raw) {
    InputText in;
    if (raw.startsWith("\xEF\xBB\xBF")) {
        in.bytes = raw.sliced(3);
        in.wellFormed = IsValidUtf8(in.bytes);  // read as UTF-8 whatever it holds
        in.byteOrderMark = true;
        return in;
    }
    const bool le = raw.startsWith("\xFF\xFE");
    if (le || raw.startsWith("\xFE\xFF")) {
        in.byteOrderMark = true;
        QStringDecoder decoder(le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                               QStringConverter::Flag::Stateless);
        // An odd last byte is half a unit, no character: the decoder would make one of it.
        const QByteArrayView units = raw.sliced(2);
        const QString text = decoder.decode(units.first(units.size() & ~qsizetype(1)));
        in.storage = text.toUtf8();
        in.bytes = in.storage;
        return in;
    }
    in.bytes = raw;
    in.wellFormed = IsValidUtf8(raw);
    in.encoding = in.wellFormed ? TextEncoding::Utf8 : TextEncoding::ShiftJis;
    return in;
}

qsizetype DecodeUtf8(QByteArrayView bytes, char16_t* const begin) {
    // Qt's decoder takes each character through a general path, and most values are short
    // runs of kana and kanji.
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    char16_t* out = begin;
    while (p < end) {
        const unsigned char b = *p;
        if (b < 0x80) {
            // A run of ASCII, widened eight at a time while whole words are ASCII.
            const unsigned char* ascii = SkipAscii(p, end);
            for (; ascii - p >= 8; p += 8, out += 8) {
                for (int k = 0; k < 8; ++k) {
                    out[k] = p[k];
                }
            }
            while (p < ascii) {
                *out++ = *p++;
            }
            continue;
        }
        if (IsPlainLeadOfThree(b) && end - p >= 3 && TwoContinuations(p) &&
            !(b == 0xEF && p[1] == 0xBB && p[2] == 0xBF)) {
            *out++ = static_cast<char16_t>((b & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F));
            p += 3;
            continue;
        }
        const int length = SequenceLength(p, end);
        char32_t c = p[0];
        switch (length) {
            case 2:
                c = (c & 0x1F) << 6 | (p[1] & 0x3F);
                break;
            case 3:
                c = (c & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F);
                break;
            case 4:
                c = (c & 0x07) << 18 | (p[1] & 0x3F) << 12 | (p[2] & 0x3F) << 6 | (p[3] & 0x3F);
                break;
            default:
                return -1;
        }
        if (c == 0xFEFF) {
            return -1;
        }
        if (c >= 0x10000) {
            *out++ = QChar::highSurrogate(c);
            *out++ = QChar::lowSurrogate(c);
        } else {
            *out++ = static_cast<char16_t>(c);
        }
        p += length;
    }
    return out - begin;
}

QString FromUtf8(QByteArrayView bytes) {
    // Broken bytes and a byte order mark (which Qt drops at the start) are left to Qt, so that
    // they become what Qt makes of them.
    if (bytes.isEmpty()) {
        return QString::fromUtf8(bytes);
    }
    QString text(bytes.size(), Qt::Uninitialized);  // never more UTF-16 units than bytes
    const qsizetype length = DecodeUtf8(bytes, reinterpret_cast<char16_t*>(text.data()));
    if (length < 0) {
        return QString::fromUtf8(bytes);
    }
    if (length < text.size()) {
        text.truncate(length);
    }
    return text;
}

QString DecodeText(QByteArrayView bytes, TextEncoding encoding) {
    return encoding == TextEncoding::Utf8 ? FromUtf8(bytes) : sjis::Decode(bytes);
}

namespace {

constexpr QChar kGeta(0x3013);  // 〓, what the directory shows for a character it lacks

// How many bytes from p, where no well-formed sequence begins, make up one fault: a lead and
// the continuations that may still follow it, so that a cut character is one 〓; at least one.
qsizetype FaultLength(const unsigned char* p, const unsigned char* end) {
    const unsigned char b = p[0];
    const int expected = b >= 0xC2 && b <= 0xDF   ? 2
                         : b >= 0xE0 && b <= 0xEF ? 3
                         : b >= 0xF0 && b <= 0xF4 ? 4
                                                  : 1;
    qsizetype k = 1;
    for (; k < expected && p + k < end && IsContinuation(p[k]); ++k) {
        if (k == 1 && ((b == 0xE0 && p[1] < 0xA0) || (b == 0xED && p[1] >= 0xA0) ||
                       (b == 0xF0 && p[1] < 0x90) || (b == 0xF4 && p[1] >= 0x90))) {
            break;
        }
    }
    return k;
}

bool IsShiftJisTrail(unsigned char b) {
    return b >= 0x40 && b <= 0xFC && b != 0x7F;
}

QString Utf8MarkingFaults(QByteArrayView bytes, bool& faulty) {
    faulty = false;
    if (bytes.isEmpty()) {
        return FromUtf8(bytes);
    }
    QString text(bytes.size(), Qt::Uninitialized);
    const qsizetype length = DecodeUtf8(bytes, reinterpret_cast<char16_t*>(text.data()));
    if (length >= 0) {
        text.truncate(length);
        return text;
    }
    if (IsValidUtf8(bytes)) {
        return QString::fromUtf8(bytes);  // a byte order mark, left to Qt as FromUtf8 does
    }
    faulty = true;
    QString out;
    out.reserve(bytes.size());
    const auto* const begin = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = begin + bytes.size();
    const unsigned char* run = begin;
    for (const unsigned char* p = begin; p < end;) {
        const int n = SequenceLength(p, end);
        if (n > 0) {
            p += n;
            continue;
        }
        out += QString::fromUtf8(reinterpret_cast<const char*>(run), p - run);
        out += kGeta;
        p += FaultLength(p, end);
        run = p;
    }
    out += QString::fromUtf8(reinterpret_cast<const char*>(run), end - run);
    return out;
}

QString ShiftJisMarkingFaults(QByteArrayView bytes, bool& faulty) {
    // The codec writes U+FFFD for a code without a character and U+001A for a broken pair, and
    // drops a lead byte at the end; only then are the characters looked at one by one.
    QString text = sjis::Decode(bytes);
    faulty = false;
    if (!text.contains(QChar(0xFFFD)) && !text.contains(QChar(0x1A)) &&
        !(!bytes.isEmpty() && sjis::IsLeadByte(static_cast<unsigned char>(bytes.back())))) {
        return text;
    }
    QString out;
    out.reserve(bytes.size());
    const auto* const begin = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = begin + bytes.size();
    const unsigned char* run = begin;
    const auto flush = [&](const unsigned char* to) {
        QString part = sjis::Decode(QByteArrayView(run, to - run));
        if (part.contains(QChar(0xFFFD))) {
            faulty = true;
            part.replace(QChar(0xFFFD), kGeta);
        }
        out += part;
    };
    for (const unsigned char* p = begin; p < end;) {
        // 0x80, 0xA0 and 0xFD to 0xFF are no character of Shift-JIS alone.
        const bool single = *p != 0x80 && *p != 0xA0 && *p < 0xFD;
        if (single && !sjis::IsLeadByte(*p)) {
            ++p;
        } else if (single && end - p >= 2 && IsShiftJisTrail(p[1])) {
            p += 2;
        } else {
            flush(p);
            faulty = true;
            out += kGeta;
            run = ++p;
        }
    }
    flush(end);
    return out;
}

}  // namespace

qsizetype Utf8Weight(QByteArrayView bytes) {
    qsizetype weight = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    while ((p = SkipAscii(p, end)) < end) {
        const int n = SequenceLength(p, end);
        if (n == 0) {
            weight -= 2;
            p += FaultLength(p, end);
        } else {
            // Two bytes of C2..DF A1..BF are also two half-width kana of Shift-JIS: no sign.
            weight += n >= 3 ? 2 : (p[1] < 0xA1 ? 1 : 0);
            p += n;
        }
    }
    return weight;
}

QString DecodeMarkingFaults(QByteArrayView bytes, TextEncoding encoding, bool& faulty) {
    return encoding == TextEncoding::Utf8 ? Utf8MarkingFaults(bytes, faulty)
                                          : ShiftJisMarkingFaults(bytes, faulty);
}

const char* EncodingName(TextEncoding encoding) {
    return encoding == TextEncoding::Utf8 ? "UTF-8" : "Shift-JIS";
}

QString DecodeCharset(QByteArrayView bytes, QByteArrayView charset, TextEncoding fallback,
                      const char*& faulty) {
    faulty = nullptr;
    TextEncoding encoding = fallback;
    if (!charset.isEmpty()) {
        const QByteArray name = charset.toByteArray().toUpper().replace('-', '_');
        if (name == "SHIFT_JIS" || name == "SJIS" || name == "CP932" || name == "MS932" ||
            name == "WINDOWS_31J" || name == "X_SJIS" || name == "SHIFT_JIS_2004") {
            encoding = TextEncoding::ShiftJis;
        } else if (name == "UTF_8" || name == "UTF8") {
            encoding = TextEncoding::Utf8;
        } else if (name == "US_ASCII" || name == "ASCII" || name == "ISO_8859_1" ||
                   name == "LATIN1") {
            return QString::fromLatin1(bytes);
        } else if (name == "ISO_2022_JP" || name == "EUC_JP") {
            QStringDecoder decoder(charset.toByteArray().constData(),
                                   QStringConverter::Flag::Stateless);
            if (decoder.isValid()) {
                return decoder.decode(bytes);
            }
        }
    }
    bool bad = false;
    QString text = DecodeMarkingFaults(bytes, encoding, bad);
    if (bad) {
        faulty = EncodingName(encoding);
    }
    return text;
}

}  // namespace qomvar::exchange
