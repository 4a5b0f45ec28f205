// SPDX-License-Identifier: MIT
#include "link/linktransfer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "fake_commport.h"
#include "fixtures.h"
#include "link_fixture.h"
#include "phonebook/readingindex.h"

using namespace qomvar;
using qomvar::test::Entry;
using qomvar::test::FakeCommPort;
using qomvar::test::FileBytes;
using qomvar::test::OrganiserStream;
using State = LinkTransfer::State;

namespace {

// The arguments of one Problem signal. The two flags vary independently: a work file failure sets
// only the exclamation, abnormal data only the beep, and a lost device both.
struct Told {
    QString text;
    bool beep;
    bool exclamation;
};

// A transfer on a fake port over a directory of one entry, recording everything it reports.
struct Rig {
    // An empty workDir puts the work file into the rig's own temporary directory; a test passes
    // another path to make creating the file fail.
    explicit Rig(const QString& workDir = {})
        : transfer(port, tables, mode, workDir.isEmpty() ? dir.path() : workDir) {
        // This entry sits in slot 0 of every rig, so a table count of 1 with 佐藤 in front means
        // that nothing was imported or emptied.
        tables.Add(Entry(u"佐藤", u"さとう"));
        QObject::connect(&transfer, &LinkTransfer::Count, [this](int n) { counts.append(n); });
        QObject::connect(&transfer, &LinkTransfer::Problem,
                         [this](const QString& text, bool beep, bool exclamation) {
                             problems.append({text, beep, exclamation});
                         });
        QObject::connect(&transfer, &LinkTransfer::Alert,
                         [this](const QString& text) { alerts.append(text); });
        QObject::connect(&transfer, &LinkTransfer::ReplacingDirectory, [this] { ++replacing; });
        QObject::connect(&transfer, &LinkTransfer::Finished,
                         [this](const TransferOutcome& o) { outcomes.append(o); });
    }
    // A failed ASSERT returns from this helper only: the port then stays closed and the calling
    // test runs on.
    void StartReceive(bool replace) {
        ASSERT_TRUE(transfer.StartReceive(settings, replace));
        transfer.OpenPort();
    }
    // Drains the fake port until the send has ended.
    void DrainToEnd() {
        // The guard turns a send that never ends into a failed check on the mode instead of a
        // hanging test.
        for (int guard = 0; mode != TransferMode::Idle && guard < 100000; ++guard) {
            port.Drain();
        }
    }
    bool WorkFileExists() const { return QFile::exists(transfer.WorkFilePath()); }

    // The order of these members matters. The constructor hands dir, tables, mode and port to
    // transfer, so they must be declared before it; that also keeps them alive until transfer is
    // destroyed.
    QTemporaryDir dir;
    RecordTables tables;
    // Shared with the transfer, which sets it on a start and resets it at the end. Tests also
    // write it directly to play another user of the line.
    TransferMode mode = TransferMode::Idle;
    LinkSettings settings{3, "4800", Handshaking::XonXoff};
    FakeCommPort port;
    LinkTransfer transfer;
    QList<int> counts;
    QList<Told> problems;
    QStringList alerts;
    QList<TransferOutcome> outcomes;
    int replacing = 0;
};

// Inheriting from Rig gives each TEST_F a fresh rig whose members it can use by name. The
// table-driven tests use plain TEST and build one rig per case, so that no case sees the records
// of the one before.
class LinkTransferTest : public ::testing::Test, public Rig {
  protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
};

TEST_F(LinkTransferTest, AppendReceiveImportsTheStreamAndCleansUp) {
    ASSERT_TRUE(transfer.StartReceive(settings, false));
    EXPECT_EQ(mode, TransferMode::Receive);
    EXPECT_EQ(port.openCount, 0);  // the window comes up first
    transfer.OpenPort();
    EXPECT_TRUE(port.IsOpen());
    EXPECT_EQ(port.PortNumber(), 3);
    EXPECT_EQ(port.lineSettings, "4800,n,8,1");
    EXPECT_EQ(port.handshaking, Handshaking::XonXoff);
    EXPECT_TRUE(WorkFileExists());

    const QByteArray stream = OrganiserStream(3);
    // Everything but the closing SUB goes in first. The count reaches 3 while the mode is still
    // Receive, so it is the marker that ends the receive, not the last record.
    port.Receive(stream.left(stream.size() - 1));
    EXPECT_EQ(counts, QList<int>{3});
    EXPECT_EQ(mode, TransferMode::Receive);
    port.Receive("\x1a");

    EXPECT_EQ(mode, TransferMode::Idle);
    EXPECT_EQ(transfer.CurrentState(), State::Idle);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(WorkFileExists());
    // One entry from the rig plus three received makes 4; appended records go behind the existing
    // ones, so slot 3 holds the last of them.
    ASSERT_EQ(tables.Count(), 4);
    EXPECT_EQ(tables.At(3)[Field::Name], sjis::Literal(u"鈴木"));
    ASSERT_EQ(outcomes.size(), 1);
    EXPECT_EQ(outcomes[0].mode, TransferMode::Receive);
    EXPECT_TRUE(outcomes[0].read);
    EXPECT_TRUE(outcomes[0].result.ok());
    EXPECT_TRUE(problems.isEmpty());
}

TEST(LinkTransfer, ReceiveTakesOverWhatTheReaderTakes) {
    // A directory cut inside its second entry: the first one is complete.
    const QByteArray two = OrganiserStream(2);
    // Keeps 20 bytes from the start of the last "D" mark. The added line end puts the SUB at the
    // start of a line, where it counts as the end marker; directly behind the cut text it would
    // not.
    const QByteArray cut = two.left(two.lastIndexOf("\"D\"") + 20) + "\r\n\x1a";
    struct Case {
        const char* name;
        bool replace;
        QByteArray stream;
        ReadResult::Status status;
        int replacing;          // times the directory was about to be emptied
        const char16_t* first;  // the name in slot 0 afterwards
        int count;
    };
    // The directory is emptied only once the data prove to be one. Other data therefore leave 佐藤
    // in place even with replace set, while a cut directory has already cleared the table when the
    // error turns up and leaves its one complete entry.
    const Case cases[] = {
        {"replace by a directory", true, two, ReadResult::Status::Ok, 1, u"鈴木", 2},
        {"replace by other data", true, "\"x\",\"y\"\r\n\"memo\"\r\n\x1a",
         ReadResult::Status::NotDirectory, 0, u"佐藤", 1},
        {"replace by a cut directory", true, cut, ReadResult::Status::BadFile, 1, u"鈴木", 1},
        {"append other data", false, "\"x\",\"y\"\r\n\"memo\"\r\n\x1a",
         ReadResult::Status::NotDirectory, 0, u"佐藤", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        r.StartReceive(c.replace);
        EXPECT_EQ(r.replacing, 0);  // only when the received data are imported
        r.port.Receive(c.stream);
        EXPECT_EQ(r.mode, TransferMode::Idle);
        ASSERT_EQ(r.outcomes.size(), 1);
        // read is true for the failing cases too: it says that the work file went to the reader,
        // and the status says what the reader made of it.
        EXPECT_TRUE(r.outcomes[0].read);
        EXPECT_EQ(r.outcomes[0].result.status, c.status);
        EXPECT_EQ(r.replacing, c.replacing);
        ASSERT_EQ(r.tables.Count(), c.count);
        EXPECT_EQ(r.tables.At(0)[Field::Name], sjis::Literal(c.first));
        EXPECT_FALSE(r.WorkFileExists());
    }
}

TEST(LinkTransfer, ReceiveWithoutRoomForEveryEntrySaysHowManyWereLeftOut) {
    struct Case {
        const char* name;
        bool replace;
        int held;  // slots in use before, the rig's entry included
        int sent;
        int leftOut;
    };
    const Case cases[] = {
        {"append near the end", false, RecordTables::kSlotCount - 3, 5, 2},
        {"append to a full directory", false, RecordTables::kSlotCount, 3, 3},
        {"replace by more than fits", true, 1, RecordTables::kSlotCount + 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        while (r.tables.Count() < c.held) {
            ASSERT_TRUE(r.tables.Add(Entry(u"佐藤", u"さとう")));
        }
        r.StartReceive(c.replace);
        r.port.Receive(OrganiserStream(c.sent));
        ASSERT_EQ(r.outcomes.size(), 1);
        const ReadResult& result = r.outcomes[0].result;
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.message,
                  QStringLiteral("電話帳がいっぱいです（削除した分を含めて最大 50000 件）。\n"
                                 "受信した%1件のうち%2件は取り込めませんでした。")
                      .arg(c.sent)
                      .arg(c.leftOut));
        EXPECT_EQ(result.added, c.sent - c.leftOut);
        EXPECT_EQ(r.tables.Count(), RecordTables::kSlotCount);
        EXPECT_EQ(r.tables.At(RecordTables::kSlotCount - 1)[Field::Name],
                  sjis::Literal(c.leftOut == c.sent ? u"佐藤" : u"鈴木"));
        EXPECT_FALSE(r.WorkFileExists());
    }
}

TEST(LinkTransfer, CancelledReceiveImportsNothingAndTheNextStartsClean) {
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace);
        Rig r;
        r.StartReceive(replace);
        // A SUB inside a line does not end the receive.
        r.port.Receive(OrganiserStream(2).chopped(3) + "\x1a");
        // chopped(3) took off the end marker and the two bytes before it, so the added SUB landed
        // behind an unfinished line.
        EXPECT_EQ(r.mode, TransferMode::Receive);
        r.transfer.Cancel();
        EXPECT_EQ(r.mode, TransferMode::Idle);
        EXPECT_EQ(r.transfer.CurrentState(), State::Idle);
        EXPECT_FALSE(r.port.IsOpen());
        EXPECT_FALSE(r.WorkFileExists());
        EXPECT_EQ(r.replacing, 0);
        EXPECT_EQ(r.tables.Count(), 1);
        ASSERT_EQ(r.outcomes.size(), 1);
        EXPECT_FALSE(r.outcomes[0].read);
        EXPECT_TRUE(r.problems.isEmpty());

        // The next receive starts without the partial line of the cancelled one.
        r.StartReceive(false);
        r.port.Receive(OrganiserStream(1));
        // The rig's entry plus the one just received. The two entries of the cancelled stream must
        // not show up here, nor may its partial line spoil the new first line.
        EXPECT_EQ(r.tables.Count(), 2);
    }
}

TEST_F(LinkTransferTest, StartsAreRefusedWhileTheModeIsBusy) {
    // Any mode but Idle blocks a start, even one the transfer did not set itself. The refusal is
    // silent: it returns false, reports no problem and leaves the foreign mode as it was.
    mode = TransferMode::Dialling;
    EXPECT_FALSE(transfer.StartReceive(settings, true));
    EXPECT_FALSE(transfer.StartSendAll(settings));
    EXPECT_FALSE(transfer.StartSendSelected(settings, {0}));
    EXPECT_EQ(mode, TransferMode::Dialling);
    EXPECT_EQ(transfer.CurrentState(), State::Idle);
    EXPECT_FALSE(WorkFileExists());
    EXPECT_TRUE(problems.isEmpty());

    mode = TransferMode::Idle;
    // The mode is taken at the start, before OpenPort, so a second start is refused although the
    // port is still closed.
    ASSERT_TRUE(transfer.StartSendAll(settings));
    EXPECT_FALSE(transfer.StartReceive(settings, false));
    EXPECT_EQ(mode, TransferMode::SendAll);
}

TEST_F(LinkTransferTest, WorkFileThatCannotBeCreatedStartsNothing) {
    // The parent folder does not exist, so the work file cannot be created. StartReceive finds
    // this out itself, before the mode is taken, the port opened or the directory touched.
    Rig blocked(dir.filePath("missing/folder"));
    EXPECT_FALSE(blocked.transfer.StartReceive(settings, true));
    ASSERT_EQ(blocked.problems.size(), 1);
    EXPECT_TRUE(blocked.problems[0].text.startsWith("作業ファイルを作成できないため"));
    EXPECT_TRUE(blocked.problems[0].text.contains(blocked.transfer.WorkFilePath()));
    EXPECT_TRUE(blocked.problems[0].exclamation);
    EXPECT_FALSE(blocked.problems[0].beep);
    EXPECT_EQ(blocked.mode, TransferMode::Idle);
    EXPECT_EQ(blocked.transfer.CurrentState(), State::Idle);
    EXPECT_EQ(blocked.port.openCount, 0);
    EXPECT_EQ(blocked.replacing, 0);
    EXPECT_EQ(blocked.tables.Count(), 1);
}

TEST_F(LinkTransferTest, WorkFileThatCannotBeWrittenStopsTheReceive) {
    StartReceive(true);
    {
        // A full disk: the work file cannot grow.
        test::FileSizeLimit limit(16);
        ASSERT_TRUE(limit.ok());
        port.Receive(OrganiserStream(2));
    }
    EXPECT_EQ(mode, TransferMode::Idle);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].text.startsWith(
        QStringLiteral("作業ファイルに書き込めないため、受信を中止しました\n") +
        transfer.WorkFilePath() + "\n"))
        << problems[0].text.toStdString();
    EXPECT_TRUE(problems[0].exclamation);
    EXPECT_FALSE(problems[0].beep);
    ASSERT_EQ(outcomes.size(), 1);
    EXPECT_FALSE(outcomes[0].read);
    EXPECT_EQ(replacing, 0);
    EXPECT_EQ(tables.Count(), 1);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(WorkFileExists());
}

// Whatever stands under the work file's name is never written into. A symbolic link to another
// file refuses the receive and says so; a file linked to another one (a hard link, or what a
// receive that never ended left behind) only loses that name.
TEST_F(LinkTransferTest, AFilePlantedUnderTheWorkFilesNameIsNeverWrittenThrough) {
    const QString work = transfer.WorkFilePath();
    const QString other = dir.filePath("notes.txt");
    const QByteArray bytes = "the user's own notes\r\n";
    {
        QFile f(other);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    ASSERT_TRUE(QFile::link(other, work));
    EXPECT_FALSE(transfer.StartReceive(settings, false));
    ASSERT_EQ(problems.size(), 1);
    EXPECT_EQ(problems[0].text, QStringLiteral("作業ファイルを作成できないため、受信できません\n") +
                                    work + QStringLiteral("\nシンボリックリンクです"));
    EXPECT_EQ(FileBytes(other), bytes);
    EXPECT_TRUE(QFileInfo(work).isSymLink());  // left for the user to look at
    EXPECT_EQ(mode, TransferMode::Idle);
    EXPECT_EQ(port.openCount, 0);

    ASSERT_TRUE(QFile::remove(work));
    ASSERT_EQ(::link(QFile::encodeName(other).constData(), QFile::encodeName(work).constData()), 0);
    StartReceive(false);
    port.Receive(OrganiserStream(2));
    EXPECT_EQ(FileBytes(other), bytes);
    EXPECT_EQ(tables.Count(), 3);
    EXPECT_FALSE(WorkFileExists());
    EXPECT_EQ(problems.size(), 1);
}

TEST(LinkTransfer, ReceiveOfALineWithoutEndStopsAtTheWorkFileBound) {
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace);
        Rig r;
        r.StartReceive(replace);
        // Only the SUB is missing here: the complete lines are in, and the receive waits for more.
        r.port.Receive(OrganiserStream(2).chopped(1));
        const QByteArray chunk(1 << 20, 'x');
        qint64 fed = 0;
        // The second condition stops the loop if the bound does not work; the mode check below
        // then fails.
        while (r.mode == TransferMode::Receive && fed <= 2 * kMaxWorkFileBytes) {
            r.port.Receive(chunk);
            fed += chunk.size();
        }
        EXPECT_EQ(r.mode, TransferMode::Idle);
        // fed leaves out the stream sent first, which counts towards the bound as well. With a
        // bound L and S bytes already in, the chunk that takes S + fed past L is the last one, so
        // fed ends between L - S and L plus one chunk. The 1024 leaves room for S.
        EXPECT_GT(fed, kMaxWorkFileBytes - 1024);
        EXPECT_LE(fed, kMaxWorkFileBytes + chunk.size());
        ASSERT_EQ(r.problems.size(), 1);
        EXPECT_EQ(r.problems[0].text, "データーが異常です");
        EXPECT_TRUE(r.problems[0].beep);
        EXPECT_FALSE(r.problems[0].exclamation);
        EXPECT_EQ(r.tables.Count(), 1);
        EXPECT_EQ(r.replacing, 0);
        ASSERT_EQ(r.outcomes.size(), 1);
        EXPECT_FALSE(r.outcomes[0].read);
        EXPECT_FALSE(r.port.IsOpen());
        EXPECT_FALSE(r.WorkFileExists());
    }
}

TEST(LinkTransfer, SendsItsRecordsInOrderOnceStarted) {
    struct Case {
        TransferMode mode;
        std::vector<int> order;  // for a send selected, also the selection
    };
    // あんどう (secret), いのうえ (with a birthday), さとう
    const Case cases[] = {{TransferMode::SendAll, {1, 2, 0}}, {TransferMode::SendSelected, {2, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Rig r;
        r.tables.Add(Entry(u"安藤", u"あんどう", true));
        Record withBirthday = Entry(u"井上", u"いのうえ");
        withBirthday[Field::Birthday] = "19800202";
        r.tables.Add(withBirthday);
        ASSERT_TRUE(c.mode == TransferMode::SendAll
                        ? r.transfer.StartSendAll(r.settings)
                        : r.transfer.StartSendSelected(r.settings, c.order));
        EXPECT_EQ(r.mode, c.mode);
        EXPECT_EQ(r.transfer.SendTotal(), static_cast<int>(c.order.size()));
        EXPECT_EQ(r.port.handshaking, Handshaking::XonXoff);
        r.transfer.OpenPort();
        EXPECT_TRUE(r.port.IsOpen());
        EXPECT_TRUE(r.port.written.isEmpty());

        r.transfer.Send();
        r.transfer.Send();  // a second start does not nest a second send
        r.DrainToEnd();
        EXPECT_EQ(r.mode, TransferMode::Idle);
        EXPECT_EQ(r.port.written, DirectoryBytes(r.tables, c.order) + "\x1a");
        EXPECT_FALSE(r.port.written.contains("19800202"));
        EXPECT_EQ(r.counts.last(), static_cast<int>(c.order.size()));
        EXPECT_FALSE(r.port.IsOpen());
        ASSERT_EQ(r.outcomes.size(), 1);
        EXPECT_EQ(r.outcomes[0].mode, c.mode);
        EXPECT_FALSE(r.outcomes[0].read);
        EXPECT_TRUE(r.problems.isEmpty());
    }
}

TEST_F(LinkTransferTest, CancelInTheMiddleOfASendEndsWithTheEndMarker) {
    for (int i = 0; i < 40; ++i) {
        tables.Add(Entry(u"鈴木", u"すずき"));
    }
    ASSERT_TRUE(transfer.StartSendAll(settings));
    transfer.OpenPort();
    transfer.Send();
    for (int i = 0; i < 5; ++i) {
        port.Drain();
    }
    const int sent = counts.last();
    EXPECT_GT(sent, 0);
    transfer.Cancel();
    EXPECT_EQ(mode, TransferMode::Idle);
    const std::vector<int> order = RebuildReadingIndex(tables, true);
    const QByteArray expected =
        DirectoryBytes(tables, std::vector<int>(order.begin(), order.begin() + sent)) + "\x1a";
    EXPECT_EQ(port.written, expected);
    // The port stays open until the rest has left the buffer, however long the organiser
    // holds XOFF.
    EXPECT_EQ(transfer.CurrentState(), State::Stopping);
    EXPECT_TRUE(port.IsOpen());
    EXPECT_TRUE(outcomes.isEmpty());
    port.Drain();
    EXPECT_EQ(transfer.CurrentState(), State::Idle);
    EXPECT_EQ(outcomes.size(), 1);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(port.written, expected);
    EXPECT_TRUE(problems.isEmpty());
}

TEST(LinkTransfer, ACancelledSendThatCannotFinishSaysSo) {
    // 中止 a second time while the organiser holds XOFF, or Cancel in a serial event's box.
    for (const bool again : {true, false}) {
        SCOPED_TRACE(again);
        Rig r;
        ASSERT_TRUE(r.transfer.StartSendAll(r.settings));
        r.transfer.OpenPort();
        r.transfer.Send();
        r.transfer.Cancel();
        ASSERT_EQ(r.transfer.CurrentState(), State::Stopping);
        if (again) {
            r.transfer.Cancel();
        } else {
            r.transfer.ClosePort();
        }
        EXPECT_EQ(r.transfer.CurrentState(), State::Idle);
        EXPECT_FALSE(r.port.IsOpen());
        ASSERT_EQ(r.outcomes.size(), 1);
        ASSERT_EQ(r.problems.size(), 1);
        EXPECT_EQ(r.problems[0].text,
                  QStringLiteral("送信を中止しました\n送信中の件と終わりの印を送れませんでした"));
        EXPECT_TRUE(r.problems[0].exclamation);
        r.port.Drain();
        EXPECT_EQ(r.outcomes.size(), 1);
        EXPECT_EQ(r.problems.size(), 1);
    }
}

TEST_F(LinkTransferTest, CancelBeforeStartClosesWithoutSending) {
    ASSERT_TRUE(transfer.StartSendAll(settings));
    transfer.OpenPort();
    transfer.Cancel();
    EXPECT_EQ(mode, TransferMode::Idle);
    ASSERT_EQ(outcomes.size(), 1);
    EXPECT_EQ(outcomes[0].mode, TransferMode::SendAll);
    EXPECT_FALSE(port.IsOpen());
    // Not even the end marker goes out, unlike a cancel after Send, because the other side has
    // been sent nothing that needs closing.
    EXPECT_TRUE(port.written.isEmpty());
}

TEST_F(LinkTransferTest, WriteTheLineRefusesEndsTheSendWithTheReason) {
    ASSERT_TRUE(transfer.StartSendAll(settings));
    transfer.OpenPort();
    // Set after OpenPort so that opening succeeds and the first write fails. Send then ends the
    // transfer before it returns, without a drain, and passes this text on unchanged.
    port.writeError = "/dev/ttyS2: Resource temporarily unavailable";
    transfer.Send();
    EXPECT_EQ(mode, TransferMode::Idle);
    ASSERT_EQ(outcomes.size(), 1);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_EQ(problems[0].text, "/dev/ttyS2: Resource temporarily unavailable");
    EXPECT_TRUE(problems[0].exclamation);
    EXPECT_FALSE(port.IsOpen());
}

TEST(LinkTransfer, VanishedDeviceEndsTheTransferWithOneProblem) {
    for (const TransferMode mode : {TransferMode::Receive, TransferMode::SendAll}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Rig r;
        if (mode == TransferMode::Receive) {
            r.StartReceive(false);
            // Leaves the receive in the middle of its data, with a work file that must be removed
            // and not imported.
            r.port.Receive(OrganiserStream(2).left(300));
        } else {
            ASSERT_TRUE(r.transfer.StartSendAll(r.settings));
            r.transfer.OpenPort();
            r.transfer.Send();
        }
        // The port is already closed when the event arrives, so the transfer has to end without
        // relying on an open port. The repeated event finds it idle and must add neither a problem
        // nor an outcome.
        r.port.Close();
        r.port.RaiseEvent(CommEvent::DeviceLost, "/dev/ttyUSB0: Input/output error");
        r.port.RaiseEvent(CommEvent::DeviceLost, "/dev/ttyUSB0: Input/output error");
        EXPECT_EQ(r.mode, TransferMode::Idle);
        ASSERT_EQ(r.outcomes.size(), 1);
        EXPECT_FALSE(r.outcomes[0].read);
        ASSERT_EQ(r.problems.size(), 1);
        // The first line names the direction that was broken off and the port's own text follows.
        // The dereference needs SerialAlertText to have a text for DeviceLost.
        EXPECT_EQ(r.problems[0].text,
                  (mode == TransferMode::Receive ? QStringLiteral("受信を中止しました\n")
                                                 : QStringLiteral("送信を中止しました\n")) +
                      *SerialAlertText(CommEvent::DeviceLost, "/dev/ttyUSB0: Input/output error"));
        EXPECT_TRUE(r.problems[0].beep);
        EXPECT_TRUE(r.problems[0].exclamation);
        EXPECT_EQ(r.tables.Count(), 1);
        EXPECT_FALSE(r.WorkFileExists());
    }
}

TEST_F(LinkTransferTest, ErrorEventsAreAskedAboutOnlyWhileATransferRuns) {
    // Mixes events that have an alert text with events that have none. DeviceLost is left out
    // because it ends the transfer instead of asking.
    const CommEvent events[] = {
        CommEvent::CtsTimeout,     CommEvent::DsrTimeout,   CommEvent::Overrun,
        CommEvent::CarrierTimeout, CommEvent::RxOverflow,   CommEvent::TxFull,
        CommEvent::Unknown,        CommEvent::Send,         CommEvent::LineChange,
        CommEvent::EofReceived,    CommEvent::FramingError, CommEvent::ParityError,
    };
    for (const CommEvent e : events) {
        port.RaiseEvent(e, "detail");
    }
    EXPECT_TRUE(alerts.isEmpty());

    StartReceive(false);
    QStringList expected;
    for (const CommEvent e : events) {
        port.RaiseEvent(e, "detail");
        // SerialAlertText decides which events count: one without a text must raise no alert, and
        // the rest must arrive in the order they were raised.
        if (const std::optional<QString> text = SerialAlertText(e, "detail")) {
            expected.append(*text);
        }
    }
    EXPECT_EQ(alerts, expected);
    EXPECT_TRUE(port.IsOpen());
    // Cancel in the box closes the port only; the window ends the transfer.
    transfer.ClosePort();
    EXPECT_FALSE(port.IsOpen());
    // With the port closed the transfer still holds the mode, so no other start can slip in until
    // Cancel has finished it.
    EXPECT_EQ(mode, TransferMode::Receive);
    EXPECT_TRUE(outcomes.isEmpty());
    transfer.Cancel();
    EXPECT_EQ(mode, TransferMode::Idle);
}

}  // namespace
