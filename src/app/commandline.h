// SPDX-License-Identifier: MIT
#pragma once
// The command line. It is read before any window exists, so that --help and --version answer
// on the terminal even where there is no display; every other argument names the file to open.

#include <QString>
#include <QStringList>
#include <cstdio>
#include <optional>

namespace qomvar {

struct CommandLine {
    enum class Action { Start, ShowHelp, ShowVersion, Refuse };
    Action action = Action::Start;
    // Start: the directory file to open, the plain arguments joined by one blank; may be empty.
    QString file;
    // Refuse: the argument that looks like an option but is none of ours.
    QString unknownOption;
    // --last, as the desktop's menu entry starts us: without a file, the file used last, and a
    // copy already running is brought to the front instead of asking.
    bool fromDesktop = false;
};

// The arguments of main() after the program's name, as Qt would decode them.
QStringList ArgumentsOf(int argc, char** argv);

// arguments: the command line without the program's name.
CommandLine ParseCommandLine(const QStringList& arguments);

// The file a start opens: the one named, else with --last the newest of recent (the files used
// last, newest first) that still exists; empty for the untitled directory.
QString FileToOpen(const CommandLine& commandLine, const QStringList& recent);

enum class TerminalLanguage { Japanese, English };

// The locale that decides the language of messages, in POSIX order: LC_ALL, LC_MESSAGES, LANG;
// the first one set and not empty decides. Null pointers stand for unset variables.
TerminalLanguage LanguageOf(const char* lcAll, const char* lcMessages, const char* lang);

QString HelpText(TerminalLanguage language);
QString VersionText(TerminalLanguage language);
QString UnknownOptionText(TerminalLanguage language, const QString& option);

// Answers --help, --version and unknown options on out and err in the language of the
// environment, and returns the exit status; nullopt when the program is to start.
std::optional<int> AnswerOnTerminal(const CommandLine& commandLine, std::FILE* out, std::FILE* err);

}  // namespace qomvar
