// SPDX-License-Identifier: MIT
#pragma once
// The process-wide state, owned by one Session that main creates. Windows receive references
// to the parts they read or change.

#include <QByteArray>
#include <QString>
#include <vector>

#include "app/recentfiles.h"
#include "app/settings.h"
#include "exchange/exportdialog.h"
#include "forms/entrycontext.h"
#include "phonebook/directory.h"
#include "phonebook/records.h"
#include "phonebook/search.h"
#include "transfer/transfermode.h"

namespace qomvar {

// Which list EntryList shows: the personal list by kana row, search results or the full list.
enum class ListView { Personal = 0, Search = 3, Full = 4 };

struct FileState {
    QString currentFile;   // empty: untitled
    bool changed = false;  // the directory holds unsaved changes
};

struct ViewState {
    ListView listView = ListView::Full;
    int currentTab = 0;
    int currentEntry = -1;
    int lastListPos = 0;
    SearchKind searchKind = SearchKind::Name;
    QByteArray searchTerm;
    std::vector<int> index;  // the reading-order index behind every list
};

struct SecretState {
    bool visible = false;  // secret entries are shown, once unlocked
};

struct Session {
    Directory directory;  // the entries; every change goes through it
    AppSettings settings;
    FileState file;
    ViewState view;
    SecretState secret;
    TransferMode transferMode = TransferMode::Idle;
    EntryCopyBuffer copyBuffer;  // outlives every entry form
    ExportChoice exportChoice;   // the last export's format and range, offered again
    RecentFiles recentFiles;     // of the ﾌｧｲﾙ menu
};

}  // namespace qomvar
