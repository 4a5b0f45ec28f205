/*
 * Carries out the file commands on the session's directory: new, open, append, save and save under
 * another name. Commands that would lose changes ask first, then take the lock on the file, and
 * only then empty or replace what is in memory, so a refusal at any step leaves the directory as
 * it was. Three things have to move together with the current file name: the lock on that file,
 * damaged_, which names a file that was read only in part, and the history's idea of the saved
 * state. Signals tell the rest of the program when entries or the file name changed.
 */
#include "app/filecommands.h"

#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>

#include "app/session.h"
#include "app/undo.h"
#include "phonebook/readingindex.h"
#include "platform/prompter.h"
#include "platform/twips.h"
#include "platform/widgets.h"

namespace qomvar {
namespace {

// One spelling for every name of a file, so a save under another name of the file opened
// damaged still asks.
QString CanonicalPath(const QString& path) {
    // canonicalFilePath resolves links but is empty for a file that does not exist yet, as with a
    // new name in a save; the absolute path stands in then.
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

FileDialogOptions DirectoryDialog(const QString& title) {
    return {title,
            {QStringLiteral("Text File (*.TXT *.txt)"), QStringLiteral("All Files (*)")},
            QStringLiteral("TXT"),
            {}};
}

// FormR: the wait window shown while a file is appended.
class FormR : public QDialog {
  public:
    FormR(QWidget* main, const QString& fileName) : QDialog(main) {
        setObjectName(QStringLiteral("FormR"));
        setWindowTitle(QStringLiteral("WAIT"));
        // CustomizeWindowHint with the title alone leaves out the close button, so the window
        // offers no way to cancel the reading.
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(192, 192, 192));
        setPalette(p);
        auto* layout = new QVBoxLayout(this);
        auto* reading = new QLabel(QStringLiteral("ファイル読込み中"), this);
        QFont bold = reading->font();
        bold.setBold(true);
        reading->setFont(bold);
        QPalette yellow = reading->palette();
        yellow.setColor(QPalette::WindowText, QColor(255, 255, 0));
        reading->setPalette(yellow);
        reading->setAlignment(Qt::AlignCenter);
        auto* name = new QLabel(fileName, this);
        // Plain text keeps a file name that looks like markup from being rendered as such.
        name->setTextFormat(Qt::PlainText);
        name->setAlignment(Qt::AlignCenter);
        auto* wait = new QLabel(QStringLiteral("しばらくお待ち下さい"), this);
        wait->setAlignment(Qt::AlignCenter);
        layout->addWidget(reading);
        layout->addWidget(name);
        layout->addWidget(wait);
        const QSize size(TwipsToPixels(3300), TwipsToPixels(1320));
        // The fixed size is only a minimum; a long file name widens the window to what its layout
        // asks for.
        resize(size.expandedTo(sizeHint()));
        CentreOver(this, *main);
    }
};

}  // namespace

FileCommands::FileCommands(Session& session, Prompter& prompter, QWidget& main,
                           DirectoryHistory& history, QObject* parent)
    : QObject(parent), session_(session), prompter_(prompter), main_(main), history_(history) {}

bool FileCommands::Busy() const {
    return IsBusy(session_.transferMode);
}

void FileCommands::ShowReadResult(const ReadResult& result) {
    if (result.ok()) {
        return;
    }
    if (result.beep) {
        prompter_.Beep();
    }
    prompter_.Message(&main_, QString(), result.message, BoxIcon::None, BoxButtons::Ok);
}

ReadResult FileCommands::ReadInto(const QString& path) {
    // The lambda ends the wait pointer's scope before ShowReadResult puts up a box, so the user
    // does not answer it under a busy pointer. Entries are added to what the tables already hold;
    // a caller that wants only the file's entries empties them first.
    const ReadResult result = [&] {
        const WaitPointer wait;
        return ReadDirectoryFile(session_.tables, path);
    }();
    ShowReadResult(result);
    return result;
}

void FileCommands::ReadOpenedFile(const QString& path) {
    const bool whole = ReadInto(path).ok();
    // Remembered in canonical form for MayOverwrite. A complete read clears the mark left by an
    // earlier file.
    damaged_ = whole ? QString() : CanonicalPath(path);
    history_.Restart(!whole);
}

bool FileCommands::MayDiscardChanges() {
    // With no changes nothing is asked. Otherwise true means that the changes were saved or that
    // the user gave them up.
    return !session_.file.changed || AskToSaveChanges();
}

bool FileCommands::MayOverwrite(const QString& path) {
    // Asks only when path leads to the file that was read in part, where saving would replace
    // entries that never reached memory. Any other target passes without a question.
    if (damaged_.isEmpty() || CanonicalPath(path) != damaged_) {
        return true;
    }
    return prompter_.Message(&main_, QString(),
                             QStringLiteral("ファイル（") + path +
                                 QStringLiteral("）は完全には読み込めませんでした。\n"
                                                "上書きしますか？"),
                             BoxIcon::Question, BoxButtons::YesNo) == BoxAnswer::Yes;
}

void FileCommands::New() {
    if (Busy() || !MayDiscardChanges()) {
        return;
    }
    EmptyDirectory();
    lock_.Release();
    damaged_.clear();
    history_.Restart(false);
}

// Unlike New, this neither checks Busy nor asks about changes, so the caller has to settle both
// beforehand.
void FileCommands::EmptyForReceive() {
    EmptyDirectory();
    lock_.Release();
    damaged_.clear();
    history_.ForgetSavedState();
}

void FileCommands::EmptyDirectory() {
    session_.tables.Empty();
    // The index holds record numbers of the tables just emptied, so it must be cleared before
    // EntriesLoaded lets anyone use it. Lock, damaged_ and history are left to the callers, which
    // treat them differently.
    session_.view.index.clear();
    session_.file.currentFile.clear();
    emit EntriesLoaded();
}

bool FileCommands::LockNext(const QString& path, FileLock& next, bool saving) {
    // A file this copy already holds is not locked a second time, and next then stays empty. Only
    // InUse refuses; any other result of Take lets the command go on.
    if (lock_.Holds(path) || next.Take(path) != FileLock::Result::InUse) {
        return true;
    }
    prompter_.Beep();
    prompter_.Message(
        &main_, QString(),
        QStringLiteral("ファイル（") + path + QStringLiteral("）はほかの電話帳で使用中です。") +
            (saving ? QStringLiteral("\n変更された内容はまだ保存されていません。") : QString()),
        BoxIcon::Exclamation, BoxButtons::Ok);
    return false;
}

void FileCommands::UseLock(const QString& path, FileLock& next) {
    // When lock_ already covers path, next holds nothing, and moving it in would give up the lock
    // that is needed.
    if (!lock_.Holds(path)) {
        lock_ = std::move(next);
    }
}

bool FileCommands::TakeFile(const QString& path) {
    FileLock next;
    if (!LockNext(path, next, false)) {
        return false;
    }
    UseLock(path, next);
    return true;
}

std::optional<QString> FileCommands::AskFileToRead() {
    if (Busy()) {
        return std::nullopt;
    }
    return prompter_.OpenFileName(&main_, DirectoryDialog(QStringLiteral("ファイルを開く")));
}

void FileCommands::Open() {
    // The question about changes comes before the file dialog. Cancelling the dialog afterwards
    // still leaves the directory open and untouched.
    if (Busy() || !MayDiscardChanges()) {
        return;
    }
    const auto path = AskFileToRead();
    if (!path) {
        return;
    }
    OpenPath(*path);
}

// Does not ask about unsaved changes; Open does so before it comes here, and any other caller has
// to do the same.
void FileCommands::OpenPath(const QString& path) {
    if (Busy()) {
        return;
    }
    // Another copy working on the same file would overwrite this one's saves, or the other way.
    if (!TakeFile(path)) {
        return;
    }
    // Only after the lock is had, so that a file in use elsewhere does not cost the user the
    // directory now open. EmptyDirectory also clears the file name, which is why it is set
    // afterwards.
    EmptyDirectory();
    session_.file.currentFile = path;
    ReadOpenedFile(path);
    emit EntriesLoaded();
}

void FileCommands::AppendRead() {
    const auto path = AskFileToRead();
    if (!path) {
        return;
    }
    // Taken before the first entry is added, so that the undo step can go back to the state
    // without them.
    DirectoryHistory::Before before = history_.Mark();
    int added = 0;
    {
        FormR wait(&main_, *path);
        wait.show();
        // The reading runs on this thread and keeps the event loop waiting, so the window has to
        // be painted at once or it would stay blank.
        wait.repaint();
        added = ReadInto(*path).added;
    }
    emit EntriesLoaded();
    // The file name, the lock and damaged_ stay as they are: the appended file is only read, and
    // saving still goes to the current file.
    history_.Push(QStringLiteral("追加読込み (%1件)").arg(added), std::move(before));
}

bool FileCommands::WriteTo(const QString& path) {
    // Every entry is written, secret ones included, whatever the list shows.
    const WriteResult result = [&] {
        const WaitPointer wait;
        // A fresh index is built for writing, because the one in the view may leave entries out.
        // The file is thus written in reading order.
        const std::vector<int> all = RebuildReadingIndex(session_.tables, true);
        return WriteDirectoryFile(path, DirectoryBytes(session_.tables, all),
                                  session_.settings.backup ? Backup::Keep : Backup::None);
    }();
    if (!result.ok) {
        // A backup name in a failed result means that the backup could not be made, which gets a
        // line of its own in the message.
        const QString backup = result.backup.isEmpty()
                                   ? QString()
                                   : QStringLiteral("バックアップ（") + result.backup +
                                         QStringLiteral("）を作成できませんでした。\n");
        prompter_.Beep();
        prompter_.Message(&main_, QString(),
                          QStringLiteral("ファイル（") + path +
                              QStringLiteral("）を保存できませんでした。\n") + backup +
                              result.error +
                              QStringLiteral("\n変更された内容はまだ保存されていません。"),
                          BoxIcon::Exclamation, BoxButtons::Ok);
        return false;
    }
    if (!damaged_.isEmpty() && CanonicalPath(path) == damaged_) {
        damaged_.clear();  // it holds the whole directory now
    }
    return true;
}

bool FileCommands::Save() {
    if (Busy()) {
        return false;
    }
    if (session_.file.currentFile.isEmpty()) {
        // An untitled directory has no file to write to, so saving it means asking for a name;
        // cancelling that dialog returns false.
        return SaveAs();
    }
    if (!MayOverwrite(session_.file.currentFile) || !WriteTo(session_.file.currentFile)) {
        return false;
    }
    // Reached only after a complete write, so a failed or refused save leaves the changes marked
    // as unsaved.
    emit Saved();
    history_.MarkSaved();
    return true;
}

bool FileCommands::SaveAs() {
    if (Busy()) {
        return false;
    }
    const auto path =
        prompter_.SaveFileName(&main_, DirectoryDialog(QStringLiteral("ファイル名を付けて保存")));
    if (!path) {
        return false;
    }
    // A lock of its own, so that lock_ keeps guarding the current file until the new one has been
    // written.
    FileLock next;
    if (!LockNext(*path, next, true)) {
        return false;
    }
    // A failed write keeps the old name, and its lock: the title must not claim a file that
    // holds nothing.
    if (!MayOverwrite(*path) || !WriteTo(*path)) {
        return false;
    }
    UseLock(*path, next);
    session_.file.currentFile = *path;
    emit FileNameChanged();
    emit Saved();
    history_.MarkSaved();
    return true;
}

bool FileCommands::AskToSaveChanges() {
    const QString name =
        session_.file.currentFile.isEmpty() ? QStringLiteral("無題") : session_.file.currentFile;
    const BoxAnswer answer =
        prompter_.Message(&main_, QString(),
                          QStringLiteral("ファイル（") + name +
                              QStringLiteral("）の内容は変更されています。\n保存しますか？"),
                          BoxIcon::Exclamation, BoxButtons::YesNoCancel);
    switch (answer) {
        case BoxAnswer::Yes:
            // The result of the save is passed on: a cancelled dialog or a failed write counts as
            // a refusal, and the command that asked stops without discarding anything.
            return session_.file.currentFile.isEmpty() ? SaveAs() : Save();
        case BoxAnswer::No:
            return true;
        // Cancel, or any answer other than Yes and No, keeps the changes and stops the command.
        default:
            return false;
    }
}

}  // namespace qomvar
