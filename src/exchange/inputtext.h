#pragma once
// The text encodings an imported file may come in, found from its bytes.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace qomvar::exchange {

enum class TextEncoding { Utf8, ShiftJis };

struct InputText {
    TextEncoding encoding = TextEncoding::Utf8;
    // The file without its byte order mark; UTF-16 already turned into UTF-8 (held in storage,
    // else a view of the caller's bytes, which must outlive this).
    QByteArrayView bytes;
    QByteArray storage;
};

// UTF-8 or UTF-16 with a byte order mark are taken at their word; without one, bytes that are
// valid UTF-8 are UTF-8 and anything else is Shift-JIS (Windows-31J).
InputText PrepareInput(QByteArrayView raw);

bool IsValidUtf8(QByteArrayView bytes);

// The same text as QString::fromUtf8.
QString FromUtf8(QByteArrayView bytes);

QString DecodeText(QByteArrayView bytes, TextEncoding encoding);

// Bytes in a named character set (a vCard 2.1 CHARSET); an unknown name decodes as fallback.
QString DecodeCharset(QByteArrayView bytes, QByteArrayView charset, TextEncoding fallback);

}  // namespace qomvar::exchange
