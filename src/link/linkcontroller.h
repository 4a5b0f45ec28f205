#pragma once
// Runs the organiser link's commands: the port settings dialog, replace and append receive,
// send all and send selected. Every command returns at once; the transfer runs on the port's
// and the transfer window's events, and TransferMode stays non-idle until it has ended.

#include <QDir>
#include <QFile>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include "link/linksettings.h"
#include "link/receiveassembler.h"
#include "link/sendstream.h"
#include "phonebook/directoryfile.h"
#include "phonebook/records.h"
#include "platform/commport.h"
#include "platform/prompter.h"
#include "platform/windowadjust.h"

class QWidget;

namespace qomvar {

class FormSR;

// What the link reads and changes of the main window's state.
struct LinkContext {
    RecordTables& tables;
    int& transferMode;  // TransferMode (link/transfermode.h)
    LinkSettings& settings;
    Prompter& prompter;
    QWidget* mainWindow = nullptr;  // parent of boxes and dialogs; disabled during a transfer
    ScaleFactors scale;
    std::function<void()> markChanged;  // the directory's changed flag
    std::function<void()>
        emptyDirectory;                  // as the New command does, when a replace receive imports
    std::function<void()> showFullList;  // rebuild the main list in its full-list view
    // After a send all: the personal list if that is the view, otherwise the full list.
    std::function<void()> showViewList;
    std::function<void()> importing = {};  // just before received entries go in
};

// Room for the record indices of one send selected.
inline constexpr int kMaxSelectedRecords = 100;

inline const QString kWorkFileName = QStringLiteral("ReadData.$$$");

class LinkController : public QObject {
    Q_OBJECT
  public:
    // workDir holds the work file of a receive.
    LinkController(LinkContext context, CommPort& port, QString workDir = QDir::currentPath(),
                   QObject* parent = nullptr);
    ~LinkController() override;

    // The window adjustment's factors, once the main window has measured them.
    void SetScale(const ScaleFactors& scale) { ctx_.scale = scale; }

    void OpenOptions();     // OptionMenu
    void ReceiveReplace();  // OkikaeRMenu
    void ReceiveAppend();   // RMenu
    void SendAll();         // SMenu
    // SelectSendMenu; selected = record indices of the selected lines in list order.
    void SendSelected(const std::vector<int>& selected);

    // The transfer window while a transfer runs, else null.
    FormSR* Dialog() const;
    int ReceivedCount() const { return receivedCount_; }

    // The organiser port's received bytes, in whatever chunks they come; dropped unless a
    // receive runs.
    void HandleReceivedChunk(QByteArrayView chunk);
    QString WorkFilePath() const;

  signals:
    // A transfer has ended and TransferMode is idle again.
    void TransferEnded();

  private:
    void Receive(bool replace);
    void StartSend(int mode, std::vector<int> records);
    void OpenDialog(int mode);
    void CloseDialog();
    void OpenPortOrTell();

    void OnData();
    void OnPortEvent(CommEvent event, const QString& text);
    void OnStart();
    // Writes the complete transmission for the current mode through the block sender.
    void SendDirectory();
    void OnCancel();
    void OnSendFinished(const QString& error);

    void EndReceive();
    // The replace receive's import: the directory is emptied only when entries come in.
    ReadResult ReplaceFromWorkFile();
    void EndSend();
    void DeviceLost(const QString& text);
    void Tell(const QString& text, BoxIcon icon);

    LinkContext ctx_;
    CommPort& port_;
    QString workDir_;
    QFile workFile_;
    QPointer<FormSR> dialog_;
    ReceiveAssembler assembler_;
    BlockSender sender_;
    std::unique_ptr<DirectorySend> send_;
    // Reading order for send all; SelectedRecords (at most kMaxSelectedRecords) for send
    // selected.
    std::vector<int> sendRecords_;
    int receivedCount_ = 0;
    bool transferCancelled_ = false;
    bool sendInProgress_ = false;
    int sendMode_ = 0;             // the running send's TransferMode
    bool active_ = false;          // a transfer of ours is running
    bool replacePending_ = false;  // the running receive replaces the directory
};

}  // namespace qomvar
