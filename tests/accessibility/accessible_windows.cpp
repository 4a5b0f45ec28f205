// SPDX-License-Identifier: MIT
// Opens every window of the program at once, side by side and without modal loops, prints
// "ready" and waits: the accessibility walker reads them over AT-SPI meanwhile and ends the
// process when it is done.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "app/linkeddevices.h"
#include "app/mainwindow.h"
#include "app/session.h"
#include "dialler/modemsettingsdialog.h"
#include "exchange/exportdialog.h"
#include "exchange/importreportdialog.h"
#include "fake_prompter.h"
#include "fixtures.h"
#include "forms/aboutdialog.h"
#include "forms/entrydialog.h"
#include "forms/marksdialog.h"
#include "forms/searchdialog.h"
#include "link/linksettingsdialog.h"
#include "link/transferdialog.h"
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
        (void)session.tables.Add(test::Entry(name, reading, tel));
    }
    MainWindow::Hooks hooks;
    hooks.devices = LinkedDeviceLoader();
    MainWindow main(session, prompter, std::move(hooks));
    main.Load(QString());
    main.show();

    EntryCopyBuffer copyBuffer;
    const EntryContext entry{.entryMode = EntryMode::Modify,
                             .stored = session.tables.At(0),
                             .full = false,
                             .copyBuffer = copyBuffer,
                             .prompter = prompter,
                             .scale = scale};
    EntryDialog entryForm(entry);
    SearchKind kind = SearchKind::Name;
    SearchDialog search(SearchContext{session.tables, false, kind, prompter, scale});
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
    HelpViewer help(QStringList{QStringLiteral(QOMVAR_HELP_DIR)});
    if (!help.ShowContents(nullptr)) {
        std::fputs("the help document was not found\n", stderr);
        return 1;
    }

    // Once the windows are mapped and the bridge has registered them.
    QTimer::singleShot(0, [] {
        std::puts("ready");
        std::fflush(stdout);
    });
    return QApplication::exec();
}
