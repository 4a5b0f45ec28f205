// SPDX-License-Identifier: MIT
#include "app/mainwindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QUndoStack>
#include <QUrl>
#include <algorithm>

#include "app/devices.h"
#include "app/entrycommands.h"
#include "app/entrylistview.h"
#include "app/filecommands.h"
#include "app/fonts.h"
#include "app/recordpanel.h"
#include "app/secretcommands.h"
#include "dialler/dialler.h"
#include "dialler/dialwindow.h"
#include "dialler/picturebutton.h"
#include "exchange/exchangecommands.h"
#include "link/linkcontroller.h"
#include "phonebook/entryfilter.h"
#include "phonebook/kanarows.h"
#include "phonebook/readingindex.h"
#include "phonebook/sjis.h"
#include "phonebook/telwidth.h"
#include "widgets/accesskeys.h"
#include "widgets/cuttext.h"
#include "widgets/prompter.h"
#include "widgets/twips.h"
#include "widgets/widgets.h"

namespace qomvar {
namespace {

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption,
                        const QString& tip) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    ApplyCaption(b, caption);
    b->setToolTip(tip);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

MainWindow::MainWindow(Session& session, Prompter& prompter, Hooks hooks, QWidget* parent)
    : QMainWindow(parent),
      session_(session),
      prompter_(prompter),
      hooks_(std::move(hooks)),
      history_(std::make_unique<DirectoryHistory>(
          session.directory, session.file,
          HistoryView{[this] { return MarkView(); }, [this](const ViewMark& m) { RestoreView(m); },
                      [this] { FullList(); }})),
      files_(std::make_unique<FileCommands>(session, prompter, *this, *history_)),
      secrets_(std::make_unique<SecretCommands>(session, prompter, *this, hooks_.devices)),
      records_(std::make_unique<EntryCommands>(
          session, prompter, *this, *history_,
          [this](EntryMode mode, const Record& stored) { return OpenEntryForm(mode, stored); })) {
    connect(records_.get(), &EntryCommands::Added, this, &MainWindow::ShowAdded);
    connect(records_.get(), &EntryCommands::ShowModifyEnded, this, &MainWindow::ShowAfterModify);
    connect(records_.get(), &EntryCommands::Deleted, this, &MainWindow::ShowAfterDelete);
    connect(records_.get(), &EntryCommands::TelWidthConverted, this,
            &MainWindow::ShowAfterTelConversion);
    connect(files_.get(), &FileCommands::EntriesAppended, this, &MainWindow::ShowLoadedEntries);
    connect(files_.get(), &FileCommands::FileNameChanged, this, [this] {
        UpdateTitle();
        NoteCurrentFile();
    });
    connect(files_.get(), &FileCommands::Saved, this, &MainWindow::RebuildPersonalOrFullList);
    connect(secrets_.get(), &SecretCommands::Unlocked, this,
            &MainWindow::RebuildPersonalOrFullList);
    comm1_ = DeferredSerialPort(session_.settings.devices, hooks_.devices);
    link_ = std::make_unique<LinkController>(
        LinkContext{session_.directory.SlotsForReader(), session_.transferMode,
                    session_.settings.link, prompter_, this, scale_},
        *comm1_);
    connect(link_.get(), &LinkController::ReceiveStarting, this, [this] {
        receiving_.emplace(history_->MarkBeforeRead());
        receiveEmptied_ = false;
        receiveImported_ = false;
    });
    connect(link_.get(), &LinkController::ReplacingDirectory, this, [this] {
        receiveEmptied_ = true;
        files_->EmptyForReceive();  // a replace receive starts as 新規作成 does
    });
    connect(link_.get(), &LinkController::EntriesRead, this, [this] { receiveImported_ = true; });
    connect(link_.get(), &LinkController::ReceiveEnded, this, [this] {
        session_.directory.AdoptNewSlots();
        FullList();
        RecordReceive();
    });
    connect(link_.get(), &LinkController::SendAllEnded, this,
            &MainWindow::RebuildPersonalOrFullList);
    dialler_ = std::make_unique<DiallerContext>(DiallerContext{
        session_.transferMode, prompter_, this, scale_, session_.settings.dial,
        [this] { return DeferredSerialPort(session_.settings.devices, hooks_.devices); }});
    setObjectName(QStringLiteral("MainWindow"));
    setAcceptDrops(true);
    // The layout table is made for this font: "あ" measures 16 x 18 pixels in it.
    setFont(WindowFont());
    central_ = new QWidget(this);
    central_->setFont(UiFont());
    setCentralWidget(central_);
    menuBar()->setFont(UiFont());
    BuildMenus();
    BuildControls();
    connect(link_.get(), &LinkController::TransferStarted, this, &MainWindow::UpdateCommands);
    connect(link_.get(), &LinkController::TransferEnded, this, &MainWindow::UpdateCommands);
    UpdateCommands();
}

CommandInputs MainWindow::CurrentInputs() const {
    const QUndoStack& stack = history_->Stack();
    return CommandInputs{
        .idle = !IsBusy(session_.transferMode),
        .onSelectedLine = session_.view.currentEntry >= 0,
        .anySelected = entryList_ && entryList_->selectionModel() &&
                       entryList_->selectionModel()->hasSelection(),
        .anyEntries = session_.directory.Tables().Count() > 0,
        .canUndo = stack.canUndo(),
        .canRedo = stack.canRedo(),
        .anyRecentFile = !session_.recentFiles.Paths().empty(),
        .secretsUnlocked = session_.secret.visible && !session_.settings.right.isEmpty(),
    };
}

QAction* MainWindow::Controlled(Command command, QAction* action) {
    commandActions_.emplace_back(command, action);
    return action;
}

void MainWindow::Control(Command command, QWidget* widget) {
    commandWidgets_.emplace_back(command, widget);
}

void MainWindow::UpdateCommands() {
    const CommandInputs inputs = CurrentInputs();
    for (const auto& [command, action] : commandActions_) {
        action->setEnabled(CanRun(command, inputs));
    }
    for (const auto& [command, widget] : commandWidgets_) {
        widget->setEnabled(CanRun(command, inputs));
    }
}

MainWindow::~MainWindow() {
    // The stack goes after the items it enables: it clears itself as it goes.
    history_->Stack().disconnect(this);
}

QString MainWindow::TitleFor(const QString& fileName) {
    return fileName.isEmpty() ? tr("電話帳 (無題)") : tr("電話帳 (%1)").arg(fileName);
}

void MainWindow::ShowLoadedEntries() {
    FullList();
    UpdateTitle();
    NoteCurrentFile();
}

void MainWindow::UpdateTitle() {
    setWindowTitle(TitleFor(session_.file.currentFile));
}

QMenu* MainWindow::EditMenu() const {
    return editMenu_;
}

void MainWindow::BuildMenus() {
    BuildFileMenu();
    BuildEditMenu();
    BuildLinkMenu();
    BuildPhoneMenu();
    BuildHelpMenu();
}

void MainWindow::BuildFileMenu() {
    KanaMenu* file = AddKanaMenu(menuBar(), tr("ﾌｧｲﾙ(&F&ﾌ)"));
    file->setObjectName(QStringLiteral("FileMenu"));
    // The standard shortcuts stand beside the access keys; the kana keys are Alt + kana and
    // never meet them.
    const auto fileItem = [this, file](const QString& caption, const QKeySequence& keys = {}) {
        return Controlled(Command::Files, file->AddItem(caption, keys));
    };
    connect(fileItem(tr("新規作成(&N&ﾆ)"), Qt::CTRL | Qt::Key_N), &QAction::triggered, this,
            [this] { files_->New(); });
    connect(fileItem(tr("ﾌｧｲﾙ読込み(&R&ﾖ)"), Qt::CTRL | Qt::Key_O), &QAction::triggered, this,
            [this] { files_->Open(); });
    connect(fileItem(tr("ﾌｧｲﾙ追加読込み(&I&ﾂ)")), &QAction::triggered, this,
            [this] { files_->AppendRead(); });
    connect(fileItem(tr("保存(&S&ﾎ)"), Qt::CTRL | Qt::Key_S), &QAction::triggered, this,
            [this] { files_->Save(); });
    connect(fileItem(tr("新規保存(&A&ｷ)"), Qt::CTRL | Qt::SHIFT | Qt::Key_S), &QAction::triggered,
            this, [this] { files_->SaveAs(); });
    file->addSeparator();
    recentFileMenu_ = file->AddSubMenu(tr("最近使ったファイル(&F&ｻ)"));
    recentFileMenu_->setObjectName(QStringLiteral("RecentFileMenu"));
    Controlled(Command::RecentFiles, recentFileMenu_->menuAction());
    FillRecentFileMenu();
    file->addSeparator();
    connect(fileItem(tr("取込み vCard/CSV(&M&ﾄ)…")), &QAction::triggered, this,
            &MainWindow::Import);
    connect(fileItem(tr("書出し vCard/CSV(&E&ｶ)…")), &QAction::triggered, this,
            &MainWindow::Export);
    file->addSeparator();
    connect(fileItem(tr("印刷(&P&ｲ)…")), &QAction::triggered, this, [this] { Print(false); });
    connect(fileItem(tr("印刷プレビュー(&V&ﾌ)…")), &QAction::triggered, this,
            [this] { Print(true); });
    file->addSeparator();
    connect(fileItem(tr("終了(&X&ｼ)"), Qt::CTRL | Qt::Key_Q), &QAction::triggered, this,
            &MainWindow::Exit);
}

void MainWindow::BuildEditMenu() {
    editMenu_ = AddKanaMenu(menuBar(), tr("編集(&E&ｴ)"));
    editMenu_->setObjectName(QStringLiteral("EditMenu"));
    undoMenu_ = Controlled(Command::Undo, editMenu_->AddItem(tr("元に戻す(&U&ﾓ)")));
    undoMenu_->setObjectName(QStringLiteral("UndoMenu"));
    undoMenu_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redoMenu_ = Controlled(Command::Redo, editMenu_->AddItem(tr("やり直し(&R&ﾔ)")));
    redoMenu_->setObjectName(QStringLiteral("RedoMenu"));
    redoMenu_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(undoMenu_, &QAction::triggered, this, &MainWindow::Undo);
    connect(redoMenu_, &QAction::triggered, this, &MainWindow::Redo);
    const QUndoStack* stack = &history_->Stack();
    connect(stack, &QUndoStack::indexChanged, this, &MainWindow::UpdateUndoItems);
    connect(stack, &QUndoStack::undoTextChanged, this, &MainWindow::UpdateUndoItems);
    connect(stack, &QUndoStack::redoTextChanged, this, &MainWindow::UpdateUndoItems);
    connect(stack, &QUndoStack::canUndoChanged, this, &MainWindow::UpdateUndoItems);
    connect(stack, &QUndoStack::canRedoChanged, this, &MainWindow::UpdateUndoItems);
    UpdateUndoItems();
    editMenu_->addSeparator();
    addEntryMenu_ = Controlled(Command::Add, editMenu_->AddItem(tr("追加登録(&A&ﾄ)")));
    // Return is the list's own key (its event filter), named here but no shortcut: a window
    // shortcut would take Return from the focused button.
    modifyMenu_ = Controlled(Command::Show, editMenu_->AddItem(tr("表示/変更(&M&ｺ)\tEnter")));
    deleteMenu_ = Controlled(Command::Delete, editMenu_->AddItem(tr("削除(&D&ｻ)"), Qt::Key_Delete));
    connect(addEntryMenu_, &QAction::triggered, this, &MainWindow::Add);
    connect(modifyMenu_, &QAction::triggered, this, &MainWindow::ShowModify);
    connect(deleteMenu_, &QAction::triggered, this, &MainWindow::Delete);
    connect(Controlled(Command::Search, editMenu_->AddItem(tr("検索(&S&ｹ)"))), &QAction::triggered,
            this, &MainWindow::Search);
    editMenu_->addSeparator();
    cancelSecretMenu_ = Controlled(Command::Unlock, editMenu_->AddItem(tr("ｼｰｸﾚｯﾄ解除(&C&ｼ)")));
    setSecretMenu_ = Controlled(Command::SetPassword, editMenu_->AddItem(tr("ﾊﾟｽﾜｰﾄﾞ設定")));
    connect(cancelSecretMenu_, &QAction::triggered, this, [this] { secrets_->Unlock(); });
    connect(setSecretMenu_, &QAction::triggered, this, [this] { secrets_->SetPassword(); });
    editMenu_->addSeparator();
    toHalfWidthMenu_ = Controlled(Command::ConvertTel, editMenu_->AddItem(tr("TEL全角→半角変換")));
    toFullWidthMenu_ = Controlled(Command::ConvertTel, editMenu_->AddItem(tr("TEL半角→全角変換")));
    connect(toHalfWidthMenu_, &QAction::triggered, this, &MainWindow::ConvertTelToHalfWidth);
    connect(toFullWidthMenu_, &QAction::triggered, this, &MainWindow::ConvertTelToFullWidth);
    // The entry count and the password change on ways that tell nobody (a read, ﾊﾟｽﾜｰﾄﾞ設定):
    // the menu that offers what depends on them asks again as it opens.
    connect(editMenu_, &QMenu::aboutToShow, this, &MainWindow::UpdateCommands);
}

void MainWindow::BuildLinkMenu() {
    linkMenu_ = AddKanaMenu(menuBar(), tr("通信(&C&ﾂ)"));
    linkMenu_->setObjectName(QStringLiteral("LinkMenu"));
    const auto linkItem = [this](const QString& caption) {
        return Controlled(Command::Link, linkMenu_->AddItem(caption));
    };
    connect(linkItem(tr("置換え受信(&R&ﾚ)")), &QAction::triggered, this,
            [this] { link_->ReceiveReplace(); });
    connect(linkItem(tr("追加受信(&A&ﾂ)")), &QAction::triggered, this,
            [this] { link_->ReceiveAppend(); });
    connect(linkItem(tr("全送信(&S&ｾ)")), &QAction::triggered, this, [this] { link_->SendAll(); });
    // Offered with nothing selected too: it says so.
    connect(linkItem(tr("選択送信(&C&ﾀ)")), &QAction::triggered, this,
            [this] { link_->SendSelected(SelectedRecords()); });
    linkMenu_->addSeparator();
    connect(linkItem(tr("DB-Z通信条件(&O&ﾂ)")), &QAction::triggered, this,
            [this] { link_->OpenOptions(); });
    connect(Controlled(Command::DialSetup, linkMenu_->AddItem(tr("MODEM設定(&D&ｾ)"))),
            &QAction::triggered, this, &MainWindow::DialSetup);
}

void MainWindow::BuildPhoneMenu() {
    // The telephone buttons' commands, for the keyboard.
    KanaMenu* phone = AddKanaMenu(menuBar(), tr("電話(&T&ﾃ)"));
    phone->setObjectName(QStringLiteral("PhoneMenu"));
    dialMenu_ =
        Controlled(Command::Show, phone->AddItem(tr("ダイヤル(&D&ﾀ)"), Qt::CTRL | Qt::Key_D));
    carrierDialMenu_ = Controlled(
        Command::Show, phone->AddItem(tr("NCCダイヤル(&N&ｴ)"), Qt::CTRL | Qt::SHIFT | Qt::Key_D));
    connect(dialMenu_, &QAction::triggered, this, [this] { Dial(false); });
    connect(carrierDialMenu_, &QAction::triggered, this, [this] { Dial(true); });
}

void MainWindow::BuildHelpMenu() {
    // Alt+H is 表示's, as its caption says: ヘルプ keeps its kana key and F1.
    KanaMenu* help = AddKanaMenu(menuBar(), tr("ヘルプ(&ﾍ)"));
    help->setObjectName(QStringLiteral("HelpIndexMenu"));
    connect(Controlled(Command::Help, help->AddItem(tr("ヘルプ目次"), Qt::Key_F1)),
            &QAction::triggered, this, [this] {
                if (hooks_.showHelp) {
                    hooks_.showHelp();
                }
            });
    aboutMenu_ = Controlled(Command::Help, help->AddItem(tr("...について(&A&ｱ)")));
    connect(aboutMenu_, &QAction::triggered, this, &MainWindow::ShowAbout);
}

void MainWindow::BuildControls() {
    BuildButtons();
    BuildEntryList();
    BuildRecordPanel();
    BuildFilterRow();
    // Tab goes as the eye does: the list, the tabs over it, the command row, the panel's
    // telephone buttons, the filter row under them.
    QWidget* previous = entryList_;
    const auto next = [this, &previous](QWidget* w) {
        setTabOrder(previous, w);
        previous = w;
    };
    for (QPushButton* tab : kanaTabs_) {
        next(tab);
    }
    for (QWidget* w : {openButton_, personalListButton_, searchButton_, fullListButton_,
                       showButton_, addEntryButton_, deleteButton_}) {
        next(w);
    }
    next(phonePicture_);
    next(carrierPicture_);
    next(filterBox_);
    next(markCombo_);
    next(markValueCombo_);

    const MainWindowControls placed{.openButton = openButton_,
                                    .personalListButton = personalListButton_,
                                    .searchButton = searchButton_,
                                    .fullListButton = fullListButton_,
                                    .showButton = showButton_,
                                    .addEntryButton = addEntryButton_,
                                    .deleteButton = deleteButton_,
                                    .kanaTabs = kanaTabs_,
                                    .searchTermLabel = searchTermLabel_,
                                    .entryList = entryList_,
                                    .listCountLabel = listCountLabel_,
                                    .label = panelCaptions_,
                                    .panelValues = panelValues_,
                                    .panelMarks = panelMarks_,
                                    .phonePicture = phonePicture_,
                                    .carrierPicture = carrierPicture_,
                                    .filterCaption = filterCaption_,
                                    .filterBox = filterBox_,
                                    .markCaption = markCaption_,
                                    .markCombo = markCombo_,
                                    .markValueCombo = markValueCombo_};
    geometry_ = std::make_unique<MainWindowGeometry>(*this, placed, central_);
}

void MainWindow::BuildButtons() {
    openButton_ =
        MakeButton(central_, "OpenButton", tr("Open(&O&ｵ)"), tr("電話帳ファイルを開きます"));
    personalListButton_ = MakeButton(central_, "PersonalListButton", tr("個人ﾘｽﾄ(&P&ｺ)"),
                                     tr("読みの行（あ行、か行…）ごとに一覧します"));
    showButton_ =
        MakeButton(central_, "ShowButton", tr("表示(&H&ﾋ)"), tr("選んだ人を表示・変更します"));
    addEntryButton_ =
        MakeButton(central_, "AddButton", tr("追加(&A&ﾄ)"), tr("新しい人を登録します"));
    deleteButton_ =
        MakeButton(central_, "DeleteButton", tr("削除(&D&ｻ)"), tr("選んだ人を削除します"));
    searchButton_ =
        MakeButton(central_, "SearchButton", tr("検索(&S&ｹ)"), tr("名前や読みで探します"));
    fullListButton_ =
        MakeButton(central_, "FullListButton", tr("全ﾘｽﾄ(&I&ｲ)"), tr("全員を読みの順に一覧します"));
    Control(Command::Files, openButton_);
    Control(Command::Lists, personalListButton_);
    Control(Command::Show, showButton_);
    Control(Command::Add, addEntryButton_);
    Control(Command::Delete, deleteButton_);
    Control(Command::Search, searchButton_);
    Control(Command::Lists, fullListButton_);
    connect(openButton_, &QPushButton::clicked, this, [this] { files_->Open(); });
    connect(personalListButton_, &QPushButton::clicked, this, &MainWindow::PersonalList);
    connect(showButton_, &QPushButton::clicked, this, &MainWindow::ShowModify);
    connect(addEntryButton_, &QPushButton::clicked, this, &MainWindow::Add);
    connect(deleteButton_, &QPushButton::clicked, this, &MainWindow::Delete);
    connect(searchButton_, &QPushButton::clicked, this, &MainWindow::Search);
    connect(fullListButton_, &QPushButton::clicked, this, &MainWindow::FullList);

    for (int i = 0; i < kKanaTabCount; ++i) {
        auto* tab = new QPushButton(KanaTabCaption(i), central_);
        tab->setObjectName(QStringLiteral("KanaTab%1").arg(i));
        tab->setAutoDefault(false);
        tab->setFocusPolicy(Qt::TabFocus);
        tab->setToolTip(i == kOtherTab ? tr("読みが英字や数字で始まる人")
                                       : tr("読みが%1行の人").arg(KanaTabCaption(i)));
        connect(tab, &QPushButton::clicked, this, [this, i] { SelectKanaTab(i); });
        Control(Command::Lists, tab);
        kanaTabs_[static_cast<std::size_t>(i)] = tab;
    }
}

void MainWindow::BuildEntryList() {
    searchTermLabel_ = new QLabel(central_);
    searchTermLabel_->setObjectName(QStringLiteral("SearchTermLabel"));
    searchTermLabel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    searchTermLabel_->setTextFormat(Qt::PlainText);
    searchTermLabel_->hide();

    entryList_ = new HintList(central_);
    entryList_->setObjectName(QStringLiteral("EntryList"));
    entryList_->setAccessibleName(tr("一覧"));
    entryList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    entryList_->setFont(ListFont());
    entryList_->setUniformItemSizes(true);
    entryList_->setTextElideMode(Qt::ElideNone);
    entryList_->installEventFilter(this);
    listView_ = std::make_unique<EntryListView>(*entryList_, session_.directory);
    connect(entryList_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid()) {
                    LineClicked(current.row());
                } else {
                    SyncCurrentEntry();
                }
            });
    // Ctrl+click can unselect the line the user is on.
    connect(entryList_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &MainWindow::SyncCurrentEntry);
    connect(entryList_, &QAbstractItemView::doubleClicked, this, [this] { ShowModify(); });
    entryList_->viewport()->installEventFilter(this);

    listCountLabel_ = new QLabel(central_);
    listCountLabel_->setObjectName(QStringLiteral("ListCountLabel"));
    listCountLabel_->setTextFormat(Qt::PlainText);

    // A right-click picks the line under the pointer first (the list's own press does that),
    // unless it is one of several selected: then the menu acts on them all.
    listMenu_ = new KanaMenu(this);
    listMenu_->setObjectName(QStringLiteral("ListMenu"));
    auto* listMenu = static_cast<KanaMenu*>(listMenu_);
    connect(Controlled(Command::Show, listMenu->AddItem(tr("表示/変更(&M&ｺ)"))),
            &QAction::triggered, this, &MainWindow::ShowModify);
    connect(Controlled(Command::Delete, listMenu->AddItem(tr("削除(&D&ｻ)"))), &QAction::triggered,
            this, &MainWindow::Delete);
    connect(Controlled(Command::Show, listMenu->AddItem(tr("ダイヤル(&T&ﾀ)"))), &QAction::triggered,
            this, [this] { Dial(false); });
    connect(Controlled(Command::Files, listMenu->AddItem(tr("印刷(&P&ｲ)…"))), &QAction::triggered,
            this, [this] { Print(false); });
    connect(listView_.get(), &EntryListView::LinesOutOfDate, this,
            &MainWindow::ShowCurrentViewAgain);
    // Whatever reset the directory (new, open, a replace receive or import), its entries show
    // in the full list.
    connect(listView_.get(), &EntryListView::EntriesReset, this, [this] {
        keptRecord_ = -1;
        FullList();
    });
}

void MainWindow::BuildRecordPanel() {
    static_assert(kRecordPanelFields.size() == layout::kPanelRowCount);
    for (int i = 0; i < layout::kPanelRowCount; ++i) {
        auto* caption =
            new QLabel(FormCaptionOf(kRecordPanelFields[static_cast<std::size_t>(i)]), central_);
        caption->setObjectName(QStringLiteral("PanelCaption%1").arg(i));
        panelCaptions_[static_cast<std::size_t>(i)] = caption;
        auto* value = new QLabel(central_);
        value->setObjectName(QStringLiteral("PanelValue%1").arg(i));
        value->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        value->setTextFormat(Qt::PlainText);  // entries are data, never markup
        value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        value->setFont(PanelFont());
        KeepCutTextInTooltip(value);
        panelValues_[static_cast<std::size_t>(i)] = value;
    }
    panelMarks_ = new QLabel(central_);
    panelMarks_->setObjectName(QStringLiteral("PanelMarks"));
    panelMarks_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panelMarks_->setTextFormat(Qt::PlainText);
    panelMarks_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    panelMarks_->setFont(PanelFont());
    KeepCutTextInTooltip(panelMarks_);  // longer captions of another language may not fit
    panel_ = std::make_unique<RecordPanel>(panelValues_, panelMarks_, session_.directory);

    phonePicture_ = MakeImageTel(central_);
    carrierPicture_ = MakeCarrierPicture(central_);
    phonePicture_->setToolTip(tr("選んだ人に電話をかけます"));
    carrierPicture_->setToolTip(tr("NCC番号を付けて電話をかけます"));
    Control(Command::Show, phonePicture_);
    Control(Command::Show, carrierPicture_);
    connect(phonePicture_, &PictureButton::Released, this, [this] { Dial(false); });
    connect(carrierPicture_, &PictureButton::Released, this, [this] { Dial(true); });
}

QFrame* MainWindow::TabBar(int tab) const {
    return geometry_->Lines().tabBars.at(static_cast<std::size_t>(tab)).frame;
}

void MainWindow::Load(const QString& commandLine) {
    scale_ = MeasureScaleFactors(this);
    geometry_->ApplyLayout(scale_);
    geometry_->ApplyPlacement(session_.settings.placement);
    dialler_->scale = scale_;
    link_->SetScale(scale_);
    ShowCarrierButton();
    session_.view.currentTab = 0;
    FullList();
    if (commandLine.isEmpty()) {
        UpdateTitle();
        return;
    }
    // The title names the file while it is read; a file that another copy has open, or of
    // which nothing can be read, leaves this one untitled.
    setWindowTitle(TitleFor(commandLine));
    show();
    repaint();
    files_->OpenPath(commandLine);
    UpdateTitle();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (geometry_) {
        geometry_->ApplyResizeRules();
    }
}

// ---- vCard and CSV --------------------------------------------------------------------------

namespace {
// Enough of a file's start to tell a directory file from a vCard or CSV file.
constexpr qint64 kFormatProbeBytes = 64 * 1024;
}  // namespace

void MainWindow::Import() {
    ExchangeContext ctx{session_.directory.Tables(), prompter_, session_.exportChoice, this, {}};
    if (const std::optional<ImportResult> result = RunImport(ctx)) {
        AppendImported(*result);
    }
}

void MainWindow::AppendImported(const ImportResult& result) {
    // One step to undo; the reader never hands out more records than there are free slots.
    const int added =
        history_->AppendEntries(tr("取込み (%1件)").arg(result.records.size()), result.records);
    Q_ASSERT(added == static_cast<int>(result.records.size()));
    ShowImportReport(this, result.report);
}

void MainWindow::Export() {
    ExchangeContext ctx{session_.directory.Tables(), prompter_, session_.exportChoice, this, {},
                        session_.file.currentFile};
    RunExport(ctx, RebuildReadingIndex(session_.directory.Tables(), session_.secret.visible),
              SelectedRecords());
}

void MainWindow::OpenDropped(const QString& path) {
    // It comes from a queued call: a transfer may have begun since the drop.
    if (!Can(Command::Files)) {
        return;
    }
    // Read once, through the import's own checks: a FIFO or a device is refused before it is
    // opened, and no more than an import may hold is taken in.
    ExchangeContext ctx{session_.directory.Tables(), prompter_, session_.exportChoice, this, {}};
    const std::optional<QByteArray> bytes = ReadImportFile(ctx, path);
    if (!bytes) {
        return;
    }
    const QByteArrayView start =
        QByteArrayView(*bytes).first(std::min<qsizetype>(bytes->size(), kFormatProbeBytes));
    if (start.isEmpty() || DetectFormat(start) == SourceFormat::Directory) {
        if (files_->MayDiscardChanges()) {
            files_->OpenPath(path);
        }
        return;
    }
    if (const std::optional<ImportResult> result = ImportBytes(ctx, *bytes)) {
        AppendImported(*result);
    }
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (Can(Command::Files) && urls.size() == 1 && urls.first().isLocalFile()) {
        event->acceptProposedAction();
    }
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile()) {
        return;
    }
    event->acceptProposedAction();
    // Out of the drop's own event: the open and import ask questions in modal boxes.
    const QString path = urls.first().toLocalFile();
    QTimer::singleShot(0, this, [this, path] { OpenDropped(path); });
}

std::vector<int> MainWindow::ListedRecords() const {
    return listView_->Listed();
}

void MainWindow::Print(bool preview) {
    // "The listed entries" are the lines the list shows now: a kana row, the full list or the
    // search results, each already in reading order.
    const std::vector<int> listed = ListedRecords();
    const std::vector<int> selected = SelectedRecords();
    const PrintContext ctx{session_.directory.Tables(),
                           listed,
                           selected,
                           session_.file.currentFile,
                           session_.secret.visible,
                           session_.settings.print};
    if (const DeviceFunctions* devices =
            LoadDevicesOrSay(hooks_.devices, prompter_, this, QString())) {
        // Every outcome but a finished print has been told to the user; the window is the same.
        static_cast<void>(devices->runPrint(this, prompter_, ctx, preview));
    }
}

std::vector<int> MainWindow::SelectedRecords() const {
    return listView_->Selected();
}

void MainWindow::OpenListMenu(QPoint at, bool fromKeyboard) {
    if (fromKeyboard) {
        const QModelIndex current = entryList_->currentIndex();
        at = current.isValid() ? entryList_->visualRect(current).bottomLeft() : QPoint(0, 0);
    }
    // The entry count changes on ways that tell nobody (a read): ask again as the menu opens.
    UpdateCommands();
    listMenu_->popup(entryList_->viewport()->mapToGlobal(at));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The pointer's menu comes to the viewport, the menu key's to the list.
    if (event->type() == QEvent::ContextMenu &&
        (watched == entryList_ || watched == entryList_->viewport())) {
        const auto* menu = static_cast<QContextMenuEvent*>(event);
        const QPoint at = watched == entryList_
                              ? entryList_->viewport()->mapFrom(entryList_, menu->pos())
                              : menu->pos();
        OpenListMenu(at, menu->reason() == QContextMenuEvent::Keyboard);
        return true;
    }
    if (watched == entryList_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
            const int tab = session_.view.currentTab;
            if (session_.view.listView == ListView::Personal && Can(Command::Lists)) {
                if (key->key() == Qt::Key_Right && tab < kOtherTab) {
                    SelectKanaTab(tab + 1);
                    return true;
                }
                if (key->key() == Qt::Key_Left && tab > 0) {
                    SelectKanaTab(tab - 1);
                    return true;
                }
            }
            // 表示 is the window's default button.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                if (showButton_->isEnabled()) {
                    ShowModify();
                }
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- Shut-down --------------------------------------------------------------------------------

void MainWindow::Exit() {
    if (session_.file.changed && !files_->AskToSaveChanges()) {
        return;
    }
    session_.file.changed = false;
    close();
}

bool MainWindow::Unload() {
    const std::optional<WindowPlacement> placement = geometry_->PlacementToStore();
    if (placement) {
        session_.settings.placement = *placement;
    }
    secrets_->PrepareForWrite();
    if (hooks_.writeSettings) {
        const QString error = hooks_.writeSettings(session_.settings, placement.has_value());
        if (!error.isEmpty()) {
            prompter_.Message(this, QString(), error, BoxIcon::Exclamation, BoxButtons::Ok);
        }
    }
    if (session_.file.changed && !files_->AskToSaveChanges()) {
        return false;
    }
    if (hooks_.closeHelp) {
        hooks_.closeHelp();
    }
    return true;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A transfer or a dial in progress ends through its own window first; the window manager
    // can still ask the main window to close.
    if (!Can(Command::Files)) {
        prompter_.Beep();
        event->ignore();
        return;
    }
    if (!Unload()) {
        event->ignore();
        return;
    }
    event->accept();
}

// ---- Modem --------------------------------------------------------------------------------------

void MainWindow::ShowCarrierButton() {
    const bool carrier = !session_.settings.dial.carrierPrefix.isEmpty();
    carrierPicture_->setVisible(carrier);
    carrierDialMenu_->setVisible(carrier);
}

void MainWindow::DialSetup() {
    if (RunDialSetup(*dialler_)) {
        ShowCarrierButton();
    }
}

void MainWindow::Dial(bool useCarrierPrefix) {
    const int r = session_.view.currentEntry;
    if (r < 0 || r >= session_.directory.Tables().Count()) {
        return;
    }
    if (DialWindow* window = OpenDialWindow(
            *dialler_, session_.directory.Tables().At(r)[Field::Phone], useCarrierPrefix)) {
        connect(window, &DialWindow::Closed, this, &MainWindow::UpdateCommands);
        UpdateCommands();
    }
}

}  // namespace qomvar
