// SPDX-License-Identifier: MIT
#pragma once
// Building blocks shared by the forms (captions with two access keys come from
// widgets/accesskeys.h; colours, fonts, placement and the raised border from widgets/widgets.h):
// lines placed in twips and the Shift-JIS byte limit of one-line boxes.

#include <QColor>
#include <QLabel>
#include <QString>
#include <QValidator>
#include <QWidget>

#include "widgets/accesskeys.h"
#include "widgets/widgets.h"
#include "widgets/windowadjust.h"

class QAbstractButton;
class QLineEdit;

namespace qomvar {

// Adds a line from its design coordinates in twips, scaled by the line adjustment; widthPixels
// is its thickness.
LineControl* AddLine(QWidget* form, const QString& name, const TwipsLine& design,
                     const ScaleFactors& f, const QColor& colour, int widthPixels = 1);

// Grey background and the title.
void SetUpForm(QWidget* form, const QString& title);

// Called once every control is placed: grows the form where a control that keeps its size (a
// drop-down list, a picture) would stick out of a form scaled down for a small font, fixes the
// size, and draws the raised frame RaisedBorder0..RaisedBorder3 along the client edges (white top
// and left, grey bottom and right, greyWidthPixels wide; none for 0).
void FinishForm(QWidget* form, int greyWidthPixels);

// The length in Shift-JIS bytes that text will take; a character Shift-JIS cannot hold counts
// as two, like any other full-width character.
qsizetype SjisLength(QStringView text);

// Keeps a one-line box within a number of Shift-JIS bytes. Typed or pasted text beyond the
// limit is cut at the limit by whole characters; shortening is always allowed, even of a text
// that the program put in over the limit. Line breaks in pasted text are dropped.
class SjisByteLimit : public QValidator {
  public:
    SjisByteLimit(QLineEdit* edit, qsizetype maxBytes);

    State validate(QString& input, int& pos) const override;

    // Puts text in the box whole, even beyond the limit: the limit is one of input only, and a
    // stored value shown for editing must not lose its end.
    void SetText(const QString& text);

  private:
    QLineEdit* edit_;
    qsizetype maxBytes_;
    QString previous_;  // the box's text before the change being validated
};

// A picture that reports clicks (press and release over it).
class PictureLabel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

  signals:
    void Clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace qomvar
