#include "platform/qtprompter.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <functional>

using namespace qomvar;

namespace {

// A folder name that, read as markup, would hide the path behind a big red word.
const QString kMarkupPath = QStringLiteral("/home/u/<h1><font color=red>BIG</font></h1>/a.TXT");

// Runs act on the modal dialog the next blocking call opens, from inside its event loop.
void WhenModal(std::function<void(QDialog*)> act) {
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            ADD_FAILURE() << "no modal dialog open";
            return;
        }
        act(dialog);
    });
}

// The labels of the dialog that show text, with their formats.
QList<QLabel*> TextLabels(QDialog* dialog) {
    QList<QLabel*> out;
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) {
            out << label;
        }
    }
    return out;
}

}  // namespace

TEST(QtPrompter, BoxesAndPromptsShowTextWithMarkupLiterally) {
    QtPrompter prompter;
    const QString question =
        QStringLiteral("ファイル（") + kMarkupPath + QStringLiteral("）の内容は変更されています。");

    QStringList shown;
    QList<Qt::TextFormat> formats;
    auto record = [&](QDialog* dialog) {
        for (QLabel* label : TextLabels(dialog)) {
            shown << label->text();
            formats << label->textFormat();
        }
        dialog->reject();
    };

    WhenModal(record);
    prompter.Message(nullptr, QString(), question, BoxIcon::Exclamation, BoxButtons::YesNoCancel);
    WhenModal(record);
    prompter.Prompt(nullptr, QString(), kMarkupPath, true);

    EXPECT_EQ(shown, (QStringList{question, kMarkupPath}));
    EXPECT_EQ(formats, (QList<Qt::TextFormat>{Qt::PlainText, Qt::PlainText}));
}
