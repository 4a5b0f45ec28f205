// SPDX-License-Identifier: MIT
// Opens every window of the program at once, side by side and without modal loops, prints
// "ready" with their number and waits: the accessibility walker reads them over AT-SPI meanwhile
// and ends the process when it is done.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "app/linkeddevices.h"
#include "app/mainwindow.h"
#include "app/session.h"
#include "dialler/dialler.h"
#include "dialler/modemsettingsdialog.h"
#include "exchange/exportdialog.h"
#include "exchange/importreportdialog.h"
#include "fake_commport.h"
#include "fake_prompter.h"
#include "fixtures.h"
#include "forms/aboutdialog.h"
#include "forms/entrydialog.h"
#include "forms/marksdialog.h"
#include "forms/searchdialog.h"
#include "link/linksettingsdialog.h"
#include "link/transferdialog.h"
#include "manual_ticksource.h"
#include "print/printdialog.h"
#include "widgets/helpviewer.h"

using namespace qomvar;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("accessible_windows"));
    test::FakePrompter prompter;
    const ScaleFactors scale;

    Session session;
    for (const auto& [name, reading, tel] :
         {std::tuple{u"山田太郎", u"やまだたろう", u"03-1234-5678"},
          std::tuple{u"佐藤花子", u"さとうはなこ", u"06-9876-5432"}}) {
        (void)session.directory.Add(test::Entry(name, reading, tel));
    }
    MainWindow::Hooks hooks;
    hooks.devices = LinkedDeviceLoader();
    MainWindow main(session, prompter, std::move(hooks));
    main.Load(QString());
    main.show();

    EntryCopyBuffer copyBuffer;
    const EntryContext entry{.entryMode = EntryMode::Modify,
                             .stored = session.directory.Tables().At(0),
                             .full = false,
                             .copyBuffer = copyBuffer,
                             .prompter = prompter,
                             .scale = scale};
    EntryDialog entryForm(entry);
    SearchKind kind = SearchKind::Name;
    SearchDialog search(SearchContext{session.directory.Tables(), false, kind, prompter, scale});
    MarksDialog marks(CheckMarks{}, scale);
    AboutDialog about(prompter, scale);
    LinkSettingsDialog linkSettings(LinkSettings{}, scale);
    ModemSettingsDialog modemSettings(DialSettings{}, prompter, scale);
    PrintDialog print(PrintOptions{}, true, false, prompter);
    ExportDialog exportForm(ExportChoice{}, 2, 1);
    ImportReport report;
    report.found = 2;
    report.added = 2;
    ImportReportDialog importReport(report);
    TransferDialog transfer(TransferMode::Receive, scale, nullptr, [](bool) {});
    for (QWidget* w : std::initializer_list<QWidget*>{&entryForm, &search, &marks, &about,
                                                      &linkSettings, &modemSettings, &print,
                                                      &exportForm, &importReport, &transfer}) {
        w->show();
    }
    // The dialling window over a stand-in main window: the real one would be disabled meanwhile.
    QWidget dialOwner;
    TransferMode dialMode = TransferMode::Idle;
    DialSettings dialSettings;
    const DiallerContext dialler{dialMode,
                                 prompter,
                                 &dialOwner,
                                 scale,
                                 dialSettings,
                                 [] { return std::make_unique<test::FakeCommPort>(); },
                                 [] { return std::make_unique<test::ManualTickSource>(); }};
    if (!OpenDialWindow(dialler, "03-1234-5678", false)) {
        std::fputs("the dialling window did not open\n", stderr);
        return 1;
    }
    HelpViewer help(QStringList{QStringLiteral(QOMVAR_HELP_DIR)});
    if (!help.ShowContents(nullptr)) {
        std::fputs("the help document was not found\n", stderr);
        return 1;
    }

    // Once the windows are mapped: how many there are, so that the walker waits for them all.
    QTimer::singleShot(0, [] {
        int windows = 0;
        for (const QWidget* w : QApplication::topLevelWidgets()) {
            windows += w->isVisible() ? 1 : 0;
        }
        std::printf("ready %d\n", windows);
        std::fflush(stdout);
    });
    return QApplication::exec();
}
