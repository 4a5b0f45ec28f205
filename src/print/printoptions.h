// SPDX-License-Identifier: MIT
#pragma once
// The choices of the print dialog, as one value: what to print, in which layout, and the
// postcard's honorific, sender and printer offset. The caller keeps it between runs.

#include <QByteArray>
#include <array>

namespace qomvar {

enum class PrintWhat { Listed, Selected, Marked };
enum class PrintLayout { AddressList, Postcard };
enum class Honorific { Sama, Dono, None };
enum class PrintDestination { Printer, PdfFile };

// The values a check mark can have; Unset is the empty stored mark ("？" in the check list).
enum class MarkValue { Circle, Cross, Triangle, Unset };

// The sender printed in the postcard's lower left. Shift-JIS like every stored text; the
// address may hold several lines separated by 0x1F.
struct SenderInfo {
    bool print = false;
    QByteArray name;
    QByteArray postalCode;
    QByteArray address;

    bool operator==(const SenderInfo&) const = default;
};

struct PrintOptions {
    PrintWhat what = PrintWhat::Listed;
    int mark = 1;  // 0..3: CHK1..CHK4; 年賀状 by default, the card most people print
    MarkValue markValue = MarkValue::Circle;
    PrintLayout layout = PrintLayout::AddressList;
    PrintDestination destination = PrintDestination::Printer;
    Honorific honorific = Honorific::Sama;
    SenderInfo sender;
    // Added to every position on a postcard, to make up for a printer that feeds cards off
    // true: tenths of a millimetre, right and down positive.
    int offsetX = 0;
    int offsetY = 0;

    bool operator==(const PrintOptions&) const = default;
};

// The range the dialog allows for each offset, in tenths of a millimetre.
inline constexpr int kMaxOffset = 100;

}  // namespace qomvar
