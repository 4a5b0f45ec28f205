#pragma once
// The directory's list window: the list in one of three views (personal list by kana row, full
// list, search results), the record panel, the command buttons and the menus.

#include <QMainWindow>
#include <array>
#include <functional>

#include "app/session.h"
#include "platform/windowadjust.h"
#include "postal/postaldictionary.h"

class QAction;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QMenu;

namespace qomvar {

class Prompter;
class KanaMenu;
class FileCommands;
class LinkController;
class SerialCommPort;
class PictureButton;
struct DiallerContext;
class SecretCommands;

// A straight line of the layout, kept in twips so the resize rules can move it.
struct LayoutLine {
    QFrame* frame = nullptr;
    TwipsLine design;  // after the window adjustment
    TwipsLine now;
};

class FormMain : public QMainWindow {
    Q_OBJECT
  public:
    struct Hooks {
        // Writes the settings file at unload; returns an error text when it cannot.
        std::function<QString(const AppSettings&, bool writePlacement)> writeSettings;
        std::function<void()> showHelp;
        std::function<void()> closeHelp;
        // The device of serial port number n ("COMn"); empty: the platform's default.
        std::function<QString(int)> deviceForPort;
    };

    FormMain(Session& session, Prompter& prompter, Hooks hooks, QWidget* parent = nullptr);
    ~FormMain() override;

    // The load: placement from the settings, the full list, and the file named on the
    // command line (empty: none).
    void Load(const QString& commandLine);

    // The title this copy shows for a command line ("電話帳 (…)").
    static QString TitleFor(const QString& fileName);

    // Commands (each does nothing while TransferMode is not idle).
    void PersonalList();
    void FullList();
    void SelectKanaTab(int tab);
    void Search();
    void Add();
    void ShowModify();
    void Delete();
    void ShowAbout();
    void DialSetup();
    // Release of ImageTel (carrier false) or ImageNCC (carrier true).
    void Dial(bool useCarrierPrefix);
    void ConvertTelToHalfWidth();
    void ConvertTelToFullWidth();
    void Exit();

    // Rebuilds the current view after show/modify and delete.
    void RebuildCurrentView();
    // Sets the title from the current file name.
    void UpdateTitle();

    // Controls by their names, for tests and the windows that work on the list.
    QListWidget* List1() const { return list1_; }
    QLabel* LabelA(int i) const { return labelA_.at(static_cast<std::size_t>(i)); }
    QLabel* LabelKoumoku() const { return labelKoumoku_; }
    QPushButton* ComSel(int i) const { return comSel_.at(static_cast<std::size_t>(i)); }
    QFrame* LineP(int i) const { return lineP_.at(static_cast<std::size_t>(i)).frame; }
    QPushButton* HyoujiBotn() const { return hyoujiBotn_; }
    QPushButton* SakujhoBotn() const { return sakujhoBotn_; }
    QAction* ModMenu() const { return modMenu_; }
    QAction* DelMenu() const { return delMenu_; }
    QAction* Conv2to1Menu() const { return conv2to1Menu_; }
    QAction* Conv1to2Menu() const { return conv1to2Menu_; }
    QMenu* EditMenu() const;
    FileCommands& Files() { return *files_; }
    SecretCommands& Secrets() { return *secrets_; }
    LinkController& Link() { return *link_; }
    // Record indices of the selected lines, in list order.
    std::vector<int> SelectedRecords() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool Busy() const { return session_.transferMode != LinkIdle; }
    void BuildMenus();
    void BuildControls();
    void ApplyLayout();
    void CaptureDesignGeometry();
    void ApplyPlacement();
    void ApplyResizeRules();
    void SetLine(LayoutLine& line, const TwipsLine& coords);
    void SetBar(LayoutLine& bar, bool highlight);
    void SetAllBarsNormal();
    void SetTabsVisible(bool visible);
    void ClearPanel();
    void ShowRecordPanel();
    void FillKanaRowList();
    void FillFullList();
    void SetRecordCommandsEnabled(bool enabled);
    void SelectFirstLine();
    void SelectLine(int row);
    void LineClicked(int row);
    void EditMenuOpening();
    void ConvertTelWidth(bool toHalfWidth);
    void RunSearchAgain();
    // FormTouroku, modal, for EntryMode mode.
    void OpenEntryForm(int mode);
    void ShowSearchResults(const std::vector<int>& results);
    bool Unload();

    Session& session_;
    Prompter& prompter_;
    Hooks hooks_;
    std::unique_ptr<FileCommands> files_;
    std::unique_ptr<SecretCommands> secrets_;
    // The entry form's postal-code data: read at its first lookup, then kept.
    std::unique_ptr<PostalDictionary> postal_;
    ScaleFactors scale_;
    bool layoutNotReady_ = true;

    // Design geometry captured at load (twips).
    int designWidth_ = 0;
    int designHeight_ = 0;
    int designListWidth_ = 0;
    int designListHeight_ = 0;
    int designHyoujiLeft_ = 0;
    int designSinkiLeft_ = 0;
    int designSakujhoLeft_ = 0;
    int designImageTelLeft_ = 0;
    int designLabelLeft_ = 0;
    int designLabelALeft_ = 0;

    QWidget* central_ = nullptr;
    QPushButton* readBotn_ = nullptr;
    QPushButton* kojinBotn_ = nullptr;
    QPushButton* hyoujiBotn_ = nullptr;
    QPushButton* sinkiBotn_ = nullptr;
    QPushButton* sakujhoBotn_ = nullptr;
    QPushButton* seachBotn_ = nullptr;
    QPushButton* itiranBotn_ = nullptr;
    std::array<QPushButton*, 11> comSel_{};
    QLabel* labelKoumoku_ = nullptr;
    QListWidget* list1_ = nullptr;
    std::array<QLabel*, 5> label_{};
    std::array<QLabel*, 5> labelA_{};
    PictureButton* imageTel_ = nullptr;
    PictureButton* imageNcc_ = nullptr;
    std::unique_ptr<DiallerContext> dialler_;
    std::unique_ptr<SerialCommPort> comm1_;  // the organiser port
    std::unique_ptr<LinkController> link_;
    LayoutLine lineM_;
    std::array<LayoutLine, 13> lineP_{};
    std::array<LayoutLine, 9> line_{};  // Line1..Line9

    KanaMenu* editMenu_ = nullptr;
    QAction* newRegMenu_ = nullptr;
    QAction* modMenu_ = nullptr;
    QAction* delMenu_ = nullptr;
    QAction* conv2to1Menu_ = nullptr;
    QAction* conv1to2Menu_ = nullptr;
    QAction* cancelSecretMenu_ = nullptr;
    QAction* setSecretMenu_ = nullptr;
    QAction* aboutMenu_ = nullptr;
    KanaMenu* linkMenu_ = nullptr;
};

}  // namespace qomvar
