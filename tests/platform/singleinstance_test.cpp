#include "platform/singleinstance.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <cstring>

using namespace qomvar;
using Found = SingleInstance::Found;

namespace {

// A Unix socket file bound and then abandoned, as a crashed copy leaves it; with listening
// set, a copy that takes connections but never answers (its window thread is stuck).
int BindSocketFile(const QString& path, bool listening) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // The zeroed address supplies the closing NUL, so the path must be shorter than sun_path.
    std::memcpy(addr.sun_path, name.constData(), static_cast<size_t>(name.size()));
    EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    if (listening) {
        // The kernel completes connections up to the backlog without an accept, so callers get
        // through and then wait for an answer. The descriptor returned is the caller's to close.
        EXPECT_EQ(listen(fd, 4), 0);
        return fd;
    }
    // Closing a Unix socket does not remove its file; later connections to it are refused.
    close(fd);
    return -1;
}

class SingleInstanceTest : public testing::Test {
  protected:
    QStringList Endpoints() const {
        // QDir::System is needed because sockets are not regular files and QDir::Files alone would
        // leave them out.
        return QDir(dir_.path()).entryList(QDir::Files | QDir::System, QDir::Name);
    }
    // Belongs to the fixture, so it outlives the instances made in a test body and they can still
    // remove their endpoints.
    QTemporaryDir dir_;
};

}  // namespace

TEST_F(SingleInstanceTest, NoneWhenNothingRuns) {
    EXPECT_EQ(SingleInstance(dir_.path()).FindRunning("電話帳 (無題)"), Found::None);
    // A folder that does not exist counts as one without copies.
    EXPECT_EQ(SingleInstance(dir_.path() + "/not-yet").FindRunning("電話帳 (無題)"), Found::None);
}

TEST_F(SingleInstanceTest, EveryRunningCopyIsAskedAndOnlyTheOneWithTheTitleRaises) {
    // Captured by reference below, so changing it later changes what copy a answers.
    QString titleA = "電話帳 (無題)";
    int raisedA = 0;
    int raisedB = 0;
    SingleInstance a(dir_.path());
    SingleInstance b(dir_.path());
    ASSERT_TRUE(a.Listen([&] { return titleA; }, [&] { ++raisedA; }));
    ASSERT_TRUE(
        b.Listen([] { return QStringLiteral("電話帳 (/home/u/a.TXT)"); }, [&] { ++raisedB; }));
    ASSERT_EQ(Endpoints().size(), 2);

    SingleInstance starting(dir_.path());
    // SameTitle comes with exactly one raised copy. OtherTitle means that copies run but none has
    // the title, and then nobody is raised. The rows with a trailing space and with capitals show
    // that titles are neither trimmed nor case-folded.
    const struct {
        QString title;
        Found found;
        int raisedA;
        int raisedB;
    } cases[] = {
        {"電話帳 (無題)", Found::SameTitle, 1, 0},
        {"電話帳 (/home/u/a.TXT)", Found::SameTitle, 0, 1},
        {"電話帳 (/home/u/b.TXT)", Found::OtherTitle, 0, 0},
        {"電話帳 (無題) ", Found::OtherTitle, 0, 0},  // exact titles only
        {"電話帳 (/HOME/U/A.TXT)", Found::OtherTitle, 0, 0},
    };
    for (const auto& c : cases) {
        // Reset for each row, so the counts below belong to one search.
        raisedA = raisedB = 0;
        EXPECT_EQ(starting.FindRunning(c.title), c.found) << c.title.toStdString();
        EXPECT_EQ(raisedA, c.raisedA) << c.title.toStdString();
        EXPECT_EQ(raisedB, c.raisedB) << c.title.toStdString();
    }

    // The title is asked for each time: a copy that opened another file answers with it.
    titleA = "電話帳 (/home/u/c.TXT)";
    raisedA = 0;
    EXPECT_EQ(starting.FindRunning("電話帳 (/home/u/c.TXT)"), Found::SameTitle);
    EXPECT_EQ(raisedA, 1);
}

TEST_F(SingleInstanceTest, ACopyThatEndedLeavesNothingBehind) {
    {
        SingleInstance a(dir_.path());
        ASSERT_TRUE(a.Listen([] { return QStringLiteral("t"); }, [] {}));
        EXPECT_EQ(SingleInstance(dir_.path()).FindRunning("t"), Found::SameTitle);
    }
    // The endpoint goes when its instance is destroyed, without waiting for a later search to
    // clear it.
    EXPECT_EQ(Endpoints(), QStringList());
    EXPECT_EQ(SingleInstance(dir_.path()).FindRunning("t"), Found::None);
}

TEST_F(SingleInstanceTest, CrashedCopiesAreCleanedUpAndDoNotHideLiveOnes) {
    // Nothing listens here any more, so a connection is refused and the search can tell it from a
    // busy copy.
    BindSocketFile(dir_.filePath("qomvar-111-dead"), false);
    {
        // A plain file with an endpoint's name cannot be connected to either, and is cleared away
        // too.
        QFile notASocket(dir_.filePath("qomvar-222-junk"));
        ASSERT_TRUE(notASocket.open(QIODevice::WriteOnly));
    }
    {
        // Lacks the endpoint prefix, so the search must leave it alone.
        QFile unrelated(dir_.filePath("notes.txt"));
        ASSERT_TRUE(unrelated.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(SingleInstance(dir_.path()).FindRunning("t"), Found::None);
    EXPECT_EQ(Endpoints(), QStringList{"notes.txt"}) << "only our own dead endpoints go";

    // Puts a dead endpoint next to a live one: the search has to go on past it, and clears it on
    // the way.
    BindSocketFile(dir_.filePath("qomvar-333-dead"), false);
    int raised = 0;
    SingleInstance live(dir_.path());
    ASSERT_TRUE(live.Listen([] { return QStringLiteral("t"); }, [&] { ++raised; }));
    EXPECT_EQ(SingleInstance(dir_.path()).FindRunning("t"), Found::SameTitle);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Endpoints().size(), 2);  // notes.txt and the live one
}

// A copy that takes the question and never answers still counts as running, is not removed,
// and the search gives up at its budget.
TEST_F(SingleInstanceTest, ACopyThatDoesNotAnswerCountsAsRunning) {
    const QString stuck = dir_.filePath("qomvar-444-stuck");
    const int fd = BindSocketFile(stuck, true);
    // OtherTitle and not None: the connection succeeded, so something runs, although its title
    // stays unknown.
    EXPECT_EQ(SingleInstance(dir_.path()).FindRunning("t"), Found::OtherTitle);
    EXPECT_TRUE(QFile::exists(stuck));
    close(fd);
}

TEST_F(SingleInstanceTest, GarbageFromACallerDoesNotStopTheListener) {
    int raised = 0;
    SingleInstance a(dir_.path());
    ASSERT_TRUE(a.Listen([] { return QStringLiteral("t"); }, [&] { ++raised; }));
    // Listen picks the file name itself, so the single entry is looked up.
    const QString endpoint = dir_.filePath(Endpoints().value(0));
    // A wrong command word, the right word with something that is not Base64, and 100000 bytes
    // without a line end.
    for (const QByteArray& junk :
         {QByteArray("HELLO\n"), QByteArray("QOMVAR-FIND ***\n"), QByteArray(100000, 'x')}) {
        QLocalSocket caller;
        caller.connectToServer(endpoint);
        ASSERT_TRUE(caller.waitForConnected(5000));
        caller.write(junk);
        // The listener is the one that hangs up. The macro keeps the event loop running, which the
        // listener in this process needs in order to do so.
        QTRY_COMPARE(caller.state(), QLocalSocket::UnconnectedState);
        EXPECT_EQ(caller.readAll(), QByteArray());
    }
    EXPECT_EQ(raised, 0);
    // A proper question must still be answered after the three bad callers.
    EXPECT_EQ(SingleInstance(dir_.path()).FindRunning("t"), Found::SameTitle);
    EXPECT_EQ(raised, 1);
}

TEST(BringToFront, UnminimisesShowsAndActivates) {
    // Not shown yet and marked minimised, so BringToFront has to do both: clear the state and make
    // the window visible.
    QWidget window;
    window.setWindowState(Qt::WindowMinimized);
    BringToFront(&window);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.windowState() & Qt::WindowMinimized);
    // Activation goes through the window system and may come later, so it is retried while events
    // run.
    QTRY_COMPARE(QApplication::activeWindow(), &window);
}
