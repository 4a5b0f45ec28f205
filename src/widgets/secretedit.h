// SPDX-License-Identifier: MIT
#pragma once
// A one-line box for a password whose typed characters never reach Qt's own line editing.
//
// QLineEdit keeps its text in a string that grows by reallocation, shares it with every
// textChanged receiver (QInputDialog keeps a copy, so each key press copies the whole text)
// and records each typed character in its undo history: a long password leaves runs of itself
// all over the freed heap. This box shows one mask character per typed one and keeps the
// password in a single buffer of its own, reserved once for the longest text it takes, edited
// in place and wiped when it is taken or the box goes.

#include <QLineEdit>
#include <QString>

namespace qomvar {

class SecretEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit SecretEdit(QWidget* parent = nullptr);
    ~SecretEdit() override;

    // The password typed so far. A copy shares this buffer; Take and the box's end wipe it.
    const QString& Secret() const { return secret_; }
    // Hands the buffer itself to the caller, who wipes it (WipeText); the box is empty after.
    QString Take();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    // Replaces the selection (or nothing, at the cursor) by text, within maxLength().
    void Replace(QStringView text);
    void Remove(qsizetype from, qsizetype to);
    void EnsureRoom();
    void ShowMask(qsizetype cursor);

    QString secret_;
};

}  // namespace qomvar
