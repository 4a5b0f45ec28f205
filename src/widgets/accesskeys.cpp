// SPDX-License-Identifier: MIT
#include "widgets/accesskeys.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMenuBar>
#include <QShortcut>

namespace qomvar {
namespace {
const char* const kKanaProperty = "qomvarKanaKey";
const char* const kClicksAtOnceProperty = "qomvarClicksAtOnce";

QKeySequence AltKey(QChar key) {
    return QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(key.unicode())));
}

// Qt answers a button's access key with animateClick(), which shows the button pressed and
// clicks it only 100 ms later; the key acts at once instead, as Return does. A key two buttons
// share still moves the focus between them, as Qt does it.
class ClickAtOnce : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Shortcut) {
            return false;
        }
        auto* button = qobject_cast<QAbstractButton*>(watched);
        const auto* shortcut = static_cast<QShortcutEvent*>(event);
        if (!button || shortcut->isAmbiguous()) {
            return false;
        }
        // A held key presses once, as with Return: repeating a delete or a send is never meant.
        button->setShortcutAutoRepeat(shortcut->shortcutId(), false);
        button->click();
        return true;
    }
};
}  // namespace

Caption ParseCaption(const QString& caption) {
    // The first "&" marks the Latin key (kept for Qt), a second one the kana key (removed); a
    // first one before a kana character marks the kana key alone.
    Caption c;
    int amps = 0;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar ch = caption[i];
        if (ch == u'&' && i + 1 < caption.size()) {
            if (caption[i + 1] == u'&') {  // "&&" is a literal ampersand
                c.text += QStringLiteral("&&");
                ++i;
                continue;
            }
            if (++amps == 1 && caption[i + 1].unicode() > 0x7f) {
                // The kana key alone: no Latin key, and the "()" that held it goes too.
                c.kana = caption[++i];
                amps = 2;
                if (c.text.endsWith(u'(') && i + 1 < caption.size() && caption[i + 1] == u')') {
                    c.text.chop(1);
                    ++i;
                }
            } else if (amps == 1) {
                c.text += ch;
            } else if (amps == 2) {
                c.kana = caption[i + 1];
                ++i;  // the kana key is not shown
            }
            continue;
        }
        c.text += ch;
    }
    return c;
}

void ApplyCaption(QAbstractButton* button, const QString& caption) {
    const Caption c = ParseCaption(caption);
    button->setText(c.text);
    if (!button->property(kClicksAtOnceProperty).toBool()) {
        button->setProperty(kClicksAtOnceProperty, true);
        button->installEventFilter(new ClickAtOnce(button));
    }
    if (!c.kana.isNull()) {
        auto* shortcut = new QShortcut(AltKey(c.kana), button);
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setAutoRepeat(false);
        QObject::connect(shortcut, &QShortcut::activated, button, [button] {
            if (button->isVisible() && button->isEnabled()) {
                button->click();
            }
        });
    }
}

QAction* KanaMenu::AddItem(const QString& caption, const QKeySequence& shortcut) {
    const Caption c = ParseCaption(caption);
    QAction* action = addAction(c.text);
    if (!c.kana.isNull()) {
        action->setProperty(kKanaProperty, QString(c.kana));
    }
    action->setShortcut(shortcut);
    return action;
}

KanaMenu* KanaMenu::AddSubMenu(const QString& caption) {
    const Caption c = ParseCaption(caption);
    auto* menu = new KanaMenu(c.text, this);
    addMenu(menu);
    if (!c.kana.isNull()) {
        menu->menuAction()->setProperty(kKanaProperty, QString(c.kana));
    }
    return menu;
}

void KanaMenu::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    if (typed.size() == 1) {
        for (QAction* action : actions()) {
            if (action->isEnabled() && action->isVisible() &&
                action->property(kKanaProperty).toString() == typed) {
                if (action->menu()) {
                    setActiveAction(action);  // opens the submenu at once
                    return;
                }
                action->trigger();
                close();
                return;
            }
        }
    }
    QMenu::keyPressEvent(event);
}

KanaMenu* AddKanaMenu(QMenuBar* bar, const QString& caption) {
    const Caption c = ParseCaption(caption);
    auto* menu = new KanaMenu(c.text, bar);
    bar->addMenu(menu);
    if (!c.kana.isNull() && bar->parentWidget()) {
        auto* shortcut = new QShortcut(AltKey(c.kana), bar->parentWidget());
        QObject::connect(shortcut, &QShortcut::activated, bar,
                         [bar, menu] { bar->setActiveAction(menu->menuAction()); });
    }
    return menu;
}

}  // namespace qomvar
