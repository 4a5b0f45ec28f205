#include "app/filecommands.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>

#include "app/formmain.h"
#include "app/session.h"
#include "phonebook/readingindex.h"
#include "platform/prompter.h"
#include "platform/twips.h"

namespace qomvar {
namespace {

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
        name->setTextFormat(Qt::PlainText);
        name->setAlignment(Qt::AlignCenter);
        auto* wait = new QLabel(QStringLiteral("しばらくお待ち下さい"), this);
        wait->setAlignment(Qt::AlignCenter);
        layout->addWidget(reading);
        layout->addWidget(name);
        layout->addWidget(wait);
        const QSize size(TwipsToPixels(3300), TwipsToPixels(1320));
        resize(size.expandedTo(sizeHint()));
        const QRect m = main->frameGeometry();
        move(m.left() + m.width() / 2 - width() / 2, m.top() + m.height() / 2 - height() / 2);
    }
};

}  // namespace

FileCommands::FileCommands(Session& session, Prompter& prompter, FormMain& main)
    : session_(session), prompter_(prompter), main_(main) {}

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

void FileCommands::ReadInto(const QString& path) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ReadResult result = ReadDirectoryFile(session_.tables, path);
    QApplication::restoreOverrideCursor();
    ShowReadResult(result);
}

void FileCommands::New() {
    if (Busy()) {
        return;
    }
    session_.tables.Empty();
    session_.view.index.clear();
    session_.file.currentFile.clear();
    main_.FullList();
    main_.UpdateTitle();
}

std::optional<QString> FileCommands::AskFileToRead() {
    if (Busy()) {
        return std::nullopt;
    }
    return prompter_.OpenFileName(&main_, DirectoryDialog(QStringLiteral("ファイルを開く")));
}

void FileCommands::Open() {
    const auto path = AskFileToRead();
    if (!path) {
        return;
    }
    const int changed = session_.file.changed;
    New();
    session_.file.changed = changed;  // opening keeps the flag as it was
    session_.file.currentFile = *path;
    ReadInto(*path);
    main_.FullList();
    main_.UpdateTitle();
}

void FileCommands::AppendRead() {
    const auto path = AskFileToRead();
    if (!path) {
        return;
    }
    {
        FormR wait(&main_, *path);
        wait.show();
        wait.repaint();
        ReadInto(*path);
    }
    session_.file.changed = 1;
    main_.FullList();
    main_.UpdateTitle();
}

bool FileCommands::WriteTo(const QString& path) {
    // Every entry is written, secret ones included, whatever the list shows.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::vector<int> all = RebuildReadingIndex(session_.tables, true);
    const WriteResult result = WriteDirectoryFile(path, DirectoryBytes(session_.tables, all));
    QApplication::restoreOverrideCursor();
    if (!result.ok) {
        prompter_.Beep();
        prompter_.Message(&main_, QString(),
                          QStringLiteral("ファイル（") + path +
                              QStringLiteral("）を保存できませんでした。\n") + result.error +
                              QStringLiteral("\n変更された内容はまだ保存されていません。"),
                          BoxIcon::Exclamation, BoxButtons::Ok);
        return false;
    }
    return true;
}

void FileCommands::RebuildViewAfterSave() {
    if (session_.view.listView == ViewPersonal) {
        main_.PersonalList();
    } else {
        main_.FullList();
    }
}

bool FileCommands::Save() {
    if (Busy()) {
        return false;
    }
    if (session_.file.currentFile.isEmpty()) {
        return SaveAs();
    }
    if (!WriteTo(session_.file.currentFile)) {
        return false;
    }
    RebuildViewAfterSave();
    session_.file.changed = 0;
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
    // A failed write keeps the old name: the title must not claim a file that holds nothing.
    if (!WriteTo(*path)) {
        return false;
    }
    session_.file.currentFile = *path;
    main_.UpdateTitle();
    RebuildViewAfterSave();
    session_.file.changed = 0;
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
            return session_.file.currentFile.isEmpty() ? SaveAs() : Save();
        case BoxAnswer::No:
            return true;
        default:
            return false;
    }
}

}  // namespace qomvar
