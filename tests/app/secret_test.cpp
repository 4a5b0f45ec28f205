// Secret entries and the password, through the Edit menu's commands with a scripted prompter.
#include <gtest/gtest.h>
#include <QListWidget>

#include "app/formmain.h"
#include "app/password.h"
#include "app/secretcommands.h"
#include "fake_prompter.h"

using namespace qomvar;
using qomvar::test::FakePrompter;
using qomvar::test::Shown;

namespace {

class Secrets : public testing::Test {
  protected:
    void SetUp() override {
        hooks.writeSettings = [this](const AppSettings& s, bool) {
            written = s.right;
            return QString();
        };
        form = std::make_unique<FormMain>(session, prompter, hooks);
        form->Load(QStringLiteral(QOMVAR_TEST_DATA "/three.TXT"));
    }

    QStringList Lines() const {
        QStringList out;
        for (int i = 0; i < form->List1()->count(); ++i) {
            out << form->List1()->item(i)->text().section(u' ', 0, 0);
        }
        return out;
    }

    Session session;
    FakePrompter prompter;
    FormMain::Hooks hooks;
    QByteArray written;
    std::unique_ptr<FormMain> form;
};

TEST_F(Secrets, NoPasswordSetAnswersAndKeepsThemHidden) {
    form->Secrets().Unlock();
    ASSERT_EQ(prompter.Boxes().size(), 1);
    const Shown box = prompter.Boxes()[0];
    EXPECT_EQ(box.text, u"パスワードは未設定です"_qs);
    EXPECT_EQ(box.title, u"シークレット解除"_qs);
    EXPECT_EQ(box.icon, BoxIcon::Information);
    EXPECT_TRUE(box.beepBefore);
    EXPECT_EQ(session.secret.visible, 0);
}

TEST_F(Secrets, SetThenUnlockInTheSearchViewShowsTheFullListWithSecretEntries) {
    prompter.inputs = {u"ひみつ"_qs, u"ひみつ"_qs};
    form->Secrets().SetPassword();  // no current password: only the new one and its check
    EXPECT_EQ(prompter.BoxTexts(),
              QStringList{u"パスワードは設定されました\nパスワードを忘れないでください"_qs});
    EXPECT_TRUE(IsDerivedCheckValue(session.settings.right));
    EXPECT_EQ(session.secret.visible, 0);  // setting does not unlock
    for (const Shown& s : prompter.shown) {
        if (s.kind == Shown::Kind::Prompt) {
            EXPECT_TRUE(s.masked);
        }
    }

    session.view.listView = ListView::Search;
    prompter.shown.clear();
    prompter.inputs = {u"ちがう"_qs};
    form->Secrets().Unlock();
    EXPECT_EQ(prompter.BoxTexts(), QStringList{u"パスワードが違います"_qs});
    EXPECT_TRUE(prompter.Boxes()[0].beepBefore);
    EXPECT_EQ(session.secret.visible, 0);

    prompter.shown.clear();
    prompter.inputs = {u"ひみつ"_qs};
    form->Secrets().Unlock();
    EXPECT_EQ(prompter.shown[0].text,
              u"シークレット機能を解除します\r\nパスワードを入力してください"_qs);
    EXPECT_EQ(prompter.BoxTexts(), QStringList{u"シークレットを解除しました"_qs});
    EXPECT_EQ(session.secret.visible, 1);
    EXPECT_EQ(session.view.listView, ListView::Full);
    EXPECT_EQ(Lines(), (QStringList{u"青木"_qs, u"加藤"_qs, u"佐藤"_qs}));

    // Already unlocked: nothing is asked or shown.
    prompter.shown.clear();
    form->Secrets().Unlock();
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(Secrets, WrongCurrentPasswordOrMismatchKeepsTheOldValue) {
    session.settings.right = DeriveCheckValue(u"old"_qs);
    const QByteArray before = session.settings.right;

    prompter.inputs = {u"bad"_qs};
    form->Secrets().SetPassword();
    EXPECT_EQ(prompter.BoxTexts(), QStringList{u"パスワードが違います"_qs});

    prompter.shown.clear();
    prompter.inputs = {u"old"_qs, u"new1"_qs, u"new2"_qs};
    form->Secrets().SetPassword();
    EXPECT_EQ(
        prompter.BoxTexts(),
        QStringList{u"１度目と２度目のパスワードが違います\nパスワードは設定されませんでした"_qs});

    prompter.shown.clear();
    prompter.inputs = {u"old"_qs, QString()};  // an empty new password is refused
    form->Secrets().SetPassword();
    EXPECT_EQ(prompter.BoxTexts(), QStringList{u"パスワードは設定されませんでした"_qs});
    EXPECT_EQ(session.settings.right, before);
}

TEST_F(Secrets, LegacyPlainPasswordUnlocksAndIsStoredDerivedAtExit) {
    session.settings.right = "plain-pw";
    prompter.inputs = {u"plain-pw"_qs};
    form->Secrets().Unlock();
    EXPECT_EQ(session.secret.visible, 1);

    form->Exit();
    EXPECT_TRUE(IsDerivedCheckValue(written));
    EXPECT_FALSE(written.contains("plain-pw"));
    EXPECT_TRUE(MatchesCheckValue(u"plain-pw"_qs, written));
    EXPECT_FALSE(MatchesCheckValue(u"plain-pX"_qs, written));
}

TEST(PasswordForm, OnlyTheExactDerivedFormCounts) {
    const QByteArray v = DeriveCheckValue(u"パスワード"_qs);
    EXPECT_EQ(v.size(), 45);
    EXPECT_LE(v.size(), 49);  // fits the settings reader's text limit
    EXPECT_TRUE(IsDerivedCheckValue(v));
    EXPECT_NE(DeriveCheckValue(u"パスワード"_qs), v);  // a fresh salt every time
    EXPECT_TRUE(MatchesCheckValue(u"パスワード"_qs, v));
    EXPECT_FALSE(MatchesCheckValue(u"パスワート"_qs, v));
    for (const QByteArray& bad :
         {v.left(44), v + "A", "$2" + v.mid(2), QByteArray(v).replace(5, 1, "+")}) {
        EXPECT_FALSE(IsDerivedCheckValue(bad)) << bad.constData();
    }
    // A legacy value that happens to start like the derived form is still a plain password.
    EXPECT_TRUE(MatchesCheckValue(u"$1abc"_qs, "$1abc"));
}

}  // namespace
