// SPDX-License-Identifier: MIT
// 印刷… through the main window's ﾌｧｲﾙ menu: what the list shows is what the dialog offers.
#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include "app/mainwindow.h"
#include "apphooks.h"
#include "fake_prompter.h"
#include "fixtures.h"
#include "modal.h"
#include "phonebook/directoryfile.h"
#include "phonebook/records.h"
#include "phonebook/sjis.h"
#include "print/printdialog.h"
#include "print_fixture.h"

using namespace qomvar;
using qomvar::test::FakePrompter;

namespace {

// Entries of the sample whose 年賀状 is ○, secret ones only when shown.
int NewYearCircles(const RecordTables& tables, bool secretsVisible) {
    int n = 0;
    for (int i = 0; i < tables.Count(); ++i) {
        const Record& r = tables.At(i);
        if (r.IsLive() && (secretsVisible || !r.IsSecret()) &&
            r[Field::Mark2] == sjis::Literal(u"○")) {
            ++n;
        }
    }
    return n;
}

TEST(PrintThroughMainWindow, NewYearCardsOfTheSampleToPdfAndTheChoicesKept) {
    QTemporaryDir files;
    Session session;
    FakePrompter prompter;
    MainWindow form(session, prompter, test::AppHooks());
    form.Load(test::CopyInto(files, QStringLiteral(QOMVAR_SAMPLES "/sample.TXT")));
    form.show();
    // A secret entry with ○ too, which must not print while secrets are hidden.
    for (int i = 0; i < session.directory.Tables().Count(); ++i) {
        if (session.directory.Tables().At(i).IsSecret()) {
            session.directory.ChangeField(session.directory.IdAt(i), Field::Mark2,
                                          sjis::Literal(u"○"));
            break;
        }
    }
    const int expected = NewYearCircles(session.directory.Tables(), false);
    ASSERT_GT(expected, 1);
    ASSERT_LT(expected, NewYearCircles(session.directory.Tables(), true));

    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<PrintDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        for (const char* name : {"MarkedOption", "PostcardOption", "PdfOption"}) {
            dialog->findChild<QRadioButton*>(QString::fromLatin1(name))->click();
        }
        dialog->findChild<QComboBox*>(QStringLiteral("MarkCombo"))->setCurrentText("年賀状");
        dialog->findChild<QComboBox*>(QStringLiteral("MarkValueCombo"))->setCurrentText("○");
        dialog->findChild<QPushButton*>(QStringLiteral("OkButton"))->click();
    });
    const QString pdf = files.filePath(QStringLiteral("nenga.pdf"));
    prompter.files.push_back(pdf);
    test::TriggerMenuItem(form, "FileMenu", QStringLiteral("印刷(&P)…"));

    EXPECT_EQ(test::PdfPageCount(pdf), expected);
    EXPECT_EQ(session.settings.print.layout, PrintLayout::Postcard);
    EXPECT_EQ(session.settings.print.what, PrintWhat::Marked);
}

}  // namespace
