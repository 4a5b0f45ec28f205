// SPDX-License-Identifier: MIT
#include "fake_prompter.h"

#include <gtest/gtest.h>

namespace qomvar::test {

void FakePrompter::Beep() {
    shown.append({Shown::Kind::Beep, {}, {}});
}

BoxAnswer FakePrompter::Message(QWidget*, const QString& title, const QString& text, BoxIcon icon,
                                BoxButtons buttons) {
    Shown s{Shown::Kind::Box, title.isEmpty() ? kAppTitle : title, text, icon, buttons};
    s.beepBefore = !shown.isEmpty() && shown.constLast().kind == Shown::Kind::Beep;
    shown.append(s);
    if (buttons == BoxButtons::Ok) {
        return BoxAnswer::Ok;
    }
    if (answers.empty()) {
        ADD_FAILURE() << "unscripted question: " << text.toStdString();
        return buttons == BoxButtons::OkCancel ? BoxAnswer::Cancel
               : buttons == BoxButtons::YesNo || buttons == BoxButtons::DiscardBack
                   ? BoxAnswer::No
                   : BoxAnswer::Cancel;
    }
    const BoxAnswer a = answers.front();
    answers.pop_front();
    return a;
}

QString FakePrompter::Prompt(QWidget*, const QString& title, const QString& label, bool masked) {
    Shown s{Shown::Kind::Prompt, title, label};
    s.masked = masked;
    shown.append(s);
    if (inputs.empty()) {
        ADD_FAILURE() << "unscripted prompt: " << label.toStdString();
        return {};
    }
    const QString v = inputs.front();
    inputs.pop_front();
    return v;
}

std::optional<QString> FakePrompter::OpenFileName(QWidget*, const FileDialogOptions& o) {
    shown.append({Shown::Kind::OpenDialog, o.title, o.title});
    lastDialog = o;
    return NextFile();
}

std::optional<QString> FakePrompter::SaveFileName(QWidget*, const FileDialogOptions& o) {
    shown.append({Shown::Kind::SaveDialog, o.title, o.title});
    lastDialog = o;
    return NextFile();
}

std::optional<QString> FakePrompter::NextFile() {
    if (files.empty()) {
        ADD_FAILURE() << "unscripted file dialog";
        return std::nullopt;
    }
    const QString name = files.front();
    // Removed before the test for an empty name, so a scripted cancel uses up its entry too.
    files.pop_front();
    if (name.isEmpty()) {
        return std::nullopt;
    }
    return name;
}

QList<Shown> FakePrompter::Boxes() const {
    QList<Shown> out;
    for (const Shown& s : shown) {
        if (s.kind == Shown::Kind::Box) {
            out.append(s);
        }
    }
    return out;
}

QStringList FakePrompter::BoxTexts() const {
    QStringList out;
    for (const Shown& s : Boxes()) {
        out.append(s.text);
    }
    return out;
}

}  // namespace qomvar::test
