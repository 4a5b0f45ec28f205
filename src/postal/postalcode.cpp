// SPDX-License-Identifier: MIT
#include "postal/postalcode.h"

namespace qomvar {
namespace {

// 0-9 for a half- or full-width digit, -1 otherwise.
int DigitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') {
        return u - u'0';
    }
    if (u >= u'０' && u <= u'９') {
        return u - u'０';
    }
    return -1;
}

// What Japanese input methods and other programs give for the hyphen of a postal code: ASCII,
// full-width, the long-vowel marks an input method turns "-" into, and the Unicode dashes.
bool IsHyphen(QChar c) {
    switch (c.unicode()) {
        case u'-':
        case u'－':
        case u'ー':
        case u'ｰ':
        case u'‐':
        case u'‑':
        case u'‒':
        case u'–':
        case u'−':
            return true;
        default:
            return false;
    }
}

bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\u3000';
}

// The digits of text when it is digits with at most one hyphen after digit 3; empty otherwise.
QString DigitsOf(QStringView text) {
    QString digits;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int d = DigitValue(text[i]);
        if (d >= 0) {
            digits += QChar(u'0' + d);
        } else if (IsHyphen(text[i]) && digits.size() == 3 && i == 3 && i + 1 < text.size()) {
            continue;
        } else {
            return {};
        }
    }
    return digits;
}

}  // namespace

PostalCodeText ClassifyPostalCode(QStringView typed) {
    PostalCodeText result;
    result.text = typed.toString();
    QStringView core = typed;
    while (!core.isEmpty() && IsBlank(core.front())) {
        core = core.sliced(1);
    }
    while (!core.isEmpty() && IsBlank(core.back())) {
        core.chop(1);
    }
    if (core.isEmpty()) {
        return result;
    }
    // "〒100-0001", as addresses are often written and pasted.
    QStringView code = core;
    if (code.front() == u'〒') {
        code = code.sliced(1);
        while (!code.isEmpty() && IsBlank(code.front())) {
            code = code.sliced(1);
        }
    }
    const QString digits = DigitsOf(code);
    const bool hyphen = code.size() > 3 && IsHyphen(code[3]);
    if (digits.size() == 7) {
        result.kind = PostalCodeKind::Seven;
        result.code = digits.toUInt();
        result.text = FormatPostalCode(result.code);
    } else if (code == core && (digits.size() == 3 ? !hyphen : digits.size() == 5 && hyphen)) {
        result.kind = PostalCodeKind::Old;
    } else {
        result.kind = PostalCodeKind::Other;
    }
    return result;
}

QString FormatPostalCode(quint32 code) {
    return QStringLiteral("%1-%2")
        .arg(code / 10000, 3, 10, QChar(u'0'))
        .arg(code % 10000, 4, 10, QChar(u'0'));
}

}  // namespace qomvar
