/*
 * Splits a caption carrying two Alt keys into the shown text and a second key, then ties that key
 * to a click through a window-level shortcut.
 */
#include "link/accesskeys.h"

#include <QAbstractButton>
#include <QShortcut>

namespace qomvar {

TwoKeyCaption SplitTwoKeyCaption(const QString& caption) {
    // The second access key is the last "&" followed by a character, after a first one.
    const qsizetype first = caption.indexOf(QLatin1Char('&'));
    // Starting at first + 2 skips the first key: in "X(&A&ｱ)" first is 2 and second is 4, giving
    // "X(&A)" and ｱ.
    const qsizetype second = first < 0 ? -1 : caption.indexOf(QLatin1Char('&'), first + 2);
    if (second < 0 || second + 1 >= caption.size()) {
        return {caption, QChar()};
    }
    TwoKeyCaption out;
    out.kana = caption[second + 1];
    out.shown = caption.left(second) + caption.mid(second + 2);
    return out;
}

void SetTwoKeyCaption(QAbstractButton* button, const QString& caption) {
    const TwoKeyCaption c = SplitTwoKeyCaption(caption);
    button->setText(c.shown);
    if (!c.kana.isNull()) {
        auto* shortcut = new QShortcut(
            QKeySequence(QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(c.kana.unicode()))),
            button->window());
        shortcut->setObjectName(button->objectName() + QStringLiteral("Kana"));
        QObject::connect(shortcut, &QShortcut::activated, button, [button] {
            // The shortcut belongs to the window, so it can fire while the button is hidden.
            if (button->isVisible() && button->isEnabled()) {
                button->click();
            }
        });
    }
}

}  // namespace qomvar
