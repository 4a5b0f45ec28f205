// QOMVAR: start-up. One copy per title; then the main window on the file named on the command
// line, with the settings file "qomvar.ini" of the start-up directory.
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLibraryInfo>
#include <QListWidget>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

#include "app/fonts.h"
#include "app/formmain.h"
#include "app/session.h"
#include "app/settings.h"
#include "forms/programicon.h"
#include "platform/firstpaint.h"
#include "platform/helpviewer.h"
#include "platform/privateprofile.h"
#include "platform/qtprompter.h"
#include "platform/singleinstance.h"

using namespace qomvar;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QOMVAR"));
    QApplication::setFont(UiFont());
    QApplication::setWindowIcon(ProgramIcon());
    // Qt's own texts (Yes/No, the file dialog) in Japanese, like every text of the program.
    QTranslator qtTexts;
    QTranslator serialTexts;
    const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    if (qtTexts.load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"), translations)) {
        QApplication::installTranslator(&qtTexts);
    }
    if (serialTexts.load(japanese, QStringLiteral("qtserialport"), QStringLiteral("_"),
                         translations)) {
        QApplication::installTranslator(&serialTexts);
    }

    // The whole command line after the program's name is the file to open.
    const QString commandLine = QApplication::arguments().mid(1).join(u' ');
    QtPrompter prompter;

    // The first copy answers later ones from now on; until its window exists, with the title
    // that window will show.
    const QString title = FormMain::TitleFor(commandLine);
    FormMain* window = nullptr;
    auto titleNow = [&window, &title] { return window != nullptr ? window->windowTitle() : title; };
    auto raise = [&window] { BringToFront(window); };
    SingleInstance instance;
    instance.Claim(titleNow, raise);
    switch (instance.FindRunning(title)) {
        case SingleInstance::Found::SameTitle:
            return 0;  // the running copy has been brought to the top
        case SingleInstance::Found::OtherTitle:
            prompter.Beep();
            if (prompter.Message(nullptr, QString(),
                                 QStringLiteral("電話帳は既に実行中です\nかまわず起動しますか？"),
                                 BoxIcon::Question, BoxButtons::YesNo) != BoxAnswer::Yes) {
                return 0;
            }
            break;
        case SingleInstance::Found::None:
            break;
    }

    PrivateProfile ini(SettingsFilePath(QDir::currentPath()));
    Session session;
    session.settings = ReadSettings(ini);
    HelpViewer help;

    FormMain::Hooks hooks;
    hooks.writeSettings = [&ini](const AppSettings& s, bool writePlacement) {
        return SaveSettings(ini, s, writePlacement);
    };
    hooks.showHelp = [&help, &prompter, &window] {
        if (!help.ShowContents(window)) {
            prompter.Message(window, QString(), QStringLiteral("ヘルプファイルが見つかりません"),
                             BoxIcon::Exclamation, BoxButtons::Ok);
        }
    };
    hooks.closeHelp = [&help] { help.Close(); };

    FormMain form(session, prompter, std::move(hooks));
    window = &form;
    instance.Listen(titleNow, raise);
    form.Load(commandLine);
    form.show();
    // The list's next paint is the first one that shows the file's entries.
    ReportNextPaintIfAsked(form.List1()->viewport());
    return QApplication::exec();
}
