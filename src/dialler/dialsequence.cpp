/*
 * Drives a modem through one dial run without blocking: ticks, received bytes and drained output
 * each look at state_ and move it on. Start opens the port; after settling, WriteInit and
 * StartAttempt queue a command, AfterWrite waits for the output to drain, and EnterWait begins the
 * timed wait for the answer. The response is emptied before each command, so an old answer is not
 * taken for a new one. A run that fails or times out goes through End with the port closed, while
 * one that finds every attempt busy stops in OnBusy and leaves it open.
 */
#include "dialler/dialsequence.h"

namespace qomvar {
namespace {

// A failure must always say something, even when the component gives no reason.
QString OrUnknown(const QString& text) {
    return text.isEmpty() ? QStringLiteral("Unknown error or event") : text;
}

}  // namespace

void ModemResponse::Clear() {
    text_.clear();
    hasOk_ = false;
    hasBusy_ = false;
}

void ModemResponse::Append(QByteArrayView bytes) {
    // Look at the new bytes together with the tail before them, so a word split across two
    // receive events is found.
    const qsizetype from = std::max<qsizetype>(0, text_.size() - 3);
    // Three bytes of the old tail are enough, as "BUSY" has four: after CR LF "BUS", a lone "Y"
    // gives from = 2, and fresh is "BUSY".
    text_.append(bytes);
    const QByteArrayView fresh = QByteArrayView(text_).sliced(from);
    hasOk_ = hasOk_ || fresh.contains("OK");
    hasBusy_ = hasBusy_ || fresh.contains("BUSY");
    if (text_.size() > kKeptBytes) {
        text_.remove(0, text_.size() - kKeptBytes);
    }
}

// port and ticks are held by reference and must outlive this object, whose destructor still closes
// the one and stops the other.
DialSequence::DialSequence(CommPort& port, TickSource& ticks, QObject* parent)
    : QObject(parent), port_(port), ticks_(ticks) {
    connect(&ticks_, &TickSource::Tick, this, &DialSequence::OnTick);
    connect(&port_, &CommPort::DataReceived, this, &DialSequence::OnData);
    connect(&port_, &CommPort::OutputDrained, this, &DialSequence::OnDrained);
    connect(&port_, &CommPort::Event, this, &DialSequence::OnEvent);
}

DialSequence::~DialSequence() {
    Abort();
}

void DialSequence::Start(const DialSettings& settings, const QByteArray& number) {
    Abort();
    settings_ = settings;
    strings_ = MakeDialStrings(settings_, number);
    attempt_ = 0;
    response_.Clear();

    port_.SetPortNumber(settings_.telPort);
    port_.SetLineSettings(LineSettingsText(settings_.telSpeed));
    port_.SetHandshaking(Handshaking::RtsCts);
    QString error;
    if (!port_.Open(&error)) {
        port_.Close();
        End(DialEnd::OpenFailed, OrUnknown(error));
        return;
    }
    ticks_.Start();
    EnterWait(State::Settling);
}

void DialSequence::Abort() {
    // Idle comes first, so a signal the port raises while it closes finds no run to advance.
    state_ = State::Idle;
    ticks_.Stop();
    port_.Close();
}

void DialSequence::ClosePort() {
    port_.Close();
    // A closed port drains nothing more: go on to the wait, which then runs out.
    OnDrained();
}

// The answer may have arrived while the command was still draining. The flags are therefore
// checked on entry; otherwise the wait would depend on further bytes arriving and could run out
// with the answer already in hand.
void DialSequence::EnterWait(State wait) {
    state_ = wait;
    tickCount_ = 0;
    if (wait == State::WaitingOk && response_.HasOk()) {
        EnterWait(State::PausingAfterOk);
    } else if (wait == State::WaitingBusy && response_.HasBusy()) {
        OnBusy();
    }
}

void DialSequence::OnTick() {
    switch (state_) {
        case State::Settling:
            // The count must exceed the limit, so with kSettleTicks 1 the second tick writes,
            // about a second after Start at 500 ms per tick.
            if (++tickCount_ > kSettleTicks) {
                WriteInit();
            }
            break;
        case State::WaitingOk:
            if (++tickCount_ > kOkTicks) {
                port_.Close();
                End(DialEnd::NoOk, QStringLiteral("初期化に失敗しました"), false);
            }
            break;
        case State::PausingAfterOk:
            if (++tickCount_ > kAfterOkTicks) {
                attempt_ = 1;
                StartAttempt();
            }
            break;
        case State::WaitingBusy:
            if (++tickCount_ > kBusyTicks) {
                port_.Close();
                End(DialEnd::NoBusy);
            }
            break;
        case State::PausingBetween:
            // A pause of 3 s is 6 ticks, so the seventh tick dials; with 0 the first one does.
            if (++tickCount_ > SecondsToTicks(settings_.rdSec)) {
                ++attempt_;
                StartAttempt();
            }
            break;
        default:
            break;
    }
}

void DialSequence::OnData() {
    const QByteArray bytes = port_.ReadAll();
    if (state_ == State::Idle) {
        return;
    }
    response_.Append(bytes);
    if (state_ == State::WaitingOk && response_.HasOk()) {
        EnterWait(State::PausingAfterOk);
    } else if (state_ == State::WaitingBusy && response_.HasBusy()) {
        OnBusy();
    }
}

void DialSequence::OnDrained() {
    if ((state_ == State::WritingInit || state_ == State::WritingDial) &&
        (!port_.IsOpen() || port_.OutBufferCount() == 0)) {
        EnterWait(afterDrain_);
    }
}

void DialSequence::OnEvent(CommEvent event, const QString& text) {
    if (state_ == State::Idle) {
        return;
    }
    // The receiver of Alert may abort the run or close the port before emit returns, so the drain
    // check that follows works on the state as it is by then.
    if (const auto alert = SerialAlertText(event, text)) {
        emit Alert(*alert);
    }
    // A vanished device closes the port without a drain event.
    OnDrained();
}

void DialSequence::WriteInit() {
    emit Status(QStringLiteral("MODEM初期化中"));
    response_.Clear();
    QString error;
    if (!port_.Write(InitCommand(settings_), &error)) {
        port_.Close();
        End(DialEnd::InitWriteFailed, OrUnknown(error));
        return;
    }
    AfterWrite(State::WaitingOk);
}

void DialSequence::StartAttempt() {
    emit Status(QString::number(attempt_) + QStringLiteral("回目 ダイヤル中"));
    response_.Clear();
    QString error;
    if (!port_.Write(attempt_ % 2 == 1 ? strings_.a : strings_.b, &error)) {
        port_.Close();
        End(DialEnd::DialWriteFailed, OrUnknown(error));
        return;
    }
    AfterWrite(State::WaitingBusy);
}

void DialSequence::AfterWrite(State next) {
    state_ = next == State::WaitingOk ? State::WritingInit : State::WritingDial;
    afterDrain_ = next;
    // If the output drained during Write, OnDrained ignored the signal because the state was not
    // yet a writing one; without this check the run would stay here.
    if (port_.OutBufferCount() == 0) {
        EnterWait(next);
    }
}

void DialSequence::OnBusy() {
    emit Status(QStringLiteral("話中"));
    // reDial is the total number of attempts: with 3, attempts 1 and 2 lead to a pause and the
    // third ends the run.
    if (attempt_ < settings_.reDial) {
        emit Status(QString::number(attempt_) + QStringLiteral("回目 話中　ﾘﾀﾞｲｱﾙ待機中"));
        EnterWait(State::PausingBetween);
        return;
    }
    state_ = State::AllBusy;
    ticks_.Stop();
    emit Finished(DialEnd::AllBusy);
}

void DialSequence::End(DialEnd end, const QString& problem, bool exclamation) {
    // The state is final before any box runs its own event loop, so nothing reacts meanwhile.
    state_ = State::Idle;
    ticks_.Stop();
    if (!problem.isEmpty()) {
        emit Problem(problem, exclamation);
    }
    emit Finished(end);
}

}  // namespace qomvar
