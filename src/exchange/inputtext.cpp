#include "exchange/inputtext.h"

#include <QStringDecoder>
#include <cstdint>
#include <cstring>

#include "phonebook/sjis.h"

namespace qomvar::exchange {

bool IsValidUtf8(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        // Most of a vCard is ASCII: step over it eight bytes at a time.
        while (i + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, p + i, 8);
            if (word & 0x8080808080808080ULL) {
                break;
            }
            i += 8;
        }
        if (i >= n) {
            break;
        }
        const unsigned char b = p[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        int extra = 0;
        char32_t cp = 0;
        if (b >= 0xC2 && b <= 0xDF) {
            extra = 1;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2;
            cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3;
            cp = b & 0x07;
        } else {
            return false;
        }
        if (i + extra >= n) {
            return false;
        }
        for (int k = 1; k <= extra; ++k) {
            const unsigned char c = p[i + k];
            if ((c & 0xC0) != 0x80) {
                return false;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are no UTF-8.
        if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF)) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

InputText PrepareInput(QByteArrayView raw) {
    InputText in;
    if (raw.startsWith("\xEF\xBB\xBF")) {
        in.bytes = raw.sliced(3);
        return in;
    }
    const bool le = raw.startsWith("\xFF\xFE");
    if (le || raw.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                               QStringConverter::Flag::Stateless);
        const QString text = decoder.decode(raw.sliced(2));
        in.storage = text.toUtf8();
        in.bytes = in.storage;
        return in;
    }
    in.bytes = raw;
    in.encoding = IsValidUtf8(raw) ? TextEncoding::Utf8 : TextEncoding::ShiftJis;
    return in;
}

QString DecodeText(QByteArrayView bytes, TextEncoding encoding) {
    return encoding == TextEncoding::Utf8 ? QString::fromUtf8(bytes) : sjis::Decode(bytes);
}

QString DecodeCharset(QByteArrayView bytes, QByteArrayView charset, TextEncoding fallback) {
    if (charset.isEmpty()) {
        return DecodeText(bytes, fallback);
    }
    const QByteArray name = charset.toByteArray().toUpper().replace('-', '_');
    if (name == "SHIFT_JIS" || name == "SJIS" || name == "CP932" || name == "MS932" ||
        name == "WINDOWS_31J" || name == "X_SJIS" || name == "SHIFT_JIS_2004") {
        return sjis::Decode(bytes);
    }
    if (name == "UTF_8" || name == "UTF8") {
        return QString::fromUtf8(bytes);
    }
    if (name == "US_ASCII" || name == "ASCII" || name == "ISO_8859_1" || name == "LATIN1") {
        return QString::fromLatin1(bytes);
    }
    if (name == "ISO_2022_JP" || name == "EUC_JP") {
        QStringDecoder decoder(charset.toByteArray().constData(),
                               QStringConverter::Flag::Stateless);
        if (decoder.isValid()) {
            return decoder.decode(bytes);
        }
    }
    return DecodeText(bytes, fallback);
}

}  // namespace qomvar::exchange
