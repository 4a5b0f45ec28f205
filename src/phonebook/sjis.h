// SPDX-License-Identifier: MIT
#pragma once
// Shift-JIS (Windows-31J) helpers. Every stored value is a Shift-JIS byte string; a
// "character" is one byte, or a lead byte and its trail byte.

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <atomic>
#include <bitset>
#include <cstdint>
#include <memory>

namespace qomvar::sjis {

constexpr bool IsLeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Length in bytes of the character that starts at pos (1 or 2; 1 for a lone lead byte at the end).
qsizetype CharBytes(QByteArrayView text, qsizetype pos);

// Number of characters in text.
qsizetype CharCount(QByteArrayView text);

// The first n characters of text.
QByteArray LeftChars(QByteArrayView text, qsizetype n);

// Text without its first n characters.
QByteArray MidChars(QByteArrayView text, qsizetype n);

// The longest prefix of at most maxBytes bytes that does not split a double-byte character.
QByteArray LeftBytes(QByteArrayView text, qsizetype maxBytes);

// The first character of text (empty for an empty text).
QByteArray FirstChar(QByteArrayView text);

// True when needle occurs in text at a character boundary.
bool ContainsChars(QByteArrayView text, QByteArrayView needle);

// Shift-JIS to Unicode. A code without a character becomes U+FFFD, any other broken sequence
// U+001A; a lead byte at the very end becomes nothing.
QString Decode(QByteArrayView bytes);

// Decode(bytes) as UTF-8, written at out, which has room for 3 * bytes.size() bytes; returns the
// end of what it wrote. One difference: a lead byte at the very end becomes U+001A, as it does
// where more text follows, so that a value cut after a lead byte keeps a trace of it.
char* DecodeUtf8(QByteArrayView bytes, char* out);

struct Encoded {
    QByteArray bytes;
    // Empty on success; otherwise the first character that Shift-JIS cannot hold.
    QString unencodable;
    bool ok() const { return unencodable.isEmpty(); }
};

// Appends the bytes of Encode(QString::fromUtf8(utf8)) to out, without the text in between for
// well-formed UTF-8. False, with out as it was, where Encode reports a character, or where the
// text holds one of refused (characters a caller changes before it encodes them).
bool EncodeUtf8(QByteArrayView utf8, QByteArray& out,
                const std::bitset<0x10000>* refused = nullptr);

// The same into out, which has room for utf8.size() bytes: the number of bytes written, or -1
// where EncodeUtf8 returns false (out then holds nothing of use). wellFormed promises that utf8
// was found to be well-formed UTF-8 already, so that its sequences are not checked again; for
// bytes that break the promise the result is some text, never a read outside utf8.
qsizetype EncodeUtf8Into(QByteArrayView utf8, char* out,
                         const std::bitset<0x10000>* refused = nullptr, bool wellFormed = false);

// EncodeUtf8Into with one set of refused characters, quicker: each character is looked up once
// in a table of the encoder's own that holds both its code and whether it is refused. refused
// must outlive the encoder, which may be used from several threads at once.
class Utf8Encoder {
  public:
    explicit Utf8Encoder(const std::bitset<0x10000>& refused);
    ~Utf8Encoder();
    Utf8Encoder(const Utf8Encoder&) = delete;
    Utf8Encoder& operator=(const Utf8Encoder&) = delete;

    qsizetype EncodeInto(QByteArrayView utf8, char* out, bool wellFormed = false) const;

  private:
    const std::bitset<0x10000>& refused_;
    std::unique_ptr<std::atomic<std::uint32_t>[]> entries_;
};

// Unicode to Shift-JIS. Never substitutes: reports the first character it cannot encode.
Encoded Encode(QStringView text);

// Unicode to Shift-JIS for text edited from the text that original decodes to. Windows-31J
// has two codes for some characters (the NEC-selected IBM rows, lead bytes 0xED and 0xEE, and
// the IBM rows 0xFA to 0xFC), and bytes that are no character decode to a stand-in, so
// encoding the decoded text anew would change bytes the user never touched. Here the
// characters the edit left at the start and the end keep their original bytes, a character
// that original held in the NEC-selected rows keeps that code wherever it stands, and the rest
// is encoded as Encode does (reporting the first character it cannot hold).
Encoded EncodeEdited(QStringView text, QByteArrayView original);

// Unicode to Shift-JIS for texts known to be encodable (the program's own literals).
QByteArray Literal(QStringView text);

}  // namespace qomvar::sjis
