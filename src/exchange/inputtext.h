// SPDX-License-Identifier: MIT
#pragma once
// The text encodings an imported file may come in, found from its bytes.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qomvar::exchange {

enum class TextEncoding { Utf8, ShiftJis };

struct InputText {
    TextEncoding encoding = TextEncoding::Utf8;
    // The file without its byte order mark; UTF-16 already turned into UTF-8 (held in storage,
    // else a view of the caller's bytes, which must outlive this).
    QByteArrayView bytes;
    QByteArray storage;
    bool wellFormed = false;     // bytes were found to be well-formed UTF-8
    bool byteOrderMark = false;  // the encoding is the one the file declares
};

// UTF-8 or UTF-16 with a byte order mark are taken at their word (a last odd byte of UTF-16,
// half a unit, is dropped); without one, bytes that are valid UTF-8 are UTF-8 and anything
// else is Shift-JIS (Windows-31J), which a reader may narrow down part by part (Utf8Weight).
InputText PrepareInput(QByteArrayView raw);

// For bytes that are no well-formed UTF-8 as a whole, how much they look like UTF-8 still: its
// well-formed sequences of three or four bytes count 2, of two bytes 1 (0 where they could be
// two half-width kana of Shift-JIS), each fault -2. A sum above zero (a stray byte or a cut
// character in UTF-8 text) is UTF-8, else Shift-JIS.
qsizetype Utf8Weight(QByteArrayView bytes);

// The text of bytes in encoding, each sequence that is no character in it as 〓 (U+3013);
// faulty tells whether there was one.
QString DecodeMarkingFaults(QByteArrayView bytes, TextEncoding encoding, bool& faulty);

bool IsValidUtf8(QByteArrayView bytes);

// True when bytes hold the UTF-8 of U+FEFF anywhere: Qt's decoder drops it at the start only,
// so text holding one cannot be decoded in parts.
bool HoldsByteOrderMark(QByteArrayView bytes);

// The same text as QString::fromUtf8.
QString FromUtf8(QByteArrayView bytes);

// FromUtf8 into out, which has room for bytes.size() units: the number of units written, or
// -1 for bytes that are no well-formed UTF-8 or hold a byte order mark (FromUtf8 leaves those
// to Qt).
qsizetype DecodeUtf8(QByteArrayView bytes, char16_t* out);

QString DecodeText(QByteArrayView bytes, TextEncoding encoding);

// The first place at or after from where data holds one of the bytes Cs, or size: the readers
// look for line ends and quotes this way.
template <char... Cs>
qsizetype FirstOfBytes(const char* data, qsizetype from, qsizetype size) {
    if (from >= size) {
        return size;
    }
    if constexpr (sizeof...(Cs) == 1) {
        const void* at = std::memchr(data + from, (Cs, ...), static_cast<std::size_t>(size - from));
        return at ? static_cast<const char*>(at) - data : size;
    } else {
        // Lines are short, so a call of memchr per byte sought costs more than the search: the
        // bytes are tested eight at a time instead.
#if defined(__SSE2__)
        for (; size - from >= 16; from += 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + from));
            const int found = (_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(Cs))) | ...);
            if (found) {
                return from + std::countr_zero(static_cast<unsigned>(found));
            }
        }
#endif
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
        constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
        for (; size - from >= 8; from += 8) {
            std::uint64_t word;
            std::memcpy(&word, data + from, 8);
            // A zero byte of word ^ (kOnes * C) is a C; the lowest flag is always a true one.
            const auto zeroBytes = [&](unsigned char c) {
                const std::uint64_t x = word ^ (kOnes * c);
                return (x - kOnes) & ~x & kHigh;
            };
            const std::uint64_t found = (zeroBytes(static_cast<unsigned char>(Cs)) | ...);
            if (found) {
                return from + std::countr_zero(found) / 8;
            }
        }
#endif
        return std::find_if(data + from, data + size, [](char c) { return ((c == Cs) || ...); }) -
               data;
    }
}

// Bytes in a named character set (a vCard 2.1 CHARSET); an unknown name decodes as fallback.
// What is no character in UTF-8 or Shift-JIS becomes 〓 (see DecodeMarkingFaults), and faulty
// then names that encoding; else it stays null.
QString DecodeCharset(QByteArrayView bytes, QByteArrayView charset, TextEncoding fallback,
                      const char*& faulty);

// The name of an encoding as the import report shows it.
const char* EncodingName(TextEncoding encoding);

}  // namespace qomvar::exchange
