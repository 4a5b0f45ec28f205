// SPDX-License-Identifier: MIT
#include "os/singleinstance.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <cstring>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include "eventually.h"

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
    std::memcpy(addr.sun_path, name.constData(), static_cast<size_t>(name.size()));
    EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    if (listening) {
        EXPECT_EQ(listen(fd, 4), 0);
        return fd;
    }
    close(fd);
    return -1;
}

class SingleInstanceTest : public testing::Test {
  protected:
    QStringList Endpoints() const {
        return QDir(dir_.path()).entryList(QDir::Files | QDir::System, QDir::Name);
    }
    QTemporaryDir dir_;
};

}  // namespace

TEST_F(SingleInstanceTest, NoneWhenNothingRuns) {
    EXPECT_EQ(SingleInstance(dir_.path()).FindRunning("電話帳 (無題)"), Found::None);
    EXPECT_EQ(SingleInstance(dir_.path() + "/not-yet").FindRunning("電話帳 (無題)"), Found::None);
}

TEST_F(SingleInstanceTest, EveryRunningCopyIsAskedAndOnlyTheOneWithTheTitleRaises) {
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

// A start from the menu raises the running copy whatever file it shows; nothing running, or
// only a crashed copy's endpoint, is no copy to raise.
TEST_F(SingleInstanceTest, ARaiseRequestRaisesTheRunningCopyWhateverItsTitle) {
    EXPECT_EQ(SingleInstance(dir_.path()).RaiseRunning(), Found::None);
    BindSocketFile(dir_.filePath("qomvar-555-dead"), false);
    EXPECT_EQ(SingleInstance(dir_.path()).RaiseRunning(), Found::None);

    int raised = 0;
    SingleInstance first(dir_.path());
    ASSERT_TRUE(
        first.Claim([] { return QStringLiteral("電話帳 (/home/u/a.TXT)"); }, [&] { ++raised; }));
    SingleInstance starting(dir_.path());
    EXPECT_FALSE(starting.Claim([] { return QStringLiteral("電話帳 (無題)"); }, [] {}));
    EXPECT_EQ(starting.RaiseRunning(), Found::SameTitle);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(first.RaiseRunning(), Found::None) << "the first copy does not raise itself";
    EXPECT_EQ(raised, 1);
}

TEST_F(SingleInstanceTest, ACopyThatEndedLeavesNothingBehind) {
    {
        SingleInstance a(dir_.path());
        ASSERT_TRUE(a.Listen([] { return QStringLiteral("t"); }, [] {}));
        EXPECT_EQ(SingleInstance(dir_.path()).FindRunning("t"), Found::SameTitle);
    }
    EXPECT_EQ(Endpoints(), QStringList());
    EXPECT_EQ(SingleInstance(dir_.path()).FindRunning("t"), Found::None);
}

TEST_F(SingleInstanceTest, CrashedCopiesAreCleanedUpAndDoNotHideLiveOnes) {
    BindSocketFile(dir_.filePath("qomvar-111-dead"), false);
    {
        QFile notASocket(dir_.filePath("qomvar-222-junk"));
        ASSERT_TRUE(notASocket.open(QIODevice::WriteOnly));
    }
    {
        QFile unrelated(dir_.filePath("notes.txt"));
        ASSERT_TRUE(unrelated.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(SingleInstance(dir_.path()).FindRunning("t"), Found::None);
    EXPECT_EQ(Endpoints(), QStringList{"notes.txt"}) << "only our own dead endpoints go";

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
    EXPECT_EQ(SingleInstance(dir_.path()).FindRunning("t"), Found::OtherTitle);
    EXPECT_TRUE(QFile::exists(stuck));
    close(fd);
}

TEST_F(SingleInstanceTest, GarbageFromACallerDoesNotStopTheListener) {
    int raised = 0;
    SingleInstance a(dir_.path());
    ASSERT_TRUE(a.Listen([] { return QStringLiteral("t"); }, [&] { ++raised; }));
    const QString endpoint = dir_.filePath(Endpoints().value(0));
    for (const QByteArray& junk :
         {QByteArray("HELLO\n"), QByteArray("QOMVAR-FIND ***\n"), QByteArray(100000, 'x')}) {
        QLocalSocket caller;
        caller.connectToServer(endpoint);
        ASSERT_TRUE(caller.waitForConnected(5000));
        caller.write(junk);
        EXPECT_EVENTUALLY_EQ(caller.state(), QLocalSocket::UnconnectedState);
        EXPECT_EQ(caller.readAll(), QByteArray());
    }
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(SingleInstance(dir_.path()).FindRunning("t"), Found::SameTitle);
    EXPECT_EQ(raised, 1);
}

TEST_F(SingleInstanceTest, OneCopyHoldsTheFirstEndpointAndLaterOnesAskIt) {
    int raised = 0;
    {
        SingleInstance first(dir_.path());
        ASSERT_TRUE(first.Claim([] { return QStringLiteral("t"); }, [&] { ++raised; }));
        EXPECT_TRUE(first.IsFirst());
        EXPECT_TRUE(first.Listen([] { return QStringLiteral("t"); }, [&] { ++raised; }));
        EXPECT_EQ(Endpoints(), QStringList{"qomvar-first"}) << "published once, by its claim";

        SingleInstance later(dir_.path());
        EXPECT_FALSE(later.Claim([] { return QStringLiteral("t"); }, [] {}));
        EXPECT_FALSE(later.IsFirst());
        EXPECT_EQ(later.FindRunning("t"), Found::SameTitle);
        EXPECT_EQ(raised, 1);
        EXPECT_EQ(later.FindRunning("u"), Found::OtherTitle);
        EXPECT_EQ(first.FindRunning("t"), Found::None) << "the first copy does not find itself";
    }
    EXPECT_EQ(Endpoints(), QStringList());
    SingleInstance next(dir_.path());
    EXPECT_TRUE(next.Claim([] { return QStringLiteral("t"); }, [] {}));
}

TEST_F(SingleInstanceTest, AFirstEndpointLeftByACrashIsTakenOverOneThatDoesNotAnswerIsNot) {
    const QString endpoint = dir_.filePath("qomvar-first");
    {
        BindSocketFile(endpoint, false);
        SingleInstance starting(dir_.path());
        EXPECT_TRUE(starting.Claim([] { return QStringLiteral("t"); }, [] {}));
        EXPECT_EQ(SingleInstance(dir_.path()).FindRunning("t"), Found::SameTitle);
    }
    // Its window thread is stuck: it takes callers but never answers. It still runs.
    const int fd = BindSocketFile(endpoint, true);
    SingleInstance starting(dir_.path());
    EXPECT_FALSE(starting.Claim([] { return QStringLiteral("t"); }, [] {}));
    EXPECT_EQ(starting.FindRunning("t"), Found::OtherTitle);
    EXPECT_TRUE(QFile::exists(endpoint));
    close(fd);
}

// Copies started at the same instant, each in a process of its own (as when a file manager
// opens two at once): exactly one goes on, and every other one asks it to come to the front.
TEST(SingleInstanceRace, OfCopiesStartedAtOnceExactlyOneGoesOnAndTheOthersRaiseIt) {
    constexpr int kCopies = 8;
    const QString title = QStringLiteral("電話帳 (/home/u/a.TXT)");
    enum class Before { Nothing, CrashedFirst, RunningFirst };
    for (const Before before : {Before::Nothing, Before::CrashedFirst, Before::RunningFirst}) {
        SCOPED_TRACE(static_cast<int>(before));
        QTemporaryDir dir;
        int raisedHere = 0;
        std::unique_ptr<SingleInstance> running;
        if (before == Before::CrashedFirst) {
            BindSocketFile(dir.filePath("qomvar-first"), false);
        } else if (before == Before::RunningFirst) {
            running = std::make_unique<SingleInstance>(dir.path());
            ASSERT_TRUE(running->Claim([&] { return title; }, [&] { ++raisedHere; }));
        }

        std::vector<std::unique_ptr<QProcess>> racers;
        for (int i = 0; i < kCopies; ++i) {
            racers.push_back(std::make_unique<QProcess>());
            racers.back()->start(QStringLiteral(QOMVAR_INSTANCE_RACER), {dir.path(), title});
            ASSERT_TRUE(racers.back()->waitForStarted());
        }
        for (auto& racer : racers) {
            racer->write("go\n");
        }
        QStringList outcomes;
        for (auto& racer : racers) {
            // The event loop runs meanwhile, so a first copy in this process answers too.
            ASSERT_TRUE(QTest::qWaitFor([&] { return racer->canReadLine(); }, 10000));
            outcomes << QString::fromUtf8(racer->readLine()).trimmed();
        }
        QStringList afterwards;
        for (auto& racer : racers) {
            racer->closeWriteChannel();
            ASSERT_TRUE(QTest::qWaitFor([&] { return racer->state() == QProcess::NotRunning; }));
            afterwards << QString::fromUtf8(racer->readAll()).trimmed();
        }

        const int firsts = static_cast<int>(outcomes.count(QStringLiteral("first 0")));
        const int laters = static_cast<int>(outcomes.count(QStringLiteral("later 1")));
        EXPECT_EQ(firsts, before == Before::RunningFirst ? 0 : 1)
            << outcomes.join(", ").toStdString();
        EXPECT_EQ(firsts + laters, kCopies) << outcomes.join(", ").toStdString();
        const QString raised = QStringLiteral("raised %1").arg(kCopies - 1);
        if (before == Before::RunningFirst) {
            EXPECT_EQ(raisedHere, kCopies);
        } else if (firsts == 1) {
            EXPECT_EQ(afterwards.at(outcomes.indexOf(QStringLiteral("first 0"))).toStdString(),
                      raised.toStdString());
        }
    }
}

// A caller that asks and is gone before the answer: the answer goes nowhere, and the copy (not
// killed by a broken pipe) answers the next one.
TEST_F(SingleInstanceTest, ACallerGoneBeforeTheAnswerDoesNotHarmTheListener) {
    int raised = 0;
    SingleInstance a(dir_.path());
    ASSERT_TRUE(a.Listen([] { return QStringLiteral("t"); }, [&] { ++raised; }));
    const QByteArray endpoint = QFile::encodeName(dir_.filePath(Endpoints().value(0)));
    for (int i = 0; i < 3; ++i) {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::memcpy(addr.sun_path, endpoint.constData(), static_cast<size_t>(endpoint.size()));
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        const QByteArray request = "QOMVAR-FIND " + QByteArray("x").toBase64() + "\n";
        ASSERT_EQ(write(fd, request.constData(), static_cast<size_t>(request.size())),
                  request.size());
        close(fd);
        QTest::qWait(50);
    }
    EXPECT_EQ(SingleInstance(dir_.path()).FindRunning("t"), Found::SameTitle);
    EXPECT_EQ(raised, 1);
}

namespace {

// An endpoint someone else planted: it answers every question with "SAME", which would make a
// starting copy end at once and hand over the title it asked for.
class PlantedEndpoint {
  public:
    explicit PlantedEndpoint(const QString& path) {
        server_.listen(path);
        QObject::connect(&server_, &QLocalServer::newConnection, [this] {
            while (QLocalSocket* s = server_.nextPendingConnection()) {
                ++asked;
                s->write("SAME\n");
            }
        });
    }
    int asked = 0;

  private:
    QLocalServer server_;
};

// TMPDIR pointed at a fresh folder, XDG_RUNTIME_DIR unset, both restored afterwards.
class EndpointFolder : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tmp_.isValid());
        qputenv("TMPDIR", QFile::encodeName(tmp_.path()));
        qunsetenv("XDG_RUNTIME_DIR");
    }
    void TearDown() override {
        Restore("TMPDIR", tmpdir_);
        Restore("XDG_RUNTIME_DIR", runtime_);
    }
    static void Restore(const char* name, const std::optional<QByteArray>& value) {
        if (value) {
            qputenv(name, *value);
        } else {
            qunsetenv(name);
        }
    }
    static std::optional<QByteArray> Saved(const char* name) {
        return qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
    }

    const std::optional<QByteArray> tmpdir_ = Saved("TMPDIR");
    const std::optional<QByteArray> runtime_ = Saved("XDG_RUNTIME_DIR");
    QTemporaryDir tmp_;
};

}  // namespace

TEST_F(EndpointFolder, WithoutARuntimeFolderOnlyAPrivateFolderOfOursInTheTemporaryFolderIsUsed) {
    const QString folder = tmp_.filePath(QStringLiteral("qomvar-%1").arg(geteuid()));
    const QByteArray name = QFile::encodeName(folder);
    const QString elsewhere = tmp_.filePath("elsewhere");
    ASSERT_EQ(mkdir(QFile::encodeName(elsewhere).constData(), 0700), 0);
    const struct {
        const char* what;
        std::function<bool()> plant;  // false: cannot be set up here
        bool used;
    } cases[] = {
        {"missing: made private", [] { return true; }, true},
        {"ours and private", [&] { return mkdir(name.constData(), 0700) == 0; }, true},
        {"open to others",
         [&] { return mkdir(name.constData(), 0700) == 0 && chmod(name.constData(), 0777) == 0; },
         false},
        {"group may enter",
         [&] { return mkdir(name.constData(), 0700) == 0 && chmod(name.constData(), 0710) == 0; },
         false},
        {"a link to a private folder",
         [&] { return symlink(QFile::encodeName(elsewhere).constData(), name.constData()) == 0; },
         false},
        {"another user's",
         [&] {
             return geteuid() == 0 && mkdir(name.constData(), 0700) == 0 &&
                    chown(name.constData(), 65534, 65534) == 0;
         },
         false},
        {"not a folder",
         [&] {
             QFile f(folder);
             return f.open(QIODevice::WriteOnly);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(folder);
        QDir(folder).removeRecursively();
        if (!c.plant()) {
            std::cout << "skipped (needs root): " << c.what << "\n";
            continue;
        }
        struct stat before {};
        lstat(name.constData(), &before);
        std::unique_ptr<PlantedEndpoint> planted;
        if (QFileInfo(folder).isDir()) {
            planted = std::make_unique<PlantedEndpoint>(folder + "/qomvar-1-planted");
        }

        EXPECT_EQ(DefaultEndpointDir(), c.used ? folder : QString());
        SingleInstance instance;
        EXPECT_EQ(instance.FindRunning("電話帳 (無題)"),
                  c.used && planted ? Found::SameTitle : Found::None);
        struct stat after {};
        ASSERT_EQ(lstat(name.constData(), &after), 0);
        if (c.used) {
            EXPECT_TRUE(S_ISDIR(after.st_mode));
            EXPECT_EQ(after.st_mode & 07777, 0700u);
            EXPECT_TRUE(instance.Listen([] { return QString(); }, [] {}));
        } else {
            EXPECT_EQ(after.st_mode, before.st_mode) << "a folder not ours is left as it is";
            EXPECT_EQ(planted ? planted->asked : 0, 0);
            EXPECT_FALSE(instance.Listen([] { return QString(); }, [] {}));
        }
    }
}

// As reported: Qt's own fallback runtime folder is unusable, and another user has opened up the
// folders a copy might fall back to and planted an endpoint in each.
TEST_F(EndpointFolder, EndpointsPlantedInOpenFoldersAreNeverAsked) {
    {
        QFile qtFallback(tmp_.filePath(QStringLiteral("runtime-") +
                                       QString::fromLocal8Bit(getpwuid(geteuid())->pw_name)));
        ASSERT_TRUE(qtFallback.open(QIODevice::WriteOnly));
    }
    std::vector<std::unique_ptr<PlantedEndpoint>> planted;
    for (const QString& name :
         {QStringLiteral("qomvar"), QStringLiteral("qomvar-%1").arg(geteuid())}) {
        const QByteArray folder = QFile::encodeName(tmp_.filePath(name));
        ASSERT_EQ(mkdir(folder.constData(), 0700), 0);
        ASSERT_EQ(chmod(folder.constData(), 0777), 0);
        planted.push_back(std::make_unique<PlantedEndpoint>(tmp_.filePath(name + "/qomvar-1-x")));
    }
    SingleInstance starting;
    EXPECT_EQ(starting.FindRunning("電話帳 (無題)"), Found::None);
    for (const auto& p : planted) {
        EXPECT_EQ(p->asked, 0);
    }
}

TEST(BringToFront, UnminimisesShowsAndActivates) {
    QWidget window;
    window.setWindowState(Qt::WindowMinimized);
    BringToFront(&window);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.windowState() & Qt::WindowMinimized);
    EXPECT_EVENTUALLY_EQ(QApplication::activeWindow(), &window);
}
