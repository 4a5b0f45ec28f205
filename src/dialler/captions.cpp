/*
 * Cuts the second access key out of a button caption and gives it back as a window shortcut that
 * clicks the button.
 */
#include "dialler/captions.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QShortcut>

namespace qomvar {

TwoKeyCaption SplitTwoKeyCaption(const QString& caption) {
    // "...(&L&K)": the second "&K" is dropped from what is shown.
    if (caption.size() >= 6 && caption.endsWith(u')')) {
        // The tail "(&A&ｱ)" is six characters long. For "X(&A&ｱ)", seven in all, open is 1: the
        // first four characters plus ")" give "X(&A)", and the key is at index 5.
        const qsizetype open = caption.size() - 6;
        if (caption[open] == u'(' && caption[open + 1] == u'&' && caption[open + 3] == u'&') {
            return {caption.left(open + 3) + u')', caption[open + 4]};
        }
    }
    return {caption, QChar()};
}

void SetTwoKeyCaption(QAbstractButton* button, const QString& caption) {
    const TwoKeyCaption split = SplitTwoKeyCaption(caption);
    button->setText(split.shown);
    if (split.kanaKey.isNull()) {
        return;
    }
    auto* shortcut = new QShortcut(
        QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(split.kanaKey.unicode()))),
        button->window());
    // With button as the context, the connection ends when the button is destroyed, though the
    // shortcut belongs to the window.
    QObject::connect(shortcut, &QShortcut::activated, button, [button] {
        if (button->isEnabled() && button->isVisible()) {
            button->click();
        }
    });
}

}  // namespace qomvar
