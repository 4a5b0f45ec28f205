// SPDX-License-Identifier: MIT
// QOMVAR: start-up. One copy per title; then the main window on the file named on the command
// line, with the settings file "qomvar.ini" of the start-up directory.
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QListView>
#include <QStringList>
#include <functional>

#include "app/commandline.h"
#include "app/devices.h"
#include "app/fonts.h"
#include "app/language.h"
#include "app/mainwindow.h"
#include "app/session.h"
#include "app/settings.h"
#include "forms/programicon.h"
#include "os/firstpaint.h"
#include "os/privateprofile.h"
#include "os/singleinstance.h"
#include "widgets/helpviewer.h"
#include "widgets/qtprompter.h"
#include "widgets/returnkey.h"
#include "widgets/screenfit.h"

using namespace qomvar;

namespace {

// Runs a piece of work once the widget has painted for the first time, from the event loop, so
// that nothing of it delays what the user sees first.
class AfterFirstPaint : public QObject {
  public:
    AfterFirstPaint(QWidget* widget, std::function<void()> work)
        : QObject(widget), work_(std::move(work)) {
        widget->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    work_();
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

  private:
    std::function<void()> work_;
};

}  // namespace

int main(int argc, char** argv) {
    // Before any window: --help and --version answer on the terminal, also without a display.
    const CommandLine startUp = ParseCommandLine(ArgumentsOf(argc, argv));
    if (const std::optional<int> status = AnswerOnTerminal(startUp, stdout, stderr)) {
        return *status;
    }
    // Qt is given no argument: the whole command line is the program's own.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("QOMVAR"));
    // Lets the desktop match the window to its menu entry and icon.
    QApplication::setDesktopFileName(QStringLiteral("io.github.qomvar.Qomvar"));
    QApplication::setFont(UiFont());
    QApplication::setWindowIcon(ProgramIcon());
    FitWindowsOnScreen();
    PressButtonsOnReturn(&app);
    // Japanese as always, unless the locale asks for another language.
    const Language language = LanguageOfLocale(MessagesLocaleName());
    const InterfaceTexts texts(language);

    PrivateProfile ini(SettingsFilePath(QDir::currentPath()));
    Session session;
    session.recentFiles = ReadRecentFiles(ini);
    const QString commandLine = FileToOpen(startUp, session.recentFiles.Paths());
    QtPrompter prompter;

    // The first copy answers later ones from now on; until its window exists, with the title
    // that window will show.
    const QString title = MainWindow::TitleFor(commandLine);
    MainWindow* window = nullptr;
    auto titleNow = [&window, &title] { return window != nullptr ? window->windowTitle() : title; };
    auto raise = [&window] { BringToFront(window); };
    SingleInstance instance;
    instance.Claim(titleNow, raise);
    // From the menu with no file of its own: the copy already running is the one wanted.
    if (startUp.fromDesktop && startUp.file.isEmpty() &&
        instance.RaiseRunning() == SingleInstance::Found::SameTitle) {
        return 0;
    }
    switch (instance.FindRunning(title)) {
        case SingleInstance::Found::SameTitle:
            return 0;  // the running copy has been brought to the top
        case SingleInstance::Found::OtherTitle:
            prompter.Beep();
            if (prompter.Message(nullptr, QString(),
                                 QCoreApplication::translate(
                                     "Startup", "電話帳は既に実行中です\nかまわず起動しますか？"),
                                 BoxIcon::Question, BoxButtons::YesNo) != BoxAnswer::Yes) {
                return 0;
            }
            break;
        case SingleInstance::Found::None:
            break;
    }

    session.settings = ReadSettings(ini);
    HelpViewer help;
    help.SetFileName(HelpFileName(language));

    MainWindow::Hooks hooks;
    hooks.writeSettings = [&ini, &session](const AppSettings& s, bool writePlacement) {
        WriteRecentFiles(ini, session.recentFiles);
        return SaveSettings(ini, s, writePlacement);
    };
    hooks.showHelp = [&help, &prompter, &window] {
        if (!help.ShowContents(window)) {
            prompter.Message(
                window, QString(),
                QCoreApplication::translate("Startup", "ヘルプファイルが見つかりません"),
                BoxIcon::Exclamation, BoxButtons::Ok);
        }
    };
    hooks.closeHelp = [&help] { help.Close(); };
    hooks.devices = ModuleDeviceLoader(DeviceModulePath());

    MainWindow form(session, prompter, std::move(hooks));
    window = &form;
    instance.Listen(titleNow, raise);
    form.Load(commandLine);
    form.show();
    // The list's next paint is the first one that shows the file's entries.
    ReportNextPaintIfAsked(form.EntryList()->viewport());
    // The first →住所 of the entry form then answers at once.
    new AfterFirstPaint(form.EntryList()->viewport(), [&form] { form.PreparePostalLookups(); });
    return QApplication::exec();
}
