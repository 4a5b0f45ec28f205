// SPDX-License-Identifier: MIT
#pragma once
// The file menu: new, open, append-read, save, save as; the save question; the wait window.

#include <QObject>
#include <QString>
#include <optional>

#include "os/filelock.h"
#include "phonebook/directoryfile.h"

class QWidget;

namespace qomvar {

class DirectoryHistory;
class Prompter;
struct Session;

// Each command changes the session and tells what changed through its signals; the window
// shows the result. The window offers the commands only while no transfer runs.
class FileCommands : public QObject {
    Q_OBJECT
  public:
    // main: the window the boxes and dialogs belong to; history: the undo steps, which new
    // and open empty and save marks as saved.
    FileCommands(Session& session, Prompter& prompter, QWidget& main, DirectoryHistory& history,
                 QObject* parent = nullptr);

    // New and open ask the save question first when the directory holds unsaved changes.
    void New();
    void Open();
    // Open without the dialog, on path: what every open of a file goes through (the dialog's, a
    // recent or dropped file, the file named on the command line). A file of which nothing can
    // be taken (no directory file, not a regular file, unreadable) leaves the directory, the
    // current file and the changed flag as they were. A file the reader could not take in
    // whole leaves the directory changed, and a save over it asks first. Nothing is left to
    // undo.
    void OpenPath(const QString& path);
    // Append-read; a file it takes nothing from leaves no step and the directory unchanged.
    void AppendRead();
    // Save and SaveAs return true when the whole directory was written.
    bool Save();
    bool SaveAs();

    // Reads path into the directory (appending) and shows what the reader reports.
    ReadResult ReadInto(const QString& path);

    // A replace receive's start: the directory empty and untitled, as after 新規作成, but
    // without the save question (the user has just agreed to lose it) and keeping the steps
    // before it.
    void EmptyForReceive();

    // The save question: Yes saves (a failed or cancelled save answers false), No goes on,
    // Cancel answers false.
    bool AskToSaveChanges();

    // The save question when the directory holds unsaved changes: false when the command must
    // not go on (for an open that did not come through Open's dialog).
    bool MayDiscardChanges();

  signals:
    // Append-read: entries were read into the directory. New and open need no such signal:
    // the directory announces its reset.
    void EntriesAppended();
    // New, open and save as: the directory now belongs to another file, or to none.
    void FileNameChanged();
    // Save and save as: the whole directory was written.
    void Saved();

  private:
    // Asks before a save replaces the file that was opened damaged: false when the user says no.
    bool MayOverwrite(const QString& path);
    // New without touching the file lock.
    void EmptyDirectory();
    // The lock path needs before it becomes the current file: false, and the user told, when
    // another copy has it open or its lock file cannot be read. `next` stays empty when this
    // copy holds it already or where no lock file can be made (*unlocked); UseLock then keeps
    // or drops the current one accordingly, and says when other copies are not kept off.
    bool LockNext(const QString& path, FileLock& next, bool saving, bool* unlocked);
    void UseLock(const QString& path, FileLock& next, bool unlocked);
    ReadResult ReadInto(RecordTables& tables, const QString& path);
    void ForgetDamage();
    // The open dialog of open and append-read; nullopt when cancelled.
    std::optional<QString> AskFileToRead();
    bool WriteTo(const QString& path);
    void ShowReadResult(const ReadResult& result);

    Session& session_;
    Prompter& prompter_;
    QWidget& main_;
    DirectoryHistory& history_;
    FileLock lock_;  // of the current file, while this copy has it open
    // The file as it was opened, when the reader could not take it in whole; empty otherwise.
    QString damaged_;
    int damagedLost_ = 0;  // entries of that file the directory never received
};

}  // namespace qomvar
