#pragma once
// Captions with two access keys, "X(&A&ｱ)": the button shows "X(&A)" so the Latin key works
// with Alt, and Alt with the kana key is added as a second shortcut (it fires where the keyboard
// layout delivers that kana character, as a kana layout on X11 or Windows does).

#include <QString>

class QAbstractButton;

namespace qomvar {

struct TwoKeyCaption {
    QString shown;  // "X(&A)"
    QChar kanaKey;  // 'ｱ', or null when the caption has no second key
};

TwoKeyCaption SplitTwoKeyCaption(const QString& caption);

// Sets the caption on button and adds the kana shortcut, which clicks it.
void SetTwoKeyCaption(QAbstractButton* button, const QString& caption);

}  // namespace qomvar
