// SPDX-License-Identifier: MIT
// The main window's 最近使ったファイル: the directory files used last, in the ﾌｧｲﾙ menu.
#include <QFileInfo>
#include <QFontMetrics>

#include "app/filecommands.h"
#include "app/mainwindow.h"
#include "widgets/accesskeys.h"
#include "widgets/prompter.h"

namespace qomvar {
namespace {
// Long paths keep their start and their file name.
constexpr int kItemWidthPixels = 420;
}  // namespace

QMenu* MainWindow::RecentFileMenu() const {
    return recentFileMenu_;
}

void MainWindow::NoteCurrentFile() {
    const QString& path = session_.file.currentFile;
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        session_.recentFiles.Add(path);
        FillRecentFileMenu();
    }
}

void MainWindow::FillRecentFileMenu() {
    recentFileMenu_->clear();
    recentFileMenu_->setToolTipsVisible(true);
    const QFontMetrics metrics(recentFileMenu_->font());
    int number = 0;
    for (const QString& path : session_.recentFiles.Paths()) {
        const QString shown = metrics.elidedText(path, Qt::ElideMiddle, kItemWidthPixels);
        QAction* item =
            recentFileMenu_->addAction(QStringLiteral("&%1 ").arg(++number) +
                                       QString(shown).replace(u'&', QStringLiteral("&&")));
        item->setToolTip(path);
        connect(item, &QAction::triggered, this, [this, path] { OpenRecentFile(path); });
    }
    UpdateCommands();
}

void MainWindow::OpenRecentFile(const QString& path) {
    if (!QFileInfo::exists(path)) {
        session_.recentFiles.Remove(path);
        FillRecentFileMenu();
        prompter_.Beep();
        prompter_.Message(
            this, QString(),
            tr("ファイル（%1）が見つかりません。\n最近使ったファイルから外しました。").arg(path),
            BoxIcon::Exclamation, BoxButtons::Ok);
        return;
    }
    // The same save question as ﾌｧｲﾙ読込み asks before its dialog.
    if (files_->MayDiscardChanges()) {
        files_->OpenPath(path);
    }
}

}  // namespace qomvar
