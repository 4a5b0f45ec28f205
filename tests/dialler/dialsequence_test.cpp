// SPDX-License-Identifier: MIT
#include "dialler/dialsequence.h"

#include <gtest/gtest.h>

#include <functional>

#include "fake_commport.h"
#include "manual_ticksource.h"

using namespace qomvar;
using qomvar::test::FakeCommPort;
using qomvar::test::ManualTickSource;
using State = DialSequence::State;

namespace {

// A sequence on a fake port and a manual tick source, recording everything it reports.
struct Rig {
    Rig() {
        settings.telPort = 3;
        settings.dialMode = "T";
        settings.outsideLinePrefix = "0";
        settings.reDial = 3;
        settings.redialPause = 2;
        QObject::connect(&seq, &DialSequence::Status,
                         [this](const QString& t) { statuses.append(t); });
        QObject::connect(&seq, &DialSequence::Problem, [this](const QString& t, bool icon) {
            problems.append(t + (icon ? " [!]" : ""));
        });
        QObject::connect(&seq, &DialSequence::Alert,
                         [this](const QString& t) { alerts.append(t); });
        QObject::connect(&seq, &DialSequence::Finished, [this](DialEnd e) { ends.append(e); });
    }

    // Hands over the settings as they are at this call, so a test that needs other values changes
    // them first.
    void Start() { seq.Start(settings, "03-1234-5678"); }
    // The second tick takes the count past 1 and sends the initialisation; draining it then starts
    // the wait for OK.
    void ToWaitingOk() {
        Start();
        ticks.Advance(2);
        port.Drain();
    }
    // From the start to the first dial command written and drained.
    void ToFirstAttempt() {
        // Four ticks are the shortest that end the pause after OK. The last drain leaves the
        // sequence in WaitingBusy.
        ToWaitingOk();
        port.Receive("\r\nOK\r\n");
        ticks.Advance(4);
        port.Drain();
    }

    FakeCommPort port;
    ManualTickSource ticks;
    // Built from port and ticks, so both have to be declared before it.
    DialSequence seq{port, ticks};
    DialSettings settings;
    QStringList statuses;
    QStringList problems;
    QStringList alerts;
    QList<DialEnd> ends;
};

// Inherits Rig so that test bodies can use its members directly, with a new Rig for each test.
class DialSequenceTest : public ::testing::Test, public Rig {};

TEST_F(DialSequenceTest, InitialisesThenDialsAlternatingStringsUntilEveryAttemptIsBusy) {
    Start();
    EXPECT_EQ(port.PortNumber(), 3);
    EXPECT_EQ(port.lineSettings, QStringLiteral("9600,n,8,1"));
    EXPECT_EQ(port.handshaking, Handshaking::RtsCts);
    ASSERT_TRUE(port.IsOpen());

    // Settle: the command goes out when the count exceeds 1.
    EXPECT_EQ(ticks.Advance(1), 1);
    EXPECT_TRUE(port.writes.isEmpty());
    ticks.Advance(1);
    ASSERT_EQ(port.writes, (QList<QByteArray>{"ATZ\r\n"}));
    EXPECT_EQ(seq.CurrentState(), State::WritingInit);

    // An answer that arrives before the output has drained counts once the wait starts.
    port.Receive("ATZ\r");
    port.Receive("\r\nOK\r\n");
    port.Drain();
    EXPECT_EQ(seq.CurrentState(), State::PausingAfterOk);

    ticks.Advance(3);
    EXPECT_EQ(port.writes.size(), 1);
    ticks.Advance(1);
    port.Drain();
    EXPECT_EQ(port.writes.last(), QByteArray("ATDT0,03-1234-5678\r\n"));

    // Each busy answer is followed by a pause of twice the setting in ticks, plus one.
    for (const QByteArray& next :
         {QByteArray("ATDT0,031234-5678\r\n"), QByteArray("ATDT0,03-1234-5678\r\n")}) {
        port.Receive("ATDT0,03\r\r\nBUSY\r\n");
        ASSERT_EQ(seq.CurrentState(), State::PausingBetween);
        const qsizetype before = port.writes.size();
        ticks.Advance(2 * settings.redialPause);
        EXPECT_EQ(port.writes.size(), before);
        ticks.Advance(1);
        port.Drain();
        EXPECT_EQ(port.writes.last(), next);
    }
    port.Receive("BUSY");

    EXPECT_EQ(statuses, (QStringList{
                            "MODEM初期化中",
                            "1回目 ダイヤル中",
                            "話中",
                            "1回目 話中　ﾘﾀﾞｲｱﾙ待機中",
                            "2回目 ダイヤル中",
                            "話中",
                            "2回目 話中　ﾘﾀﾞｲｱﾙ待機中",
                            "3回目 ダイヤル中",
                            "話中",
                        }));
    EXPECT_EQ(ends, (QList<DialEnd>{DialEnd::AllBusy}));
    EXPECT_EQ(seq.CurrentState(), State::AllBusy);
    EXPECT_TRUE(port.IsOpen());
    EXPECT_FALSE(ticks.IsRunning());
    EXPECT_TRUE(problems.isEmpty());
}

TEST_F(DialSequenceTest, OneAttemptHasNoPauseAndNoWaitingText) {
    // Has to come before ToFirstAttempt, which calls Start with these settings.
    settings.reDial = 1;
    ToFirstAttempt();
    port.Receive("BUSY\r\n");
    EXPECT_EQ(statuses, (QStringList{"MODEM初期化中", "1回目 ダイヤル中", "話中"}));
    EXPECT_EQ(ends, (QList<DialEnd>{DialEnd::AllBusy}));
    EXPECT_EQ(port.writes.size(), 2);
}

TEST_F(DialSequenceTest, AnswersSplitAcrossReceiveEventsAreFound) {
    ToWaitingOk();
    port.Receive("\r\nO");
    EXPECT_EQ(seq.CurrentState(), State::WaitingOk);
    port.Receive("K\r\n");
    EXPECT_EQ(seq.CurrentState(), State::PausingAfterOk);
    ticks.Advance(4);
    port.Drain();
    port.Receive("RING\r\nBU");
    EXPECT_EQ(seq.CurrentState(), State::WaitingBusy);
    port.Receive("SY\r\n");
    EXPECT_EQ(seq.CurrentState(), State::PausingBetween);
    // Other answers are not evaluated; they stay in the buffer.
    EXPECT_TRUE(seq.Response().Text().contains("RING"));
}

TEST(DialSequence, AnswersThatTheCallFailedEndTheRunAtOnce) {
    struct Case {
        const char* name;
        std::function<void(Rig&)> reach;
        QList<QByteArray> answer;  // as the receive events bring it
        DialEnd end;
        const char* status;
        const char* problem;  // nullptr: no box
    };
    const auto first = [](Rig& r) { r.ToFirstAttempt(); };
    const auto second = [](Rig& r) {
        r.ToFirstAttempt();
        r.port.Receive("BUSY\r\n");
        r.ticks.Advance(5);
        r.port.Drain();
    };
    const Case cases[] = {
        {"no carrier",
         first,
         {"ATDT0,03-1234-5678\r\r\nNO CARRIER\r\n"},
         DialEnd::NoCarrier,
         "1回目 つながりませんでした",
         nullptr},
        {"split",
         first,
         {"\r\nNO CAR", "RIER", "\r\n"},
         DialEnd::NoCarrier,
         "1回目 つながりませんでした",
         nullptr},
        {"no dialtone",
         first,
         {"\r\nNO DIALTONE\r\n"},
         DialEnd::NoDialtone,
         "1回目 発信音がありません",
         nullptr},
        {"no dial tone",
         first,
         {"\r\nNO DIAL TONE\r\n"},
         DialEnd::NoDialtone,
         "1回目 発信音がありません",
         nullptr},
        {"no answer",
         first,
         {"\r\nNO ANSWER\r\n"},
         DialEnd::NoAnswer,
         "1回目 相手が出ません",
         nullptr},
        {"error", first, {"\r\nERROR\r\n"}, DialEnd::ModemError, "1回目 MODEMエラー", nullptr},
        {"second attempt",
         second,
         {"\r\nNO ANSWER\r\n"},
         DialEnd::NoAnswer,
         "2回目 相手が出ません",
         nullptr},
        {"before the dial drained",
         [](Rig& r) { r.ToWaitingOk(), r.port.Receive("OK"), r.ticks.Advance(4); },
         {"\r\nNO DIALTONE\r\n", ""},
         DialEnd::NoDialtone,
         "1回目 発信音がありません",
         nullptr},
        {"error to the initialisation",
         [](Rig& r) { r.ToWaitingOk(); },
         {"ATZ\r\r\nERROR\r\n"},
         DialEnd::NoOk,
         "初期化に失敗しました",
         "初期化に失敗しました"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        c.reach(r);
        const qsizetype written = r.port.writes.size();
        for (const QByteArray& part : c.answer) {
            ASSERT_TRUE(r.ends.isEmpty());
            if (part.isEmpty()) {
                r.port.Drain();
            } else {
                r.port.Receive(part);
            }
        }
        EXPECT_EQ(r.ends, QList<DialEnd>{c.end});
        EXPECT_EQ(r.statuses.last(), QString::fromUtf8(c.status));
        EXPECT_EQ(r.problems,
                  c.problem ? QStringList{QString::fromUtf8(c.problem)} : QStringList{});
        EXPECT_FALSE(r.port.IsOpen());
        EXPECT_FALSE(r.ticks.IsRunning());
        EXPECT_EQ(r.seq.CurrentState(), State::Idle);
        // Nothing more is dialled.
        r.ticks.Start();
        r.ticks.Advance(300);
        r.port.Receive("BUSY\r\n");
        EXPECT_EQ(r.port.writes.size(), written);
        EXPECT_EQ(r.ends.size(), 1);
    }
}

TEST_F(DialSequenceTest, OkTooLateFailsTheInitialisation) {
    ToWaitingOk();
    ticks.Advance(10);
    EXPECT_TRUE(problems.isEmpty());
    ticks.Advance(1);
    EXPECT_EQ(problems, (QStringList{"初期化に失敗しました"}));
    EXPECT_EQ(ends, (QList<DialEnd>{DialEnd::NoOk}));
    EXPECT_EQ(statuses.last(), QStringLiteral("初期化に失敗しました"));
    EXPECT_FALSE(port.IsOpen());
    port.Receive("OK");
    ticks.Advance(50);
    EXPECT_EQ(port.writes, (QList<QByteArray>{"ATZ\r\n"}));
}

TEST_F(DialSequenceTest, NoAnswerToTheDialClosesThePortAndSaysSo) {
    ToFirstAttempt();
    // A number that merely holds an answer's words is no answer.
    port.Receive("ATDT0,03-1234-5678\r");
    ticks.Advance(kBusyTicks);
    EXPECT_TRUE(port.IsOpen());
    EXPECT_EQ(statuses.last(), QStringLiteral("1回目 ダイヤル中"));
    ticks.Advance(1);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(ends, (QList<DialEnd>{DialEnd::NoBusy}));
    EXPECT_TRUE(problems.isEmpty());
    EXPECT_EQ(statuses.last(), QStringLiteral("1回目 MODEMの応答がありません"));
    port.Receive("BUSY");
    EXPECT_EQ(port.writes.size(), 2);
}

TEST(DialSequence, AbortInEveryWaitEndsEverything) {
    struct Case {
        const char* name;
        std::function<void(Rig&)> reach;
        State state;
    };
    // Each entry drives a fresh Rig into one waiting state. The assertion on the state below makes
    // sure that Abort is tested where the row says.
    const Case cases[] = {
        {"settle", [](Rig& r) { r.Start(); }, State::Settling},
        {"init drain", [](Rig& r) { r.Start(), r.ticks.Advance(2); }, State::WritingInit},
        {"ok", [](Rig& r) { r.ToWaitingOk(); }, State::WaitingOk},
        {"after ok", [](Rig& r) { r.ToWaitingOk(), r.port.Receive("OK"); }, State::PausingAfterOk},
        {"dial drain", [](Rig& r) { r.ToWaitingOk(), r.port.Receive("OK"), r.ticks.Advance(4); },
         State::WritingDial},
        {"busy", [](Rig& r) { r.ToFirstAttempt(); }, State::WaitingBusy},
        {"between", [](Rig& r) { r.ToFirstAttempt(), r.port.Receive("BUSY"); },
         State::PausingBetween},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        c.reach(r);
        ASSERT_EQ(r.seq.CurrentState(), c.state);
        // Copied just before Abort, so anything written or reported afterwards shows up as a
        // difference.
        const QList<QByteArray> written = r.port.writes;
        const QStringList statuses = r.statuses;
        r.seq.Abort();
        EXPECT_FALSE(r.port.IsOpen());
        // Offers the inputs that would normally move a run on: drained output, both answers, a
        // serial event and plenty of ticks.
        r.port.Drain();
        r.port.Receive("\r\nOK\r\nBUSY\r\n");
        r.port.RaiseEvent(CommEvent::Overrun);
        r.ticks.Advance(300);
        EXPECT_EQ(r.port.writes, written);
        EXPECT_EQ(r.statuses, statuses);
        EXPECT_TRUE(r.problems.isEmpty());
        EXPECT_TRUE(r.alerts.isEmpty());
        // Abort does not report an end either, so its caller cannot rely on Finished to learn that
        // the run stopped.
        EXPECT_TRUE(r.ends.isEmpty());
        EXPECT_EQ(r.seq.CurrentState(), State::Idle);
    }
}

TEST_F(DialSequenceTest, FailuresShowTheComponentTextAndEndTheRun) {
    port.openError = "ポートを開けません";
    Start();
    EXPECT_EQ(problems, (QStringList{"ポートを開けません [!]"}));
    EXPECT_EQ(ends, (QList<DialEnd>{DialEnd::OpenFailed}));
    EXPECT_FALSE(ticks.IsRunning());

    // The same sequence is started again after its failure. The list of ends is not cleared, which
    // is why the next check looks at the last entry.
    port.openError.clear();
    port.writeError = "書き込めません";
    problems.clear();
    Start();
    ticks.Advance(2);
    EXPECT_EQ(problems, (QStringList{"書き込めません [!]"}));
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(ends.last(), DialEnd::InitWriteFailed);
    // A failed write is not tried again, however many ticks follow.
    ticks.Advance(20);
    EXPECT_TRUE(port.writes.isEmpty());
}

TEST_F(DialSequenceTest, RedialStartsAgainFromTheInitialisation) {
    settings.reDial = 1;
    ToFirstAttempt();
    port.Receive("BUSY");
    ASSERT_EQ(seq.CurrentState(), State::AllBusy);
    seq.Start(settings, "03-1234-5678");
    // Start opens the port again although AllBusy had left it open.
    EXPECT_EQ(port.openCount, 2);
    ticks.Advance(2);
    EXPECT_EQ(port.writes.last(), QByteArray("ATZ\r\n"));
    // The old "BUSY" does not count for the new run.
    port.Drain();
    port.Receive("OK");
    ticks.Advance(4);
    port.Drain();
    // With reDial = 1, a BUSY left over in the buffer would have ended this run as AllBusy as soon
    // as the wait began.
    EXPECT_EQ(seq.CurrentState(), State::WaitingBusy);
}

TEST_F(DialSequenceTest, SerialEventsAskAndCancelLetsTheWaitRunOut) {
    // Every event with a text of SerialAlertText is asked about, in order; the rest are not.
    // A vanished device is not asked about: it ends the run (below).
    const CommEvent events[] = {
        CommEvent::CtsTimeout,     CommEvent::DsrTimeout,   CommEvent::Overrun,
        CommEvent::CarrierTimeout, CommEvent::RxOverflow,   CommEvent::TxFull,
        CommEvent::Unknown,        CommEvent::Send,         CommEvent::LineChange,
        CommEvent::EofReceived,    CommEvent::FramingError, CommEvent::ParityError,
    };
    ToWaitingOk();
    QStringList expected;
    for (const CommEvent e : events) {
        port.RaiseEvent(e, "デバイスが外れました");
        if (const std::optional<QString> text = SerialAlertText(e, "デバイスが外れました")) {
            expected.append(*text);
        }
    }
    ASSERT_EQ(expected.size(), 7);
    EXPECT_EQ(alerts, expected);

    seq.ClosePort();
    EXPECT_EQ(seq.CurrentState(), State::WaitingOk);
    ticks.Advance(kOkTicks + 1);
    EXPECT_EQ(problems, (QStringList{"初期化に失敗しました"}));
}

TEST_F(DialSequenceTest, APortClosedBeforeItDrainedRunsOutTheNextWait) {
    Start();
    ticks.Advance(2);
    ASSERT_EQ(seq.CurrentState(), State::WritingInit);
    seq.ClosePort();
    EXPECT_EQ(seq.CurrentState(), State::WaitingOk);
    ticks.Advance(kOkTicks + 1);
    EXPECT_EQ(problems, (QStringList{"初期化に失敗しました"}));
}

TEST(DialSequence, AVanishedDeviceEndsTheRunAtOnceWithOneBox) {
    struct Case {
        const char* name;
        std::function<void(Rig&)> reach;
    };
    const Case cases[] = {
        {"settle", [](Rig& r) { r.Start(); }},
        {"ok", [](Rig& r) { r.ToWaitingOk(); }},
        {"dial drain", [](Rig& r) { r.ToWaitingOk(), r.port.Receive("OK"), r.ticks.Advance(4); }},
        {"busy", [](Rig& r) { r.ToFirstAttempt(); }},
        {"between", [](Rig& r) { r.ToFirstAttempt(), r.port.Receive("BUSY"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        c.reach(r);
        const qsizetype written = r.port.writes.size();
        r.port.Close();
        r.port.RaiseEvent(CommEvent::DeviceLost, "gone");
        EXPECT_TRUE(r.alerts.isEmpty());
        EXPECT_EQ(r.problems,
                  QStringList{*SerialAlertText(CommEvent::DeviceLost, "gone") + " [!]"});
        EXPECT_EQ(r.ends, (QList<DialEnd>{DialEnd::DeviceLost}));
        EXPECT_EQ(r.statuses.last(), QStringLiteral("通信機器が見つかりません"));
        EXPECT_EQ(r.seq.CurrentState(), State::Idle);
        EXPECT_FALSE(r.ticks.IsRunning());
        r.ticks.Start();
        r.ticks.Advance(300);
        EXPECT_EQ(r.port.writes.size(), written);
        EXPECT_EQ(r.ends.size(), 1);
    }
}

TEST(ModemResponse, FailureAnswersCountOnlyAsWholeLinesAndTheFirstStays) {
    ModemResponse r;
    r.Append("ATDTNO CARRIER\r");  // an echo that holds the words
    r.Append("\r\nERROR CORRECTION\r\n");
    r.Append(QByteArray(40, 'x') + "ERROR\r\n");
    r.Append("\r\nNO CARRIER");  // not ended yet
    EXPECT_EQ(r.Failure(), ModemAnswer::None);
    r.Append(" \r");
    EXPECT_EQ(r.Failure(), ModemAnswer::NoCarrier);
    r.Append("\nERROR\r\n");
    EXPECT_EQ(r.Failure(), ModemAnswer::NoCarrier);
    r.Clear();
    EXPECT_EQ(r.Failure(), ModemAnswer::None);
    // A line cut by Clear does not join the next one.
    r.Append("NO ");
    r.Clear();
    r.Append("ANSWER\r\n");
    EXPECT_EQ(r.Failure(), ModemAnswer::None);
}

TEST(ModemResponse, KeepsItsTailAndStillFindsWordsAcrossTheCut) {
    ModemResponse r;
    // Far more than is kept, so the front is dropped; "BU" sits at the very end and survives for
    // the next piece to complete.
    r.Append(QByteArray(10000, 'x') + "BU");
    EXPECT_LE(r.Text().size(), ModemResponse::kKeptBytes);
    EXPECT_FALSE(r.HasBusy());
    r.Append("SY");
    EXPECT_TRUE(r.HasBusy());
    EXPECT_FALSE(r.HasOk());
    r.Append("O");
    // Cutting to the last kKeptBytes would leave nothing but K and lose the O before them, so the
    // word has to be noticed before the cut.
    r.Append(QByteArray(ModemResponse::kKeptBytes, 'K'));
    EXPECT_TRUE(r.HasOk());
    r.Clear();
    // Clear forgets the words already found as well as the text, so an earlier answer cannot count
    // again.
    EXPECT_FALSE(r.HasOk() || r.HasBusy());
    EXPECT_TRUE(r.Text().isEmpty());
}

}  // namespace
