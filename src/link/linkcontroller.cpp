#include "link/linkcontroller.h"

#include <QWidget>

#include "link/formcomoption.h"
#include "link/formsr.h"
#include "link/transfermode.h"
#include "phonebook/directoryfile.h"
#include "phonebook/readingindex.h"

namespace qomvar {

LinkController::LinkController(LinkContext context, CommPort& port, QString workDir,
                               QObject* parent)
    : QObject(parent),
      ctx_(std::move(context)),
      port_(port),
      workDir_(std::move(workDir)),
      sender_(port) {
    connect(&port_, &CommPort::DataReceived, this, &LinkController::OnData);
    connect(&port_, &CommPort::Event, this, &LinkController::OnPortEvent);
    connect(&sender_, &BlockSender::Finished, this, &LinkController::OnSendFinished);
}

LinkController::~LinkController() {
    sender_.Abort();
    if (dialog_) {
        delete dialog_.data();
    }
    if (workFile_.isOpen()) {
        workFile_.close();
        QFile::remove(WorkFilePath());
    }
}

FormSR* LinkController::Dialog() const {
    return dialog_.data();
}

QString LinkController::WorkFilePath() const {
    return QDir(workDir_).filePath(kWorkFileName);
}

void LinkController::Tell(const QString& text, BoxIcon icon) {
    ctx_.prompter.Message(ctx_.mainWindow, QString(), text, icon, BoxButtons::Ok);
}

void LinkController::OpenOptions() {
    if (ctx_.transferMode != LinkIdle) {
        return;
    }
    const std::optional<LinkSettings> chosen =
        FormComOption::Run(ctx_.mainWindow, ctx_.settings, ctx_.scale);
    if (!chosen) {
        return;
    }
    // Port and line settings reach the port at once; handshaking at the next transfer.
    ctx_.settings = *chosen;
    port_.SetPortNumber(chosen->port);
    port_.SetLineSettings(LineSettingsText(*chosen));
}

void LinkController::ReceiveReplace() {
    if (ctx_.transferMode != LinkIdle) {
        return;
    }
    ctx_.prompter.Beep();
    if (ctx_.prompter.Message(ctx_.mainWindow, QString(),
                              QStringLiteral("現在のデーターは消去されます\nよろしいですね？"),
                              BoxIcon::Question, BoxButtons::YesNo) != BoxAnswer::Yes) {
        return;
    }
    Receive(true);
}

void LinkController::ReceiveAppend() {
    if (ctx_.transferMode != LinkIdle) {
        return;
    }
    Receive(false);
}

void LinkController::Receive(bool replace) {
    ConfigureLinkPort(port_, ctx_.settings);
    // The work file comes first: when it cannot be made, nothing else happens.
    workFile_.setFileName(WorkFilePath());
    if (!workFile_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        Tell(QStringLiteral("作業ファイルを作成できないため、受信できません\n") + WorkFilePath() +
                 QStringLiteral("\n") + workFile_.errorString(),
             BoxIcon::Exclamation);
        return;
    }
    // A replace receive empties the directory only when the received data are imported: a
    // receive that is cancelled or loses its device leaves the directory as it was.
    replacePending_ = replace;
    receivedCount_ = 0;
    ctx_.transferMode = LinkReceive;
    transferCancelled_ = false;
    active_ = true;
    OpenDialog(LinkReceive);
}

void LinkController::SendAll() {
    if (ctx_.transferMode != LinkIdle) {
        return;
    }
    ConfigureLinkPort(port_, ctx_.settings);
    // Every live entry, secret ones too, in reading order; the main list is not touched.
    StartSend(LinkSendAll, RebuildReadingIndex(ctx_.tables, true));
}

void LinkController::SendSelected(const std::vector<int>& selected) {
    if (ctx_.transferMode != LinkIdle) {
        return;
    }
    std::vector<int> records;
    for (const int r : selected) {
        if (r >= 0 && r < ctx_.tables.Count() && ctx_.tables.At(r).IsLive()) {
            records.push_back(r);
        }
    }
    if (records.empty()) {
        Tell(QStringLiteral("一件も選択されていません"), BoxIcon::None);
        return;
    }
    if (records.size() > static_cast<std::size_t>(kMaxSelectedRecords)) {
        const QString text = QStringLiteral(
                                 "一度に選択送信できるのは%1件までです\n選択された%2件のうち、"
                                 "先頭の%1件を送信します")
                                 .arg(kMaxSelectedRecords)
                                 .arg(records.size());
        if (ctx_.prompter.Message(ctx_.mainWindow, QString(), text, BoxIcon::Exclamation,
                                  BoxButtons::OkCancel) != BoxAnswer::Ok) {
            return;
        }
        records.resize(kMaxSelectedRecords);
    }
    ConfigureLinkPort(port_, ctx_.settings);
    StartSend(LinkSendSelected, std::move(records));
}

void LinkController::StartSend(int mode, std::vector<int> records) {
    sendRecords_ = std::move(records);
    sendMode_ = mode;
    receivedCount_ = 0;
    ctx_.transferMode = mode;
    transferCancelled_ = false;
    sendInProgress_ = false;
    active_ = true;
    OpenPortOrTell();
    OpenDialog(mode);
    if (dialog_) {
        dialog_->SetTotal(static_cast<int>(sendRecords_.size()));
    }
}

void LinkController::OpenPortOrTell() {
    QString error;
    if (!port_.Open(&error)) {
        // The window still comes up; the user ends the transfer with 中止.
        Tell(error, BoxIcon::Exclamation);
    }
}

void LinkController::OpenDialog(int mode) {
    // The window may outlive the main window when it is deleted late.
    QPointer<QWidget> main = ctx_.mainWindow;
    auto* dialog = new FormSR(mode, ctx_.scale, main, [main](bool on) {
        if (main) {
            main->setEnabled(on);
        }
    });
    dialog_ = dialog;
    connect(dialog, &FormSR::StartRequested, this, &LinkController::OnStart);
    connect(dialog, &FormSR::CancelRequested, this, &LinkController::OnCancel);
    dialog->show();
    if (mode == LinkReceive) {
        assembler_.Reset();
        OpenPortOrTell();
    }
}

void LinkController::CloseDialog() {
    if (!dialog_) {
        return;
    }
    FormSR* dialog = dialog_.data();
    dialog_ = nullptr;
    disconnect(dialog, nullptr, this, nullptr);
    dialog->CloseByProgram();
    // Its own signal may be what got us here.
    dialog->deleteLater();
}

void LinkController::OnData() {
    HandleReceivedChunk(port_.ReadAll());
}

void LinkController::HandleReceivedChunk(QByteArrayView chunk) {
    if (!active_ || ctx_.transferMode != LinkReceive || !workFile_.isOpen()) {
        return;
    }
    const ReceiveAssembler::Output out = assembler_.Feed(chunk);
    if (out.damaged) {
        // No directory line is that long: the reader would refuse the file anyway, so stop
        // before it fills memory and the disk, and keep the directory as it is.
        transferCancelled_ = true;
        ctx_.transferMode = LinkIdle;
        EndReceive();
        ctx_.prompter.Beep();
        Tell(QStringLiteral("データーが異常です"), BoxIcon::None);
        return;
    }
    if (!out.fileBytes.isEmpty() &&
        (workFile_.write(out.fileBytes) != out.fileBytes.size() || !workFile_.flush())) {
        const QString reason = workFile_.errorString();
        transferCancelled_ = true;
        ctx_.transferMode = LinkIdle;
        EndReceive();
        Tell(QStringLiteral("作業ファイルに書き込めないため、受信を中止しました\n") +
                 WorkFilePath() + QStringLiteral("\n") + reason,
             BoxIcon::Exclamation);
        return;
    }
    if (out.dataLines > 0) {
        receivedCount_ += out.dataLines;
        if (dialog_) {
            dialog_->SetCount(receivedCount_);
        }
    }
    if (out.complete) {
        ctx_.transferMode = LinkIdle;
        EndReceive();
    }
}

void LinkController::EndReceive() {
    active_ = false;
    CloseDialog();
    port_.Close();
    workFile_.close();
    if (!transferCancelled_) {
        if (ctx_.importing) {
            ctx_.importing();
        }
        const ReadResult r = replacePending_ ? ReplaceFromWorkFile()
                                             : ReadDirectoryFile(ctx_.tables, WorkFilePath());
        if (!r.ok()) {
            if (r.beep) {
                ctx_.prompter.Beep();
            }
            Tell(r.message, BoxIcon::None);
        }
        if (ctx_.markChanged) {
            ctx_.markChanged();
        }
    }
    QFile::remove(WorkFilePath());
    if (ctx_.showFullList) {
        ctx_.showFullList();
    }
    emit TransferEnded();
}

ReadResult LinkController::ReplaceFromWorkFile() {
    // Read aside first: data the reader rejects must not cost the directory it would replace.
    auto received = std::make_unique<RecordTables>();
    ReadResult r = ReadDirectoryFile(*received, WorkFilePath());
    if (!r.ok() && r.added == 0) {
        return r;
    }
    if (ctx_.emptyDirectory) {
        ctx_.emptyDirectory();
    }
    for (int i = 0; i < received->Count(); ++i) {
        ctx_.tables.At(i) = received->At(i);
    }
    ctx_.tables.SetCount(received->Count());
    return r;
}

void LinkController::OnStart() {
    if (sendInProgress_ || !active_) {
        return;
    }
    sendInProgress_ = true;
    SendDirectory();
}

void LinkController::SendDirectory() {
    send_ = std::make_unique<DirectorySend>(ctx_.tables, sendRecords_);
    const int mode = ctx_.transferMode;
    sender_.Start([this, mode]() -> std::optional<QByteArray> {
        if (ctx_.transferMode != mode) {
            send_->Stop();
        }
        std::optional<QByteArray> next = send_->Next();
        if (dialog_) {
            dialog_->SetCount(send_->RecordsWritten());
        }
        return next;
    });
}

void LinkController::OnSendFinished(const QString& error) {
    EndSend();
    if (!error.isEmpty()) {
        Tell(error, BoxIcon::Exclamation);
    }
}

void LinkController::EndSend() {
    active_ = false;
    sendInProgress_ = false;
    port_.Close();
    ctx_.transferMode = LinkIdle;
    CloseDialog();
    send_.reset();
    if (sendMode_ == LinkSendAll && ctx_.showViewList) {
        ctx_.showViewList();
    }
    emit TransferEnded();
}

void LinkController::OnCancel() {
    if (!active_) {
        return;
    }
    transferCancelled_ = true;
    const int mode = ctx_.transferMode;
    ctx_.transferMode = LinkIdle;
    if (mode == LinkReceive) {
        EndReceive();
    } else if (sendInProgress_) {
        // The current record is finished and the end marker follows; then OnSendFinished.
        if (send_) {
            send_->Stop();
        }
        sender_.Cancel();
    } else {
        EndSend();
    }
}

void LinkController::DeviceLost(const QString& text) {
    const bool receiving = ctx_.transferMode == LinkReceive;
    transferCancelled_ = true;
    ctx_.transferMode = LinkIdle;
    if (receiving) {
        EndReceive();
    } else {
        sender_.Abort();
        EndSend();
    }
    ctx_.prompter.Beep();
    Tell((receiving ? QStringLiteral("受信を中止しました\n")
                    : QStringLiteral("送信を中止しました\n")) +
             *SerialAlertText(CommEvent::DeviceLost, text),
         BoxIcon::Exclamation);
}

void LinkController::OnPortEvent(CommEvent event, const QString& text) {
    if (!active_) {
        return;
    }
    if (event == CommEvent::DeviceLost) {
        DeviceLost(text);
        return;
    }
    const std::optional<QString> message = SerialAlertText(event, text);
    if (!message) {
        return;
    }
    ctx_.prompter.Beep();
    if (ctx_.prompter.Message(ctx_.mainWindow, kSerialAlertTitle, *message, BoxIcon::Exclamation,
                              BoxButtons::OkCancel) == BoxAnswer::Cancel) {
        // The window stays until 中止.
        port_.Close();
    }
}

}  // namespace qomvar
