#pragma once
// The process-wide state, owned by one Session that main creates. Windows receive references
// to the parts they read or change.

#include <QByteArray>
#include <QString>
#include <vector>

#include "app/recentfiles.h"
#include "app/settings.h"
#include "forms/entrycontext.h"
#include "link/transfermode.h"
#include "phonebook/records.h"

namespace qomvar {

enum ListView { ViewPersonal = 0, ViewSearch = 3, ViewFull = 4 };

struct FileState {
    QString currentFile;  // empty: untitled
    int changed = 0;      // 1 when the directory holds unsaved changes
};

struct ViewState {
    int listView = ViewFull;
    int currentTab = 0;
    int currentRecord = -1;
    int lastListPos = 0;
    int searchKind = 1;  // 1 name search, 2 free search
    QByteArray searchTerm;
    int entryMode = 0;  // 0 show/modify, 1 add
    int entryConfirmed = 0;
    std::vector<int> index;  // the reading-order index behind every list (List2)
};

struct SecretState {
    int visible = 0;  // 1 once unlocked
};

struct Session {
    RecordTables tables;
    AppSettings settings;
    FileState file;
    ViewState view;
    SecretState secret;
    int transferMode = LinkIdle;
    EntryCopyBuffer copyBuffer;  // outlives every entry form
    RecentFiles recentFiles;     // of the ﾌｧｲﾙ menu
};

}  // namespace qomvar
