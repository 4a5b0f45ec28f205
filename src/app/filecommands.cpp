// SPDX-License-Identifier: MIT
#include "app/filecommands.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>

#include "app/session.h"
#include "app/undo.h"
#include "phonebook/readingindex.h"
#include "widgets/colourscheme.h"
#include "widgets/prompter.h"
#include "widgets/twips.h"
#include "widgets/widgets.h"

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

// WaitWindow: the wait window shown while a file is appended.
class WaitWindow : public QDialog {
  public:
    WaitWindow(QWidget* main, const QString& fileName) : QDialog(main) {
        setObjectName(QStringLiteral("WaitWindow"));
        setWindowTitle(QStringLiteral("WAIT"));
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        setAutoFillBackground(true);
        SetFixedColour(this, QPalette::Window, QColor(192, 192, 192));
        auto* layout = new QVBoxLayout(this);
        auto* reading = new QLabel(
            QCoreApplication::translate("qomvar::FileCommands", "ファイル読込み中"), this);
        QFont bold = reading->font();
        bold.setBold(true);
        reading->setFont(bold);
        SetFixedColour(reading, QPalette::WindowText, QColor(255, 255, 0));
        reading->setAlignment(Qt::AlignCenter);
        auto* name = new QLabel(fileName, this);
        name->setTextFormat(Qt::PlainText);
        name->setAlignment(Qt::AlignCenter);
        auto* wait = new QLabel(
            QCoreApplication::translate("qomvar::FileCommands", "しばらくお待ち下さい"), this);
        wait->setAlignment(Qt::AlignCenter);
        layout->addWidget(reading);
        layout->addWidget(name);
        layout->addWidget(wait);
        const QSize size(TwipsToPixels(3300), TwipsToPixels(1320));
        resize(size.expandedTo(sizeHint()));
        CentreOver(this, *main);
    }
};

}  // namespace

FileCommands::FileCommands(Session& session, Prompter& prompter, QWidget& main,
                           DirectoryHistory& history, QObject* parent)
    : QObject(parent), session_(session), prompter_(prompter), main_(main), history_(history) {}

void FileCommands::ShowReadResult(const ReadResult& result) {
    if (result.ok()) {
        return;
    }
    if (result.beep) {
        prompter_.Beep();
    }
    prompter_.Message(&main_, QString(), result.message, BoxIcon::None, BoxButtons::Ok);
}

ReadResult FileCommands::ReadInto(RecordTables& tables, const QString& path) {
    const ReadResult result = [&] {
        const WaitPointer wait;
        return ReadDirectoryFile(tables, path);
    }();
    ShowReadResult(result);
    return result;
}

ReadResult FileCommands::ReadInto(const QString& path) {
    const ReadResult result = ReadInto(session_.directory.SlotsForReader(), path);
    session_.directory.AdoptNewSlots();
    return result;
}

bool FileCommands::MayDiscardChanges() {
    // With no changes nothing is asked. Otherwise true means that the changes were saved or that
    // the user gave them up.
    return !session_.file.changed || AskToSaveChanges();
}

bool FileCommands::MayOverwrite(const QString& path) {
    if (damaged_.isEmpty() || CanonicalPath(path) != damaged_) {
        return true;
    }
    // Entries of the file that never reached the directory would go with the save.
    const QString lost = damagedLost_ > 0 ? tr("上書きすると、読み込めなかった%1件のデーターは"
                                               "ファイルから失われます。\n")
                                                .arg(damagedLost_)
                                          : QString();
    return prompter_.Message(
               &main_, QString(),
               tr("ファイル（%1）は完全には読み込めませんでした。\n%2上書きしますか？")
                   .arg(path, lost),
               BoxIcon::Question, BoxButtons::YesNo) == BoxAnswer::Yes;
}

void FileCommands::New() {
    if (!MayDiscardChanges()) {
        return;
    }
    EmptyDirectory();
    lock_.Release();
    ForgetDamage();
    history_.Restart(false);
}

void FileCommands::EmptyForReceive() {
    EmptyDirectory();
    lock_.Release();
    ForgetDamage();
    history_.ForgetSavedState();
}

void FileCommands::ForgetDamage() {
    damaged_.clear();
    damagedLost_ = 0;
}

void FileCommands::EmptyDirectory() {
    // Whoever follows the reset sees the file the entries belong to.
    session_.view.index.clear();
    session_.file.currentFile.clear();
    session_.directory.Empty();
    emit FileNameChanged();
}

bool FileCommands::LockNext(const QString& path, FileLock& next, bool saving, bool* unlocked) {
    *unlocked = false;
    if (lock_.Holds(path)) {
        return true;
    }
    const QString unsaved = saving ? tr("\n変更された内容はまだ保存されていません。") : QString();
    switch (next.Take(path)) {
        case FileLock::Result::Locked:
            return true;
        case FileLock::Result::Unavailable:
            // A device or a pipe never has a lock file: only a file is worth the warning.
            *unlocked = !QFileInfo::exists(path) || QFileInfo(path).isFile();
            return true;
        case FileLock::Result::InUse:
            prompter_.Beep();
            prompter_.Message(&main_, QString(),
                              tr("ファイル（%1）はほかの電話帳で使用中です。%2").arg(path, unsaved),
                              BoxIcon::Exclamation, BoxButtons::Ok);
            return false;
        case FileLock::Result::Unreadable:
            break;
    }
    // A lock file nobody can read may be left by a crash, or be someone else's: only the user
    // can tell.
    prompter_.Beep();
    prompter_.Message(&main_, QString(),
                      (saving ? tr("ファイル（%1）のロックファイル（%2）を読めません。\n"
                                   "ほかの電話帳で使用中でなければ、"
                                   "ロックファイルを削除してから保存し直して下さい。%3")
                              : tr("ファイル（%1）のロックファイル（%2）を読めません。\n"
                                   "ほかの電話帳で使用中でなければ、"
                                   "ロックファイルを削除してから開き直して下さい。%3"))
                          .arg(path, FileLock::LockFilePath(path), unsaved),
                      BoxIcon::Exclamation, BoxButtons::Ok);
    return false;
}

void FileCommands::UseLock(const QString& path, FileLock& next, bool unlocked) {
    if (!lock_.Holds(path)) {
        lock_ = std::move(next);
    }
    if (unlocked) {
        prompter_.Message(&main_, QString(),
                          tr("ファイル（%1）のロックファイルを作成できません。\n"
                             "ほかの電話帳が同じファイルを開いても止められません。")
                              .arg(path),
                          BoxIcon::Exclamation, BoxButtons::Ok);
    }
}

std::optional<QString> FileCommands::AskFileToRead() {
    return prompter_.OpenFileName(&main_, DirectoryDialog(tr("ファイルを開く")));
}

void FileCommands::Open() {
    if (!MayDiscardChanges()) {
        return;
    }
    const auto path = AskFileToRead();
    if (!path) {
        return;
    }
    OpenPath(*path);
}

void FileCommands::OpenPath(const QString& path) {
    // Another copy working on the same file would overwrite this one's saves, or the other way.
    FileLock next;
    bool unlocked = false;
    if (!LockNext(path, next, false, &unlocked)) {
        return;
    }
    // Read aside first: a file of which nothing can be taken (not a directory file, not a
    // regular file, unreadable) must not cost the directory, nor become the file it is saved to.
    auto opened = std::make_unique<RecordTables>();
    const ReadResult result = ReadInto(*opened, path);
    if (!result.ok() && result.status != ReadResult::Status::Damaged && result.added == 0) {
        return;
    }
    EmptyDirectory();
    session_.file.currentFile = path;
    session_.directory.Replace(std::move(*opened));
    // A file taken in only in part leaves the directory changed, and a save over it asks first.
    const bool whole = result.ok();
    damaged_ = whole ? QString() : CanonicalPath(path);
    damagedLost_ = whole ? 0 : result.lost;
    history_.Restart(!whole);
    emit FileNameChanged();
    UseLock(path, next, unlocked);
}

void FileCommands::AppendRead() {
    const auto path = AskFileToRead();
    if (!path) {
        return;
    }
    DirectoryHistory::Before before = history_.MarkBeforeRead();
    int added = 0;
    {
        WaitWindow wait(&main_, *path);
        wait.show();
        wait.repaint();
        added = ReadInto(*path).added;
    }
    emit EntriesAppended();
    // Nothing taken in: nothing to undo, and the directory is as it was.
    if (added > 0) {
        history_.Push(tr("追加読込み (%1件)").arg(added), std::move(before));
    }
}

bool FileCommands::WriteTo(const QString& path) {
    // Every entry is written, secret ones included, whatever the list shows.
    const WriteResult result = [&] {
        const WaitPointer wait;
        const std::vector<int> all = RebuildReadingIndex(session_.directory.Tables(), true);
        return WriteDirectoryFile(path, DirectoryBytes(session_.directory.Tables(), all),
                                  session_.settings.backup ? Backup::Keep : Backup::None);
    }();
    if (!result.ok) {
        const QString backup =
            result.backup.isEmpty()
                ? QString()
                : tr("バックアップ（%1）を作成できませんでした。\n").arg(result.backup);
        prompter_.Beep();
        prompter_.Message(&main_, QString(),
                          tr("ファイル（%1）を保存できませんでした。\n%2%3\n"
                             "変更された内容はまだ保存されていません。")
                              .arg(path, backup, result.error),
                          BoxIcon::Exclamation, BoxButtons::Ok);
        return false;
    }
    if (!damaged_.isEmpty() && CanonicalPath(path) == damaged_) {
        ForgetDamage();  // it holds the whole directory now
    }
    return true;
}

bool FileCommands::Save() {
    if (session_.file.currentFile.isEmpty()) {
        return SaveAs();
    }
    if (!MayOverwrite(session_.file.currentFile) || !WriteTo(session_.file.currentFile)) {
        return false;
    }
    emit Saved();
    history_.MarkSaved();
    return true;
}

bool FileCommands::SaveAs() {
    const auto path = prompter_.SaveFileName(&main_, DirectoryDialog(tr("ファイル名を付けて保存")));
    if (!path) {
        return false;
    }
    FileLock next;
    bool unlocked = false;
    if (!LockNext(*path, next, true, &unlocked)) {
        return false;
    }
    // A failed write keeps the old name, and its lock: the title must not claim a file that
    // holds nothing.
    if (!MayOverwrite(*path) || !WriteTo(*path)) {
        return false;
    }
    UseLock(*path, next, unlocked);
    session_.file.currentFile = *path;
    emit FileNameChanged();
    emit Saved();
    history_.MarkSaved();
    return true;
}

bool FileCommands::AskToSaveChanges() {
    const QString name =
        session_.file.currentFile.isEmpty() ? tr("無題") : session_.file.currentFile;
    const BoxAnswer answer = prompter_.Message(
        &main_, QString(), tr("ファイル（%1）の内容は変更されています。\n保存しますか？").arg(name),
        BoxIcon::Exclamation, BoxButtons::YesNoCancel);
    switch (answer) {
        case BoxAnswer::Yes:
            return session_.file.currentFile.isEmpty() ? SaveAs() : Save();
        case BoxAnswer::No:
            return true;
        default:
            return false;
    }
}

}  // namespace qomvar
