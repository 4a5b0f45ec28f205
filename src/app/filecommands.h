#pragma once
// The file menu: new, open, append-read, save, save as; the save question; the wait window.

#include <QString>
#include <optional>

#include "phonebook/directoryfile.h"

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

    // The save question: Yes saves (a failed or cancelled save answers false), No goes on,
    // Cancel answers false.
    bool AskToSaveChanges();

  private:
    bool Busy() const;
    // The open dialog of open and append-read; nullopt when busy or cancelled.
    std::optional<QString> AskFileToRead();
    bool WriteTo(const QString& path);
    void ShowReadResult(const ReadResult& result);
    void RebuildViewAfterSave();

    Session& session_;
    Prompter& prompter_;
    FormMain& main_;
};

}  // namespace qomvar
