// SPDX-License-Identifier: MIT
#pragma once
// Captions with two access keys, written "表示(&H&ﾋ)": the Latin letter works with Alt as Qt's
// mnemonic, the kana character is a second shortcut (Alt + the key that types it, which is what a
// Japanese keyboard in kana mode sends).

#include <QChar>
#include <QMenu>
#include <QString>

class QAbstractButton;
class QMenuBar;
class QWidget;

namespace qomvar {

struct Caption {
    QString text;  // Qt form, one "&" before the Latin key: "表示(&H)"
    QChar kana;    // the second key, or null
};

// A caption may carry its kana key alone, "ヘルプ(&ﾍ)": it then shows without the parentheses
// and has no Latin key.
Caption ParseCaption(const QString& caption);

// Sets the button's caption; either key clicks it at once while its window is active.
void ApplyCaption(QAbstractButton* button, const QString& caption);

// A menu whose items answer their kana key too while the menu is open.
class KanaMenu : public QMenu {
    Q_OBJECT
  public:
    using QMenu::QMenu;
    // Adds an item captioned "新規作成(&N&ﾆ)", with a shortcut shown beside it if given.
    QAction* AddItem(const QString& caption, const QKeySequence& shortcut = {});
    // Adds a submenu; its kana key opens it as its Latin key does.
    KanaMenu* AddSubMenu(const QString& caption);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// Adds a menu titled "ﾌｧｲﾙ(&F&ﾌ)" to bar; Alt + its kana key opens it.
KanaMenu* AddKanaMenu(QMenuBar* bar, const QString& caption);

}  // namespace qomvar
