// SPDX-License-Identifier: MIT
#pragma once
// What the entry form is given, and what it hands back for its caller to store: the form reads
// no directory and writes none of its caller's state.

#include <QCoreApplication>
#include <QString>
#include <array>

#include "phonebook/records.h"
#include "widgets/prompter.h"
#include "widgets/windowadjust.h"

namespace qomvar {

class PostalDictionary;

enum class EntryMode {
    Modify = 0,  // show/modify an entry
    Add = 1,     // type a new entry
};

// The six texts of one entry as its boxes held them (name, reading, telephone, postal code,
// address, remarks without the prefix). Process-wide, owned by the caller; the system clipboard
// is never used for it.
struct EntryCopyBuffer {
    std::array<QString, 6> texts;
};

struct EntryContext {
    EntryMode entryMode;
    // Show/modify: the entry as stored. Add: not used.
    Record stored;
    // Add: every slot of the directory is in use, so nothing can be registered.
    bool full = false;
    EntryCopyBuffer& copyBuffer;
    Prompter& prompter;
    ScaleFactors scale;
    // The postal-code lookups' data, owned by the caller; none: the lookups say it is missing.
    PostalDictionary* postal = nullptr;
};

// What an entry form did, for its caller to store.
struct EntryOutcome {
    // The new entry (add), or the entry shown with what was changed in it (show/modify).
    Record entry;
    // 登録 stored the boxes; false: only the check list's marks changed, which a show/modify
    // keeps even when the entry is closed unregistered.
    bool registered = false;
};

// Shown when an add finds every slot of the record tables in use.
inline QString TablesFullMessage() {
    return QCoreApplication::translate("EntryContext",
                                       "電話帳がいっぱいです（削除した分を含めて最大 %1 件）。\n"
                                       "保存してから開き直すと、削除した分が空きます。")
        .arg(RecordTables::kSlotCount);
}

}  // namespace qomvar
