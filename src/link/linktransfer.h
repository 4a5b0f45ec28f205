// SPDX-License-Identifier: MIT
#pragma once
// One organiser transfer as a state machine: a receive into the work file and from there into
// the directory, or a send of entries through the block sender. It reacts to the port's data,
// drain and error events and never blocks; whoever shows it (the transfer window, the boxes)
// listens to its signals.

#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

#include "link/linksettings.h"
#include "link/receiveassembler.h"
#include "link/sendstream.h"
#include "phonebook/directoryfile.h"
#include "phonebook/records.h"
#include "transfer/commport.h"
#include "transfer/transfermode.h"

namespace qomvar {

inline const QString kWorkFileName = QStringLiteral("ReadData.$$$");

// How a transfer ended, for whoever closes its window and refreshes the main window.
struct [[nodiscard]] TransferOutcome {
    TransferMode mode = TransferMode::Idle;  // the transfer that ended
    // A receive got its end marker and the work file went to the directory reader; result is
    // what the reader said.
    bool read = false;
    ReadResult result;
};

// The live entries among the selected record indices, in their order.
std::vector<int> LiveRecords(const RecordTables& tables, const std::vector<int>& selected);

class LinkTransfer : public QObject {
    Q_OBJECT
  public:
    enum class State {
        Idle,              // nothing runs
        ReceivingAppend,   // the entries received go after the directory's
        ReceivingReplace,  // the entries received replace the directory, once there are some
        SendReady,         // the window waits for the start of the send
        Sending,           // the block sender runs
        Stopping,          // a cancelled send finishes its record and the end marker, and
                           // waits until they have left the buffer
    };

    // mode is the shared TransferMode, kept to what this transfer is doing; workDir holds the
    // work file of a receive.
    LinkTransfer(CommPort& port, RecordTables& tables, TransferMode& mode,
                 QString workDir = QDir::currentPath(), QObject* parent = nullptr);
    ~LinkTransfer() override;

    // Each start is refused (false) while any transfer runs or the dialler holds the mode.
    // A receive sets the port up and makes the work file; when that cannot be made, it tells
    // a Problem and nothing else happens.
    bool StartReceive(const LinkSettings& settings, bool replace);
    // Sets the port up for a send of every live entry, secret ones too, in reading order.
    bool StartSendAll(const LinkSettings& settings);
    // Sets the port up for a send of these records, in this order.
    bool StartSendSelected(const LinkSettings& settings, std::vector<int> records);
    // Opens the port of a started transfer; a port that will not open is a Problem, and the
    // transfer still waits for Cancel.
    void OpenPort();

    // The start of a send that waits for it; anything else ignores it.
    void Send();
    // Ends the transfer: a receive imports nothing; a running send finishes its record and
    // sends the end marker, and ends once they are on the line. Cancel again while they wait
    // (the organiser holds XOFF) gives up on them and says so.
    void Cancel();
    // The answer Cancel to an Alert: closes the port and lets the transfer wait for Cancel; a
    // send that was finishing after a cancel ends at once and says what was not sent.
    void ClosePort();

    State CurrentState() const { return state_; }
    // Entries in the running send.
    int SendTotal() const { return static_cast<int>(sendRecords_.size()); }
    QString WorkFilePath() const;

  signals:
    // Entries received, or sent, so far.
    void Count(int entries);
    // A box to show: after a beep or not, with the exclamation icon or a plain one.
    void Problem(const QString& text, bool beep, bool exclamation);
    // A serial error event to ask about; OK ignores it, Cancel calls ClosePort.
    void Alert(const QString& text);
    // A replace receive's entries are in: the directory is about to be emptied and refilled.
    void ReplacingDirectory();
    // The transfer has ended and the mode is idle; a Problem about why may follow.
    void Finished(const qomvar::TransferOutcome& outcome);

  private:
    void Begin(State state, TransferMode kind);
    void Enter(State state);
    void OnData();
    void OnPortEvent(CommEvent event, const QString& text);
    void Feed(QByteArrayView chunk);
    void OnSendFinished(const QString& error);
    // Closes the port and the work file; imports it when import, then removes it.
    void EndReceive(bool import);
    // The replace receive's import: the directory is emptied only when entries come in.
    ReadResult ReplaceFromWorkFile();
    // A receive that found no room for all its entries says so, and how many were left out.
    void SayWhenFull(ReadResult& result) const;
    void EndSend();
    // Ends a cancelled send whose rest has not left the buffer, and says so.
    void GiveUpStopping();
    void DeviceLost(const QString& text);

    CommPort& port_;
    RecordTables& tables_;
    TransferMode& mode_;
    QString workDir_;
    QFile workFile_;
    ReceiveAssembler assembler_;
    BlockSender sender_;
    std::unique_ptr<DirectorySend> send_;
    std::vector<int> sendRecords_;
    State state_ = State::Idle;
    TransferMode kind_ = TransferMode::Idle;  // what the running transfer is
    int receivedCount_ = 0;
};

}  // namespace qomvar
