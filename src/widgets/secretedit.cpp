// SPDX-License-Identifier: MIT
#include "widgets/secretedit.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <cstring>

#include "os/secretwipe.h"

namespace qomvar {
namespace {
constexpr QChar kMask = u'*';

bool IsTyping(const QKeyEvent* event) {
    const Qt::KeyboardModifiers m = event->modifiers();
    // Control without Alt is a shortcut; Control with Alt is AltGr on some systems.
    if ((m & Qt::MetaModifier) || ((m & Qt::ControlModifier) && !(m & Qt::AltModifier))) {
        return false;
    }
    const QString text = event->text();
    return !text.isEmpty() && std::all_of(text.begin(), text.end(),
                                          [](QChar c) { return c.isPrint() || c.isSurrogate(); });
}
}  // namespace

SecretEdit::SecretEdit(QWidget* parent) : QLineEdit(parent) {
    setEchoMode(QLineEdit::Password);
    setAcceptDrops(false);
    setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText |
                        Qt::ImhNoAutoUppercase);
}

SecretEdit::~SecretEdit() {
    WipeText(secret_);
}

QString SecretEdit::Take() {
    QString taken = std::move(secret_);
    secret_ = QString();
    QLineEdit::clear();
    return taken;
}

void SecretEdit::EnsureRoom() {
    if (secret_.capacity() >= maxLength() && secret_.isDetached()) {
        return;
    }
    // Moved once into a buffer big enough for any text the box takes; the old one is wiped.
    QString room;
    room.reserve(maxLength());
    room.append(secret_);
    WipeText(secret_);
    secret_ = std::move(room);
}

void SecretEdit::ShowMask(qsizetype cursor) {
    QLineEdit::setText(QString(secret_.size(), kMask));
    setCursorPosition(static_cast<int>(cursor));
}

void SecretEdit::Replace(QStringView text) {
    const qsizetype from = hasSelectedText() ? selectionStart() : cursorPosition();
    const qsizetype to = hasSelectedText() ? from + selectionLength() : from;
    const qsizetype room = maxLength() - (secret_.size() - (to - from));
    text = text.first(std::clamp<qsizetype>(room, 0, text.size()));
    EnsureRoom();
    const qsizetype oldSize = secret_.size();
    const qsizetype newSize = oldSize - (to - from) + text.size();
    if (newSize > oldSize) {
        secret_.resize(newSize);  // within the reserved room: no new buffer
    }
    QChar* data = secret_.data();
    std::memmove(data + from + text.size(), data + to,
                 static_cast<size_t>(oldSize - to) * sizeof(QChar));
    std::copy(text.begin(), text.end(), data + from);
    if (newSize < oldSize) {
        std::fill(data + newSize, data + oldSize, QChar(0));
        secret_.truncate(newSize);
    }
    ShowMask(from + text.size());
}

void SecretEdit::Remove(qsizetype from, qsizetype to) {
    from = std::clamp<qsizetype>(from, 0, secret_.size());
    to = std::clamp<qsizetype>(to, from, secret_.size());
    if (from == to) {
        return;
    }
    setSelection(static_cast<int>(from), static_cast<int>(to - from));
    Replace({});
}

void SecretEdit::keyPressEvent(QKeyEvent* event) {
    // Moving and selecting work on the mask, which has one character per typed one.
    const bool moving = event->matches(QKeySequence::SelectAll) || event->key() == Qt::Key_Left ||
                        event->key() == Qt::Key_Right || event->key() == Qt::Key_Home ||
                        event->key() == Qt::Key_End;
    if (moving) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const qsizetype cursor = cursorPosition();
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        if (hasSelectedText()) {
            Replace({});
        } else if (event->key() == Qt::Key_Backspace) {
            const qsizetype back = cursor >= 2 && secret_.at(cursor - 1).isLowSurrogate() ? 2 : 1;
            Remove(cursor - back, cursor);
        } else {
            const qsizetype ahead =
                cursor + 1 < secret_.size() && secret_.at(cursor).isHighSurrogate() ? 2 : 1;
            Remove(cursor, cursor + ahead);
        }
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        Replace(QGuiApplication::clipboard()->text());
        event->accept();
        return;
    }
    if (IsTyping(event)) {
        Replace(event->text());
        event->accept();
        return;
    }
    // Enter, Escape and the rest belong to the dialog; undo and the like have nothing to act on.
    event->ignore();
}

void SecretEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (!event->commitString().isEmpty()) {
        Replace(event->commitString());
    }
    event->accept();
}

void SecretEdit::mouseReleaseEvent(QMouseEvent* event) {
    // A middle click would paste the selection straight into the mask.
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void SecretEdit::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();  // its paste and undo would act on the mask
}

}  // namespace qomvar
