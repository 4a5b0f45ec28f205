#include "sjis.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <atomic>
#include <cstdint>

namespace qomvar::sjis {
namespace {
constexpr const char* kCodecName = "windows-31j";
}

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
    for (qsizetype pos = 0; pos + needle.size() <= text.size(); pos += CharBytes(text, pos)) {
        if (text.sliced(pos, needle.size()) == needle) {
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

// The codec itself, exact but slow: every call opens an ICU converter.
static Encoded EncodeByCodec(QStringView text) {
    QStringEncoder encoder(kCodecName, QStringConverter::Flag::Stateless);
    Encoded result;
    result.bytes = encoder.encode(text);
    if (!encoder.hasError()) {
        return result;
    }
    // Find the culprit one code point at a time, so the user can be told which character it is.
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype len = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QStringView one = text.sliced(i, len);
        QStringEncoder single(kCodecName, QStringConverter::Flag::Stateless);
        // encode() is lazy: only the conversion to bytes runs the encoder.
        const QByteArray bytes = single.encode(one);
        Q_UNUSED(bytes);
        if (single.hasError()) {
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

bool EncodeUtf8(QByteArrayView utf8, QByteArray& bytes, const std::bitset<0x10000>* refused) {
    const qsizetype start = bytes.size();
    // The general way, for anything but the quick one takes.
    const auto byCodec = [&] {
        bytes.truncate(start);
        const QString text = QString::fromUtf8(utf8);
        for (const QChar c : text) {
            if (refused && (*refused)[c.unicode()]) {
                return false;
            }
        }
        const Encoded e = Encode(text);
        bytes.append(e.bytes);
        return e.ok();
    };
    // Never more Shift-JIS bytes than UTF-8 ones: one for ASCII, at most two for the rest.
    if (start == 0 && bytes.capacity() < utf8.size()) {
        bytes = QByteArray(utf8.size(), Qt::Uninitialized);
    } else {
        if (bytes.capacity() - start < utf8.size()) {
            bytes.reserve(start + utf8.size());
        }
        bytes.resize(start + utf8.size());
    }
    char* const begin = bytes.data() + start;
    char* out = begin;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    const auto isRefused = [&](char16_t c) { return refused && (*refused)[c]; };
    // Writes c's code; false for a character without one (and for a byte order mark, which
    // QString::fromUtf8 drops at the start).
    const auto put = [&](char16_t c) {
        const std::uint32_t code = c == 0xFEFF ? kNoCode : CodeOf(c);
        if (code == kNoCode) {
            return false;
        }
        if (code >= 0x20000u) {
            *out++ = static_cast<char>(code >> 8);
        }
        *out++ = static_cast<char>(code);
        return true;
    };
    while (p < end) {
        // Runs of ASCII, and of kana, kanji and full- and half-width forms (three bytes whose
        // second is any), each in a loop of its own; only BMP characters of sequences that
        // cannot be read otherwise. Anything else takes the general way.
        for (; p < end && *p < 0x80; ++p) {
            if (isRefused(*p)) {
                bytes.truncate(start);
                return false;
            }
            if (!put(*p)) {
                return byCodec();
            }
        }
        for (; end - p >= 3 && p[0] >= 0xE1 && p[0] <= 0xEF && p[0] != 0xED &&
               ((p[1] ^ 0x80) | (p[2] ^ 0x80)) < 0x40;
             p += 3) {
            const auto c =
                static_cast<char16_t>((p[0] & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F));
            if (isRefused(c)) {
                bytes.truncate(start);
                return false;
            }
            if (!put(c)) {
                return byCodec();
            }
        }
        if (p >= end || *p < 0x80 ||
            (p[0] >= 0xE1 && p[0] <= 0xEF && p[0] != 0xED && end - p >= 3 &&
             ((p[1] ^ 0x80) | (p[2] ^ 0x80)) < 0x40)) {
            continue;
        }
        const unsigned lead = p[0];
        char16_t c = 0;
        if (lead >= 0xC2 && lead <= 0xDF && end - p >= 2 && (p[1] ^ 0x80) < 0x40) {
            c = static_cast<char16_t>((lead & 0x1F) << 6 | (p[1] & 0x3F));
            p += 2;
        } else if (((lead == 0xE0 && p + 1 < end && p[1] >= 0xA0) ||
                    (lead == 0xED && p + 1 < end && p[1] < 0xA0)) &&
                   end - p >= 3 && ((p[1] ^ 0x80) | (p[2] ^ 0x80)) < 0x40) {
            c = static_cast<char16_t>((lead & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F));
            p += 3;
        } else {
            return byCodec();
        }
        if (isRefused(c)) {
            bytes.truncate(start);
            return false;
        }
        if (!put(c)) {
            return byCodec();
        }
    }
    bytes.truncate(start + (out - begin));
    return true;
}

QByteArray Literal(QStringView text) {
    thread_local QStringEncoder encoder(kCodecName, QStringConverter::Flag::Stateless);
    return encoder.encode(text);
}

}  // namespace qomvar::sjis
