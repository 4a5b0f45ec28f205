// SPDX-License-Identifier: MIT
#pragma once
// Conversions between the stored form of a field and its forms on screen.
// All take and return Shift-JIS bytes; each scans its text once, from start to end.

#include <QByteArray>
#include <QByteArrayView>
#include <string>
#include <string_view>

#include "phonebook/records.h"

namespace qomvar {

// Every 0x1F becomes CR LF (for the entry form's text boxes).
QByteArray ToEditForm(const QByteArray& stored);

// Hands put every byte of text with its line breaks (CR LF, a lone CR, a lone LF) as the stored
// separator: the one rule behind StoreLineBreaks, also for the directory reader's own buffers.
template <typename Put>
void StoreLineBreaksInto(std::string_view text, Put&& put) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            put(kLineSeparator);
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            put(c);
        }
    }
}

// Every line break becomes one 0x1F: CR LF, a lone CR (also at the very end of the text) and a
// lone LF. Nothing after a CR is swallowed unless it is its LF.
QByteArray StoreLineBreaks(QByteArrayView text);

// QuoteToApostrophe, then StoreLineBreaks (for the entry form's text boxes).
QByteArray ToStoredForm(const QByteArray& edited);

// Every 0x22 becomes 0x27, so every value fits between the quotes of a directory line.
QByteArray QuoteToApostrophe(const QByteArray& text);

// The text without its control bytes (below 0x20, and 0x7F), which would end or split a modem
// command. No Shift-JIS trail byte is one of them, so every character stays whole.
QByteArray WithoutControlBytes(const QByteArray& text);

// Every 0x1F becomes LF (multi-line labels of the record panel).
QByteArray ToLabelForm(const QByteArray& stored);

// Every 0x1F becomes one blank (list lines and one-line labels).
QByteArray ToSingleLine(const QByteArray& stored);

// The remark as the record panel and the entry form show it: without the "MEM1:" prefix when
// it begins with exactly that prefix, otherwise whole (remarks written by other programs or
// the organiser need not carry it).
QByteArray RemarkText(const QByteArray& stored);

// The dashes and hyphens people write between the parts of a number or an address, as text
// decodes them (Shift-JIS 0x817C decodes to U+FF0D).
constexpr bool IsDash(char16_t c) {
    switch (c) {
        case u'-':
        case 0x2010:  // hyphen
        case 0x2011:  // non-breaking hyphen
        case 0x2012:  // figure dash
        case 0x2013:  // en dash
        case 0x2014:  // em dash
        case 0x2015:  // horizontal bar
        case 0x2212:  // minus sign
        case 0xFE63:  // small hyphen-minus
        case 0xFF0D:  // full-width hyphen-minus
            return true;
        default:
            return false;
    }
}

}  // namespace qomvar
