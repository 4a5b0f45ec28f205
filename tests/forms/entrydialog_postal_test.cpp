// SPDX-License-Identifier: MIT
// The entry form's postal-code box and its lookups, over the fixture dictionary.
#include <QInputDialog>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "forms/entrydialog.h"
#include "forms_fixture.h"
#include "postal/filedictionary.h"

using namespace qomvar;
using namespace qomvar::test;

namespace {

QString Fixture(const char* name) {
    return QStringLiteral(QOMVAR_TEST_DATA "/postal/") + QLatin1String(name);
}

class EntryFormPostal : public FormsTest {
  protected:
    void SetUp() override {
        if (!CanDecodeEucJis2004()) {
            GTEST_SKIP() << "built without an EUC-JIS-2004 converter";
        }
        tables.Add(Entry(u"山田", u"やまだ"));
        currentEntry = 0;
    }

    // The form on entry 0, with the fixture dictionary (or none).
    std::unique_ptr<EntryDialog> Open(bool withDictionary = true) {
        return OpenOver(withDictionary ? &dictionary_ : nullptr);
    }
    std::unique_ptr<EntryDialog> OpenOver(PostalDictionary* dictionary) {
        ctx_ = std::make_unique<EntryContext>(Ctx(EntryMode::Modify));
        ctx_->postal = dictionary;
        auto f = std::make_unique<EntryDialog>(*ctx_);
        f->show();
        return f;
    }
    static QLineEdit* Zip(const QWidget& f) { return Child<QLineEdit>(f, "PostalCodeBox"); }
    static QPlainTextEdit* Address(const QWidget& f) {
        return Child<QPlainTextEdit>(f, "AddressBox");
    }
    static void Click(const QWidget& f, const char* name) { Child<QPushButton>(f, name)->click(); }

    // Picks the item of the choice list the next lookup opens; an empty item cancels.
    void Choose(const QString& item, QStringList* offered) {
        WhenModal<QInputDialog>([item, offered](QInputDialog* d) {
            *offered = d->comboBoxItems();
            if (item.isEmpty()) {
                d->reject();
            } else {
                d->setTextValue(item);
                d->accept();
            }
        });
    }

    FilePostalDictionary dictionary_{
        [] {
            return std::vector<PostalSource>{
                {PostalSourceKind::SkkTowns, Fixture("SKK-JISYO.zipcode")},
                {PostalSourceKind::SkkOffices, Fixture("SKK-JISYO.office.zipcode")}};
        },
        kPostalNoDataMessage};
    FilePostalDictionary kenAll_{
        [] {
            return std::vector<PostalSource>{{PostalSourceKind::KenAll, Fixture("KEN_ALL.CSV")}};
        },
        kPostalNoDataMessage};
    std::unique_ptr<EntryContext> ctx_;
};

}  // namespace

TEST_F(EntryFormPostal, SevenDigitsAreStoredCanonicalAndOtherTextAsTypedWithAHint) {
    struct Case {
        QString typed;
        QByteArray stored;
        bool hint;
    };
    const Case cases[] = {
        {u"1000001"_qs, "100-0001", false},
        {u"１００－０００５"_qs, "100-0005", false},  // as the input method types it
        {u"１００ー０００５"_qs, "100-0005", false},
        {u"ｺｰﾎﾟ１"_qs,
         "\xba\xb0\xce\xdf"
         "1",
         true},  // a long-vowel mark of a word stays
        {u"100-05"_qs, "100-05", false},
        {u"100"_qs, "100", false},
        {u"1234-56"_qs, "1234-56", true},
        {u"\"1\""_qs, "'1'", true},
        {{}, "", false},
    };
    for (const Case& c : cases) {
        auto f = Open();
        Zip(*f)->clear();
        Type(Zip(*f), c.typed);
        EXPECT_EQ(f->findChild<QAction*>(u"PostalCodeHint"_qs)->isVisible(), c.hint)
            << c.typed.toStdString();
        Click(*f, "OkButton");
        Apply(*ctx_, *f);
        EXPECT_EQ(f->result(), QDialog::Accepted);
        EXPECT_EQ(tables.At(0)[Field::PostalCode], c.stored) << c.typed.toStdString();
    }
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(EntryFormPostal, TheBoxShowsATodaysCodeWhole) {
    tables.At(0)[Field::PostalCode] = "100-0005";
    auto f = Open();
    QLineEdit* zip = Zip(*f);
    EXPECT_EQ(zip->text(), u"100-0005");
    // With the cursor at the end the box has not scrolled: its first character is at its left.
    zip->setCursorPosition(8);
    EXPECT_EQ(zip->cursorPositionAt({zip->contentsRect().left() + 3, zip->height() / 2}), 0);
}

TEST_F(EntryFormPostal, LookupFillsAnEmptyAddressAndOffersTheTownBeforeATypedOne) {
    {
        auto f = Open();
        Type(Zip(*f), u"1000001"_qs);
        Click(*f, "AddressLookupButton");
        EXPECT_EQ(Address(*f)->toPlainText(), u"東京都千代田区千代田");
        EXPECT_EQ(Zip(*f)->text(), u"100-0001");
        EXPECT_TRUE(prompter.shown.isEmpty());
        EXPECT_TRUE(f->isVisible());
    }
    {
        // Return in the postal-code box looks up too, and registers nothing.
        auto f = Open();
        Zip(*f)->setText(u"1008050"_qs);
        Zip(*f)->setFocus();
        QTest::keyClick(Zip(*f), Qt::Key_Return);
        EXPECT_EQ(Address(*f)->toPlainText(), u"東京都千代田区丸の内１丁目２－１");
        EXPECT_TRUE(f->isVisible());
        EXPECT_FALSE(f->Outcome());
    }
    struct Case {
        QString typed;
        std::optional<BoxAnswer> answer;  // none: no question
        QString after;
    };
    const Case cases[] = {
        {u"1-2-3"_qs, BoxAnswer::Yes, u"東京都千代田区千代田1-2-3"_qs},
        {u"1-2-3"_qs, BoxAnswer::No, u"1-2-3"_qs},
        {u"東京都千代田区千代田1-1"_qs, std::nullopt, u"東京都千代田区千代田1-1"_qs},
        {u" \n"_qs, std::nullopt, u"東京都千代田区千代田"_qs},
    };
    for (const Case& c : cases) {
        prompter.shown.clear();
        auto f = Open();
        Zip(*f)->setText(u"100-0001"_qs);
        Address(*f)->setPlainText(c.typed);
        if (c.answer) {
            prompter.answers.push_back(*c.answer);
        }
        Click(*f, "AddressLookupButton");
        EXPECT_EQ(Address(*f)->toPlainText(), c.after);
        if (c.answer) {
            ASSERT_EQ(prompter.Boxes().size(), 1);
            EXPECT_EQ(prompter.Boxes()[0].text,
                      u"住所の先頭に「東京都千代田区千代田」を入れますか？");
            EXPECT_EQ(prompter.Boxes()[0].buttons, BoxButtons::YesNo);
        } else {
            EXPECT_TRUE(prompter.shown.isEmpty());
        }
    }
}

TEST_F(EntryFormPostal, ACodeOfSeveralTownsOffersTheList) {
    QStringList offered;
    {
        auto f = Open();
        Zip(*f)->setText(u"010-0101"_qs);
        Choose(u"秋田県潟上市天王追分"_qs, &offered);
        Click(*f, "AddressLookupButton");
        EXPECT_EQ(offered, (QStringList{u"秋田県潟上市天王"_qs, u"秋田県潟上市天王追分"_qs,
                                        u"秋田県潟上市天王追分西"_qs}));
        EXPECT_EQ(Address(*f)->toPlainText(), u"秋田県潟上市天王追分");
    }
    {
        auto f = Open();
        Zip(*f)->setText(u"010-0101"_qs);
        Choose({}, &offered);
        Click(*f, "AddressLookupButton");
        EXPECT_EQ(Address(*f)->toPlainText(), QString());
    }
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(EntryFormPostal, WhatTheLookupCannotDoIsSaidInABox) {
    struct Case {
        QString zip;
        bool withDictionary;
        QString message;
    };
    const Case cases[] = {
        {u"100-0001"_qs, false, kPostalNoDataMessage},
        {u"100-00"_qs, true, u"7桁の郵便番号を入力して下さい"_qs},
        {{}, true, u"7桁の郵便番号を入力して下さい"_qs},
        {u"123-4568"_qs, true, u"郵便番号 123-4568 は辞書にありません"_qs},
    };
    for (const Case& c : cases) {
        prompter.shown.clear();
        auto f = Open(c.withDictionary);
        Zip(*f)->setText(c.zip);
        Click(*f, "AddressLookupButton");
        ASSERT_EQ(prompter.Boxes().size(), 1) << c.zip.toStdString();
        // The first line; a second names the lines of the fixture that are no entry.
        EXPECT_EQ(prompter.Boxes()[0].text.section(u'\n', 0, 0), c.message);
        EXPECT_EQ(Address(*f)->toPlainText(), QString());
    }
    // A town with a character Shift-JIS cannot hold goes in whole, and the user is told.
    prompter.shown.clear();
    auto f = Open();
    Zip(*f)->setText(u"999-0001"_qs);
    Click(*f, "AddressLookupButton");
    EXPECT_EQ(Address(*f)->toPlainText(), u"山形県酒田市剝町");
    ASSERT_EQ(prompter.Boxes().size(), 1);
    EXPECT_TRUE(
        prompter.Boxes()[0].text.startsWith(u"辞書の住所の「剝」は電話帳に保存できない文字です"));
    EXPECT_EQ(prompter.Boxes()[0].icon, BoxIcon::Exclamation);
}

TEST_F(EntryFormPostal, TheAddressGivesItsCodeAskingBeforeReplacingAnother) {
    struct Case {
        QString address;
        QString zip;
        std::optional<BoxAnswer> answer;
        QString after;
        QString message;  // a box that says why nothing was found
    };
    const Case cases[] = {
        {u"東京都千代田区丸の内1-1"_qs, {}, std::nullopt, u"100-0005"_qs, {}},
        {u"東京都千代田区丸の内1-1"_qs, u"1000005"_qs, std::nullopt, u"100-0005"_qs, {}},
        {u"千代田区丸の内1-1"_qs, u"100-05"_qs, BoxAnswer::Yes, u"100-0005"_qs, {}},
        {u"千代田区丸の内1-1"_qs, u"100-05"_qs, BoxAnswer::No, u"100-05"_qs, {}},
        {u"大阪府大阪市"_qs, {}, std::nullopt, {}, u"この住所の郵便番号は辞書にありません"_qs},
        {u"\n"_qs, {}, std::nullopt, {}, u"住所を入力して下さい"_qs},
    };
    for (const Case& c : cases) {
        prompter.shown.clear();
        auto f = Open();
        Address(*f)->setPlainText(c.address);
        Zip(*f)->setText(c.zip);
        if (c.answer) {
            prompter.answers.push_back(*c.answer);
        }
        Click(*f, "PostalCodeLookupButton");
        EXPECT_EQ(Zip(*f)->text(), c.after) << c.address.toStdString();
        QStringList firstLines;
        for (const QString& text : prompter.BoxTexts()) {
            firstLines << text.section(u'\n', 0, 0);
        }
        if (c.answer) {
            EXPECT_EQ(firstLines, QStringList{u"〒を「100-0005」にしますか？"_qs});
        } else {
            EXPECT_EQ(firstLines, c.message.isEmpty() ? QStringList() : QStringList{c.message});
        }
    }
    // A city of that name in two prefectures: the user picks one.
    QStringList offered;
    auto f = Open();
    Address(*f)->setPlainText(u"府中市本町"_qs);
    Choose(u"726-0000\u3000広島県府中市"_qs, &offered);
    Click(*f, "PostalCodeLookupButton");
    EXPECT_EQ(offered,
              (QStringList{u"183-0000\u3000東京都府中市"_qs, u"726-0000\u3000広島県府中市"_qs}));
    EXPECT_EQ(Zip(*f)->text(), u"726-0000");

    auto without = Open(false);
    Address(*without)->setPlainText(u"東京都"_qs);
    prompter.shown.clear();
    Click(*without, "PostalCodeLookupButton");
    EXPECT_EQ(prompter.BoxTexts(), QStringList{kPostalNoDataMessage});
}

TEST_F(EntryFormPostal, OnlyTheCitysCodeIsGivenWhenTheUserSaysSo) {
    const QString question =
        u"町名が辞書にありません。\n〒を「北海道札幌市中央区」の「060-0000」にしますか？"_qs;
    struct Case {
        QString address;
        std::optional<BoxAnswer> answer;  // none: no question
        QString after;
    };
    const Case cases[] = {
        {u"北海道札幌市中央区宮の森1条"_qs, BoxAnswer::Yes, u"060-0000"_qs},
        {u"北海道札幌市中央区宮の森1条"_qs, BoxAnswer::No, {}},
        // The towns as the dictionary spells them otherwise.
        {u"北海道札幌市中央区旭ヶ丘5丁目"_qs, std::nullopt, u"064-0941"_qs},
        {u"東京都千代田区霞ヶ関2-1-1"_qs, std::nullopt, u"100-0013"_qs},
        {u"北海道札幌市中央区"_qs, std::nullopt, u"060-0000"_qs},
    };
    for (const Case& c : cases) {
        prompter.shown.clear();
        auto f = Open();
        Address(*f)->setPlainText(c.address);
        if (c.answer) {
            prompter.answers.push_back(*c.answer);
        }
        Click(*f, "PostalCodeLookupButton");
        EXPECT_EQ(Zip(*f)->text(), c.after) << c.address.toStdString();
        EXPECT_EQ(prompter.BoxTexts(), c.answer ? QStringList{question} : QStringList())
            << c.address.toStdString();
    }
}

TEST_F(EntryFormPostal, ChoicesShowWhatTellsThemApartWhichNeverGoesIntoTheAddress) {
    QStringList offered;
    auto f = OpenOver(&kenAll_);
    Address(*f)->setPlainText(u"北海道札幌市中央区大通西5丁目"_qs);
    Choose(u"064-0820\u3000北海道札幌市中央区大通西（２０～２８丁目）"_qs, &offered);
    Click(*f, "PostalCodeLookupButton");
    EXPECT_EQ(offered,
              (QStringList{u"060-0042\u3000北海道札幌市中央区大通西（１～１９丁目）"_qs,
                           u"064-0820\u3000北海道札幌市中央区大通西（２０～２８丁目）"_qs}));
    EXPECT_EQ(Zip(*f)->text(), u"064-0820");

    Address(*f)->clear();
    Zip(*f)->setText(u"163-0601"_qs);
    Click(*f, "AddressLookupButton");
    EXPECT_EQ(Address(*f)->toPlainText(), u"東京都新宿区西新宿新宿センタービル");
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(EntryFormPostal, NoChoiceIsCutHoweverLong) {
    auto f = Open();
    Zip(*f)->setText(u"100-8112"_qs);
    int checked = 0;
    WhenModal<QInputDialog>([&checked](QInputDialog* d) {
        const QListView* list = d->findChild<QListView*>();
        ASSERT_NE(list, nullptr);
        const QFontMetrics metrics(list->font());
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            const QString text = index.data().toString();
            const QRect rect = list->visualRect(index);
            // Within the list's own width, and tall enough for the text wrapped to that width.
            EXPECT_GE(rect.left(), 0) << row;
            EXPECT_LE(rect.right(), list->viewport()->width()) << row;
            const QRect needed = metrics.boundingRect(
                rect.adjusted(0, 0, -2 * metrics.averageCharWidth(), 0), Qt::TextWordWrap, text);
            EXPECT_LE(needed.height(), rect.height()) << row;
            ++checked;
        }
        d->reject();
    });
    Click(*f, "AddressLookupButton");
    EXPECT_EQ(checked, 2);
}
