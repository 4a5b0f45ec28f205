// SPDX-License-Identifier: MIT
#include "widgets/qtprompter.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "os/secretwipe.h"
#include "widgets/secretedit.h"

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

// The password prompt hands back the one buffer its box typed into, and nothing else keeps the
// password: the caller's wipe reaches every copy. A cancelled prompt wipes it itself.
TEST(QtPrompter, APasswordComesBackInTheBoxsOwnBufferAndACancelWipesIt) {
    QtPrompter prompter;
    const QString password(3000, u'秘');
    for (const bool accept : {true, false}) {
        SCOPED_TRACE(accept);
        QString kept;
        WhenModal([&](QDialog* dialog) {
            auto* edit = dialog->findChild<SecretEdit*>();
            if (edit == nullptr) {
                ADD_FAILURE() << "the prompt types into a line edit of Qt's own";
                dialog->reject();
                return;
            }
            for (const QChar c : password) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
                QApplication::sendEvent(edit, &press);
            }
            kept = edit->Secret();
            QTest::keyClick(edit, accept ? Qt::Key_Return : Qt::Key_Escape);
        });
        QString typed = prompter.Prompt(nullptr, QStringLiteral("パスワード設定"),
                                        QStringLiteral("新しいパスワードを入力してください"), true);
        ASSERT_EQ(kept.size(), password.size());
        if (accept) {
            EXPECT_EQ(typed, password);
            EXPECT_EQ(typed.constData(), kept.constData()) << "no copy was made on the way";
            WipeText(typed);
        } else {
            EXPECT_TRUE(typed.isEmpty());
        }
        EXPECT_TRUE(std::all_of(kept.begin(), kept.end(), [](QChar c) { return c.isNull(); }));
    }
}

// The discard question offers 破棄 and 戻る; only 破棄 discards, and Return and Esc go back.
TEST(QtPrompter, TheDiscardQuestionGoesBackUnlessDiscardIsChosen) {
    QtPrompter prompter;
    const struct {
        const char* label;
        std::function<void(QMessageBox*)> answer;
        BoxAnswer expected;
    } cases[] = {
        {"破棄",
         [](QMessageBox* box) {
             for (QAbstractButton* b : box->buttons()) {
                 if (b->text() == QStringLiteral("破棄")) {
                     b->click();
                 }
             }
         },
         BoxAnswer::Yes},
        {"Esc", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }, BoxAnswer::No},
        {"Return", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); }, BoxAnswer::No},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QStringList captions;
        WhenModal([&](QDialog* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            ASSERT_NE(box, nullptr);
            for (QAbstractButton* b : box->buttons()) {
                captions << b->text();
            }
            c.answer(box);
            if (box->isVisible()) {
                box->reject();
            }
        });
        EXPECT_EQ(prompter.Message(nullptr, QString(), QStringLiteral("変更を破棄しますか？"),
                                   BoxIcon::Question, BoxButtons::DiscardBack),
                  c.expected);
        captions.sort();
        EXPECT_EQ(captions, (QStringList{QStringLiteral("戻る"), QStringLiteral("破棄")}));
    }
}
