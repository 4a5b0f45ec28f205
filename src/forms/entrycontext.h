#pragma once
// What the entry form and the check list read and change: the record tables and the parts of
// the main window's state that belong to one entry, passed in by reference.

#include <QString>
#include <array>

#include "phonebook/records.h"
#include "widgets/prompter.h"
#include "widgets/windowadjust.h"

namespace qomvar {

class PostalDictionary;

enum class EntryMode {
    Modify = 0,  // show/modify the entry currentRecord
    Add = 1,     // add a new entry in slot tables.Count()
};

// The six texts of one entry as its boxes held them (name, reading, telephone, postal code,
// address, remarks without the prefix). Process-wide, owned by the caller; the system clipboard
// is never used for it.
struct EntryCopyBuffer {
    std::array<QString, 6> texts;
};

struct EntryContext {
    RecordTables& tables;
    EntryMode entryMode;
    int& currentRecord;    // read in show/modify mode; set to the new slot by an add
    bool& entryConfirmed;  // set when the entry is registered
    bool& changed;         // the directory's changed flag
    EntryCopyBuffer& copyBuffer;
    Prompter& prompter;
    ScaleFactors scale;
    // The postal-code lookups' data, owned by the caller; none: the lookups say it is missing.
    PostalDictionary* postal = nullptr;
};

// Shown when an add finds every slot of the record tables in use.
inline const QString kTablesFullMessage =
    QStringLiteral(
        "電話帳がいっぱいです（削除した分を含めて最大 %1 件）。\n"
        "保存してから開き直すと、削除した分が空きます。")
        .arg(RecordTables::kSlotCount);

}  // namespace qomvar
