// SPDX-License-Identifier: MIT
// The device module: what is in it works when loaded from its file, a missing file is said
// plainly where a device is asked for, and the program does not load it (nor the libraries
// behind it) before the first use.
#include "app/devices.h"
#include "app/password.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <string>
#include <vector>

#include "app/mainwindow.h"
#include "app/secretcommands.h"
#include "app/session.h"
#include "eventually.h"
#include "fake_prompter.h"
#include "fixtures.h"
#include "pty.h"

using namespace qomvar;

namespace {

// Tests the device module from three sides: loaded from its real file, asked for at a path that
// does not exist, and absent from a freshly started program. A loader is handed to
// DeferredSerialPort or to the main window's hooks, and the module is needed only once a device
// function is used. The serial test uses a pseudo-terminal in place of hardware, and the start-up
// test reads the memory map of a child process.
const QString kModule = QStringLiteral(QOMVAR_DEVICE_MODULE_FILE);

TEST(DeviceModule, LoadedFromItsFileItsFunctionsWork) {
    // The program finds the module built beside it, as it finds the installed one.
    const QString fromProgram =
        DeviceModulePath().mid(QCoreApplication::applicationDirPath().size() + 1);
    EXPECT_EQ(
        QFileInfo(QFileInfo(QOMVAR_EXECUTABLE).dir().filePath(fromProgram)).canonicalFilePath(),
        QFileInfo(kModule).canonicalFilePath());
    // Its tag is this build's: the version, then the interface's hash.
    EXPECT_TRUE(DeviceInterface().startsWith(QStringLiteral(QOMVAR_VERSION "+")));
    const DeviceLoader loader = ModuleDeviceLoader(kModule);
    QString error;
    const DeviceFunctions* devices = loader(&error);
    ASSERT_NE(devices, nullptr) << error.toStdString();
    EXPECT_EQ(loader(nullptr), devices);

    const QByteArray check = devices->deriveCheckValue(QStringLiteral("ひみつ"), {});
    EXPECT_TRUE(IsDerivedCheckValue(check));
    EXPECT_TRUE(devices->matchesCheckValue(QStringLiteral("ひみつ"), check, {}));
    EXPECT_FALSE(devices->matchesCheckValue(QStringLiteral("ひみ"), check, {}));

    // The port comes from the module: it tries the device and says what the device said.
    PortDevices none{{1, QStringLiteral("/nonexistent/tty")}};
    const std::unique_ptr<CommPort> port = DeferredSerialPort(none, loader);
    EXPECT_TRUE(port->SetLineSettings(QStringLiteral("9600,n,8,1")));
    EXPECT_FALSE(port->SetLineSettings(QStringLiteral("9600,q,8,1")));
    QString openError;
    EXPECT_FALSE(port->Open(&openError));
    EXPECT_FALSE(openError.isEmpty());
    EXPECT_FALSE(openError.contains(u"部品ファイル"_qs)) << openError.toStdString();
}

// The port made by the module's code talks through the program's stand-in both ways.
TEST(DeviceModule, ItsSerialPortCarriesBytesAndSignalsBothWays) {
    test::PtyPair pty;
    ASSERT_TRUE(pty.IsOpen()) << pty.Error().toStdString();
    const std::unique_ptr<CommPort> port =
        DeferredSerialPort({{2, pty.SlaveName()}}, ModuleDeviceLoader(kModule));
    port->SetPortNumber(2);
    ASSERT_TRUE(port->SetLineSettings(QStringLiteral("9600,n,8,1")));
    QString error;
    ASSERT_TRUE(port->Open(&error)) << error.toStdString();
    int received = 0;
    QObject::connect(port.get(), &CommPort::DataReceived, [&] { ++received; });
    ASSERT_TRUE(pty.Write("ATZ\r"));
    QByteArray in;
    EXPECT_EVENTUALLY_WITHIN((in += port->ReadAll()) == "ATZ\r", 5000);
    EXPECT_GT(received, 0);
    ASSERT_TRUE(port->Write("OK\r\n", &error)) << error.toStdString();
    QByteArray out;
    EXPECT_EVENTUALLY_WITHIN((out += pty.ReadAvailable()) == "OK\r\n", 5000);
    port->Close();
    EXPECT_FALSE(port->IsOpen());
}

TEST(DeviceModule, AMissingFileIsSaidWhereADeviceIsAskedFor) {
    const QString missing = QStringLiteral("/nonexistent/libqomvar-devices.so");
    const std::unique_ptr<CommPort> port = DeferredSerialPort({}, ModuleDeviceLoader(missing));
    port->SetPortNumber(3);
    EXPECT_EQ(port->PortNumber(), 3);
    QString error;
    EXPECT_FALSE(port->Open(&error));
    EXPECT_TRUE(error.startsWith(u"部品ファイルを読み込めません\n"_qs)) << error.toStdString();
    EXPECT_TRUE(error.contains(missing));
    EXPECT_FALSE(port->IsOpen());
    QString writeError;
    EXPECT_FALSE(port->Write("AT\r", &writeError));
    EXPECT_EQ(writeError, error);

    // Printing and the password say so in a box and do nothing more.
    QTemporaryDir files;
    Session session;
    test::FakePrompter prompter;
    MainWindow::Hooks hooks;
    hooks.devices = ModuleDeviceLoader(missing);
    MainWindow form(session, prompter, hooks);
    form.Load(test::CopyInto(files, test::Fixture("three.TXT")));
    form.Print(false);
    ASSERT_EQ(prompter.Boxes().size(), 1);
    EXPECT_TRUE(prompter.Boxes()[0].text.contains(missing));
    session.settings.right = "plain";
    form.Secrets().Unlock();
    ASSERT_EQ(prompter.Boxes().size(), 2);
    EXPECT_TRUE(prompter.Boxes()[1].text.contains(missing));
    for (const test::Shown& s : prompter.shown) {
        EXPECT_NE(s.kind, test::Shown::Kind::Prompt) << "asked for a password it cannot check";
    }
    EXPECT_FALSE(session.secret.visible);
}

// A module that is missing, is no library or comes from another build is refused before any of
// its functions is called; the message names the one file looked for and how to mend it.
TEST(DeviceModule, AModuleThatCannotServeIsRefusedSayingWhichFileAndWhatToDo) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("lib/qomvar/libqomvar-devices.so"));
    const QString junk = dir.filePath(QStringLiteral("libqomvar-devices.so"));
    {
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a library\n");
    }
    const struct {
        QString path;
        QString reason;  // empty: the loader's own words, which must name the file
    } cases[] = {
        {missing, u"ファイルがありません"_qs},
        {junk, {}},
        {QStringLiteral(QOMVAR_OTHER_DEVICE_MODULE),
         u"部品の版が違います（部品 0.9.0+0123456789abcdef、本体 %1）"_qs.arg(DeviceInterface())},
        {QStringLiteral(QOMVAR_UNTAGGED_DEVICE_MODULE),
         u"部品の版が分かりません（本体 %1）"_qs.arg(DeviceInterface())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const DeviceLoader loader = ModuleDeviceLoader(c.path);
        QString error;
        EXPECT_EQ(loader(&error), nullptr);
        const QStringList lines = error.split(u'\n');
        EXPECT_EQ(lines.size(), 4) << error.toStdString();
        if (lines.size() != 4) {
            continue;
        }
        EXPECT_EQ(lines[0], u"部品ファイルを読み込めません");
        EXPECT_EQ(lines[1], c.path);
        if (c.reason.isEmpty()) {
            EXPECT_TRUE(lines[2].contains(c.path)) << error.toStdString();
        } else {
            EXPECT_EQ(lines[2], c.reason);
        }
        EXPECT_EQ(lines[3], u"QOMVAR を入れ直して下さい");
        // The loader's other guesses at the name are no file anyone installed.
        EXPECT_FALSE(error.contains(u"haswell"_qs)) << error.toStdString();
        EXPECT_FALSE(error.contains(u"liblib"_qs)) << error.toStdString();
    }
}

// The libraries the program maps once its first paint is on the screen.
std::string MappedAtFirstPaint(const QString& file) {
    // The child reports its first paint by writing to this pipe, and the parent reads the child's
    // map while it still runs. A failure gives a text without library names, which the caller has
    // to rule out.
    int report[2];
    if (pipe(report) != 0) {
        return "no pipe";
    }
    QTemporaryDir runtime;
    const pid_t child = fork();
    if (child == 0) {
        // The program is told the descriptor by number, so the pipe's write end is put at 3 to
        // match the variable below.
        dup2(report[1], 3);
        setenv("QOMVAR_REPORT_FIRST_PAINT", "3", 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()).constData(), 1);
        const QByteArray program = QOMVAR_EXECUTABLE;
        const QByteArray name = QFile::encodeName(file);
        execl(program.constData(), program.constData(), name.constData(), nullptr);
        // Reached only if execl fails; _exit leaves without running the exit handlers and flushing
        // the buffers copied from the test process.
        _exit(127);
    }
    // With the parent's write end closed, a child that dies early closes the pipe, and the wait
    // ends at once instead of after 20 seconds.
    close(report[1]);
    pollfd wait{report[0], POLLIN, 0};
    std::string maps;
    char line[16] = {};
    // poll also returns 1 when the pipe is merely closed; only a read of at least one byte counts
    // as a report.
    if (poll(&wait, 1, 20000) == 1 && read(report[0], line, sizeof line - 1) > 0) {
        QFile f(QStringLiteral("/proc/%1/maps").arg(child));
        if (f.open(QIODevice::ReadOnly)) {
            maps = f.readAll().toStdString();
        }
    }
    close(report[0]);
    // The map has been read by now, so the child can be killed; waitpid then collects it before
    // its runtime directory is removed.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return maps;
}

TEST(DeviceModule, TheProgramStartsWithoutItOrTheLibrariesBehindIt) {
    QTemporaryDir files;
    const std::string maps = MappedAtFirstPaint(test::CopyInto(files, test::Fixture("three.TXT")));
    // This comes first because an empty map would pass all the checks for absent libraries below.
    ASSERT_NE(maps.find("libQt6Widgets"), std::string::npos) << "no first paint reported";
    for (const char* library : {"libqomvar-devices", "libQt6SerialPort", "libQt6PrintSupport",
                                "libsodium", "libQt6Network"}) {
        EXPECT_EQ(maps.find(library), std::string::npos) << library << " loaded at start-up";
    }
}

}  // namespace
