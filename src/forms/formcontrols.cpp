// SPDX-License-Identifier: MIT
#include "forms/formcontrols.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMouseEvent>
#include <QShortcut>
#include <algorithm>

#include "phonebook/sjis.h"
#include "widgets/colourscheme.h"
#include "widgets/twips.h"

namespace qomvar {

// The ends may come in either order, as min and max sort them. A horizontal line has a height of
// 0, which is raised to widthPixels; a vertical line gets its width the same way.
LineControl* AddLine(QWidget* form, const QString& name, const TwipsLine& design,
                     const ScaleFactors& f, const QColor& colour, int widthPixels) {
    const TwipsLine l = AdjustLineCoords(design, f);
    const int x1 = TwipsToPixels(std::min(l.x1, l.x2));
    const int x2 = TwipsToPixels(std::max(l.x1, l.x2));
    const int y1 = TwipsToPixels(std::min(l.y1, l.y2));
    const int y2 = TwipsToPixels(std::max(l.y1, l.y2));
    auto* line = new LineControl(form, colour);
    line->setObjectName(name);
    line->setGeometry(x1, y1, std::max(x2 - x1, widthPixels), std::max(y2 - y1, widthPixels));
    return line;
}

void SetUpForm(QWidget* form, const QString& title) {
    form->setWindowTitle(title);
    SetFixedColour(form, QPalette::Window, kFormGrey);
    form->setAutoFillBackground(true);
}

void FinishForm(QWidget* form, int greyWidthPixels) {
    const QRect used = form->childrenRect();
    const int margin = std::max(greyWidthPixels, 1);
    form->setFixedSize(std::max(form->width(), used.right() + 1 + margin),
                       std::max(form->height(), used.bottom() + 1 + margin));
    if (greyWidthPixels > 0) {
        AddRaisedBorder(form, QStringLiteral("RaisedBorder"), greyWidthPixels);
    }
}

qsizetype SjisLength(QStringView text) {
    const sjis::Encoded all = sjis::Encode(text);
    if (all.ok()) {
        return all.bytes.size();
    }
    // Reached only when some character cannot be encoded. A surrogate pair counts as one
    // character, so "A" followed by an emoji gives 1 + 2 = 3.
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype len = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const sjis::Encoded one = sjis::Encode(text.sliced(i, len));
        bytes += one.ok() ? one.bytes.size() : 2;
        i += len;
    }
    return bytes;
}

SjisByteLimit::SjisByteLimit(QLineEdit* edit, qsizetype maxBytes)
    : QValidator(edit), edit_(edit), maxBytes_(maxBytes), previous_(edit->text()) {
    edit->setValidator(this);
    // The validator sees only the text after a change; the text before it tells what was
    // inserted, so that only the insertion is cut.
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& t) { previous_ = t; });
}

// QLineEdit takes over input and pos as changed here when the result is Acceptable, and undoes the
// user's change on Invalid.
QValidator::State SjisByteLimit::validate(QString& input, int& pos) const {
    // QLineEdit keeps the line breaks of pasted text; a one-line value must never hold one.
    if (input.contains(u'\n') || input.contains(u'\r')) {
        QString oneLine;
        int newPos = pos;
        for (qsizetype i = 0; i < input.size(); ++i) {
            if (input[i] == u'\n' || input[i] == u'\r') {
                // Each break removed before the cursor moves it one place left: in "ab\ncd" a
                // cursor at 5 ends at 4.
                newPos -= i < pos ? 1 : 0;
            } else {
                oneLine += input[i];
            }
        }
        input = oneLine;
        pos = newPos;
    }
    const qsizetype inputBytes = SjisLength(input);
    // The second test lets a text already over the limit shrink: with a limit of 16, going from 20
    // bytes to 19 passes.
    if (inputBytes <= maxBytes_ || inputBytes <= SjisLength(previous_)) {
        return Acceptable;
    }
    // The change replaced the middle of the old text: find the common head and tail, never
    // splitting a surrogate pair.
    const QString& before = previous_;
    qsizetype head = 0;
    while (head < before.size() && head < input.size() && before[head] == input[head]) {
        ++head;
    }
    if (head > 0 && input[head - 1].isHighSurrogate()) {
        --head;
    }
    qsizetype tail = 0;
    // The tail stops where the head ended, so the two cannot overlap: from "aa" to "aaa" the head
    // is 2, the tail 0 and the insertion one "a".
    while (tail < before.size() - head && tail < input.size() - head &&
           before[before.size() - 1 - tail] == input[input.size() - 1 - tail]) {
        ++tail;
    }
    if (tail > 0 && input[input.size() - tail].isLowSurrogate()) {
        --tail;
    }
    const QStringView inserted = QStringView(input).sliced(head, input.size() - head - tail);
    // With a limit of 8, pasting "xyz123" into "ABCDEF" after C leaves room for 8 - 3 - 3 = 2
    // bytes, so the box gets "ABCxyDEF" and the cursor goes to 5. Room is negative when head and
    // tail alone exceed the limit; then nothing is kept.
    qsizetype room = maxBytes_ - SjisLength(QStringView(input).first(head)) -
                     SjisLength(QStringView(input).last(tail));
    qsizetype kept = 0;
    while (kept < inserted.size()) {
        const qsizetype len =
            (inserted[kept].isHighSurrogate() && kept + 1 < inserted.size()) ? 2 : 1;
        const qsizetype bytes = SjisLength(inserted.sliced(kept, len));
        if (bytes > room) {
            break;
        }
        room -= bytes;
        kept += len;
    }
    QString cut = input.first(head);
    cut += inserted.first(kept);
    cut += QStringView(input).last(tail);
    input = cut;
    pos = static_cast<int>(head + kept);
    return SjisLength(input) <= maxBytes_ ? Acceptable : Invalid;
}

void SjisByteLimit::SetText(const QString& text) {
    // QLineEdit validates, and so would cut, text set by the program too.
    edit_->setValidator(nullptr);
    edit_->setText(text);
    edit_->setValidator(this);
}

void PictureLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit Clicked();
    }
    QLabel::mouseReleaseEvent(event);
}

}  // namespace qomvar
