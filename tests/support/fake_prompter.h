// SPDX-License-Identifier: MIT
#pragma once
// A Prompter for tests: records every box, beep, prompt and file dialog in order and answers
// from a script. An unscripted question fails the test instead of hanging.

#include <QList>
#include <QString>
#include <deque>

#include "widgets/prompter.h"

namespace qomvar::test {

struct Shown {
    enum class Kind { Beep, Box, Prompt, OpenDialog, SaveDialog };
    Kind kind;
    QString title;
    QString text;  // box text, prompt label, or dialog title
    BoxIcon icon = BoxIcon::None;
    BoxButtons buttons = BoxButtons::Ok;
    bool masked = false;
    bool beepBefore = false;  // a beep came right before this box
};

class FakePrompter : public Prompter {
  public:
    void Beep() override;
    BoxAnswer Message(QWidget* parent, const QString& title, const QString& text, BoxIcon icon,
                      BoxButtons buttons) override;
    QString Prompt(QWidget* parent, const QString& title, const QString& label,
                   bool masked) override;
    std::optional<QString> OpenFileName(QWidget* parent, const FileDialogOptions& o) override;
    std::optional<QString> SaveFileName(QWidget* parent, const FileDialogOptions& o) override;

    // Script: answers are taken in order by the kind of question they answer.
    std::deque<BoxAnswer> answers;  // boxes with more than one button
    std::deque<QString> inputs;     // prompts
    std::deque<QString> files;      // file dialogs; an empty name = cancel

    QList<Shown> shown;
    FileDialogOptions lastDialog;

    // The boxes only (beeps folded into beepBefore).
    QList<Shown> Boxes() const;
    // Texts of the boxes shown, in order.
    QStringList BoxTexts() const;

  private:
    std::optional<QString> NextFile();
};

}  // namespace qomvar::test
