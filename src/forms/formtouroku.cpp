#include "forms/formtouroku.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "forms/formchklist.h"
#include "forms/formcontrols.h"
#include "phonebook/sjis.h"
#include "phonebook/textforms.h"
#include "platform/twips.h"

namespace qomvar {
namespace {

constexpr int kWidthTwips = 6300;
constexpr int kHeightTwips = 3975;
constexpr int kReadingMaxBytes = 16;
constexpr int kPostalCodeMaxBytes = 6;

// Captions of the boxes, also used to name the box that holds an unstorable character.
const std::array<QString, 6> kBoxCaptions = {QStringLiteral("名前"), QStringLiteral("読み"),
                                             QStringLiteral("TEL"),  QStringLiteral("〒"),
                                             QStringLiteral("住所"), QStringLiteral("備考")};

constexpr std::array<Field, 6> kBoxFields = {Field::Name, Field::Napr, Field::Tel1,
                                             Field::Zipc, Field::Adr1, Field::Rmrk};

struct BoxLayout {
    const char* name;
    TwipsRect rect;
    bool multiLine;
    bool japaneseInput;
};

constexpr std::array<BoxLayout, 6> kBoxLayout = {{
    {"TextKojinMei", {780, 120, 2775, 675}, true, true},
    {"TextKojinYomi", {780, 840, 2055, 435}, false, true},
    {"TextTelNo", {780, 1320, 2415, 675}, true, false},
    {"TextYuubinNo", {780, 2040, 975, 435}, false, false},
    {"TextJyuusho", {780, 2520, 3855, 675}, true, true},
    {"TextBikou", {780, 3240, 3855, 675}, true, true},
}};

}  // namespace

FormTouroku::FormTouroku(EntryContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("FormTouroku"));
    const ScaleFactors& f = ctx_.scale;
    SizeFormAdjusted(this, kWidthTwips, kHeightTwips, f);
    SetUpForm(this, ctx_.entryMode == kEntryAdd ? QStringLiteral("追加登録")
                                                : QStringLiteral("表示／変更"));

    for (int i = 0; i < 6; ++i) {
        const BoxLayout& b = kBoxLayout[i];
        QWidget* box = nullptr;
        if (b.multiLine) {
            auto* edit = new QPlainTextEdit(this);
            edit->setTabChangesFocus(true);
            box = edit;
        } else {
            box = new QLineEdit(this);
        }
        box->setObjectName(QString::fromLatin1(b.name));
        PlaceAdjusted(box, b.rect, f);
        // Qt cannot force an input method open; for the telephone and postal-code boxes it is
        // asked to prefer Latin input, which Japanese input methods treat as direct input.
        if (!b.japaneseInput) {
            box->setInputMethodHints(Qt::ImhPreferLatin | Qt::ImhPreferNumbers |
                                     Qt::ImhNoPredictiveText);
        }
        boxes_[static_cast<std::size_t>(i)] = box;

        auto* label = new QLabel(kBoxCaptions[static_cast<std::size_t>(i)], this);
        label->setObjectName(QStringLiteral("Label%1").arg(i));
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        PlaceAdjusted(label, {120, b.rect.top + 60, 600, 330}, f);
        if (i == 0) {
            label->setFont(FixedSysFont());
        }
    }
    textKojinMei_ = static_cast<QPlainTextEdit*>(boxes_[0]);
    textKojinYomi_ = static_cast<QLineEdit*>(boxes_[1]);
    textKojinMei_->setFont(SystemFont());
    yomiLimit_ = new SjisByteLimit(textKojinYomi_, kReadingMaxBytes);
    yuubinLimit_ = new SjisByteLimit(static_cast<QLineEdit*>(boxes_[3]), kPostalCodeMaxBytes);

    const struct {
        const char* name;
        const char16_t* caption;
        TwipsRect rect;
        void (FormTouroku::*action)();
        const char16_t* tip;
    } buttons[] = {
        {"OkBotn",
         u"登録 (&A&ｵ)",
         {4920, 240, 1215, 435},
         &FormTouroku::Register,
         u"入力した内容を登録します"},
        {"CancelBotn",
         u"閉じる(&N&ｷ)",
         {4920, 840, 1215, 435},
         &FormTouroku::CloseWithoutRegistering,
         u"登録しないで閉じます"},
        {"ChkListBotn",
         u"ﾁｪｯｸﾘｽﾄ",
         {4920, 1800, 1215, 375},
         &FormTouroku::OpenCheckList,
         u"暑中見舞・年賀状・お中元・お歳暮の印を付けます"},
        {"CopyBotn",
         u"全複写(&C&ｺ)",
         {4920, 2580, 1215, 375},
         &FormTouroku::CopyAll,
         u"名前から備考までを複写します"},
        {"PasteBotn",
         u"張付け(&P&ﾊ)",
         {4920, 3060, 1215, 375},
         &FormTouroku::PasteAll,
         u"複写した内容を張り付けます"},
    };
    QWidget* previous = boxes_[5];
    for (const auto& b : buttons) {
        auto* button = new QPushButton(this);
        button->setObjectName(QString::fromLatin1(b.name));
        ApplyCaption(button, QString::fromUtf16(b.caption));
        button->setToolTip(QString::fromUtf16(b.tip));
        PlaceAdjusted(button, b.rect, f);
        connect(button, &QPushButton::clicked, this, b.action);
        setTabOrder(previous, button);
        previous = button;
    }

    chkSecret_ = new QCheckBox(QStringLiteral("ｼｰｸﾚｯﾄ"), this);
    chkSecret_->setObjectName(QStringLiteral("ChkSecret"));
    PlaceAdjusted(chkSecret_, {3480, 2040, 1155, 375}, f);
    setTabOrder(previous, chkSecret_);
    for (int i = 0; i + 1 < 6; ++i) {
        setTabOrder(boxes_[static_cast<std::size_t>(i)], boxes_[static_cast<std::size_t>(i + 1)]);
    }

    // Separators between the fields and the buttons, and between the button groups.
    AddLine(this, QStringLiteral("Line1"), {4800, 120, 4800, 3840}, f, kShadowGrey);
    AddLine(this, QStringLiteral("Line2"), {4860, 1515, 6240, 1515}, f, kShadowGrey);
    AddLine(this, QStringLiteral("Line3"), {4860, 2370, 6240, 2370}, f, kShadowGrey);
    FinishForm(this, 1);

    CentreOnScreen(this);

    if (ctx_.entryMode == kEntryModify && ctx_.currentRecord >= 0 &&
        ctx_.currentRecord < ctx_.tables.Count()) {
        const Record& r = ctx_.tables.At(ctx_.currentRecord);
        for (int i = 0; i < 6; ++i) {
            const Field field = kBoxFields[static_cast<std::size_t>(i)];
            // Qt's boxes break lines with LF; the label form is the edit form with LF alone.
            const QByteArray shown = field == Field::Rmrk ? RemarkText(r[field]) : r[field];
            shownBytes_[static_cast<std::size_t>(i)] = ToLabelForm(shown);
            SetBoxText(i, sjis::Decode(shownBytes_[static_cast<std::size_t>(i)]));
            // Read back: what the box made of the text is what an untouched box returns.
            shownTexts_[static_cast<std::size_t>(i)] = BoxText(i);
        }
        chkSecret_->setChecked(r.IsSecret());
        shownSecret_ = r.IsSecret();
    }
    textKojinMei_->setFocus();
}

QString FormTouroku::BoxText(int i) const {
    QWidget* box = boxes_[static_cast<std::size_t>(i)];
    if (auto* edit = qobject_cast<QLineEdit*>(box)) {
        return edit->text();
    }
    return static_cast<QPlainTextEdit*>(box)->toPlainText();
}

void FormTouroku::SetBoxText(int i, const QString& text) {
    if (i == 1) {
        yomiLimit_->SetText(text);
    } else if (i == 3) {
        yuubinLimit_->SetText(text);
    } else {
        static_cast<QPlainTextEdit*>(boxes_[static_cast<std::size_t>(i)])->setPlainText(text);
    }
}

void FormTouroku::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        CloseWithoutRegistering();
        return;
    }
    // The form has no default button: Return that a focused button did not take (in a
    // one-line box, on the secret check box) registers nothing.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FormTouroku::Register() {
    if (textKojinYomi_->text().isEmpty() || textKojinMei_->toPlainText().isEmpty()) {
        ctx_.prompter.Beep();
        ctx_.prompter.Message(this, {}, QStringLiteral("個人名を入力して下さい"), BoxIcon::None,
                              BoxButtons::Ok);
        return;
    }
    // A box the user left as it opened keeps its field's stored bytes exactly; the others are
    // encoded keeping what the edit did not touch (NEC-selected codes, stray bytes).
    const bool modify = ctx_.entryMode == kEntryModify;
    std::array<bool, 6> edited{};
    std::array<QByteArray, 6> bytes;
    for (int i = 0; i < 6; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const QString text = BoxText(i);
        edited[k] = !modify || text != shownTexts_[k];
        if (!edited[k]) {
            continue;
        }
        const sjis::Encoded e = sjis::EncodeEdited(text, shownBytes_[k]);
        if (!e.ok()) {
            ctx_.prompter.Message(this, {},
                                  QStringLiteral("%1 の「%2」は電話帳に保存できない文字です。\n"
                                                 "この文字を消すか、別の文字に置き換えて下さい。")
                                      .arg(kBoxCaptions[k], e.unencodable),
                                  BoxIcon::Exclamation, BoxButtons::Ok);
            boxes_[k]->setFocus();
            return;
        }
        bytes[k] = e.bytes;
    }

    RecordTables& tables = ctx_.tables;
    Record fresh;
    Record* r = nullptr;
    if (ctx_.entryMode == kEntryAdd) {
        if (tables.IsFull()) {
            ctx_.prompter.Message(this, {}, kTablesFullMessage, BoxIcon::Exclamation,
                                  BoxButtons::Ok);
            return;
        }
        // Start from an empty record, not from whatever an emptied directory left in the slot;
        // the marks come along only when the check list was confirmed during this add.
        if (marksConfirmed_) {
            const Record& slot = tables.At(tables.Count());
            for (Field m : {Field::Chk1, Field::Chk2, Field::Chk3, Field::Chk4}) {
                fresh[m] = slot[m];
            }
        }
        r = &fresh;
    } else {
        if (ctx_.currentRecord < 0 || ctx_.currentRecord >= tables.Count()) {
            return;
        }
        r = &tables.At(ctx_.currentRecord);
    }

    Record& rec = *r;
    const auto store = [&](int i, const QByteArray& value) {
        if (edited[static_cast<std::size_t>(i)]) {
            rec[kBoxFields[static_cast<std::size_t>(i)]] = value;
        }
    };
    store(0, ToStoredForm(bytes[0]));
    store(1, QuoteToApostrophe(bytes[1]));
    store(2, ToStoredForm(bytes[2]));
    store(3, QuoteToApostrophe(bytes[3]));
    store(4, ToStoredForm(bytes[4]));
    // An untouched remark keeps its stored form, prefix or none.
    store(5, kRemarkPrefix + ToStoredForm(bytes[5]));
    if (!modify || chkSecret_->isChecked() != shownSecret_) {
        rec[Field::Scrt] = chkSecret_->isChecked() ? kSecretMark : QByteArrayLiteral(" ");
    }

    if (ctx_.entryMode == kEntryAdd) {
        ctx_.currentRecord = *tables.Add(std::move(fresh));
    }
    ctx_.entryConfirmed = 1;
    ctx_.changed = 1;
    accept();
}

void FormTouroku::CloseWithoutRegistering() {
    // Marks the check list wrote for an add that is abandoned go again; a changed entry keeps
    // them.
    if (ctx_.entryMode == kEntryAdd && !ctx_.tables.IsFull()) {
        Record& slot = ctx_.tables.At(ctx_.tables.Count());
        for (Field m : {Field::Chk1, Field::Chk2, Field::Chk3, Field::Chk4}) {
            slot[m].clear();
        }
    }
    reject();
}

void FormTouroku::OpenCheckList() {
    FormChkList dialog(ctx_, this);
    if (dialog.exec() == QDialog::Accepted && ctx_.entryMode == kEntryAdd) {
        marksConfirmed_ = true;
    }
}

void FormTouroku::CopyAll() {
    for (int i = 0; i < 6; ++i) {
        ctx_.copyBuffer.texts[static_cast<std::size_t>(i)] = BoxText(i);
    }
}

void FormTouroku::PasteAll() {
    for (int i = 0; i < 6; ++i) {
        SetBoxText(i, ctx_.copyBuffer.texts[static_cast<std::size_t>(i)]);
    }
}

}  // namespace qomvar
