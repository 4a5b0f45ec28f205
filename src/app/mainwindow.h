// SPDX-License-Identifier: MIT
#pragma once
// The directory's list window: the list in one of three views (personal list by kana row, full
// list, search results), the record panel, the command buttons and the menus.

#include <QMainWindow>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "app/commandstate.h"
#include "app/devices.h"
#include "app/mainwindow_geometry.h"
#include "app/session.h"
#include "app/undo.h"
#include "exchange/exchange.h"
#include "postal/postaldictionary.h"
#include "widgets/hintlist.h"
#include "widgets/windowadjust.h"

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QMenu;

namespace qomvar {

class Prompter;
class KanaMenu;
class EntryCommands;
class FileCommands;
class LinkController;
class PictureButton;
struct DiallerContext;
class SecretCommands;
class EntryListView;
class EntryFilter;
struct FilterTerms;
class RecordPanel;

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    struct Hooks {
        // Writes the settings file at unload; returns an error text when it cannot.
        std::function<QString(const AppSettings&, bool writePlacement)> writeSettings;
        std::function<void()> showHelp;
        std::function<void()> closeHelp;
        // The serial port, printing and the password check, loaded at their first use.
        DeviceLoader devices;
    };

    MainWindow(Session& session, Prompter& prompter, Hooks hooks, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The load: placement from the settings, the full list, and the file named on the
    // command line (empty: none).
    void Load(const QString& commandLine);

    // The title this copy shows for a command line ("電話帳 (…)").
    static QString TitleFor(const QString& fileName);

    // Commands. Their menu items and buttons are enabled only while they can run
    // (commandstate.h). The ones another way reaches too (a key on the list, a signal, a queued
    // call) ask first and do nothing then: PersonalList, FullList, Delete, the TEL conversions,
    // Undo, Redo and OpenDropped.
    void PersonalList();
    void FullList();
    void SelectKanaTab(int tab);
    void Search();
    void Add();
    void ShowModify();
    void Delete();
    void ShowAbout();
    // 印刷… (preview false) and 印刷プレビュー…: the listed or selected entries.
    void Print(bool preview);
    // 取込み…: appends the entries of a vCard or CSV file; 書出し…: writes them to one.
    void Import();
    void Export();
    // A file dropped on the window: a directory file opens as ﾌｧｲﾙ読込み does, a vCard or
    // CSV file is imported.
    void OpenDropped(const QString& path);
    void DialSetup();
    // Release of PhonePicture (carrier false) or CarrierPicture (carrier true).
    void Dial(bool useCarrierPrefix);
    void ConvertTelToHalfWidth();
    void ConvertTelToFullWidth();
    void Exit();
    // A file of 最近使ったファイル: opened as ﾌｧｲﾙ読込み opens it, or, when it has gone, dropped
    // from the list with a message.
    void OpenRecentFile(const QString& path);
    // 元に戻す and やり直し: one step of the directory's changes back or forward.
    void Undo();
    void Redo();

    // Rebuilds the current view after show/modify, delete and undo; the caller selects the line.
    void RebuildCurrentView();
    // The current view filled again for entries that came or went, keeping its selection and
    // scroll position unless every entry is new.
    void ShowCurrentViewAgain(bool everyEntryNew);
    // The full list of the entries an append-read left, under the current file's name.
    void ShowLoadedEntries();
    // The personal list if that is the view, else the full list (search results give way to
    // it): after a save and once the secret entries are unlocked.
    void RebuildPersonalOrFullList();
    // Sets the title from the current file name.
    void UpdateTitle();
    // Reads the entry form's postal-code data on a thread of their own, so that its first
    // lookup need not wait for them.
    void PreparePostalLookups();

    // Controls by their names, for tests and the windows that work on the list.
    HintList* EntryList() const { return entryList_; }
    QLabel* PanelValue(int i) const { return panelValues_.at(static_cast<std::size_t>(i)); }
    QLabel* SearchTermLabel() const { return searchTermLabel_; }
    QLabel* ListCountLabel() const { return listCountLabel_; }
    // The filter row: the box that narrows the list as the user types (Ctrl+F), the mark and
    // the value it must hold; and the record panel's line of the entry's marks.
    QLineEdit* FilterBox() const { return filterBox_; }
    QComboBox* MarkCombo() const { return markCombo_; }
    QComboBox* MarkValueCombo() const { return markValueCombo_; }
    QLabel* PanelMarks() const { return panelMarks_; }
    // The list's context menu: 表示/変更, 削除, ダイヤル and 印刷 for the lines under it.
    QMenu* ListMenu() const { return listMenu_; }
    QPushButton* KanaTab(int i) const { return kanaTabs_.at(static_cast<std::size_t>(i)); }
    QFrame* TabBar(int tab) const;
    QPushButton* ShowButton() const { return showButton_; }
    QPushButton* DeleteButton() const { return deleteButton_; }
    QAction* ModifyMenu() const { return modifyMenu_; }
    QAction* DeleteMenu() const { return deleteMenu_; }
    QAction* ToHalfWidthMenu() const { return toHalfWidthMenu_; }
    QAction* ToFullWidthMenu() const { return toFullWidthMenu_; }
    QAction* UndoMenu() const { return undoMenu_; }
    QAction* RedoMenu() const { return redoMenu_; }
    QAction* DialMenu() const { return dialMenu_; }
    QAction* CarrierDialMenu() const { return carrierDialMenu_; }
    QMenu* EditMenu() const;
    QMenu* RecentFileMenu() const;
    FileCommands& Files() { return *files_; }
    // The undo steps; every command that changes the directory records one here.
    DirectoryHistory& History() { return *history_; }
    SecretCommands& Secrets() { return *secrets_; }
    LinkController& Link() { return *link_; }
    // Record indices of the selected lines, in list order.
    std::vector<int> SelectedRecords() const;
    // Record indices of every line of the list, in list order.
    std::vector<int> ListedRecords() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void AppendImported(const ImportResult& result);
    // What the commands depend on, as it is now.
    CommandInputs CurrentInputs() const;
    bool Can(Command command) const { return CanRun(command, CurrentInputs()); }
    // Enables every menu item and button from CanRun; called whenever an input changes.
    void UpdateCommands();
    // Registers a menu item or a button to be enabled as command can run.
    QAction* Controlled(Command command, QAction* action);
    void Control(Command command, QWidget* widget);
    void BuildMenus();
    void BuildFileMenu();
    void BuildEditMenu();
    void BuildLinkMenu();
    void BuildPhoneMenu();  // the telephone buttons' commands
    void BuildHelpMenu();
    void BuildControls();
    void BuildButtons();  // the command buttons and the kana tabs
    void BuildEntryList();
    void BuildRecordPanel();
    void BuildFilterRow();
    MainWindowLines& Lines() { return geometry_->Lines(); }
    // TabBar0..TabBar12 in the normal colour; PersonalBar keeps its own.
    void SetTabAndListBarsNormal();
    void SetAllBarsNormal();
    void SetTabsVisible(bool visible);
    void ClearPanel();
    // Refills EntryList with one line per record, as lineOf builds it, narrowed by the filter
    // row: every list goes through here.
    void FillList(const std::vector<int>& records, QByteArray (*lineOf)(const Record&));
    // The filter row as it is set now.
    FilterTerms CurrentFilterTerms() const;
    bool Filtering() const;
    // The entries of records the filter row lets through, in their order, and the entry the user
    // just added, changed or undid a step of, which stays in view until the filter changes.
    std::vector<int> Narrowed(const std::vector<int>& records);
    // The current view again, narrowed by the filter row as it is now; the line the user is on
    // stays selected while it is listed.
    void ApplyFilter();
    // Esc in the box: every entry of the view again, the user's line kept.
    void ClearFilter();
    // Empties the filter row without filling the list: before a search, which fills its own.
    void ResetFilterQuietly();
    // CurrentEntry, the panel and the record commands follow EntryList's selection.
    void SyncCurrentEntry();
    // Whether a list just filled selects its first line, or leaves that to its caller.
    enum class FirstLine { Select, Leave };
    // The three views behind PersonalList, SelectKanaTab and FullList.
    void ShowPersonalList(FirstLine first);
    void ShowKanaRow(int tab, FirstLine first);
    void ShowFullList(FirstLine first);
    void SelectFirstLine();
    void SelectLine(int row);
    void LineClicked(int row);
    // Opens ListMenu at a point of the list's viewport, or at the current line for the menu key.
    void OpenListMenu(QPoint at, bool fromKeyboard);
    void ConvertTelWidth(bool toHalfWidth);
    // What the window shows after each record command.
    void ShowAdded(int record);
    void ShowAfterModify(bool registered);
    void ShowAfterDelete();
    void ShowAfterTelConversion();
    // The line at the last list position, or the last line when the list has become shorter.
    void SelectLastListPos();
    void RunSearchAgain();
    // EntryDialog, modal, for mode over stored (show/modify); what it leaves to store: a
    // registered entry or changed check marks.
    std::optional<EntryOutcome> OpenEntryForm(EntryMode mode, const Record& stored);
    // The list as the undo steps remember and restore it.
    ViewMark MarkView() const;
    void RestoreView(const ViewMark& mark);
    // The captions and enabling of 元に戻す and やり直し after the stack moved.
    void UpdateUndoItems();
    // A receive that imported entries becomes one step once the list shows them.
    void RecordReceive();
    void ShowSearchResults(const std::vector<int>& results);
    bool Unload();
    // CarrierPicture shows exactly when a carrier prefix is set.
    void ShowCarrierButton();
    // The current file, once it names a file, goes to the top of the recent files.
    void NoteCurrentFile();
    void FillRecentFileMenu();

    Session& session_;
    Prompter& prompter_;
    Hooks hooks_;
    std::unique_ptr<DirectoryHistory> history_;  // before files_, which uses it
    std::unique_ptr<FileCommands> files_;
    std::unique_ptr<SecretCommands> secrets_;
    std::unique_ptr<EntryCommands> records_;
    // The entry form's postal-code data: read at its first lookup or when prepared, then kept.
    std::unique_ptr<PostalDictionary> postal_;
    ScaleFactors scale_;

    QWidget* central_ = nullptr;
    QPushButton* openButton_ = nullptr;
    QPushButton* personalListButton_ = nullptr;
    QPushButton* showButton_ = nullptr;
    QPushButton* addEntryButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QPushButton* searchButton_ = nullptr;
    QPushButton* fullListButton_ = nullptr;
    std::array<QPushButton*, kKanaTabCount> kanaTabs_{};
    QLabel* searchTermLabel_ = nullptr;
    QLabel* listCountLabel_ = nullptr;
    QMenu* listMenu_ = nullptr;
    HintList* entryList_ = nullptr;
    std::array<QLabel*, layout::kPanelRowCount> panelCaptions_{};
    std::array<QLabel*, layout::kPanelRowCount> panelValues_{};
    std::unique_ptr<EntryListView> listView_;  // EntryList's lines
    std::unique_ptr<RecordPanel> panel_;       // over panelValues_ and panelMarks_
    QLabel* panelMarks_ = nullptr;
    QLabel* filterCaption_ = nullptr;
    QLineEdit* filterBox_ = nullptr;
    QLabel* markCaption_ = nullptr;
    QComboBox* markCombo_ = nullptr;
    QComboBox* markValueCombo_ = nullptr;
    std::unique_ptr<EntryFilter> filter_;
    // The view's entries before the filter narrowed them, and how its lines are made.
    std::vector<int> unnarrowed_;
    QByteArray (*lineOf_)(const Record&) = nullptr;
    int keptRecord_ = -1;  // shown whatever the filter says; -1: none
    PictureButton* phonePicture_ = nullptr;
    PictureButton* carrierPicture_ = nullptr;
    std::unique_ptr<DiallerContext> dialler_;
    std::unique_ptr<CommPort> comm1_;  // the organiser port
    std::unique_ptr<LinkController> link_;
    std::unique_ptr<MainWindowGeometry> geometry_;  // made with the controls it places

    KanaMenu* editMenu_ = nullptr;
    QAction* addEntryMenu_ = nullptr;
    QAction* modifyMenu_ = nullptr;
    QAction* deleteMenu_ = nullptr;
    QAction* toHalfWidthMenu_ = nullptr;
    QAction* toFullWidthMenu_ = nullptr;
    QAction* undoMenu_ = nullptr;
    QAction* redoMenu_ = nullptr;
    QAction* cancelSecretMenu_ = nullptr;
    QAction* setSecretMenu_ = nullptr;
    QAction* aboutMenu_ = nullptr;
    QAction* dialMenu_ = nullptr;
    QAction* carrierDialMenu_ = nullptr;
    KanaMenu* recentFileMenu_ = nullptr;
    KanaMenu* linkMenu_ = nullptr;
    std::vector<std::pair<Command, QAction*>> commandActions_;
    std::vector<std::pair<Command, QWidget*>> commandWidgets_;

    // The directory as a receive found it, from just before its import to its step.
    std::optional<DirectoryHistory::Before> receiving_;
    bool receiveEmptied_ = false;   // a replace receive took the place of the entries
    bool receiveImported_ = false;  // the import ran
};

}  // namespace qomvar
