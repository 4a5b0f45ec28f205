// SPDX-License-Identifier: MIT
// The command line: which arguments are options and which name the file, the language of the
// terminal texts, and the built program answering --help and --version with no display at all.
#include "app/commandline.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cstdio>

using namespace qomvar;

namespace {

using Action = CommandLine::Action;

// Checks the command line in three stages: parsing arguments into an action, choosing the language
// from locale values, and answering on a stream with an exit status. The first tests call the
// functions directly with tables of cases and temporary files, so they need no environment of
// their own. The last starts the built program as a separate process and checks the same behaviour
// from outside, through its output and exit code.
TEST(CommandLine, OptionsAndTheFileName) {
    struct Case {
        QStringList arguments;
        Action action;
        const char16_t* file;
        const char16_t* unknownOption;
    };
    // A row whose action is not Start expects an empty file, even where a name was given: once an
    // option decides, the name is dropped.
    const Case cases[] = {
        {{}, Action::Start, u"", u""},
        {{u"a.TXT"_qs}, Action::Start, u"a.TXT", u""},
        // The plain arguments make one name, as the whole command line always has.
        {{u"My"_qs, u"Phones.TXT"_qs}, Action::Start, u"My Phones.TXT", u""},
        {{u"-"_qs}, Action::Start, u"-", u""},
        {{u"--help"_qs}, Action::ShowHelp, u"", u""},
        {{u"-h"_qs}, Action::ShowHelp, u"", u""},
        {{u"--version"_qs}, Action::ShowVersion, u"", u""},
        {{u"a.TXT"_qs, u"--help"_qs}, Action::ShowHelp, u"", u""},
        {{u"--frobnicate"_qs}, Action::Refuse, u"", u"--frobnicate"},
        {{u"--help=yes"_qs}, Action::Refuse, u"", u"--help=yes"},
        {{u"-x"_qs, u"a.TXT"_qs}, Action::Refuse, u"", u"-x"},
        // The first option decides.
        {{u"--version"_qs, u"--bogus"_qs}, Action::ShowVersion, u"", u""},
        {{u"--bogus"_qs, u"--help"_qs}, Action::Refuse, u"", u"--bogus"},
        // After "--" everything is the name, a second "--" included.
        {{u"--"_qs, u"-old.TXT"_qs}, Action::Start, u"-old.TXT", u""},
        {{u"--"_qs, u"--help"_qs}, Action::Start, u"--help", u""},
        {{u"a"_qs, u"--"_qs, u"--"_qs, u"-b"_qs}, Action::Start, u"a -- -b", u""},
        {{u"--"_qs}, Action::Start, u"", u""},
    };
    for (const Case& c : cases) {
        // Names the arguments of the row in any failure below, as the checks themselves are the
        // same lines for all rows.
        SCOPED_TRACE(c.arguments.join(u'|').toStdString());
        const CommandLine parsed = ParseCommandLine(c.arguments);
        EXPECT_EQ(parsed.action, c.action);
        EXPECT_EQ(parsed.file, QString::fromUtf16(c.file));
        EXPECT_EQ(parsed.unknownOption, QString::fromUtf16(c.unknownOption));
    }
}

// The menu entry starts "qomvar --last %f": a file handed over by the desktop wins; without
// one the newest recent file opens if it is still there.
TEST(CommandLine, LastOpensTheNewestRecentFileOnlyWithoutAFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString kept = dir.filePath(u"kept.TXT"_qs);
    const QString gone = dir.filePath(u"gone.TXT"_qs);
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    struct Case {
        QStringList arguments;
        QStringList recent;
        bool fromDesktop;
        QString opens;
    };
    const Case cases[] = {
        {{}, {kept}, false, u""_qs},
        {{u"--last"_qs}, {kept, gone}, true, kept},
        {{u"--last"_qs}, {}, true, u""_qs},
        {{u"--last"_qs}, {gone, kept}, true, u""_qs},
        {{u"--last"_qs}, {dir.path()}, true, u""_qs},
        {{u"--last"_qs, u"a.TXT"_qs}, {kept}, true, u"a.TXT"_qs},
        {{u"b.TXT"_qs, u"--last"_qs}, {kept}, true, u"b.TXT"_qs},
        {{u"--"_qs, u"--last"_qs}, {kept}, false, u"--last"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u'|').toStdString());
        const CommandLine parsed = ParseCommandLine(c.arguments);
        EXPECT_EQ(parsed.action, Action::Start);
        EXPECT_EQ(parsed.fromDesktop, c.fromDesktop);
        EXPECT_EQ(FileToOpen(parsed, c.recent), c.opens);
    }
}

TEST(CommandLine, LanguageFollowsTheFirstLocaleVariableThatIsSet) {
    // A null pointer stands for a variable that is not set. The values are passed in as arguments,
    // so the test's own environment plays no part.
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        TerminalLanguage language;
    };
    // LC_ALL goes before LC_MESSAGES, and that before LANG. An empty value counts as not set, so
    // the row with "" moves on to LC_MESSAGES and gives Japanese, while "C" is a set value and
    // ends the search with English. The encoding after the dot makes no difference.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, TerminalLanguage::English},
        {nullptr, nullptr, "ja_JP.UTF-8", TerminalLanguage::Japanese},
        {nullptr, nullptr, "ja", TerminalLanguage::Japanese},
        {"C", nullptr, "ja_JP.UTF-8", TerminalLanguage::English},
        {"", "ja_JP.UTF-8", "en_US.UTF-8", TerminalLanguage::Japanese},
        {nullptr, "en_GB.UTF-8", "ja_JP.UTF-8", TerminalLanguage::English},
        {"ja_JP.eucJP", "C", "C", TerminalLanguage::Japanese},
    };
    for (const Case& c : cases) {
        // A dash shows an unset variable, which keeps it apart from an empty one in the failure
        // text.
        SCOPED_TRACE(testing::Message()
                     << (c.lcAll ? c.lcAll : "-") << ' ' << (c.lcMessages ? c.lcMessages : "-")
                     << ' ' << (c.lang ? c.lang : "-"));
        EXPECT_EQ(LanguageOf(c.lcAll, c.lcMessages, c.lang), c.language);
    }
}

// Returns what has been written to the stream so far. The rewind is needed for more than the
// position: C requires a reposition or flush between writing to a stream and reading from it. The
// loop ends when fread returns 0, at the end or on an error.
QByteArray Contents(std::FILE* file) {
    std::rewind(file);
    QByteArray bytes;
    char buffer[4096];
    while (const size_t n = std::fread(buffer, 1, sizeof buffer, file)) {
        bytes.append(buffer, static_cast<qsizetype>(n));
    }
    return bytes;
}

TEST(CommandLine, AnswersGoToTheRightStreamWithTheirExitStatus) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    ASSERT_TRUE(out && err);

    // A plain start has nothing to answer and gives no status, so the caller goes on to open the
    // window; a refused option gives 2. Both calls share the streams, so the empty out below
    // covers both of them.
    EXPECT_EQ(AnswerOnTerminal(ParseCommandLine({u"a.TXT"_qs}), out, err), std::nullopt);
    EXPECT_EQ(AnswerOnTerminal(ParseCommandLine({u"--zap"_qs}), out, err), 2);
    EXPECT_EQ(Contents(out), QByteArray());
    EXPECT_TRUE(Contents(err).contains("--zap")) << Contents(err).constData();

    std::fclose(out);
    std::fclose(err);
}

TEST(CommandLine, HelpThatCannotBeWrittenIsNoSuccess) {
    // Writes to /dev/full fail as on a full disk, but stdio buffers short texts and may notice
    // only when it flushes. Status 1 therefore needs the text flushed and checked before
    // AnswerOnTerminal returns.
    std::FILE* full = std::fopen("/dev/full", "w");
    if (full == nullptr) {
        GTEST_SKIP() << "no /dev/full";
    }
    EXPECT_EQ(AnswerOnTerminal(ParseCommandLine({u"--help"_qs}), full, stderr), 1);
    std::fclose(full);
}

// The built program, started the way a terminal without any display starts it.
TEST(CommandLine, ProgramAnswersOnTheTerminalWithoutADisplay) {
    // An empty stdoutStart or a null stderrPart means that the stream must stay empty.
    struct Case {
        QStringList arguments;
        const char* lang;
        int exitCode;
        const char* stdoutStart;
        const char* stderrPart;
    };
    const Case cases[] = {
        {{u"--help"_qs}, "C", 0, "Usage: qomvar [FILE]\n", nullptr},
        {{u"--help"_qs}, "ja_JP.UTF-8", 0, "使い方: qomvar [ファイル]\n", nullptr},
        {{u"--version"_qs}, "C", 0, "QOMVAR " QOMVAR_VERSION " (telephone directory)\n", nullptr},
        {{u"--version"_qs}, "ja_JP.UTF-8", 0, "QOMVAR " QOMVAR_VERSION "（電話帳）\n", nullptr},
        {{u"--frobnicate"_qs}, "C", 2, "", "unknown option: --frobnicate"},
        {{u"x.TXT"_qs, u"--frobnicate"_qs},
         "ja_JP.UTF-8",
         2,
         "",
         "不明なオプションです: --frobnicate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.arguments.join(u' ').toStdString() << " " << c.lang);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The display variables go so that no window system can be reached, and QT_QPA_PLATFORM
        // because a value such as offscreen would let the program start without a display and hide
        // a failure. LC_ALL and LC_MESSAGES would win over the LANG set for the case.
        for (const char* name :
             {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LC_ALL", "LC_MESSAGES"}) {
            environment.remove(QString::fromLatin1(name));
        }
        environment.insert(u"LANG"_qs, QString::fromLatin1(c.lang));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(QOMVAR_EXECUTABLE), c.arguments);
        // A program that went on to run instead of answering would end here after 30 seconds; the
        // output and exit code mean nothing until it has finished.
        ASSERT_TRUE(program.waitForFinished(30000)) << program.errorString().toStdString();
        const QByteArray out = program.readAllStandardOutput();
        const QByteArray err = program.readAllStandardError();
        // The exit code is meaningful only after a normal exit, so a crash is reported separately.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), c.exitCode) << err.constData();
        // startsWith is true for an empty prefix, so a stream that must be empty needs its own
        // comparison.
        if (*c.stdoutStart == '\0') {
            EXPECT_EQ(out, QByteArray());
        } else {
            EXPECT_TRUE(out.startsWith(c.stdoutStart)) << out.constData();
        }
        if (c.stderrPart == nullptr) {
            EXPECT_EQ(err, QByteArray());
        } else {
            EXPECT_TRUE(err.contains(c.stderrPart)) << err.constData();
        }
    }
}

}  // namespace
