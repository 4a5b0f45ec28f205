#pragma once
// The file menu: new, open, append-read, save, save as; the save question; the wait window.

#include <QObject>
#include <QString>
#include <optional>

#include "phonebook/directoryfile.h"
#include "platform/filelock.h"

class QWidget;

namespace qomvar {

class Prompter;
struct Session;

// Each command changes the session and tells what changed through its signals; the window
// shows the result.
class FileCommands : public QObject {
    Q_OBJECT
  public:
    // main: the window the boxes and dialogs belong to.
    FileCommands(Session& session, Prompter& prompter, QWidget& main, QObject* parent = nullptr);

    void New();
    void Open();
    // Open without the dialog, on path (a recent file): what every open of a file goes through.
    void OpenPath(const QString& path);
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

  signals:
    // New, open and append-read: the directory's entries and the current file name are as the
    // command left them.
    void EntriesLoaded();
    // Save as: the directory now belongs to another file.
    void FileNameChanged();
    // Save and save as: the whole directory was written.
    void Saved();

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

    Session& session_;
    Prompter& prompter_;
    QWidget& main_;
    FileLock lock_;  // of the current file, while this copy has it open
};

}  // namespace qomvar
