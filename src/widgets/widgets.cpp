// SPDX-License-Identifier: MIT
#include "widgets/widgets.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QWindow>

#include "widgets/accessibleroles.h"

namespace qomvar {

LineControl::LineControl(QWidget* parent, const QColor& colour) : QWidget(parent), colour_(colour) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    MarkAsDecoration(this);
}

void LineControl::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), colour_);
}

void TabOntoCheckedOptions(QWidget* form) {
    const QList<QRadioButton*> options = form->findChildren<QRadioButton*>();
    const auto update = [options] {
        for (QRadioButton* option : options) {
            bool groupChecked = false;
            for (const QRadioButton* other : options) {
                groupChecked |= other->parent() == option->parent() && other->isChecked();
            }
            option->setFocusPolicy(option->isChecked() || !groupChecked ? Qt::StrongFocus
                                                                        : Qt::ClickFocus);
        }
    };
    for (QRadioButton* option : options) {
        QObject::connect(option, &QAbstractButton::toggled, form, update);
    }
    update();
}

void CentreOnScreen(QWidget* window, QPoint offset) {
    // A window not yet shown reports the screen of the window it belongs to, else the primary.
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    const QRect s = screen->geometry();
    window->move(s.left() + (s.width() - window->width()) / 2 + offset.x(),
                 s.top() + (s.height() - window->height()) / 2 + offset.y());
}

void CentreOver(QWidget* window, const QWidget& other) {
    const QRect m = other.frameGeometry();
    window->move(m.left() + m.width() / 2 - window->width() / 2,
                 m.top() + m.height() / 2 - window->height() / 2);
}

void AddRaisedBorder(QWidget* window, const QString& name, int greyWidthPixels) {
    const int w = window->width();
    const int h = window->height();
    const int g = greyWidthPixels;
    const struct {
        QRect rect;
        QColor colour;
    } lines[] = {
        {{0, 0, w, 1}, Qt::white},
        {{0, 0, 1, h}, Qt::white},
        {{0, h - g, w, g}, kShadowGrey},
        {{w - g, 0, g, h}, kShadowGrey},
    };
    int i = 0;
    for (const auto& l : lines) {
        auto* line = new LineControl(window, l.colour);
        line->setObjectName(name + QString::number(i++));
        line->setGeometry(l.rect);
    }
}

QStringList FixedPitchFamilies() {
    return {QStringLiteral("IPAGothic"), QStringLiteral("MS Gothic"),
            QStringLiteral("ＭＳ ゴシック")};
}

QStringList ProportionalFamilies() {
    return {QStringLiteral("IPAPGothic"), QStringLiteral("MS UI Gothic"),
            QStringLiteral("IPAGothic")};
}

QFont FixedPitchFont(const QFont& base) {
    QFont f = base;
    f.setFamilies(FixedPitchFamilies());
    // Where none of the families is installed, the font matcher still picks a fixed-pitch one.
    f.setFixedPitch(true);
    f.setStyleHint(QFont::Monospace);
    return f;
}

QFont ProportionalFont(const QFont& base) {
    QFont f = base;
    f.setFamilies(ProportionalFamilies());
    return f;
}

QFont SystemFont() {
    return QGuiApplication::font();
}

QFont FixedSysFont() {
    // A copy keeps the program font's size as it is given, in pixels or in points.
    return FixedPitchFont(SystemFont());
}

WaitPointer::WaitPointer() {
    for (const QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isExposed()) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            set_ = true;
            return;
        }
    }
}

WaitPointer::~WaitPointer() {
    if (set_) {
        QGuiApplication::restoreOverrideCursor();
    }
}

}  // namespace qomvar
