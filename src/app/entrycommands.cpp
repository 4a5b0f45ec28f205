// SPDX-License-Identifier: MIT
#include "app/entrycommands.h"

#include "app/session.h"
#include "app/undo.h"
#include "phonebook/telwidth.h"
#include "widgets/prompter.h"
#include "widgets/widgets.h"

namespace qomvar {

EntryCommands::EntryCommands(Session& session, Prompter& prompter, QWidget& main,
                             DirectoryHistory& history, OpenForm openForm, QObject* parent)
    : QObject(parent),
      session_(session),
      prompter_(prompter),
      main_(main),
      history_(history),
      openForm_(std::move(openForm)) {}

void EntryCommands::Add() {
    DirectoryHistory::Before before = history_.Mark();
    const std::optional<EntryOutcome> outcome = openForm_(EntryMode::Add, {});
    if (!outcome) {
        return;
    }
    // The form saw a free slot; nothing else adds while it is open, but an entry typed is never
    // dropped unsaid.
    const std::optional<EntryId> added = session_.directory.Add(outcome->entry);
    if (!added) {
        prompter_.Message(&main_, {}, TablesFullMessage(), BoxIcon::Exclamation, BoxButtons::Ok);
        return;
    }
    emit Added(*session_.directory.SlotOf(*added));
    history_.Push(tr("追加登録"), std::move(before));
}

void EntryCommands::ShowModify(int record) {
    const Directory& directory = session_.directory;
    if (record < 0 || record >= directory.Tables().Count() ||
        !directory.Tables().At(record).IsLive()) {
        return;
    }
    DirectoryHistory::Before before = history_.Mark();
    const std::optional<EntryOutcome> outcome =
        openForm_(EntryMode::Modify, directory.Tables().At(record));
    // Check marks are stored even when the entry itself is not registered.
    if (outcome) {
        session_.directory.Change(directory.IdAt(record), outcome->entry);
    }
    emit ShowModifyEnded(outcome && outcome->registered);
    if (outcome) {
        history_.Push(tr("変更"), std::move(before));
    }
}

void EntryCommands::Delete(const std::vector<int>& records) {
    DirectoryHistory::Before before = history_.Mark();
    for (const int r : records) {
        session_.directory.Remove(session_.directory.IdAt(r));
    }
    emit Deleted();
    history_.Push(tr("削除 (%1件)").arg(records.size()), std::move(before));
}

void EntryCommands::ConvertTelWidth(bool toHalfWidth) {
    DirectoryHistory::Before before = history_.Mark();
    {
        const WaitPointer wait;
        Directory& directory = session_.directory;
        for (int i = 0; i < directory.Count(); ++i) {
            const QByteArray& tel = directory.Tables().At(i)[Field::Phone];
            directory.ChangeField(directory.IdAt(i), Field::Phone,
                                  toHalfWidth ? TelToHalfWidth(tel) : TelToFullWidth(tel));
        }
    }
    emit TelWidthConverted();
    history_.Push(toHalfWidth ? tr("TEL全角→半角変換") : tr("TEL半角→全角変換"), std::move(before));
}

}  // namespace qomvar
