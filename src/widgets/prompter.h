// SPDX-License-Identifier: MIT
#pragma once
// Everything that asks or tells the user in a box: message boxes, the beep, the one-line prompt
// and the file dialogs. Windows receive a Prompter; tests pass a scripted fake that records
// every box and answers from a script.

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace qomvar {

// The title of a box that has none of its own.
inline const QString kAppTitle = QStringLiteral("QOMVAR");

enum class BoxIcon { None, Information, Question, Exclamation, Critical };
// DiscardBack: 破棄 answers Yes, 戻る (also Esc) answers No.
enum class BoxButtons { Ok, OkCancel, YesNo, YesNoCancel, DiscardBack };
enum class BoxAnswer { Ok, Cancel, Yes, No };

struct FileDialogOptions {
    QString title;
    QStringList filters;    // e.g. "Text File (*.TXT)", "All Files (*.*)"
    QString defaultSuffix;  // without the dot, e.g. "TXT"
    QString directory;      // where the dialog starts; empty: the current directory
};

class Prompter {
  public:
    virtual ~Prompter() = default;

    // The system beep. Callers beep just before the box the beep belongs to.
    virtual void Beep() = 0;

    // A modal message box; an empty title shows kAppTitle.
    virtual BoxAnswer Message(QWidget* parent, const QString& title, const QString& text,
                              BoxIcon icon, BoxButtons buttons) = 0;

    // A one-line input prompt with OK and Cancel; masked echoes no typed character. Cancel and
    // an empty input both give the empty text.
    virtual QString Prompt(QWidget* parent, const QString& title, const QString& label,
                           bool masked) = 0;

    // The open and save dialogs; nullopt when the user cancels. The save dialog asks before
    // replacing an existing file.
    virtual std::optional<QString> OpenFileName(QWidget* parent, const FileDialogOptions& o) = 0;
    virtual std::optional<QString> SaveFileName(QWidget* parent, const FileDialogOptions& o) = 0;
};

}  // namespace qomvar
