// SPDX-License-Identifier: MIT
#include "widgets/screenfit.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace qomvar {
namespace {

// Room left for the title bar and borders, which the window system adds around the client area
// and which are not known before the window is shown.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 40;
constexpr const char* kFittedProperty = "qomvarFittedOnScreen";

QList<QWidget*> FocusOrder(QWidget* window) {
    QList<QWidget*> order;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (w->focusPolicy() != Qt::NoFocus && window->isAncestorOf(w)) {
            order.append(w);
        }
    }
    return order;
}

// Moves everything the window holds into content, where it keeps its place.
void MoveContents(QWidget* window, QWidget* content) {
    const QList<QWidget*> children = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    if (QLayout* layout = window->layout()) {
        // Takes the layout from the window along with the widgets it manages.
        content->setLayout(layout);
    }
    for (QWidget* child : children) {
        if (child->parentWidget() != window || child->isWindow()) {
            continue;
        }
        const QRect place = child->geometry();
        const bool hidden = child->isHidden();
        child->setParent(content);
        child->setGeometry(place);
        child->setHidden(hidden);
    }
}

void KeepOnScreen(QWidget* window, const QRect& free) {
    const int x = std::clamp(window->x(), free.left(),
                             std::max(free.left(), free.right() + 1 - window->width()));
    const int y =
        std::clamp(window->y(), free.top(),
                   std::max(free.top(), free.bottom() + 1 - window->height() - kFrameHeight));
    window->move(x, y);
}

}  // namespace

void FitOnScreen(QWidget* window) {
    QScreen* const screen = window->screen();
    if (!screen || window->property(kFittedProperty).toBool()) {
        return;
    }
    window->setProperty(kFittedProperty, true);
    const QRect free = screen->availableGeometry();
    const QSize room(free.width() - kFrameWidth, free.height() - kFrameHeight);
    const QSize size = window->size();
    if (size.width() <= room.width() && size.height() <= room.height()) {
        return;
    }
    QSize least = window->minimumSize();
    if (const QLayout* layout = window->layout()) {
        least = least.expandedTo(layout->totalMinimumSize());
    }
    const bool fixed = window->minimumSize() == window->maximumSize();
    if (!fixed && least.width() <= room.width() && least.height() <= room.height()) {
        window->resize(size.boundedTo(room));
        KeepOnScreen(window, free);
        return;
    }
    // The main window and message boxes have layouts of their own that cannot be moved.
    if (qobject_cast<QMainWindow*>(window) || qobject_cast<QMessageBox*>(window)) {
        return;
    }
    const QList<QWidget*> order = FocusOrder(window);
    const QPointer<QWidget> focus = window->focusWidget();
    const bool laidOut = window->layout() != nullptr;

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("ScrolledContents"));
    MoveContents(window, content);
    if (!laidOut) {
        content->setFixedSize(size);
    }
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    auto* scroll = new QScrollArea(window);
    scroll->setObjectName(QStringLiteral("ScrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(laidOut);
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    scroll->show();

    for (qsizetype i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(order[i - 1], order[i]);
    }
    if (focus) {
        focus->setFocus();
    }
    const int bar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window);
    const QSize whole = size + QSize(bar, bar);
    window->setMaximumSize(whole);
    window->resize(whole.boundedTo(room));
    KeepOnScreen(window, free);
}

bool ScreenFitter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        const Qt::WindowType type = w->windowType();
        if (type == Qt::Window || type == Qt::Dialog) {
            FitOnScreen(w);
        }
    }
    return QObject::eventFilter(watched, event);
}

void FitWindowsOnScreen() {
    static QPointer<ScreenFitter> fitter;
    if (!fitter) {
        fitter = new ScreenFitter(qApp);
        qApp->installEventFilter(fitter);
    }
}

}  // namespace qomvar
