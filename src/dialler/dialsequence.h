// SPDX-License-Identifier: MIT
#pragma once
// The dial run as a state machine: open the modem port, let it settle, initialise the modem,
// then dial up to the set number of attempts, waiting for "BUSY" and pausing between them. An
// answer that the call failed ("NO CARRIER", "ERROR", …) or a vanished device ends the run at
// once. It reacts to timer ticks, modem answers and drained output, and never blocks; the
// window shows what it reports.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <optional>

#include "dialler/dialplan.h"
#include "dialler/dialsettings.h"
#include "transfer/commport.h"
#include "transfer/ticksource.h"

namespace qomvar {

// The dialling timer's interval; the limits below and the pause between attempts count its
// ticks.
inline constexpr int kDialTickMs = 500;

constexpr int SecondsToTicks(int seconds) {
    return seconds * 1000 / kDialTickMs;
}

// Limits in ticks of the dialling timer.
inline constexpr int kSettleTicks = 1;   // after opening the port: until the count exceeds 1
inline constexpr int kOkTicks = 10;      // for the modem's "OK"
inline constexpr int kAfterOkTicks = 3;  // pause after "OK"
inline constexpr int kBusyTicks = 100;   // for "BUSY" after a dial command

// How a run ended. Every end but AllBusy closes the port.
enum class DialEnd {
    OpenFailed,       // the port could not be opened
    InitWriteFailed,  // writing the initialisation command failed
    NoOk,             // no "OK" within the limit, or "ERROR" to the initialisation
    DialWriteFailed,  // writing a dial command failed
    NoBusy,           // no answer to a dial command within the limit
    NoCarrier,        // the modem answered "NO CARRIER"
    NoDialtone,       // "NO DIALTONE"
    NoAnswer,         // "NO ANSWER"
    ModemError,       // "ERROR" to a dial command
    DeviceLost,       // the modem's device vanished
    AllBusy,          // every attempt found the line busy: the port stays open
};

// The modem's answers that end a dial attempt other than "BUSY".
enum class ModemAnswer { None, NoCarrier, NoDialtone, NoAnswer, Error };

// Everything received from the modem since it was last emptied. Only whether "OK" and "BUSY"
// arrived and which failure answer came first matter, so a long stream of other answers keeps
// just its tail.
class ModemResponse {
  public:
    static constexpr qsizetype kKeptBytes = 4096;

    void Clear();
    void Append(QByteArrayView bytes);
    bool HasOk() const { return hasOk_; }
    bool HasBusy() const { return hasBusy_; }
    // The first failure answer that arrived as a whole line of its own; an echoed command or a
    // number that merely contains such a word is none.
    ModemAnswer Failure() const { return failure_; }
    const QByteArray& Text() const { return text_; }

  private:
    void EndLine();

    QByteArray text_;
    QByteArray line_;  // the answer line still arriving
    bool lineTooLong_ = false;
    bool hasOk_ = false;
    bool hasBusy_ = false;
    ModemAnswer failure_ = ModemAnswer::None;
};

class DialSequence : public QObject {
    Q_OBJECT
  public:
    enum class State {
        Idle,            // not started, ended or aborted
        Settling,        // port open, waiting for it to settle
        WritingInit,     // init command queued, waiting for the output to drain
        WaitingOk,       // waiting for "OK"
        PausingAfterOk,  // short pause before the first attempt
        WritingDial,     // dial command queued, waiting for the output to drain
        WaitingBusy,     // waiting for "BUSY" or an answer that the call failed
        PausingBetween,  // pause before the next attempt
        AllBusy,         // done: every attempt busy, port open
    };

    DialSequence(CommPort& port, TickSource& ticks, QObject* parent = nullptr);
    ~DialSequence() override;

    // Starts a run from the beginning (closing the port first), dialling number.
    void Start(const DialSettings& settings, const QByteArray& number);
    // Ends the run where it stands and closes the port; nothing more is written or reported.
    void Abort();
    // Closes the port and lets the run go on (its next write fails or its wait runs out; a
    // wait for the output to drain ends at once).
    void ClosePort();

    State CurrentState() const { return state_; }
    const ModemResponse& Response() const { return response_; }

  signals:
    // The progress text.
    void Status(const QString& text);
    // A box to show: with the exclamation icon, or a plain one.
    void Problem(const QString& text, bool exclamation);
    // A serial error event to ask about (OK ignores it, Cancel calls ClosePort).
    void Alert(const QString& text);
    void Finished(qomvar::DialEnd end);

  private:
    void OnTick();
    void OnData();
    void OnDrained();
    void OnEvent(CommEvent event, const QString& text);

    void WriteInit();
    void StartAttempt();
    void AfterWrite(State next);
    void EnterWait(State wait);
    // Goes on or ends by what the modem has answered so far, in the waits for an answer.
    void CheckResponse();
    // "OK" did not come: the initialisation failed.
    void FailInit();
    void OnBusy();
    // Ends the run on a failure answer the response holds; false when it holds none.
    bool EndOnFailure();
    void End(DialEnd end, const QString& problem = {}, bool exclamation = true);

    CommPort& port_;
    TickSource& ticks_;
    DialSettings settings_;
    DialStrings strings_;
    ModemResponse response_;
    State state_ = State::Idle;
    State afterDrain_ = State::Idle;
    int tickCount_ = 0;
    int attempt_ = 0;
};

}  // namespace qomvar
