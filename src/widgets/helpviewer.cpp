// SPDX-License-Identifier: MIT
#include "widgets/helpviewer.h"
#include "widgets/colourscheme.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include "widgets/accesskeys.h"
#include "widgets/widgets.h"

namespace qomvar {

namespace {
// The window's size in characters of its font, so it suits any screen resolution.
constexpr int kWidthInChars = 50;
constexpr int kHeightInLines = 36;
// Prose reads more easily a little larger than the dialogs' text.
constexpr double kTextScale = 1.2;
constexpr int kOffsetFromParent = 48;
}  // namespace

HelpViewer::HelpViewer(QStringList searchDirs, QObject* parent)
    : QObject(parent), searchDirs_(std::move(searchDirs)) {}

HelpViewer::~HelpViewer() {
    delete window_.data();
}

QStringList HelpViewer::DefaultHelpDirs() {
    const QString exeDir = QCoreApplication::applicationDirPath();
    QStringList dirs{exeDir + QStringLiteral("/help"),
                     QDir::cleanPath(exeDir + QStringLiteral("/../share/qomvar/help"))};
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::AppDataLocation)) {
        dirs << data + QStringLiteral("/help");
    }
    return dirs;
}

QString HelpViewer::FindHelpFile() const {
    for (const QString& dir : searchDirs_) {
        const QFileInfo info(QDir(dir).filePath(fileName_));
        if (!dir.isEmpty() && info.isFile() && info.isReadable()) {
            return info.absoluteFilePath();
        }
    }
    return {};
}

void HelpViewer::BuildWindow() {
    auto* window = new QWidget(nullptr, Qt::Window);
    window->setObjectName(QStringLiteral("HelpWindow"));
    window->setAttribute(Qt::WA_DeleteOnClose, false);

    browser_ = new QTextBrowser(window);
    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    browser_->setAccessibleName(tr("ヘルプの本文"));
    browser_->setOpenExternalLinks(true);
    QFont font = ProportionalFont(browser_->font());
    if (font.pointSizeF() > 0) {
        font.setPointSizeF(font.pointSizeF() * kTextScale);
    }
    browser_->setFont(font);
    // The help page has colours of its own, chosen for a light page: in a dark or high-contrast
    // palette it keeps that page rather than show dark headings on a dark ground.
    if (!KeepsFixedColours(browser_->palette())) {
        QPalette page = browser_->palette();
        page.setColor(QPalette::Base, Qt::white);
        page.setColor(QPalette::Text, Qt::black);
        page.setColor(QPalette::Link, QColor(0, 0, 238));
        page.setColor(QPalette::LinkVisited, QColor(85, 26, 139));
        browser_->setPalette(page);
    }

    // Through ApplyCaption, so that their access keys act at once as the other windows' do.
    auto* contents = new QPushButton(window);
    ApplyCaption(contents, tr("目次(&C)"));
    contents->setObjectName(QStringLiteral("HelpContentsButton"));
    auto* back = new QPushButton(window);
    ApplyCaption(back, tr("戻る(&B)"));
    back->setObjectName(QStringLiteral("HelpBackButton"));
    auto* forward = new QPushButton(window);
    ApplyCaption(forward, tr("進む(&F)"));
    forward->setObjectName(QStringLiteral("HelpForwardButton"));
    auto* close = new QPushButton(tr("閉じる"), window);
    close->setObjectName(QStringLiteral("HelpCloseButton"));
    back->setEnabled(false);
    forward->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(window);
    layout->addLayout(buttons);
    layout->addWidget(browser_);

    connect(contents, &QPushButton::clicked, browser_, [this] {
        browser_->setSource(QUrl::fromLocalFile(FindHelpFile()));
        browser_->verticalScrollBar()->setValue(0);
    });
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    connect(close, &QPushButton::clicked, window, &QWidget::close);
    // A window of its own, it closes on the keys a dialog and a document window close on.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto* shortcut = new QShortcut(keys, window);
        connect(shortcut, &QShortcut::activated, window, &QWidget::close);
    }
    connect(browser_, &QTextBrowser::sourceChanged, window, [this, window] {
        const QString title = browser_->documentTitle();
        window->setWindowTitle(title.isEmpty() ? tr("ヘルプ") : title);
    });

    const QFontMetrics metrics(font);
    window->resize(metrics.horizontalAdvance(QStringLiteral("あ")) * kWidthInChars,
                   metrics.lineSpacing() * kHeightInLines);
    window_ = window;
}

bool HelpViewer::ShowContents(QWidget* parent) {
    const QString path = FindHelpFile();
    if (path.isEmpty()) {
        return false;
    }
    const bool first = window_.isNull();
    if (first) {
        BuildWindow();
    }
    browser_->setSource(QUrl::fromLocalFile(path));
    browser_->verticalScrollBar()->setValue(0);

    if (first && parent != nullptr) {
        // Beside the main window's top-left corner, kept on the main window's screen.
        QRect r(parent->frameGeometry().topLeft() + QPoint(kOffsetFromParent, kOffsetFromParent),
                window_->size());
        if (const QScreen* screen = parent->screen()) {
            const QRect area = screen->availableGeometry();
            r.setSize(r.size().boundedTo(area.size()));
            r.moveRight(std::min(r.right(), area.right()));
            r.moveBottom(std::min(r.bottom(), area.bottom()));
            r.moveLeft(std::max(r.left(), area.left()));
            r.moveTop(std::max(r.top(), area.top()));
        }
        window_->setGeometry(r);
    }
    window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    window_->show();
    window_->raise();
    window_->activateWindow();
    return true;
}

void HelpViewer::Close() {
    if (window_ != nullptr) {
        window_->close();
    }
}

}  // namespace qomvar
