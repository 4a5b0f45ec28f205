// SPDX-License-Identifier: MIT
#include "forms/aboutdialog.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "fake_prompter.h"
#include "forms/entrydialog.h"
#include "forms_fixture.h"

using namespace qomvar;

TEST(AboutDialog, IconShowsReleaseNotesEachClickAndEnterCloses) {
    test::FakePrompter prompter;
    AboutDialog about(prompter, {});
    about.show();
    auto* image = about.findChild<QLabel*>(QStringLiteral("Picture"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->pixmap().size(), QSize(32, 32));
    QTest::mouseClick(image, Qt::LeftButton);
    QTest::mouseClick(image, Qt::LeftButton);
    ASSERT_EQ(prompter.Boxes().size(), 2);
    const test::Shown box = prompter.Boxes().first();
    EXPECT_TRUE(box.beepBefore);
    EXPECT_EQ(box.title, kAppTitle);
    EXPECT_EQ(box.icon, BoxIcon::None);
    EXPECT_EQ(box.text.split(u'\n').size(), 5);
    EXPECT_FALSE(box.text.contains(u'\r'));
    EXPECT_TRUE(about.isVisible());

    QTest::keyClick(&about, Qt::Key_Return);
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

namespace {

QStringList fontWarnings;

void CollectFontWarnings(QtMsgType, const QMessageLogContext&, const QString& text) {
    if (text.contains(u"Point size <= 0")) {
        fontWarnings << text;
    }
}

class FixedPitchLabels : public test::FormsTest {
  protected:
    void TearDown() override {
        qInstallMessageHandler(nullptr);
        QApplication::setFont(saved_);
    }
    QFont saved_ = QApplication::font();
};

}  // namespace

// The program's font is pixel-sized (as main sets it) or point-sized (a platform default); the
// fixed-pitch labels of the About box and the entry form take its size either way.
TEST_F(FixedPitchLabels, TakeTheProgramFontsSizeWithoutWarnings) {
    QFont pixels(QStringLiteral("IPAPGothic"));
    pixels.setPixelSize(23);
    QFont points(QStringLiteral("IPAPGothic"));
    points.setPointSizeF(17.5);
    for (const QFont& program : {pixels, points}) {
        QApplication::setFont(program);
        fontWarnings.clear();
        qInstallMessageHandler(CollectFontWarnings);
        AboutDialog about(prompter, {});
        EntryContext ctx = Ctx(EntryMode::Add);
        EntryDialog entry(ctx);
        qInstallMessageHandler(nullptr);
        EXPECT_TRUE(fontWarnings.isEmpty()) << fontWarnings.join(u'\n').toStdString();
        for (const QLabel* label :
             {Child<QLabel>(about, "LinkLabel"), Child<QLabel>(entry, "FieldCaption0")}) {
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->font().pixelSize(), program.pixelSize())
                << label->text().toStdString();
            EXPECT_EQ(label->font().pointSizeF(), program.pointSizeF())
                << label->text().toStdString();
        }
    }
}
