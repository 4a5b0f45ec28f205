// SPDX-License-Identifier: MIT
#include "app/commandline.h"

#include <QFileInfo>
#include <cstdlib>

namespace qomvar {

namespace {

constexpr int kStatusOk = 0;
constexpr int kStatusOutputFailed = 1;
constexpr int kStatusUsage = 2;  // the usual status for a wrong command line

// An empty argument fails the size test too and so counts as a part of the file name.
bool IsOptionLike(const QString& argument) {
    // A lone "-" is an ordinary name.
    return argument.size() > 1 && argument.startsWith(u'-');
}

bool Write(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    // The count is compared before the flush, because a short write must still be reported when
    // the flush after it succeeds.
    const bool written = std::fwrite(bytes.constData(), 1, bytes.size(), stream) ==
                         static_cast<size_t>(bytes.size());
    // A full disk or a closed pipe is only seen at the flush; it must not end as success.
    return std::fflush(stream) == 0 && written && std::ferror(stream) == 0;
}

}  // namespace

QStringList ArgumentsOf(int argc, char** argv) {
    QStringList arguments;
    // Starting at 1 leaves out the program's name; an argc of 0 simply gives an empty list.
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    return arguments;
}

CommandLine ParseCommandLine(const QStringList& arguments) {
    CommandLine result;
    QStringList fileParts;
    bool optionsEnded = false;
    for (const QString& argument : arguments) {
        if (optionsEnded || !IsOptionLike(argument)) {
            fileParts << argument;
        } else if (argument == u"--") {
            optionsEnded = true;
        } else if (argument == u"--last") {
            result.fromDesktop = true;
        } else {
            // As with getopt, the first option decides and the program ends on it.
            if (argument == u"--help" || argument == u"-h") {
                result.action = CommandLine::Action::ShowHelp;
            } else if (argument == u"--version") {
                result.action = CommandLine::Action::ShowVersion;
            } else {
                result.action = CommandLine::Action::Refuse;
                result.unknownOption = argument;
            }
            return result;
        }
    }
    // The whole rest of the command line is one file name, blanks and all.
    result.file = fileParts.join(u' ');
    return result;
}

QString FileToOpen(const CommandLine& commandLine, const QStringList& recent) {
    if (!commandLine.file.isEmpty() || !commandLine.fromDesktop || recent.isEmpty()) {
        return commandLine.file;
    }
    // A file gone since (a removed stick) starts the untitled directory rather than an error.
    const QFileInfo last(recent.first());
    return last.isFile() ? recent.first() : QString();
}

TerminalLanguage LanguageOf(const char* lcAll, const char* lcMessages, const char* lang) {
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (value != nullptr && *value != '\0') {
            // The first value that is set decides even when it is not Japanese: LC_ALL=C with
            // LANG=ja_JP.UTF-8 gives English. Only the first two letters are compared, so the
            // territory and encoding do not matter.
            return QByteArray(value).startsWith("ja") ? TerminalLanguage::Japanese
                                                      : TerminalLanguage::English;
        }
    }
    return TerminalLanguage::English;
}

QString HelpText(TerminalLanguage language) {
    if (language == TerminalLanguage::Japanese) {
        return QStringLiteral(
            "使い方: qomvar [ファイル]\n"
            "        qomvar -- ファイル\n"
            "個人用の電話帳です。電話帳ファイル（Shift-JIS のテキストファイル）を開きます。\n"
            "ファイルを指定しないときは無題の電話帳で起動します。\n"
            "設定ファイル qomvar.ini は起動したときのカレントディレクトリに置きます。\n"
            "\n"
            "オプション:\n"
            "  -h, --help     この説明を表示して終了します\n"
            "      --version  バージョンを表示して終了します\n"
            "      --last     ファイルを指定しないときは最後に使ったファイルを開きます。\n"
            "                 既に実行中なら、その電話帳を前面に出します\n"
            "  --             これより後はすべてファイル名です\n"
            "                 （「-」で始まる名前もこの後に指定します）\n"
            "\n"
            "オプションでない引数は、空白でつないで一つのファイル名とします。\n");
    }
    return QStringLiteral(
        "Usage: qomvar [FILE]\n"
        "       qomvar -- FILE\n"
        "A personal telephone directory. Opens the directory file FILE (a Shift-JIS text\n"
        "file), or starts with an empty, untitled directory.\n"
        "The settings file qomvar.ini is kept in the directory that is current at start-up.\n"
        "\n"
        "Options:\n"
        "  -h, --help     show this help and exit\n"
        "      --version  show the version and exit\n"
        "      --last     without FILE, open the file used last; when a copy is\n"
        "                 already running, bring it to the front instead\n"
        "  --             everything after this is the file name, also one that\n"
        "                 begins with \"-\"\n"
        "\n"
        "The arguments that are not options are joined by single blanks into one file name.\n");
}

QString VersionText(TerminalLanguage language) {
    // QOMVAR_VERSION has to be a string literal, because QStringLiteral takes it at compile time.
    const QString version = QStringLiteral(QOMVAR_VERSION);
    if (language == TerminalLanguage::Japanese) {
        return QStringLiteral("QOMVAR %1（電話帳）\n").arg(version);
    }
    return QStringLiteral("QOMVAR %1 (telephone directory)\n").arg(version);
}

// The option goes in through a single arg() call, so a %1 that the user typed inside it is printed
// as it stands.
QString UnknownOptionText(TerminalLanguage language, const QString& option) {
    if (language == TerminalLanguage::Japanese) {
        return QStringLiteral(
                   "qomvar: 不明なオプションです: %1\n"
                   "「-」で始まるファイル名は「--」の後に指定します（qomvar -- "
                   "ファイル）。\n"
                   "使い方は qomvar --help で表示されます。\n")
            .arg(option);
    }
    return QStringLiteral(
               "qomvar: unknown option: %1\n"
               "A file name that begins with \"-\" goes after \"--\" (qomvar -- FILE).\n"
               "See qomvar --help.\n")
        .arg(option);
}

std::optional<int> AnswerOnTerminal(const CommandLine& commandLine, std::FILE* out,
                                    std::FILE* err) {
    const TerminalLanguage language =
        LanguageOf(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    switch (commandLine.action) {
        case CommandLine::Action::Start:
            return std::nullopt;
        case CommandLine::Action::ShowHelp:
            // Help that could not be written gives status 1, so a script that redirects it to a
            // full disk sees the failure.
            return Write(out, HelpText(language)) ? kStatusOk : kStatusOutputFailed;
        case CommandLine::Action::ShowVersion:
            return Write(out, VersionText(language)) ? kStatusOk : kStatusOutputFailed;
        case CommandLine::Action::Refuse:
            // The result of Write is not needed here, as the status already reports a wrong
            // command line.
            Write(err, UnknownOptionText(language, commandLine.unknownOption));
            return kStatusUsage;
    }
    // Reached only if action holds a value outside the enum; every named action returns inside the
    // switch.
    return kStatusUsage;
}

}  // namespace qomvar
