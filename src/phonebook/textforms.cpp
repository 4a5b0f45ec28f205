// SPDX-License-Identifier: MIT
#include "textforms.h"

#include "records.h"

namespace qomvar {
namespace {
// None of the bytes replaced here (0x0A, 0x0D, 0x1F, 0x22) can be the trail byte of a Shift-JIS
// character (trail bytes are 0x40 and above), so a byte scan is a character scan.
QByteArray ReplaceByte(const QByteArray& text, char from, QByteArrayView to) {
    if (!text.contains(from)) {
        return text;
    }
    QByteArray out;
    out.reserve(text.size() + text.size() / 4);
    for (const char c : text) {
        if (c == from) {
            out.append(to);
        } else {
            out.append(c);
        }
    }
    return out;
}
}  // namespace

QByteArray ToEditForm(const QByteArray& stored) {
    return ReplaceByte(stored, kLineSeparator, "\r\n");
}

QByteArray QuoteToApostrophe(const QByteArray& text) {
    return ReplaceByte(text, '"', "'");
}

QByteArray WithoutControlBytes(const QByteArray& text) {
    QByteArray out = text;
    out.removeIf([](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 || b == 0x7F;
    });
    return out;
}

QByteArray StoreLineBreaks(QByteArrayView text) {
    if (!text.contains('\r') && !text.contains('\n')) {
        return text.toByteArray();
    }
    QByteArray out;
    out.reserve(text.size());
    StoreLineBreaksInto(std::string_view(text.data(), static_cast<std::size_t>(text.size())),
                        [&out](char c) { out.append(c); });
    return out;
}

QByteArray ToStoredForm(const QByteArray& edited) {
    return StoreLineBreaks(QuoteToApostrophe(edited));
}

QByteArray ToLabelForm(const QByteArray& stored) {
    return ReplaceByte(stored, kLineSeparator, "\n");
}

QByteArray ToSingleLine(const QByteArray& stored) {
    return ReplaceByte(stored, kLineSeparator, " ");
}

QByteArray RemarkText(const QByteArray& stored) {
    // The prefix is ASCII, so a byte comparison at the start is a character comparison.
    return stored.startsWith(kRemarkPrefix) ? stored.mid(kRemarkPrefix.size()) : stored;
}

}  // namespace qomvar
