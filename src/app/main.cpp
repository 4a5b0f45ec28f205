// QOMVAR: start-up. One copy per title; then the main window on the file named on the command
// line, with the settings file "qomvar.ini" of the start-up directory.
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

#include "app/fonts.h"
#include "app/formmain.h"
#include "app/session.h"
#include "app/settings.h"
#include "forms/programicon.h"
#include "platform/helpviewer.h"
#include "platform/privateprofile.h"
#include "platform/qtprompter.h"
#include "platform/returnkey.h"
#include "platform/singleinstance.h"

using namespace qomvar;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QOMVAR"));
    QApplication::setFont(UiFont());
    QApplication::setWindowIcon(ProgramIcon());
    PressButtonsOnReturn(&app);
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
    session.recentFiles = ReadRecentFiles(ini);
    HelpViewer help;

    FormMain::Hooks hooks;
    hooks.writeSettings = [&ini, &session](const AppSettings& s, bool writePlacement) {
        WriteRecentFiles(ini, session.recentFiles);
        return SaveSettings(ini, s, writePlacement);
    };
    hooks.showHelp = [&help, &prompter, &window] {
        if (!help.ShowContents(window)) {
            prompter.Message(window, QString(), QStringLiteral("ヘルプファイルが見つかりません"),
                             BoxIcon::Exclamation, BoxButtons::Ok);
        }
    };
    hooks.closeHelp = [&help] { help.Close(); };
    // Elsewhere than on Windows, section "Devices" maps COMn to a device, e.g. COM1=/dev/ttyUSB0.
    hooks.deviceForPort = [&ini](int port) {
        constexpr int kMaxDevicePathBytes = 1024;
        return QString::fromLocal8Bit(ini.ReadText(
            QStringLiteral("Devices"), QStringLiteral("COM%1").arg(port), kMaxDevicePathBytes));
    };

    FormMain form(session, prompter, std::move(hooks));
    window = &form;
    instance.Listen(titleNow, raise);
    form.Load(commandLine);
    form.show();
    return QApplication::exec();
}
