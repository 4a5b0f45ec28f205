// SPDX-License-Identifier: MIT
#pragma once
// The text encodings an imported file may come in, found from its bytes.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <algorithm>
#include <cstring>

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
