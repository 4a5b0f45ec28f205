// SPDX-License-Identifier: MIT
#pragma once
// The record commands (追加, 表示/変更, 削除, the TEL conversions): each changes the directory,
// says what the window must show, and then records its undo step, so that the step remembers
// the list as the window left it.

#include <QObject>
#include <functional>
#include <optional>
#include <vector>

#include "forms/entrycontext.h"
#include "phonebook/records.h"

class QWidget;

namespace qomvar {

class DirectoryHistory;
class Prompter;
struct Session;

class EntryCommands : public QObject {
    Q_OBJECT
  public:
    // The entry form as the window opens it; nullopt when it was closed without an outcome.
    using OpenForm = std::function<std::optional<EntryOutcome>(EntryMode, const Record&)>;

    EntryCommands(Session& session, Prompter& prompter, QWidget& main, DirectoryHistory& history,
                  OpenForm openForm, QObject* parent = nullptr);

    void Add();
    // The live entry of slot `record`; anything else does nothing.
    void ShowModify(int record);
    void Delete(const std::vector<int>& records);
    void ConvertTelWidth(bool toHalfWidth);

  signals:
    // Slot `record` holds the entry just added.
    void Added(int record);
    // The form of show/modify was closed; registered: the entry was registered.
    void ShowModifyEnded(bool registered);
    void Deleted();
    void TelWidthConverted();

  private:
    Session& session_;
    Prompter& prompter_;
    QWidget& main_;
    DirectoryHistory& history_;
    OpenForm openForm_;
};

}  // namespace qomvar
