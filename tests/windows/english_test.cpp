// SPDX-License-Identifier: MIT
// The interface in both languages: every window and the messages show no Japanese text left
// untranslated in English, and the Japanese interface keeps its texts exactly.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabBar>
#include <memory>

#include "allwindows.h"
#include "app/language.h"
#include "app/secretcommands.h"
#include "eventually.h"
#include "fixtures.h"
#include "phonebook/fields.h"
#include "phonebook/kanarows.h"
#include "postal/postaldictionary.h"
#include "widgets/helpviewer.h"
#include "widgets/hintlist.h"

using namespace qomvar;

namespace {

struct ShownText {
    QString where;  // window / object name / what
    QString text;
};

void Add(std::vector<ShownText>& texts, const QString& where, const QString& text) {
    if (!text.isEmpty()) {
        texts.push_back({where, text});
    }
}

void AddMenu(std::vector<ShownText>& texts, const QString& where, const QList<QAction*>& actions) {
    for (QAction* action : actions) {
        Add(texts, where + QStringLiteral(" menu item"), action->text());
        Add(texts, where + QStringLiteral(" menu tip"), action->toolTip());
        if (action->menu() != nullptr) {
            AddMenu(texts, where + QStringLiteral(" / ") + action->text(),
                    action->menu()->actions());
        }
    }
}

// Every text a window shows or tells a screen reader, with where it is.
std::vector<ShownText> TextsOf(QWidget* window, const char* windowName) {
    std::vector<ShownText> texts;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        const QString where = QLatin1String(windowName) + u'/' + w->objectName() + u' ' +
                              QLatin1String(w->metaObject()->className());
        Add(texts, where + QStringLiteral(" title"), w == window ? w->windowTitle() : QString());
        Add(texts, where + QStringLiteral(" tip"), w->toolTip());
        Add(texts, where + QStringLiteral(" name"), w->accessibleName());
        Add(texts, where + QStringLiteral(" description"), w->accessibleDescription());
        if (auto* label = qobject_cast<QLabel*>(w)) {
            Add(texts, where, label->text());
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            Add(texts, where, button->text());
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            Add(texts, where, group->title());
        } else if (auto* box = qobject_cast<QLineEdit*>(w)) {
            Add(texts, where + QStringLiteral(" placeholder"), box->placeholderText());
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < combo->count(); ++i) {
                Add(texts, where + QStringLiteral(" item"), combo->itemText(i));
            }
        } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < tabs->count(); ++i) {
                Add(texts, where + QStringLiteral(" tab"), tabs->tabText(i));
            }
        } else if (auto* bar = qobject_cast<QMenuBar*>(w)) {
            AddMenu(texts, where, bar->actions());
        } else if (auto* list = dynamic_cast<HintList*>(w)) {
            Add(texts, where + QStringLiteral(" hint"), list->EmptyHint());
        }
    }
    // Context menus and menus kept apart from the bar.
    for (QMenu* menu : window->findChildren<QMenu*>()) {
        if (menu->menuAction()->associatedObjects().size() <= 1) {
            AddMenu(texts, QLatin1String(windowName) + u'/' + menu->objectName(), menu->actions());
        }
    }
    return texts;
}

// Japanese script left in an English text. The kana row names of the list's tabs stay, as
// readings are kana, and so do the honorifics printed on postcards and the mark 〓 an import
// puts for a character the directory cannot store.
bool LeftInJapanese(QString text) {
    static const QRegularExpression japanese(
        QStringLiteral("[\\x{3000}-\\x{30ff}\\x{3400}-\\x{9fff}\\x{ff61}-\\x{ff9f}]"));
    for (int tab = 0; tab < kKanaTabCount; ++tab) {
        text.remove(KanaTabCaption(tab));
    }
    for (const QString& kept : {QStringLiteral("様"), QStringLiteral("殿"), QStringLiteral("〓")}) {
        text.remove(kept);
    }
    return text.contains(japanese);
}

// The Alt letters of a window's captions (its menu bar's titles and its buttons): a letter
// that two of them share picks one and leaves the other out of reach.
QStringList SharedAccessKeys(QWidget* window) {
    QStringList captions;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        captions << button->text();
    }
    if (auto* bar = window->findChild<QMenuBar*>()) {
        for (QAction* menu : bar->actions()) {
            captions << menu->text();
        }
    }
    static const QRegularExpression key(QStringLiteral("&([^&])"));
    QStringList seen;
    QStringList shared;
    for (const QString& caption : captions) {
        const QRegularExpressionMatch m = key.match(QString(caption).remove(u"&&"_qs));
        if (!m.hasMatch()) {
            continue;
        }
        const QString letter = m.captured(1).toUpper();
        if (seen.contains(letter)) {
            shared << letter + u' ' + caption;
        }
        seen << letter;
    }
    return shared;
}

// The help documents' sections and the links between them.
QStringList HelpOutline(const QString& fileName) {
    QFile file(QStringLiteral(QOMVAR_HELP_DIR) + u'/' + fileName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fileName.toStdString();
    static const QRegularExpression anchor(QStringLiteral("<a (name|href)=\"#?([^\"]+)\""));
    QStringList outline;
    for (const QRegularExpressionMatch& m : anchor.globalMatch(QString::fromUtf8(file.readAll()))) {
        if (!m.captured(2).contains(u':')) {  // not an outside link
            outline << m.captured(1) + u' ' + m.captured(2);
        }
    }
    return outline;
}

TEST(InterfaceLanguage, JapaneseUnlessTheLocaleNamesAnotherLanguage) {
    const struct {
        const char* locale;
        Language language;
    } cases[] = {
        {"", Language::Japanese},
        {"C", Language::Japanese},
        {"C.UTF-8", Language::Japanese},
        {"POSIX", Language::Japanese},
        {"ja", Language::Japanese},
        {"ja_JP.UTF-8", Language::Japanese},
        {"ja_JP.eucJP@x", Language::Japanese},
        {"en_US.UTF-8", Language::English},
        {"en_GB", Language::English},
        {"de_DE.UTF-8", Language::English},
        {"jv_ID", Language::English},
        {"Cy_GB", Language::English},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LanguageOfLocale(QString::fromLatin1(c.locale)), c.language) << c.locale;
    }
}

TEST(InterfaceLanguage, MessagesFollowLcAllThenLcMessagesThenLang) {
    const QByteArray saved[3] = {qgetenv("LC_ALL"), qgetenv("LC_MESSAGES"), qgetenv("LANG")};
    qputenv("LC_ALL", "");
    qputenv("LC_MESSAGES", "en_GB.UTF-8");
    qputenv("LANG", "ja_JP.UTF-8");
    EXPECT_EQ(MessagesLocaleName(), QStringLiteral("en_GB.UTF-8"));
    qputenv("LC_ALL", "C");
    EXPECT_EQ(MessagesLocaleName(), QStringLiteral("C"));
    qputenv("LC_ALL", "");
    qputenv("LC_MESSAGES", "");
    EXPECT_EQ(MessagesLocaleName(), QStringLiteral("ja_JP.UTF-8"));
    qputenv("LC_ALL", saved[0]);
    qputenv("LC_MESSAGES", saved[1]);
    qputenv("LANG", saved[2]);
}

TEST(EnglishInterface, NoWindowShowsATextLeftInJapanese) {
    const InterfaceTexts english(Language::English);
    ASSERT_TRUE(english.Complete());
    test::AllWindows all;
    for (const test::WindowMaker& maker : all.Makers()) {
        const std::unique_ptr<QWidget> window = maker.make();
        std::vector<ShownText> texts;
        // The main window as it starts, on an untitled directory: its list tells how to begin;
        // then with an entry shown in its panel.
        if (auto* main = qobject_cast<MainWindow*>(window.get())) {
            main->Load(QString());
            texts = TextsOf(window.get(), maker.name);
            ASSERT_TRUE(all.WindowSession().directory.Add(
                test::Entry(u"Smith Jo", u"Smith", u"03-1234-5678")));
            EXPECT_EVENTUALLY_EQ(main->EntryList()->LineCount(), 1);
            main->EntryList()->SetCurrentRow(0, QItemSelectionModel::ClearAndSelect);
        }
        for (ShownText& t : TextsOf(window.get(), maker.name)) {
            texts.push_back(std::move(t));
        }
        EXPECT_FALSE(texts.empty()) << maker.name;
        for (const ShownText& t : texts) {
            EXPECT_FALSE(LeftInJapanese(t.text))
                << t.where.toStdString() << ": " << t.text.toStdString();
        }
    }
}

TEST(EnglishInterface, NoTwoCaptionsOfAWindowShareAnAccessKey) {
    for (const Language language : {Language::Japanese, Language::English}) {
        const InterfaceTexts texts(language);
        test::AllWindows all;
        for (const test::WindowMaker& maker : all.Makers()) {
            const std::unique_ptr<QWidget> window = maker.make();
            EXPECT_EQ(SharedAccessKeys(window.get()).join(u", "_qs).toStdString(), "")
                << maker.name << (language == Language::English ? " in English" : "");
        }
    }
}

TEST(EnglishInterface, TheHelpWindowShowsTheEnglishHelp) {
    const InterfaceTexts english(Language::English);
    HelpViewer help({QStringLiteral(QOMVAR_HELP_DIR)});
    help.SetFileName(HelpFileName(Language::English));
    ASSERT_TRUE(help.ShowContents(nullptr));
    const std::vector<ShownText> texts = TextsOf(help.Window(), "HelpWindow");
    EXPECT_FALSE(texts.empty());
    for (const ShownText& t : texts) {
        EXPECT_FALSE(LeftInJapanese(t.text))
            << t.where.toStdString() << ": " << t.text.toStdString();
    }
    EXPECT_EQ(help.Window()->windowTitle(), QStringLiteral("QOMVAR Directory Help"));
    help.Close();
}

TEST(EnglishInterface, TheHelpHasTheSectionsOfTheJapaneseHelp) {
    const QStringList japanese = HelpOutline(HelpFileName(Language::Japanese));
    EXPECT_GT(japanese.size(), 30);
    EXPECT_EQ(HelpOutline(HelpFileName(Language::English)), japanese);
}

TEST(EnglishInterface, MessagesAreInEnglish) {
    const InterfaceTexts english(Language::English);
    ASSERT_TRUE(english.Complete());
    Session session;
    test::FakePrompter prompter;
    QWidget main;
    // ｼｰｸﾚｯﾄ解除 with no password set tells so in a box of its own title.
    SecretCommands secrets(session, prompter, main, DeviceLoader{});
    secrets.Unlock();
    // An entry registered without a name.
    EntryCopyBuffer copyBuffer;
    EntryDialog form(EntryContext{.entryMode = EntryMode::Add,
                                  .stored = {},
                                  .copyBuffer = copyBuffer,
                                  .prompter = prompter,
                                  .scale = {}});
    form.findChild<QAbstractButton*>(QStringLiteral("OkButton"))->click();
    // A file named on the command line that is not there.
    MainWindow window(session, prompter, MainWindow::Hooks{});
    window.Load(QStringLiteral("/no/such/folder/phones.TXT"));
    ASSERT_EQ(prompter.Boxes().size(), 3);
    QStringList texts;
    for (const test::Shown& box : prompter.Boxes()) {
        texts << box.title << QString(box.text).remove(u"/no/such/folder/phones.TXT"_qs);
    }
    texts << TablesFullMessage() << PostalNoDataMessage() << FormCaptionOf(Field::Name)
          << ReportNameOf(Field::Mark1);
    for (const QString& text : texts) {
        EXPECT_FALSE(LeftInJapanese(text)) << text.toStdString();
    }
    EXPECT_EQ(prompter.Boxes()[0].title, QStringLiteral("Show Secrets"));
    // The undo item keeps the English form of its caption, its key in the word.
    EXPECT_EQ(window.UndoMenu()->text().toStdString(), "&Undo");
}

// A count takes the English form for one or for more.
TEST(EnglishInterface, CountsAgreeWithTheirNumber) {
    const InterfaceTexts english(Language::English);
    ImportReport report;
    report.added = 1;
    report.leftOut = 2;
    EXPECT_EQ(report.Summary(), QStringLiteral("Added 1 entry.\n2 entries were not read."));
    report.added = 3;
    report.leftOut = 1;
    EXPECT_EQ(report.Summary(), QStringLiteral("Added 3 entries.\n1 entry was not read."));
}

// Qt's Japanese texts change none of ours: every window shows its source texts byte for byte.
TEST(JapaneseInterface, EveryWindowKeepsItsSourceTexts) {
    test::AllWindows all;
    for (const test::WindowMaker& maker : all.Makers()) {
        std::vector<ShownText> source;
        {
            const std::unique_ptr<QWidget> window = maker.make();
            source = TextsOf(window.get(), maker.name);
        }
        const InterfaceTexts japanese(Language::Japanese);
        ASSERT_TRUE(japanese.Complete());
        const std::unique_ptr<QWidget> window = maker.make();
        const std::vector<ShownText> shown = TextsOf(window.get(), maker.name);
        ASSERT_EQ(shown.size(), source.size()) << maker.name;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].text, source[i].text) << shown[i].where.toStdString();
        }
    }
}

}  // namespace
