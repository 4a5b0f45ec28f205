#pragma once
// Captions with two access keys, written "X(&A&ｱ)": the button shows "X(&A)" so the Latin
// letter works with Alt as usual, and Alt with the kana character becomes a second shortcut.
// The kana shortcut fires where the keyboard in kana mode produces that half-width kana (a
// JIS keyboard with kana lock on Windows or X11); elsewhere only the Latin key is available.

#include <QString>

class QAbstractButton;

namespace qomvar {

struct TwoKeyCaption {
    QString shown;  // the caption with only the Latin access key
    QChar kana;     // the second key; null when the caption has none
};

TwoKeyCaption SplitTwoKeyCaption(const QString& caption);

// Sets the button's text and adds the kana shortcut, which clicks the button.
void SetTwoKeyCaption(QAbstractButton* button, const QString& caption);

}  // namespace qomvar
