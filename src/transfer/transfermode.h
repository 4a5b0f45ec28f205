// SPDX-License-Identifier: MIT
#pragma once
// TransferMode, shared by the main window, the organiser link and the dialler: while it is not
// Idle the main window offers none of its commands. The values are the ones the program has
// always used for it.

namespace qomvar {

enum class TransferMode {
    Idle = 0,
    Receive = 1,       // a receive from the organiser
    SendAll = 2,       // a send of every entry
    SendSelected = 3,  // a send of the selected entries
    Dialling = 5,      // the dialling window is open
};

constexpr bool IsBusy(TransferMode mode) {
    return mode != TransferMode::Idle;
}

}  // namespace qomvar
