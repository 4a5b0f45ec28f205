#include "sjis.h"

#include <QStringDecoder>
#include <QStringEncoder>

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

Encoded Encode(QStringView text) {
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

QByteArray Literal(QStringView text) {
    thread_local QStringEncoder encoder(kCodecName, QStringConverter::Flag::Stateless);
    return encoder.encode(text);
}

}  // namespace qomvar::sjis
