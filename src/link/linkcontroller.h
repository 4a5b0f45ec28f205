// SPDX-License-Identifier: MIT
#pragma once
// Runs the organiser link's commands: the port settings dialog, replace and append receive,
// send all and send selected. Every command returns at once; the transfer (LinkTransfer) runs
// on the port's and the transfer window's events, and TransferMode stays non-idle until it has
// ended. This class asks and tells in boxes and shows the transfer window.

#include <QDir>
#include <QObject>
#include <QPointer>
#include <vector>

#include "link/linksettings.h"
#include "link/linktransfer.h"
#include "phonebook/records.h"
#include "transfer/commport.h"
#include "transfer/transfermode.h"
#include "widgets/prompter.h"
#include "widgets/windowadjust.h"

class QWidget;

namespace qomvar {

class TransferDialog;

// What the link reads and changes of the main window's state; what the window must do in
// turn it learns from the controller's signals.
struct LinkContext {
    RecordTables& tables;
    TransferMode& transferMode;
    LinkSettings& settings;
    Prompter& prompter;
    QWidget* mainWindow = nullptr;  // parent of boxes and dialogs; disabled during a transfer
    ScaleFactors scale;
};

// Room for the record indices of one send selected.
inline constexpr int kMaxSelectedRecords = 100;

class LinkController : public QObject {
    Q_OBJECT
  public:
    // workDir holds the work file of a receive.
    LinkController(LinkContext context, CommPort& port, QString workDir = QDir::currentPath(),
                   QObject* parent = nullptr);
    ~LinkController() override;

    // The window adjustment's factors, once the main window has measured them.
    void SetScale(const ScaleFactors& scale) { ctx_.scale = scale; }

    void OpenOptions();     // DB-Z通信条件
    void ReceiveReplace();  // 置換え受信
    void ReceiveAppend();   // 追加受信
    void SendAll();         // 全送信
    // 選択送信; selected = record indices of the selected lines in list order.
    void SendSelected(const std::vector<int>& selected);

    // The transfer window while a transfer runs, else null.
    TransferDialog* Dialog() const;
    QString WorkFilePath() const { return transfer_.WorkFilePath(); }

  signals:
    // A transfer has begun and TransferMode is no longer idle.
    void TransferStarted();
    // A receive is about to begin: the directory as it is now is what the received entries
    // are added to or replace, as nothing else changes it while the transfer runs.
    void ReceiveStarting();
    // A replace receive brought entries: empty the directory now, as 新規作成 does; they go
    // in as soon as this returns.
    void ReplacingDirectory();
    // The received data were read into the directory (the changed flag).
    void EntriesRead();
    // After a receive: the main list in its full-list view.
    void ReceiveEnded();
    // After a send all: the personal list if that is the view, otherwise the full list.
    void SendAllEnded();
    // A transfer has ended and TransferMode is idle again (after the signals above).
    void TransferEnded();

  private:
    void Receive(bool replace);
    // Opens the transfer window of a send the transfer has started.
    void ShowSend(TransferMode mode);
    void OpenDialog(TransferMode mode);
    void CloseDialog();

    void OnCount(int entries);
    void OnProblem(const QString& text, bool beep, bool exclamation);
    void OnAlert(const QString& text);
    void OnFinished(const TransferOutcome& outcome);
    void Tell(const QString& text, BoxIcon icon);

    LinkContext ctx_;
    CommPort& port_;
    LinkTransfer transfer_;
    QPointer<TransferDialog> dialog_;
};

}  // namespace qomvar
