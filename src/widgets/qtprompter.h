// SPDX-License-Identifier: MIT
#pragma once
// The product's Prompter: Qt message boxes, input dialog and file dialogs.

#include "widgets/prompter.h"

namespace qomvar {

class QtPrompter : public Prompter {
  public:
    void Beep() override;
    BoxAnswer Message(QWidget* parent, const QString& title, const QString& text, BoxIcon icon,
                      BoxButtons buttons) override;
    QString Prompt(QWidget* parent, const QString& title, const QString& label,
                   bool masked) override;
    std::optional<QString> OpenFileName(QWidget* parent, const FileDialogOptions& o) override;
    std::optional<QString> SaveFileName(QWidget* parent, const FileDialogOptions& o) override;
};

}  // namespace qomvar
