#pragma once
// The file menu: new, open, append-read, save, save as; the save question; the wait window.

#include <QString>
#include <optional>

#include "phonebook/directoryfile.h"
#include "platform/filelock.h"

class QWidget;

namespace qomvar {

class FormMain;
class Prompter;
struct Session;

class FileCommands {
  public:
    FileCommands(Session& session, Prompter& prompter, FormMain& main);

    void New();
    void Open();
    void AppendRead();
    // Save and SaveAs return true when the whole directory was written.
    bool Save();
    bool SaveAs();

    // Reads path into the directory (appending) and shows what the reader reports.
    void ReadInto(const QString& path);

    // Locks path as the file this copy works on, releasing the previous one's lock. False, and
    // the user told, when another copy has it open; then nothing changes.
    bool TakeFile(const QString& path);

    // The save question: Yes saves (a failed or cancelled save answers false), No goes on,
    // Cancel answers false.
    bool AskToSaveChanges();

  private:
    bool Busy() const;
    // New without touching the file lock.
    void EmptyDirectory();
    // The lock path needs before it becomes the current file: false, and the user told, when
    // another copy has it open. `next` stays empty when this copy holds it already or where no
    // lock file can be made; UseLock then keeps or drops the current one accordingly.
    bool LockNext(const QString& path, FileLock& next, bool saving);
    void UseLock(const QString& path, FileLock& next);
    // The open dialog of open and append-read; nullopt when busy or cancelled.
    std::optional<QString> AskFileToRead();
    bool WriteTo(const QString& path);
    void ShowReadResult(const ReadResult& result);
    void RebuildViewAfterSave();

    Session& session_;
    Prompter& prompter_;
    FormMain& main_;
    FileLock lock_;  // of the current file, while this copy has it open
};

}  // namespace qomvar
