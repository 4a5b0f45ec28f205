// SPDX-License-Identifier: MIT
#include "exchange/vcardsyntax.h"

namespace qomvar::exchange::vcard {

bool IsCardEdge(QByteArrayView line) {
    const QByteArrayView t = line.trimmed();
    return StartsWithNoCase(t, "END:VCARD") || StartsWithNoCase(t, "BEGIN:VCARD");
}

QByteArray DecodeCaret(QByteArrayView v) {
    QByteArray out;
    out.reserve(v.size());
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (v[i] == '^' && i + 1 < v.size()) {
            const char n = v[i + 1];
            if (n == 'n' || n == 'N' || n == '\'' || n == '^') {
                out.append(n == '^' ? '^' : (n == '\'' ? '"' : '\n'));
                ++i;
                continue;
            }
        }
        out.append(v[i]);
    }
    return out;
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

}  // namespace

QByteArray DecodeQuotedPrintable(QByteArrayView in) {
    QByteArray out;
    out.reserve(in.size() / 3 + 8);
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] != '=') {
            out.append(in[i]);
            continue;
        }
        if (i + 2 < in.size() && HexDigit(in[i + 1]) >= 0 && HexDigit(in[i + 2]) >= 0) {
            out.append(static_cast<char>(HexDigit(in[i + 1]) * 16 + HexDigit(in[i + 2])));
            i += 2;
        }
    }
    return out;
}

QString Unescaped(QString text, bool v21) {
    if (!text.contains(u'\\')) {
        return text;
    }
    // Unescaping only shrinks a text: written straight into a buffer of its length.
    QString out(text.size(), Qt::Uninitialized);
    const QChar* end = Unescape(text.constData(), text.constData() + text.size(), v21, out.data(),
                                [](const QChar*) { return false; });
    out.truncate(end - out.constData());
    return out;
}

void PropertyReader::JoinSoftBreaks(Property& p) {
    softJoined_.truncate(0);
    softJoined_.append(p.value);
    PhysicalLine next;
    while (softJoined_.endsWith('=') && cursor_.Peek(next) && !IsCardEdge(next.text)) {
        softJoined_.chop(1);
        softJoined_.append(next.text);
        cursor_.Next(next);
    }
    p.value = softJoined_;
}

}  // namespace qomvar::exchange::vcard
