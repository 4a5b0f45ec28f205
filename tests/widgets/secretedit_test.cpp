// SPDX-License-Identifier: MIT
#include "widgets/secretedit.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

#include "os/secretwipe.h"

using namespace qomvar;

namespace {

// Types text key by key, as a keyboard or an input method's commit delivers it.
void Type(QWidget* widget, const QString& text) {
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype len = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text.mid(i, len));
        QApplication::sendEvent(widget, &press);
        i += len;
    }
}

bool AllZero(const QChar* data, qsizetype size) {
    return std::all_of(data, data + size, [](QChar c) { return c.unicode() == 0; });
}

}  // namespace

TEST(WipeText, ZeroesTheWholeSharedBufferAndLeavesLiteralsAlone) {
    QString secret = QString::fromUtf8("ひみつのことば");
    secret.chop(2);  // the cut characters stay in the buffer
    const QString copy = secret;
    WipeText(secret);
    EXPECT_TRUE(secret.isEmpty());
    ASSERT_EQ(copy.size(), 5);
    EXPECT_TRUE(AllZero(copy.constData(), copy.capacity()));

    QByteArray bytes = QByteArrayLiteral("himitsu") + QByteArray("no kotoba");
    bytes.chop(3);
    const QByteArray copiedBytes = bytes;
    WipeBytes(bytes);
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_TRUE(std::all_of(copiedBytes.constData(),
                            copiedBytes.constData() + copiedBytes.capacity(),
                            [](char c) { return c == 0; }));

    QString literal = QStringLiteral("abc");
    WipeText(literal);
    EXPECT_TRUE(literal.isEmpty());
    EXPECT_EQ(QStringLiteral("abc"), QString::fromLatin1("abc"));
}

// Editing works as in a line edit, while the line edit itself only ever holds mask characters:
// nothing typed reaches its text, its undo history or a copy made by a textChanged receiver.
TEST(SecretEdit, EditsAsALineEditWhileTheLineEditHoldsOnlyMasks) {
    QApplication::clipboard()->setText(QStringLiteral("貼付"));
    auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        return [k, m](SecretEdit* e) { QTest::keyClick(e, k, m); };
    };
    auto type = [](const char16_t* text) {
        return [text](SecretEdit* e) { Type(e, QString::fromUtf16(text)); };
    };
    using Step = std::function<void(SecretEdit*)>;
    const struct {
        const char* what;
        std::vector<Step> steps;
        const char16_t* secret;
    } cases[] = {
        {"typing", {type(u"pässwörd 12")}, u"pässwörd 12"},
        {"backspace", {type(u"abcd"), key(Qt::Key_Backspace)}, u"abc"},
        {"inside",
         {type(u"abcd"), key(Qt::Key_Left), key(Qt::Key_Left), type(u"X"), key(Qt::Key_Backspace),
          key(Qt::Key_Backspace)},
         u"acd"},
        {"delete at home", {type(u"abcd"), key(Qt::Key_Home), key(Qt::Key_Delete)}, u"bcd"},
        {"selection replaced",
         {type(u"abcd"), key(Qt::Key_A, Qt::ControlModifier), type(u"x")},
         u"x"},
        {"shift-selection deleted",
         {type(u"abcd"), key(Qt::Key_Left, Qt::ShiftModifier), key(Qt::Key_Left, Qt::ShiftModifier),
          key(Qt::Key_Delete)},
         u"ab"},
        {"a character outside the BMP goes whole", {type(u"か𠮷"), key(Qt::Key_Backspace)}, u"か"},
        {"paste", {type(u"ab"), key(Qt::Key_V, Qt::ControlModifier)}, u"ab貼付"},
        {"undo has nothing to undo", {type(u"ab"), key(Qt::Key_Z, Qt::ControlModifier)}, u"ab"},
        {"shortcuts type nothing", {type(u"ab"), key(Qt::Key_K, Qt::ControlModifier)}, u"ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SecretEdit edit;
        QStringList shown;
        QObject::connect(&edit, &QLineEdit::textChanged, [&](const QString& t) { shown << t; });
        for (const Step& step : c.steps) {
            step(&edit);
        }
        EXPECT_EQ(edit.Secret(), QString::fromUtf16(c.secret));
        EXPECT_EQ(edit.text(), QString(edit.Secret().size(), u'*'));
        for (const QString& t : shown) {
            EXPECT_EQ(t, QString(t.size(), u'*'));
        }
    }
}

TEST(SecretEdit, ALongPasswordStaysInOneBufferThatIsWipedWhenTheBoxGoes) {
    const QString password(3000, u'ぱ');
    auto edit = std::make_unique<SecretEdit>();
    Type(edit.get(), password.left(1));
    const QChar* buffer = edit->Secret().constData();
    Type(edit.get(), password.mid(1));
    EXPECT_EQ(edit->Secret(), password);
    EXPECT_EQ(edit->Secret().constData(), buffer) << "grew in place, leaving no partial copies";

    const QString kept = edit->Secret();
    edit.reset();
    ASSERT_EQ(kept.size(), password.size());
    EXPECT_TRUE(AllZero(kept.constData(), kept.capacity()));
}
