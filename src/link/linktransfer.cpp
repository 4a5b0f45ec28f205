// SPDX-License-Identifier: MIT
#include "link/linktransfer.h"

#include "base/savefile.h"
#include "phonebook/readingindex.h"

namespace qomvar {

// The range is tested before At is called. Order and duplicates are kept.
std::vector<int> LiveRecords(const RecordTables& tables, const std::vector<int>& selected) {
    std::vector<int> records;
    for (const int r : selected) {
        if (r >= 0 && r < tables.Count() && tables.At(r).IsLive()) {
            records.push_back(r);
        }
    }
    return records;
}

LinkTransfer::LinkTransfer(CommPort& port, RecordTables& tables, TransferMode& mode,
                           QString workDir, QObject* parent)
    : QObject(parent),
      port_(port),
      tables_(tables),
      mode_(mode),
      workDir_(std::move(workDir)),
      sender_(port) {
    connect(&port_, &CommPort::DataReceived, this, &LinkTransfer::OnData);
    connect(&port_, &CommPort::Event, this, &LinkTransfer::OnPortEvent);
    connect(&sender_, &BlockSender::Finished, this, &LinkTransfer::OnSendFinished);
}

// A work file still open means a receive was under way; it is discarded without an import and
// without Finished.
LinkTransfer::~LinkTransfer() {
    sender_.Abort();
    if (workFile_.isOpen()) {
        workFile_.close();
        QFile::remove(WorkFilePath());
    }
}

QString LinkTransfer::WorkFilePath() const {
    return QDir(workDir_).filePath(kWorkFileName);
}

// The one place where state_ changes, so the shared mode cannot drift from it. For the send states
// kind_ must already be set, which Begin sees to.
void LinkTransfer::Enter(State state) {
    state_ = state;
    switch (state) {
        case State::ReceivingAppend:
        case State::ReceivingReplace:
            mode_ = TransferMode::Receive;
            break;
        case State::SendReady:
        case State::Sending:
            mode_ = kind_;
            break;
        case State::Idle:
        case State::Stopping:
            // A stopping send only finishes its record and the end marker.
            mode_ = TransferMode::Idle;
            break;
    }
}

void LinkTransfer::Begin(State state, TransferMode kind) {
    kind_ = kind;
    Enter(state);
}

bool LinkTransfer::StartReceive(const LinkSettings& settings, bool replace) {
    if (state_ != State::Idle || IsBusy(mode_)) {
        return false;
    }
    ConfigureLinkPort(port_, settings);
    // The work file comes first: when it cannot be made, nothing else happens. It is always a
    // new file of our own, so a link planted under its name never has its target written.
    const CreateResult created = CreateNewFile(WorkFilePath(), workFile_);
    if (!created.ok()) {
        const QString reason = created.status == CreateResult::Status::Link
                                   ? tr("シンボリックリンクです")
                               : created.status == CreateResult::Status::NotRegular
                                   ? tr("通常のファイルではありません")
                                   : created.error;
        emit Problem(tr("作業ファイルを作成できないため、受信できません\n") + WorkFilePath() +
                         QStringLiteral("\n") + reason,
                     false, true);
        return false;
    }
    receivedCount_ = 0;
    assembler_.Reset();
    // A replace receive empties the directory only when the received data are imported: a
    // receive that is cancelled or loses its device leaves the directory as it was.
    Begin(replace ? State::ReceivingReplace : State::ReceivingAppend, TransferMode::Receive);
    return true;
}

bool LinkTransfer::StartSendAll(const LinkSettings& settings) {
    if (state_ != State::Idle || IsBusy(mode_)) {
        return false;
    }
    ConfigureLinkPort(port_, settings);
    // The order is fixed here, so SendTotal is valid before the send begins.
    sendRecords_ = RebuildReadingIndex(tables_, true);
    Begin(State::SendReady, TransferMode::SendAll);
    return true;
}

bool LinkTransfer::StartSendSelected(const LinkSettings& settings, std::vector<int> records) {
    if (state_ != State::Idle || IsBusy(mode_)) {
        return false;
    }
    ConfigureLinkPort(port_, settings);
    sendRecords_ = std::move(records);
    Begin(State::SendReady, TransferMode::SendSelected);
    return true;
}

void LinkTransfer::OpenPort() {
    QString error;
    // A failure leaves the state unchanged, so the transfer still has to be ended by Cancel.
    if (!port_.Open(&error)) {
        emit Problem(error, false, true);
    }
}

void LinkTransfer::OnData() {
    Feed(port_.ReadAll());
}

void LinkTransfer::Feed(QByteArrayView chunk) {
    if ((state_ != State::ReceivingAppend && state_ != State::ReceivingReplace) ||
        !workFile_.isOpen()) {
        return;
    }
    const ReceiveAssembler::Output out = assembler_.Feed(chunk);
    if (out.damaged) {
        // No directory line is that long: the reader would refuse the file anyway, so stop
        // before it fills memory and the disk, and keep the directory as it is.
        EndReceive(false);
        emit Problem(tr("データーが異常です"), true, false);
        return;
    }
    if (!out.fileBytes.isEmpty() &&
        (workFile_.write(out.fileBytes) != out.fileBytes.size() || !workFile_.flush())) {
        const QString reason = workFile_.errorString();
        EndReceive(false);
        emit Problem(tr("作業ファイルに書き込めないため、受信を中止しました\n") + WorkFilePath() +
                         QStringLiteral("\n") + reason,
                     false, true);
        return;
    }
    if (out.dataLines > 0) {
        receivedCount_ += out.dataLines;
        emit Count(receivedCount_);
    }
    if (out.complete) {
        EndReceive(true);
    }
}

void LinkTransfer::EndReceive(bool import) {
    const bool replace = state_ == State::ReceivingReplace;
    // Idle before the import: what a replace empties the directory with refuses to run while a
    // transfer does.
    Enter(State::Idle);
    port_.Close();
    workFile_.close();
    TransferOutcome outcome;
    outcome.mode = TransferMode::Receive;
    outcome.read = import;
    if (import) {
        outcome.result =
            replace ? ReplaceFromWorkFile() : ReadDirectoryFile(tables_, WorkFilePath());
        SayWhenFull(outcome.result);
    }
    QFile::remove(WorkFilePath());
    emit Finished(outcome);
}

void LinkTransfer::SayWhenFull(ReadResult& result) const {
    // The reader stops at the last free slot and names its file, which the user never saw and
    // which is gone by the time the box shows: say what happened to the received entries.
    const int leftOut = receivedCount_ - result.added;
    if (result.status != ReadResult::Status::BadFile || !tables_.IsFull() || leftOut <= 0) {
        return;
    }
    result.message = tr("電話帳がいっぱいです（削除した分を含めて最大 %1 件）。\n"
                        "受信した%2件のうち%3件は取り込めませんでした。")
                         .arg(RecordTables::kSlotCount)
                         .arg(receivedCount_)
                         .arg(leftOut);
}

ReadResult LinkTransfer::ReplaceFromWorkFile() {
    // Read aside first: data the reader rejects must not cost the directory it would replace.
    auto received = std::make_unique<RecordTables>();
    ReadResult r = ReadDirectoryFile(*received, WorkFilePath());
    // An error after some entries still replaces: with 3 entries read before it, the directory
    // becomes those 3 and the error is reported as well.
    if (!r.ok() && r.added == 0) {
        return r;
    }
    // Must come before the copy; a listener that empties the directory afterwards would wipe the
    // new entries.
    emit ReplacingDirectory();
    for (int i = 0; i < received->Count(); ++i) {
        tables_.At(i) = received->At(i);
    }
    tables_.SetCount(received->Count());
    return r;
}

void LinkTransfer::Send() {
    // Ignores a second click on the start button, which would otherwise replace the running
    // stream.
    if (state_ != State::SendReady) {
        return;
    }
    Enter(State::Sending);
    // Made before the sender starts, since the callback uses it whenever the next block is wanted.
    send_ = std::make_unique<DirectorySend>(tables_, sendRecords_);
    sender_.Start([this]() -> std::optional<QByteArray> {
        // Once a cancel has left Sending, the stream is told to stop before it is asked for more.
        if (state_ != State::Sending) {
            send_->Stop();
        }
        std::optional<QByteArray> next = send_->Next();
        emit Count(send_->RecordsWritten());
        return next;
    });
}

void LinkTransfer::OnSendFinished(const QString& error) {
    EndSend();
    if (!error.isEmpty()) {
        emit Problem(error, false, true);
    }
}

// Common end of a send that finished, was cancelled before its start or lost its device. The
// outcome takes kind_, as the shared mode is already idle by then.
void LinkTransfer::EndSend() {
    Enter(State::Idle);
    port_.Close();
    send_.reset();
    TransferOutcome outcome;
    outcome.mode = kind_;
    emit Finished(outcome);
}

void LinkTransfer::Cancel() {
    switch (state_) {
        case State::Idle:
            break;
        case State::ReceivingAppend:
        case State::ReceivingReplace:
            EndReceive(false);
            break;
        case State::SendReady:
            EndSend();
            break;
        case State::Sending:
            // The current record is finished and the end marker follows; once they have left
            // the buffer, OnSendFinished.
            Enter(State::Stopping);
            if (send_) {
                send_->Stop();
            }
            sender_.Cancel();
            break;
        case State::Stopping:
            // 中止 again while the organiser still holds the line: stop waiting for it.
            GiveUpStopping();
            break;
    }
}

void LinkTransfer::ClosePort() {
    port_.Close();
    if (state_ == State::Stopping) {
        // What still waited for the line is gone with the port.
        GiveUpStopping();
    }
}

void LinkTransfer::GiveUpStopping() {
    sender_.Abort();
    EndSend();
    emit Problem(tr("送信を中止しました\n送信中の件と終わりの印を送れませんでした"), true, true);
}

void LinkTransfer::DeviceLost(const QString& text) {
    const bool receiving = state_ == State::ReceivingAppend || state_ == State::ReceivingReplace;
    if (receiving) {
        EndReceive(false);
    } else {
        sender_.Abort();
        EndSend();
    }
    emit Problem((receiving ? tr("受信を中止しました\n") : tr("送信を中止しました\n")) +
                     *SerialAlertText(CommEvent::DeviceLost, text),
                 true, true);
}

// Events while idle are ignored. A lost device ends the transfer; other events only raise an
// Alert, and those without an alert text pass silently.
void LinkTransfer::OnPortEvent(CommEvent event, const QString& text) {
    if (state_ == State::Idle) {
        return;
    }
    if (event == CommEvent::DeviceLost) {
        DeviceLost(text);
        return;
    }
    if (const std::optional<QString> message = SerialAlertText(event, text)) {
        emit Alert(*message);
    }
}

}  // namespace qomvar
