// SPDX-License-Identifier: MIT
#pragma once
// Every window of the program, built as its command builds it, for the tests that look at all of
// them at once (colours, fitting the screen).

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "app/mainwindow.h"
#include "app/session.h"
#include "dialler/dialwindow.h"
#include "dialler/modemsettingsdialog.h"
#include "exchange/exportdialog.h"
#include "exchange/importreportdialog.h"
#include "fake_commport.h"
#include "fake_prompter.h"
#include "forms/aboutdialog.h"
#include "forms/entrydialog.h"
#include "forms/marksdialog.h"
#include "forms/searchdialog.h"
#include "link/linksettingsdialog.h"
#include "link/transferdialog.h"
#include "manual_ticksource.h"
#include "print/printdialog.h"

namespace qomvar::test {

struct WindowMaker {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
};

// Owns what the windows are built over; the windows it makes must not outlive it.
class AllWindows {
  public:
    std::vector<WindowMaker> Makers() {
        return {
            {"MainWindow",
             [this] {
                 return std::make_unique<MainWindow>(session_, prompter_, MainWindow::Hooks{});
             }},
            {"EntryDialog",
             [this] {
                 return std::make_unique<EntryDialog>(EntryContext{.entryMode = EntryMode::Add,
                                                                   .stored = {},
                                                                   .copyBuffer = copyBuffer_,
                                                                   .prompter = prompter_,
                                                                   .scale = {}});
             }},
            {"SearchDialog",
             [this] {
                 return std::make_unique<SearchDialog>(
                     SearchContext{session_.directory.Tables(), false, searchKind_, prompter_, {}});
             }},
            {"MarksDialog",
             [] { return std::make_unique<MarksDialog>(CheckMarks{}, ScaleFactors{}); }},
            {"AboutDialog",
             [this] { return std::make_unique<AboutDialog>(prompter_, ScaleFactors{}); }},
            {"PrintDialog",
             [this] {
                 return std::make_unique<PrintDialog>(PrintOptions{}, true, false, prompter_);
             }},
            {"ExportDialog", [] { return std::make_unique<ExportDialog>(ExportChoice{}, 10, 2); }},
            {"ImportReportDialog",
             [] {
                 ImportReport report;
                 report.found = 3;
                 report.added = 2;
                 report.leftOut = 1;
                 return std::make_unique<ImportReportDialog>(report);
             }},
            {"TransferDialog",
             [] {
                 return std::make_unique<TransferDialog>(TransferMode::Receive, ScaleFactors{},
                                                         nullptr, nullptr);
             }},
            {"LinkSettingsDialog",
             [] { return std::make_unique<LinkSettingsDialog>(LinkSettings{}, ScaleFactors{}); }},
            {"ModemSettingsDialog",
             [this] {
                 return std::make_unique<ModemSettingsDialog>(DialSettings{}, prompter_,
                                                              ScaleFactors{});
             }},
            {"DialWindow",
             [this] {
                 return std::make_unique<DialWindow>(
                     transferMode_, prompter_, nullptr, ScaleFactors{}, DialSettings{},
                     std::make_unique<FakeCommPort>(), std::make_unique<ManualTickSource>());
             }},
        };
    }

    // What the main window shows.
    Session& WindowSession() { return session_; }

  private:
    Session session_;
    FakePrompter prompter_;
    EntryCopyBuffer copyBuffer_;
    SearchKind searchKind_ = SearchKind::Name;
    TransferMode transferMode_ = TransferMode::Idle;
};

}  // namespace qomvar::test
