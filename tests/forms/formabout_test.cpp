#include "forms/formabout.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "fake_prompter.h"

using namespace qomvar;

TEST(FormAbout, IconShowsReleaseNotesEachClickAndEnterCloses) {
    test::FakePrompter prompter;
    FormAbout about(prompter, {});
    about.show();
    auto* image = about.findChild<QLabel*>(QStringLiteral("Image1"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->pixmap().size(), QSize(32, 32));
    QTest::mouseClick(image, Qt::LeftButton);
    QTest::mouseClick(image, Qt::LeftButton);
    ASSERT_EQ(prompter.Boxes().size(), 2);
    const test::Shown box = prompter.Boxes().first();
    EXPECT_TRUE(box.beepBefore);
    EXPECT_EQ(box.title, kAppTitle);
    EXPECT_EQ(box.icon, BoxIcon::None);
    // Five parts mean exactly four line feeds in the text.
    EXPECT_EQ(box.text.split(u'\n').size(), 5);
    EXPECT_FALSE(box.text.contains(u'\r'));
    EXPECT_TRUE(about.isVisible());

    QTest::keyClick(&about, Qt::Key_Return);
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Accepted);
}
