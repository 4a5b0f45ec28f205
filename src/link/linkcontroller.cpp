// SPDX-License-Identifier: MIT
#include "link/linkcontroller.h"

#include <QWidget>

#include "link/linksettingsdialog.h"
#include "link/transferdialog.h"

namespace qomvar {

LinkController::LinkController(LinkContext context, CommPort& port, QString workDir,
                               QObject* parent)
    : QObject(parent),
      ctx_(std::move(context)),
      port_(port),
      transfer_(port, ctx_.tables, ctx_.transferMode, std::move(workDir)) {
    connect(&transfer_, &LinkTransfer::Count, this, &LinkController::OnCount);
    connect(&transfer_, &LinkTransfer::Problem, this, &LinkController::OnProblem);
    connect(&transfer_, &LinkTransfer::Alert, this, &LinkController::OnAlert);
    connect(&transfer_, &LinkTransfer::ReplacingDirectory, this,
            &LinkController::ReplacingDirectory);
    connect(&transfer_, &LinkTransfer::Finished, this, &LinkController::OnFinished);
}

// The window has no Qt parent that would delete it. Deleting it also enables the main window
// again.
LinkController::~LinkController() {
    if (dialog_) {
        delete dialog_.data();
    }
}

TransferDialog* LinkController::Dialog() const {
    return dialog_.data();
}

void LinkController::Tell(const QString& text, BoxIcon icon) {
    ctx_.prompter.Message(ctx_.mainWindow, QString(), text, icon, BoxButtons::Ok);
}

void LinkController::OpenOptions() {
    if (IsBusy(ctx_.transferMode)) {
        return;
    }
    const std::optional<LinkSettings> chosen =
        LinkSettingsDialog::Run(ctx_.mainWindow, ctx_.settings, ctx_.scale);
    if (!chosen) {
        return;
    }
    // Port and line settings reach the port at once; handshaking at the next transfer.
    ctx_.settings = *chosen;
    ConfigureLinkLine(port_, ctx_.settings);
}

void LinkController::ReceiveReplace() {
    if (IsBusy(ctx_.transferMode)) {
        return;
    }
    ctx_.prompter.Beep();
    if (ctx_.prompter.Message(ctx_.mainWindow, QString(),
                              tr("現在のデーターは消去されます\nよろしいですね？"),
                              BoxIcon::Question, BoxButtons::YesNo) != BoxAnswer::Yes) {
        return;
    }
    Receive(true);
}

void LinkController::ReceiveAppend() {
    if (IsBusy(ctx_.transferMode)) {
        return;
    }
    Receive(false);
}

void LinkController::Receive(bool replace) {
    // Nothing else changes the directory while a transfer runs, so the directory as it is now
    // is what the received entries are added to or replace.
    emit ReceiveStarting();
    if (!transfer_.StartReceive(ctx_.settings, replace)) {
        return;
    }
    OpenDialog(TransferMode::Receive);
    transfer_.OpenPort();
}

void LinkController::SendAll() {
    if (IsBusy(ctx_.transferMode)) {
        return;
    }
    if (transfer_.StartSendAll(ctx_.settings)) {
        ShowSend(TransferMode::SendAll);
    }
}

void LinkController::SendSelected(const std::vector<int>& selected) {
    if (IsBusy(ctx_.transferMode)) {
        return;
    }
    std::vector<int> records = LiveRecords(ctx_.tables, selected);
    if (records.empty()) {
        Tell(tr("一件も選択されていません"), BoxIcon::None);
        return;
    }
    if (records.size() > static_cast<std::size_t>(kMaxSelectedRecords)) {
        const QString text = tr("一度に選択送信できるのは%1件までです\n選択された%2件のうち、"
                                "先頭の%1件を送信します")
                                 .arg(kMaxSelectedRecords)
                                 .arg(records.size());
        if (ctx_.prompter.Message(ctx_.mainWindow, QString(), text, BoxIcon::Exclamation,
                                  BoxButtons::OkCancel) != BoxAnswer::Ok) {
            return;
        }
        records.resize(kMaxSelectedRecords);
    }
    if (transfer_.StartSendSelected(ctx_.settings, std::move(records))) {
        ShowSend(TransferMode::SendSelected);
    }
}

void LinkController::ShowSend(TransferMode mode) {
    // A port that will not open is told before the window comes up; the user ends the
    // transfer with 中止.
    transfer_.OpenPort();
    OpenDialog(mode);
    if (dialog_) {
        dialog_->SetTotal(transfer_.SendTotal());
    }
}

void LinkController::OpenDialog(TransferMode mode) {
    // The window may outlive the main window when it is deleted late.
    QPointer<QWidget> main = ctx_.mainWindow;
    auto* dialog = new TransferDialog(mode, ctx_.scale, main, [main](bool on) {
        if (main) {
            main->setEnabled(on);
        }
    });
    dialog_ = dialog;
    connect(dialog, &TransferDialog::StartRequested, &transfer_, &LinkTransfer::Send);
    connect(dialog, &TransferDialog::CancelRequested, &transfer_, &LinkTransfer::Cancel);
    dialog->show();
    emit TransferStarted();
}

void LinkController::CloseDialog() {
    if (!dialog_) {
        return;
    }
    TransferDialog* dialog = dialog_.data();
    dialog_ = nullptr;
    disconnect(dialog, nullptr, &transfer_, nullptr);
    dialog->CloseByProgram();
    // Its own signal may be what got us here.
    dialog->deleteLater();
}

void LinkController::OnCount(int entries) {
    if (dialog_) {
        dialog_->SetCount(entries);
    }
}

void LinkController::OnProblem(const QString& text, bool beep, bool exclamation) {
    if (beep) {
        ctx_.prompter.Beep();
    }
    Tell(text, exclamation ? BoxIcon::Exclamation : BoxIcon::None);
}

// OK leaves the transfer running. Cancel closes only the port; the transfer's state and the window
// stay as they are.
void LinkController::OnAlert(const QString& text) {
    ctx_.prompter.Beep();
    if (ctx_.prompter.Message(ctx_.mainWindow, kSerialAlertTitle, text, BoxIcon::Exclamation,
                              BoxButtons::OkCancel) == BoxAnswer::Cancel) {
        // The window stays until 中止.
        transfer_.ClosePort();
    }
}

void LinkController::OnFinished(const TransferOutcome& outcome) {
    CloseDialog();
    if (outcome.read) {
        const ReadResult& r = outcome.result;
        if (!r.ok()) {
            if (r.beep) {
                ctx_.prompter.Beep();
            }
            Tell(r.message, BoxIcon::None);
        }
        emit EntriesRead();
    }
    if (outcome.mode == TransferMode::Receive) {
        emit ReceiveEnded();
    } else if (outcome.mode == TransferMode::SendAll) {
        emit SendAllEnded();
    }
    emit TransferEnded();
}

}  // namespace qomvar
