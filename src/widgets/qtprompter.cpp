// SPDX-License-Identifier: MIT
#include "widgets/qtprompter.h"

#include <QCoreApplication>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/secretedit.h"

namespace qomvar {
namespace {

QMessageBox::Icon ToQt(BoxIcon icon) {
    switch (icon) {
        case BoxIcon::Information:
            return QMessageBox::Information;
        case BoxIcon::Question:
            return QMessageBox::Question;
        case BoxIcon::Exclamation:
            return QMessageBox::Warning;
        case BoxIcon::Critical:
            return QMessageBox::Critical;
        case BoxIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQt(BoxButtons buttons) {
    switch (buttons) {
        case BoxButtons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case BoxButtons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case BoxButtons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case BoxButtons::Ok:
        case BoxButtons::DiscardBack:  // buttons of its own
            break;
    }
    return QMessageBox::Ok;
}

std::optional<QString> RunFileDialog(QWidget* parent, const FileDialogOptions& o, bool save) {
    QFileDialog dialog(parent, o.title, o.directory);
    dialog.setNameFilters(o.filters);
    dialog.setDefaultSuffix(o.defaultSuffix);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

// The password prompt: QInputDialog's own line edit would copy the password at every key.
QString PromptSecret(QWidget* parent, const QString& title, const QString& label) {
    QDialog dialog(parent);
    dialog.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&dialog);
    auto* text = new QLabel(label, &dialog);
    text->setTextFormat(Qt::PlainText);
    auto* edit = new SecretEdit(&dialog);
    text->setBuddy(edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(text);
    layout->addWidget(edit);
    layout->addWidget(buttons);
    edit->setFocus();
    if (dialog.exec() != QDialog::Accepted) {
        return {};  // the box wipes what was typed
    }
    return edit->Take();
}

}  // namespace

void QtPrompter::Beep() {
    QApplication::beep();
}

BoxAnswer QtPrompter::Message(QWidget* parent, const QString& title, const QString& text,
                              BoxIcon icon, BoxButtons buttons) {
    QMessageBox box(ToQt(icon), title.isEmpty() ? kAppTitle : title, text, ToQt(buttons), parent);
    // Texts carry file paths and entries from outside: a folder named "<h1>…" must show as
    // typed, never as markup.
    box.setTextFormat(Qt::PlainText);
    if (buttons == BoxButtons::DiscardBack) {
        box.setStandardButtons(QMessageBox::NoButton);
        QPushButton* discard = box.addButton(QCoreApplication::translate("Prompter", "破棄"),
                                             QMessageBox::DestructiveRole);
        QPushButton* back =
            box.addButton(QCoreApplication::translate("Prompter", "戻る"), QMessageBox::RejectRole);
        // The safe answer is the one Return and Esc give.
        box.setDefaultButton(back);
        box.setEscapeButton(back);
        box.exec();
        return box.clickedButton() == discard ? BoxAnswer::Yes : BoxAnswer::No;
    }
    switch (box.exec()) {
        case QMessageBox::Yes:
            return BoxAnswer::Yes;
        case QMessageBox::No:
            return BoxAnswer::No;
        case QMessageBox::Cancel:
            return BoxAnswer::Cancel;
        default:
            break;
    }
    // Escape on a box without Cancel counts as its only or negative answer.
    return buttons == BoxButtons::YesNo ? BoxAnswer::No : BoxAnswer::Ok;
}

QString QtPrompter::Prompt(QWidget* parent, const QString& title, const QString& label,
                           bool masked) {
    if (masked) {
        return PromptSecret(parent, title.isEmpty() ? kAppTitle : title, label);
    }
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title.isEmpty() ? kAppTitle : title);
    dialog.setLabelText(label);
    for (QLabel* text : dialog.findChildren<QLabel*>()) {
        text->setTextFormat(Qt::PlainText);
    }
    if (dialog.exec() != QDialog::Accepted) {
        return {};
    }
    return dialog.textValue();
}

std::optional<QString> QtPrompter::OpenFileName(QWidget* parent, const FileDialogOptions& o) {
    return RunFileDialog(parent, o, false);
}

std::optional<QString> QtPrompter::SaveFileName(QWidget* parent, const FileDialogOptions& o) {
    return RunFileDialog(parent, o, true);
}

}  // namespace qomvar
