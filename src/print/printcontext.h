// SPDX-License-Identifier: MIT
#pragma once
// What the print command reads of the main window and how it ended: the types the program
// shares with the device module, which holds printing itself.

#include <QString>
#include <vector>

#include "phonebook/records.h"
#include "print/printoptions.h"

namespace qomvar {

// What printing reads of the main window's state, and the dialog's choices it keeps.
struct PrintContext {
    const RecordTables& tables;
    const std::vector<int>& index;     // the listed entries, in reading order
    const std::vector<int>& selected;  // record indices of the selected lines
    const QString& fileName;           // the directory file; empty while untitled
    const bool& secretsVisible;        // the secret-visibility flag: true while secrets show
    PrintOptions& options;             // the dialog's last choices; the caller stores them
};

enum class [[nodiscard]] PrintOutcome{Printed, Cancelled, NothingToPrint, Failed};

}  // namespace qomvar
