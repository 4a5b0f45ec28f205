// SPDX-License-Identifier: MIT
// Secret entries and the password, through the Edit menu's commands with a scripted prompter.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QListView>
#include <QMenu>
#include <algorithm>

#include "app/filecommands.h"
#include "app/mainwindow.h"
#include "app/password.h"
#include "app/secretcommands.h"
#include "apphooks.h"
#include "fake_prompter.h"
#include "fixtures.h"
#include "phonebook/sjis.h"

using namespace qomvar;
using qomvar::test::FakePrompter;
using qomvar::test::Fixture;
using qomvar::test::Shown;

namespace {

// Keeps a copy of every text it hands out; a copy shares the handed-out buffer, so it shows
// whether the program wiped that buffer or only a copy of its own.
class KeepingPrompter : public FakePrompter {
  public:
    QString Prompt(QWidget* parent, const QString& title, const QString& label,
                   bool masked) override {
        QString typed = FakePrompter::Prompt(parent, title, label, masked);
        // Appending only adds a reference to the implicitly shared string, so kept and the caller
        // hold one buffer. A wipe that detached first would clear a new copy and leave this one
        // readable.
        kept << typed;
        return typed;
    }
    QStringList kept;
};

// True for an empty view as well, so callers have to check the length separately.
bool AllZero(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isNull(); });
}

class Secrets : public testing::Test {
  protected:
    void SetUp() override {
        hooks.writeSettings = [this](const AppSettings& s, bool) {
            written = s.right;
            return QString();
        };
        form = std::make_unique<MainWindow>(session, prompter, hooks);
        form->Load(test::CopyInto(files, Fixture("three.TXT")));
    }

    QStringList Lines() const {
        QStringList out;
        for (int i = 0; i < form->EntryList()->LineCount(); ++i) {
            out << form->EntryList()->LineText(i).section(u' ', 0, 0);
        }
        return out;
    }

    QAction* UnlockItem() const {
        emit form->EditMenu()->aboutToShow();
        for (QAction* item : form->EditMenu()->actions()) {
            if (item->text() == u"ｼｰｸﾚｯﾄ解除(&C)"_qs) {
                return item;
            }
        }
        ADD_FAILURE() << "no ｼｰｸﾚｯﾄ解除";
        return new QAction(form.get());
    }

    QTemporaryDir files;
    Session session;
    KeepingPrompter prompter;
    MainWindow::Hooks hooks = test::AppHooks();
    QByteArray written;
    std::unique_ptr<MainWindow> form;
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
    EXPECT_TRUE(UnlockItem()->isEnabled());
    form->Secrets().Unlock();
    EXPECT_FALSE(UnlockItem()->isEnabled());  // nothing left to unlock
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
    // Each derivation takes a fresh salt, so the byte comparison at the end would notice even the
    // same password being stored again.
    session.settings.right = DeriveCheckValue(u"old"_qs);
    const QByteArray before = session.settings.right;

    // A single input is enough, as a wrong current password ends the command before a new one is
    // asked for.
    prompter.inputs = {u"bad"_qs};
    form->Secrets().SetPassword();
    EXPECT_EQ(prompter.BoxTexts(), QStringList{u"パスワードが違います"_qs});

    prompter.shown.clear();
    // Current password, new password, repetition: the first is right and the last two differ.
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
    // This text lacks the derived form, so the unlock compares it as a plain password.
    session.settings.right = "plain-pw";
    prompter.inputs = {u"plain-pw"_qs};
    form->Secrets().Unlock();
    EXPECT_EQ(session.secret.visible, 1);

    // Exit hands the settings to the hook, which fills written.
    form->Exit();
    EXPECT_TRUE(IsDerivedCheckValue(written));
    EXPECT_FALSE(written.contains("plain-pw"));
    // The conversion must keep the password itself: the same text still matches, and one changed
    // last letter does not.
    EXPECT_TRUE(MatchesCheckValue(u"plain-pw"_qs, written));
    EXPECT_FALSE(MatchesCheckValue(u"plain-pX"_qs, written));
}

// However a command ends, every password typed into it is wiped in the buffer the prompt
// handed over, long ones included.
TEST_F(Secrets, EveryTypedPasswordIsWipedHoweverTheCommandEnds) {
    const QString longer(10000, u'鍵');
    // Gives each input a heap buffer of its own. A literal's characters are static data, and
    // longer is shared by several cases, so wiping either would detach and leave the handed-out
    // buffer untouched.
    auto heap = [](const QString& text) { return QString(text.constData(), text.size()); };
    // The order matters, since the cases share one form. "set" stores longer, the next three must
    // leave it in place, and "unlock" then needs it. "wrong unlock" differs from it by one added
    // letter.
    const struct {
        const char* what;
        void (SecretCommands::*command)();
        QStringList typed;
    } cases[] = {
        {"set", &SecretCommands::SetPassword, {longer, longer}},
        {"wrong current", &SecretCommands::SetPassword, {u"違う"_qs}},
        {"mismatch", &SecretCommands::SetPassword, {longer, u"新1"_qs, u"新2"_qs}},
        {"wrong unlock", &SecretCommands::Unlock, {longer + u"x"_qs}},
        {"unlock", &SecretCommands::Unlock, {longer}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        prompter.kept.clear();
        for (const QString& t : c.typed) {
            prompter.inputs.push_back(heap(t));
        }
        (form->Secrets().*c.command)();
        // One kept text per expected prompt, so a command that stopped early or asked once too
        // often fails here, before the indexing below.
        ASSERT_EQ(prompter.kept.size(), c.typed.size());
        for (qsizetype i = 0; i < c.typed.size(); ++i) {
            // Guards the next check, which an empty string would pass.
            EXPECT_EQ(prompter.kept[i].size(), c.typed[i].size());
            EXPECT_TRUE(AllZero(prompter.kept[i])) << "input " << i;
        }
    }
    // The last case did unlock, so neither the failed attempts nor the wiping damaged the stored
    // value.
    EXPECT_EQ(session.secret.visible, 1);
    EXPECT_TRUE(prompter.inputs.empty());
}

// The file holds the secret entries in plain text: a new one is the owner's alone, while a file
// that exists keeps the mode its owner gave it.
TEST_F(Secrets, ANewDirectoryFileIsTheOwnersAloneAndAnOldOneKeepsItsMode) {
    const mode_t oldMask = umask(022);
    auto modeOf = [](const QString& path) {
        struct stat st {};
        EXPECT_EQ(stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
        return st.st_mode & 07777;
    };
    const QString saved = files.filePath(u"saved.TXT"_qs);
    const QString savedAs = files.filePath(u"saved-as.TXT"_qs);
    const QString shared = files.filePath(u"shared.TXT"_qs);
    ASSERT_TRUE(QFile::copy(Fixture("three.TXT"), shared));
    ASSERT_EQ(chmod(QFile::encodeName(shared).constData(), 0644), 0);

    form->Files().New();
    prompter.files = {saved};
    ASSERT_TRUE(form->Files().Save());
    EXPECT_EQ(modeOf(saved), 0600u);

    form->Files().New();
    prompter.files = {savedAs};
    ASSERT_TRUE(form->Files().SaveAs());
    EXPECT_EQ(modeOf(savedAs), 0600u);

    form->Files().OpenPath(shared);
    ASSERT_TRUE(form->Files().Save());
    EXPECT_EQ(modeOf(shared), 0644u);
    prompter.files = {savedAs};
    ASSERT_EQ(chmod(QFile::encodeName(savedAs).constData(), 0640), 0);
    ASSERT_TRUE(form->Files().SaveAs());  // over a file that is there
    EXPECT_EQ(modeOf(savedAs), 0640u);
    umask(oldMask);
}

TEST(PasswordBytes, EveryBufferOfThePasswordsBytesIsWipedBeforeItIsFreed) {
    // 2000 characters of three UTF-8 bytes and one of a single byte give 6001 bytes.
    const QString password = QString(2000, u'鍵') + u"x"_qs;
    QList<qsizetype> sizes;
    bool zero = true;
    // Called with each buffer once it has been wiped. The sizes show which buffers were reported,
    // and zero stays false after the first buffer with a byte left in it.
    const WipedBuffer observe = [&](QByteArrayView buffer) {
        sizes << buffer.size();
        zero = zero && std::all_of(buffer.begin(), buffer.end(), [](char b) { return b == 0; });
    };
    const QByteArray derived = DeriveCheckValue(password, observe);
    EXPECT_TRUE(MatchesCheckValue(password, derived, observe));
    EXPECT_TRUE(MatchesCheckValue(u"古い"_qs, sjis::Literal(u"古い"), observe));  // plain stored
    // One buffer from deriving, one from matching the derived value and one from matching the
    // plain value. The sizes are lower bounds, so a buffer may be larger than its text.
    ASSERT_EQ(sizes.size(), 3);
    EXPECT_GE(sizes[0], 6001);  // UTF-8: three bytes a character
    EXPECT_GE(sizes[1], 6001);
    // Two characters of two bytes each.
    EXPECT_GE(sizes[2], 4);  // Shift-JIS
    EXPECT_TRUE(zero);
}

TEST(PasswordForm, OnlyTheExactDerivedFormCounts) {
    const QByteArray v = DeriveCheckValue(u"パスワード"_qs);
    EXPECT_EQ(v.size(), 45);
    EXPECT_LE(v.size(), 49);  // fits the settings reader's text limit
    EXPECT_TRUE(IsDerivedCheckValue(v));
    EXPECT_NE(DeriveCheckValue(u"パスワード"_qs), v);  // a fresh salt every time
    EXPECT_TRUE(MatchesCheckValue(u"パスワード"_qs, v));
    EXPECT_FALSE(MatchesCheckValue(u"パスワート"_qs, v));
    // Each variant breaks one property: 44 characters, 46 characters, another prefix, and a
    // character at index 5 that the form does not accept.
    for (const QByteArray& bad :
         {v.left(44), v + "A", "$2" + v.mid(2), QByteArray(v).replace(5, 1, "+")}) {
        EXPECT_FALSE(IsDerivedCheckValue(bad)) << bad.constData();
    }
    // A legacy value that happens to start like the derived form is still a plain password.
    EXPECT_TRUE(MatchesCheckValue(u"$1abc"_qs, "$1abc"));
}

}  // namespace
