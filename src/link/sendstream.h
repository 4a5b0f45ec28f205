// SPDX-License-Identifier: MIT
#pragma once
// What goes to the organiser on a send, and the writer that puts it on the line in blocks.

#include <QByteArray>
#include <QObject>
#include <functional>
#include <optional>
#include <vector>

#include "phonebook/records.h"
#include "transfer/commport.h"

namespace qomvar {

// The texts of one send in order: the tag line, the title line, one data line per record (as
// the directory file writes them, birthdays never included), then the end marker. After
// Stop() the end marker comes next, so the organiser always sees an end of transmission.
class DirectorySend {
  public:
    DirectorySend(const RecordTables& tables, std::vector<int> records);

    std::optional<QByteArray> Next();
    void Stop() { stopped_ = true; }

    // Data lines handed out and taken over by the writer (the previous call's line counts once
    // the writer asks for the next text).
    int RecordsWritten() const { return written_; }

  private:
    enum class Step { Tag, Title, Records, Done };
    const RecordTables& tables_;
    std::vector<int> records_;
    std::size_t nextRecord_ = 0;
    Step step_ = Step::Tag;
    bool lastWasRecord_ = false;
    bool stopped_ = false;
    int written_ = 0;
};

// The whole byte stream DirectorySend produces, for checks and the benchmark.
QByteArray SendStreamBytes(const RecordTables& tables, const std::vector<int>& records);

// Writes texts to a port so that only whole blocks of the port's output buffer size go out,
// each into an empty buffer: a block is written only after the previous one has drained. The
// tail of a text (at most one block and a byte) waits in front of the next text; a tail that
// holds the end marker goes out at once. Runs on the port's drain events: it never blocks and
// never polls.
class BlockSender : public QObject {
    Q_OBJECT
  public:
    using Source = std::function<std::optional<QByteArray>()>;

    explicit BlockSender(CommPort& port, QObject* parent = nullptr);

    // Asks source for texts one at a time, each once the previous one is taken over, until it
    // gives nullopt; then waits for the buffer to drain and emits Finished.
    void Start(Source source);

    // Stops waiting for drains: the current text and what the source still gives go out at
    // once (the source is expected to give only the end marker after a cancel). Finished still
    // waits until they have left the buffer, for as long as the organiser holds XOFF.
    void Cancel();

    // Stops at once without writing anything more (the port is gone); emits nothing.
    void Abort();

    bool IsRunning() const { return running_; }

  signals:
    // error is empty on success; otherwise the port refused a write and nothing more was sent.
    void Finished(const QString& error);

  private:
    void Pump();
    // Takes the next text: the carried tail goes in front, the block size is read anew.
    void SendLinkText(const QByteArray& text);
    [[nodiscard]] bool WriteNow(const QByteArray& bytes);
    void Finish(const QString& error);

    CommPort& port_;
    Source source_;
    QByteArray text_;  // the text being written, carry in front
    qsizetype pos_ = 0;
    qsizetype block_ = 1;
    QByteArray linkCarry_;
    bool haveText_ = false;
    bool waiting_ = false;
    bool running_ = false;
    bool cancelled_ = false;
    bool pumping_ = false;
    bool sourceDone_ = false;
};

}  // namespace qomvar
