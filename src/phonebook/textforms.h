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

}  // namespace qomvar
