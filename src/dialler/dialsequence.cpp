// SPDX-License-Identifier: MIT
#include "dialler/dialsequence.h"

#include <QCoreApplication>

namespace qomvar {
namespace {

// A failure must always say something, even when the component gives no reason.
QString OrUnknown(const QString& text) {
    return text.isEmpty() ? QStringLiteral("Unknown error or event") : text;
}

// The longest answer line worth comparing; anything longer is no failure answer.
constexpr qsizetype kLongestAnswer = 16;

ModemAnswer AnswerOfLine(QByteArrayView line) {
    line = line.trimmed();
    if (line == "NO CARRIER") {
        return ModemAnswer::NoCarrier;
    }
    // Some modems spell it with a blank.
    if (line == "NO DIALTONE" || line == "NO DIAL TONE") {
        return ModemAnswer::NoDialtone;
    }
    if (line == "NO ANSWER") {
        return ModemAnswer::NoAnswer;
    }
    if (line == "ERROR") {
        return ModemAnswer::Error;
    }
    return ModemAnswer::None;
}

// The window's last word on a run that ended before every attempt was busy.
QString EndStatus(DialEnd end, int attempt) {
    switch (end) {
        case DialEnd::OpenFailed:
            return QCoreApplication::translate("qomvar::DialSequence", "通信ポートを開けません");
        case DialEnd::InitWriteFailed:
        case DialEnd::DialWriteFailed:
            return QCoreApplication::translate("qomvar::DialSequence", "MODEMに送れません");
        case DialEnd::NoOk:
            return QCoreApplication::translate("qomvar::DialSequence", "初期化に失敗しました");
        case DialEnd::NoBusy:
            return QCoreApplication::translate("qomvar::DialSequence",
                                               "%1回目 MODEMの応答がありません")
                .arg(attempt);
        case DialEnd::NoCarrier:
            return QCoreApplication::translate("qomvar::DialSequence",
                                               "%1回目 つながりませんでした")
                .arg(attempt);
        case DialEnd::NoDialtone:
            return QCoreApplication::translate("qomvar::DialSequence", "%1回目 発信音がありません")
                .arg(attempt);
        case DialEnd::NoAnswer:
            return QCoreApplication::translate("qomvar::DialSequence", "%1回目 相手が出ません")
                .arg(attempt);
        case DialEnd::ModemError:
            return QCoreApplication::translate("qomvar::DialSequence", "%1回目 MODEMエラー")
                .arg(attempt);
        case DialEnd::DeviceLost:
            return QCoreApplication::translate("qomvar::DialSequence", "通信機器が見つかりません");
        case DialEnd::AllBusy:
            break;
    }
    return {};
}

}  // namespace

void ModemResponse::Clear() {
    text_.clear();
    line_.clear();
    lineTooLong_ = false;
    hasOk_ = false;
    hasBusy_ = false;
    failure_ = ModemAnswer::None;
}

void ModemResponse::Append(QByteArrayView bytes) {
    // Look at the new bytes together with the tail before them, so a word split across two
    // receive events is found.
    const qsizetype from = std::max<qsizetype>(0, text_.size() - 3);
    text_.append(bytes);
    const QByteArrayView fresh = QByteArrayView(text_).sliced(from);
    hasOk_ = hasOk_ || fresh.contains("OK");
    hasBusy_ = hasBusy_ || fresh.contains("BUSY");
    if (text_.size() > kKeptBytes) {
        text_.remove(0, text_.size() - kKeptBytes);
    }
    // Failure answers count only as whole lines: the echo of a dial command or a remark of
    // the modem's may hold the same words.
    for (const char c : bytes) {
        if (c == '\r' || c == '\n') {
            EndLine();
        } else if (line_.size() < kLongestAnswer) {
            line_ += c;
        } else {
            lineTooLong_ = true;
        }
    }
}

void ModemResponse::EndLine() {
    if (failure_ == ModemAnswer::None && !lineTooLong_) {
        failure_ = AnswerOfLine(line_);
    }
    line_.clear();
    lineTooLong_ = false;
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

void DialSequence::EnterWait(State wait) {
    state_ = wait;
    tickCount_ = 0;
    CheckResponse();
}

void DialSequence::CheckResponse() {
    if (state_ == State::WaitingOk) {
        if (response_.HasOk()) {
            EnterWait(State::PausingAfterOk);
        } else if (response_.Failure() != ModemAnswer::None) {
            FailInit();
        }
    } else if (state_ == State::WaitingBusy) {
        if (response_.HasBusy()) {
            OnBusy();
        } else {
            EndOnFailure();
        }
    }
}

void DialSequence::FailInit() {
    port_.Close();
    End(DialEnd::NoOk, tr("初期化に失敗しました"), false);
}

void DialSequence::OnTick() {
    switch (state_) {
        case State::Settling:
            if (++tickCount_ > kSettleTicks) {
                WriteInit();
            }
            break;
        case State::WaitingOk:
            if (++tickCount_ > kOkTicks) {
                FailInit();
            }
            break;
        case State::PausingAfterOk:
            if (++tickCount_ > kAfterOkTicks) {
                attempt_ = 1;
                StartAttempt();
            }
            break;
        case State::WaitingBusy:
            // No answer at all to the dial command.
            if (++tickCount_ > kBusyTicks) {
                port_.Close();
                End(DialEnd::NoBusy);
            }
            break;
        case State::PausingBetween:
            if (++tickCount_ > SecondsToTicks(settings_.redialPause)) {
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
    CheckResponse();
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
    if (event == CommEvent::DeviceLost) {
        // Nothing can come of the run any more: say so at once instead of waiting it out.
        port_.Close();
        End(DialEnd::DeviceLost, *SerialAlertText(event, text));
        return;
    }
    if (const auto alert = SerialAlertText(event, text)) {
        emit Alert(*alert);
    }
    // Cancel in the box closes the port, which drains nothing more.
    OnDrained();
}

void DialSequence::WriteInit() {
    emit Status(tr("MODEM初期化中"));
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
    emit Status(tr("%1回目 ダイヤル中").arg(attempt_));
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
    emit Status(tr("話中"));
    if (attempt_ < settings_.reDial) {
        emit Status(tr("%1回目 話中　ﾘﾀﾞｲｱﾙ待機中").arg(attempt_));
        EnterWait(State::PausingBetween);
        return;
    }
    state_ = State::AllBusy;
    ticks_.Stop();
    emit Finished(DialEnd::AllBusy);
}

bool DialSequence::EndOnFailure() {
    DialEnd end = DialEnd::NoBusy;
    switch (response_.Failure()) {
        case ModemAnswer::None:
            return false;
        case ModemAnswer::NoCarrier:
            end = DialEnd::NoCarrier;
            break;
        case ModemAnswer::NoDialtone:
            end = DialEnd::NoDialtone;
            break;
        case ModemAnswer::NoAnswer:
            end = DialEnd::NoAnswer;
            break;
        case ModemAnswer::Error:
            end = DialEnd::ModemError;
            break;
    }
    port_.Close();
    End(end);
    return true;
}

void DialSequence::End(DialEnd end, const QString& problem, bool exclamation) {
    // The state is final before any box runs its own event loop, so nothing reacts meanwhile.
    state_ = State::Idle;
    ticks_.Stop();
    emit Status(EndStatus(end, attempt_));
    if (!problem.isEmpty()) {
        emit Problem(problem, exclamation);
    }
    emit Finished(end);
}

}  // namespace qomvar
