// SPDX-License-Identifier: MIT
#include "forms/entrydialog.h"

#include <QAction>
#include <QCheckBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "forms/formcontrols.h"
#include "forms/marksdialog.h"
#include "phonebook/fields.h"
#include "phonebook/sjis.h"
#include "postal/postalcode.h"
#include "postal/postaldictionary.h"
#include "widgets/twips.h"

namespace qomvar {
namespace {

constexpr int kWidthTwips = 6300;
constexpr int kHeightTwips = 3975;

// The postal-code box's limit. Full-width digits and hyphens become half-width as they are
// typed, so that a code typed with the input method on fits the 8 bytes; a long-vowel mark
// counts as a hyphen only after a digit, as input methods make it of "-".
class PostalCodeLimit : public SjisByteLimit {
  public:
    using SjisByteLimit::SjisByteLimit;

    State validate(QString& input, int& pos) const override {
        for (qsizetype i = 0; i < input.size(); ++i) {
            const char16_t c = input[i].unicode();
            if (c >= u'０' && c <= u'９') {
                input[i] = QChar(u'0' + (c - u'０'));
            } else if (c == u'－' ||
                       ((c == u'ー' || c == u'ｰ') && i > 0 && input[i - 1].isDigit())) {
                input[i] = QChar(u'-');
            }
        }
        return SjisByteLimit::validate(input, pos);
    }
};

// Caption of a box, also used to name the box that holds an unstorable character.
QString BoxCaption(std::size_t box) {
    return FormCaptionOf(kEntryBoxFields[box]);
}

struct BoxLayout {
    const char* name;
    TwipsRect rect;
    bool japaneseInput;
};

constexpr std::array<BoxLayout, 6> kBoxLayout = {{
    {"NameBox", {780, 120, 2775, 675}, true},
    {"ReadingBox", {780, 840, 2055, 435}, true},
    {"PhoneBox", {780, 1320, 2415, 675}, false},
    // Wide enough for "100-0005" beside the hint that shows for other text.
    {"PostalCodeBox", {780, 2040, 1455, 435}, false},
    {"AddressBox", {780, 2520, 3855, 675}, true},
    {"RemarksBox", {780, 3240, 3855, 675}, true},
}};

}  // namespace

EntryDialog::EntryDialog(const EntryContext& ctx, QWidget* parent)
    : QDialog(parent),
      ctx_(ctx),
      base_(ctx.entryMode == EntryMode::Modify ? ctx.stored : Record{}) {
    setObjectName(QStringLiteral("EntryDialog"));
    const ScaleFactors& f = ctx_.scale;
    SizeFormAdjusted(this, kWidthTwips, kHeightTwips, f);
    SetUpForm(this, ctx_.entryMode == EntryMode::Add ? tr("追加登録") : tr("表示／変更"));
    BuildBoxes(f);
    BuildCommands(f);
    BuildPostalLookups(f);

    // Separators between the fields and the buttons, and between the button groups.
    AddLine(this, QStringLiteral("Divider1"), {4800, 120, 4800, 3840}, f, kShadowGrey);
    AddLine(this, QStringLiteral("Divider2"), {4860, 1515, 6240, 1515}, f, kShadowGrey);
    AddLine(this, QStringLiteral("Divider3"), {4860, 2370, 6240, 2370}, f, kShadowGrey);
    FinishForm(this, 1);

    CentreOnScreen(this);

    if (ctx_.entryMode == EntryMode::Modify) {
        ShowStoredEntry();
    }
    opened_ = BoxState();
    nameBox_->setFocus();
}

void EntryDialog::BuildBoxes(const ScaleFactors& f) {
    for (int i = 0; i < kEntryBoxCount; ++i) {
        const BoxLayout& b = kBoxLayout[static_cast<std::size_t>(i)];
        QWidget* box = nullptr;
        if (InfoOf(kEntryBoxFields[static_cast<std::size_t>(i)]).lines == FieldLines::Many) {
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

        auto* label = new QLabel(BoxCaption(static_cast<std::size_t>(i)), this);
        label->setObjectName(QStringLiteral("FieldCaption%1").arg(i));
        // Names the box for screen readers.
        label->setBuddy(box);
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        PlaceAdjusted(label, {120, b.rect.top + 60, 600, 330}, f);
        if (i == 0) {
            label->setFont(FixedSysFont());
        }
    }
    nameBox_ = static_cast<QPlainTextEdit*>(boxes_[0]);
    readingBox_ = static_cast<QLineEdit*>(boxes_[kReadingBox]);
    nameBox_->setFont(SystemFont());
    readingLimit_ = new SjisByteLimit(readingBox_, InfoOf(Field::Reading).inputLimitBytes);
    postalCodeLimit_ = new PostalCodeLimit(static_cast<QLineEdit*>(boxes_[kPostalCodeBox]),
                                           InfoOf(Field::PostalCode).inputLimitBytes);
    for (int i = 0; i + 1 < kEntryBoxCount; ++i) {
        setTabOrder(boxes_[static_cast<std::size_t>(i)], boxes_[static_cast<std::size_t>(i + 1)]);
    }
    // Return in the reading box goes on to the next box, as in a form on paper; in the
    // postal-code box it looks the address up.
    connect(readingBox_, &QLineEdit::returnPressed, this,
            [this] { boxes_[kReadingBox + 1]->setFocus(Qt::TabFocusReason); });
}

void EntryDialog::BuildCommands(const ScaleFactors& f) {
    const struct {
        const char* name;
        QString caption;
        TwipsRect rect;
        void (EntryDialog::*action)();
        QString tip;
    } buttons[] = {
        {"OkButton",
         tr("登録 (&A&ｵ)"),
         {4920, 240, 1215, 435},
         &EntryDialog::Register,
         tr("入力した内容を登録します")},
        {"CancelButton",
         tr("閉じる(&N&ｷ)"),
         {4920, 840, 1215, 435},
         &EntryDialog::reject,
         tr("登録しないで閉じます")},
        {"MarksButton",
         tr("ﾁｪｯｸﾘｽﾄ(&K&ﾁ)"),
         {4920, 1800, 1215, 375},
         &EntryDialog::OpenCheckList,
         tr("暑中見舞・年賀状・お中元・お歳暮の印を付けます")},
        {"CopyButton",
         tr("全複写(&C&ｺ)"),
         {4920, 2580, 1215, 375},
         &EntryDialog::CopyAll,
         tr("名前から備考までを複写します")},
        {"PasteButton",
         tr("張付け(&P&ﾊ)"),
         {4920, 3060, 1215, 375},
         &EntryDialog::PasteAll,
         tr("複写した内容を張り付けます")},
    };
    QWidget* previous = boxes_[5];
    for (const auto& b : buttons) {
        auto* button = new QPushButton(this);
        button->setObjectName(QString::fromLatin1(b.name));
        ApplyCaption(button, b.caption);
        button->setToolTip(b.tip);
        PlaceAdjusted(button, b.rect, f);
        connect(button, &QPushButton::clicked, this, b.action);
        setTabOrder(previous, button);
        previous = button;
    }

    secretCheck_ = new QCheckBox(FormCaptionOf(Field::Secret), this);
    secretCheck_->setObjectName(QStringLiteral("SecretCheck"));
    PlaceAdjusted(secretCheck_, {3480, 2040, 1155, 375}, f);
    setTabOrder(previous, secretCheck_);
}

void EntryDialog::BuildPostalLookups(const ScaleFactors& f) {
    // 〒 → 住所 beside the postal-code box (and Return in it), 住所 → 〒 under the address's
    // caption. Each sits after its box in the tab order.
    auto* postalCodeBox = static_cast<QLineEdit*>(boxes_[kPostalCodeBox]);
    const struct {
        const char* name;
        QString caption;
        QString tip;
        TwipsRect rect;
        QWidget* after;
        void (EntryDialog::*action)();
    } lookups[] = {
        {"AddressLookupButton",
         tr("→住所"),
         tr("郵便番号から住所を入れます"),
         {2295, 2070, 720, 375},
         postalCodeBox,
         &EntryDialog::LookUpAddress},
        {"PostalCodeLookupButton",
         tr("→〒"),
         tr("住所から郵便番号を入れます"),
         {180, 2880, 540, 300},
         boxes_[4],
         &EntryDialog::LookUpPostalCode},
    };
    for (const auto& b : lookups) {
        auto* button = new QPushButton(b.caption, this);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setToolTip(b.tip);
        button->setAutoDefault(false);
        PlaceAdjusted(button, b.rect, f);
        connect(button, &QPushButton::clicked, this, b.action);
        setTabOrder(b.after, button);
    }
    connect(postalCodeBox, &QLineEdit::returnPressed, this, &EntryDialog::LookUpAddress);
    postalCodeHint_ = postalCodeBox->addAction(style()->standardIcon(QStyle::SP_MessageBoxWarning),
                                               QLineEdit::TrailingPosition);
    postalCodeHint_->setObjectName(QStringLiteral("PostalCodeHint"));
    postalCodeHint_->setToolTip(tr("7桁の郵便番号ではありません（このままでも登録できます）"));
    connect(postalCodeBox, &QLineEdit::textChanged, this, &EntryDialog::UpdatePostalHint);
    UpdatePostalHint();
}

void EntryDialog::ShowStoredEntry() {
    QStringList cutCaptions;
    for (int i = 0; i < kEntryBoxCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const BoxContent content = ContentOfBox(base_, i);
        SetBoxText(i, sjis::Decode(content.bytes));
        // Read back: what the box made of the text is what an untouched box returns.
        shown_.texts[k] = BoxText(i);
        if (content.cut) {
            SetCut(i, true);
            cutCaptions << BoxCaption(k);
        }
    }
    secretCheck_->setChecked(base_.IsSecret());
    if (!cutCaptions.isEmpty()) {
        ctx_.prompter.Message(parentWidget(), {},
                              tr("%1 は長いため、先頭だけを表示します。\n"
                                 "この欄は変更できず、登録しても元のまま残ります。")
                                  .arg(cutCaptions.join(u'・')),
                              BoxIcon::Information, BoxButtons::Ok);
    }
}

QString EntryDialog::BoxText(int i) const {
    QWidget* box = boxes_[static_cast<std::size_t>(i)];
    if (auto* edit = qobject_cast<QLineEdit*>(box)) {
        return edit->text();
    }
    return static_cast<QPlainTextEdit*>(box)->toPlainText();
}

void EntryDialog::SetCut(int i, bool cut) {
    const auto k = static_cast<std::size_t>(i);
    shown_.cut[k] = cut;
    QWidget* box = boxes_[k];
    if (auto* edit = qobject_cast<QLineEdit*>(box)) {
        edit->setReadOnly(cut);
    } else {
        static_cast<QPlainTextEdit*>(box)->setReadOnly(cut);
    }
    box->setToolTip(cut ? tr("先頭だけを表示しています（変更できません）") : QString());
}

void EntryDialog::SetBoxText(int i, const QString& text) {
    if (shown_.cut[static_cast<std::size_t>(i)]) {
        return;
    }
    if (i == kReadingBox) {
        readingLimit_->SetText(text);
    } else if (i == kPostalCodeBox) {
        postalCodeLimit_->SetText(text);
    } else {
        static_cast<QPlainTextEdit*>(boxes_[static_cast<std::size_t>(i)])->setPlainText(text);
    }
}

void EntryDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        reject();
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

std::pair<std::array<QString, kEntryBoxCount>, bool> EntryDialog::BoxState() const {
    std::array<QString, kEntryBoxCount> texts;
    for (int i = 0; i < kEntryBoxCount; ++i) {
        texts[static_cast<std::size_t>(i)] = BoxText(i);
    }
    return {texts, secretCheck_->isChecked()};
}

void EntryDialog::reject() {
    if (BoxState() != opened_ &&
        ctx_.prompter.Message(this, {}, tr("変更を破棄しますか？"), BoxIcon::Question,
                              BoxButtons::DiscardBack) != BoxAnswer::Yes) {
        return;
    }
    QDialog::reject();
}

void EntryDialog::Register() {
    const bool modify = ctx_.entryMode == EntryMode::Modify;
    EntryBoxes boxes;
    for (int i = 0; i < kEntryBoxCount; ++i) {
        boxes.texts[static_cast<std::size_t>(i)] = BoxText(i);
    }
    boxes.secret = secretCheck_->isChecked();
    const EntryResult result = EntryFromBoxes(base_, boxes, modify ? &shown_ : nullptr);
    if (!result.problem || result.problem->kind != EntryProblem::Kind::MissingName) {
        // The box shows a seven-digit code in the one form it is stored in.
        if (const PostalCodeText postal = ClassifyPostalCode(boxes.texts[kPostalCodeBox]);
            postal.kind == PostalCodeKind::Seven) {
            postalCodeLimit_->SetText(postal.text);
        }
    }
    if (result.problem) {
        ShowProblem(*result.problem);
        return;
    }
    if (!modify && ctx_.full) {
        ctx_.prompter.Message(this, {}, TablesFullMessage(), BoxIcon::Exclamation, BoxButtons::Ok);
        return;
    }
    outcome_ = EntryOutcome{result.entry, true};
    accept();
}

void EntryDialog::ShowProblem(const EntryProblem& problem) {
    if (problem.kind == EntryProblem::Kind::MissingName) {
        ctx_.prompter.Beep();
        ctx_.prompter.Message(this, {}, tr("個人名を入力して下さい"), BoxIcon::None,
                              BoxButtons::Ok);
        return;
    }
    const auto k = static_cast<std::size_t>(problem.box);
    ctx_.prompter.Message(this, {},
                          tr("%1 の「%2」は電話帳に保存できない文字です。\n"
                             "この文字を消すか、別の文字に置き換えて下さい。")
                              .arg(BoxCaption(k), problem.character),
                          BoxIcon::Exclamation, BoxButtons::Ok);
    boxes_[k]->setFocus();
}

void EntryDialog::OpenCheckList() {
    const bool add = ctx_.entryMode == EntryMode::Add;
    // Each time it opens during an add, the list starts from no marks.
    MarksDialog dialog(add ? CheckMarks{} : MarksOf(base_), ctx_.scale, this);
    if (dialog.exec() != QDialog::Accepted || !dialog.Chosen()) {
        return;
    }
    if (add && ctx_.full) {
        // An add with every slot in use has no entry to hold marks.
        ctx_.prompter.Message(this, {}, TablesFullMessage(), BoxIcon::Exclamation, BoxButtons::Ok);
        return;
    }
    SetMarks(base_, *dialog.Chosen());
    // The marks of an entry shown are kept even when it is closed unregistered; an abandoned
    // add takes them along.
    if (!add) {
        outcome_ = EntryOutcome{base_, false};
    }
}

void EntryDialog::CopyAll() {
    for (int i = 0; i < 6; ++i) {
        ctx_.copyBuffer.texts[static_cast<std::size_t>(i)] = BoxText(i);
    }
}

void EntryDialog::PasteAll() {
    for (int i = 0; i < kEntryBoxCount; ++i) {
        // The pasted text replaces a cut field whole, as it replaces any other.
        if (shown_.cut[static_cast<std::size_t>(i)]) {
            SetCut(i, false);
        }
        SetBoxText(i, ctx_.copyBuffer.texts[static_cast<std::size_t>(i)]);
    }
}

void EntryDialog::UpdatePostalHint() {
    postalCodeHint_->setVisible(ClassifyPostalCode(BoxText(kPostalCodeBox)).kind ==
                                PostalCodeKind::Other);
}

namespace {

// Tells why a lookup gave no place; true when it gave some.
bool PlacesFound(Prompter& prompter, QWidget* form, const PostalResult& r,
                 const QString& notFound) {
    if (r.status == PostalStatus::Found && !r.places.empty()) {
        return true;
    }
    const QString text = r.status != PostalStatus::NotFound ? r.message
                         : r.message.isEmpty()              ? notFound
                                                            : notFound + u'\n' + r.message;
    prompter.Message(form, {}, text, BoxIcon::Exclamation, BoxButtons::Ok);
    return false;
}

}  // namespace

int EntryDialog::ChooseOne(const QString& title, const QStringList& items) {
    if (items.size() == 1) {
        return 0;
    }
    QInputDialog dialog(this);
    dialog.setObjectName(QStringLiteral("PostalChoice"));
    dialog.setWindowTitle(kAppTitle);
    dialog.setLabelText(title);
    dialog.setComboBoxItems(items);
    dialog.setOption(QInputDialog::UseListViewForComboBoxItems);
    // Places of one code or one town often differ only at their end (a floor, an office's
    // name): the list is as wide as its longest item, and within the screen it wraps what is
    // wider still, so no item is cut.
    if (auto* list = dialog.findChild<QListView*>()) {
        const QFontMetrics metrics(list->font());
        int widest = 0;
        for (const QString& item : items) {
            widest = std::max(widest, metrics.horizontalAdvance(item));
        }
        const int room = screen()->availableGeometry().width() * 9 / 10;
        const int chrome = 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width() +
                           4 * list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) +
                           metrics.averageCharWidth();
        list->setTextElideMode(Qt::ElideNone);
        list->setWordWrap(true);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setMinimumWidth(std::min(widest + chrome, room));
    }
    if (dialog.exec() != QDialog::Accepted) {
        return -1;
    }
    return static_cast<int>(items.indexOf(dialog.textValue()));
}

void EntryDialog::LookUpAddress() {
    if (!ctx_.postal) {
        ctx_.prompter.Message(this, {}, PostalNoDataMessage(), BoxIcon::Exclamation,
                              BoxButtons::Ok);
        return;
    }
    const PostalCodeText code = ClassifyPostalCode(BoxText(kPostalCodeBox));
    if (code.kind != PostalCodeKind::Seven) {
        ctx_.prompter.Message(this, {}, tr("7桁の郵便番号を入力して下さい"), BoxIcon::Exclamation,
                              BoxButtons::Ok);
        boxes_[kPostalCodeBox]->setFocus();
        return;
    }
    postalCodeLimit_->SetText(code.text);
    const PostalResult r = ctx_.postal->FindCode(code.code);
    if (!PlacesFound(ctx_.prompter, this, r, tr("郵便番号 %1 は辞書にありません").arg(code.text))) {
        return;
    }
    QStringList items;
    for (const PostalPlace& p : r.places) {
        items << (p.office.isEmpty() ? p.address + p.detail
                                     : p.address + tr("（%1）").arg(p.office));
    }
    const int chosen = ChooseOne(tr("%1 の住所を選んで下さい").arg(code.text), items);
    if (chosen < 0) {
        return;
    }
    const PostalPlace& place = r.places[static_cast<std::size_t>(chosen)];
    const QString address = BoxText(4);
    if (address.trimmed().isEmpty()) {
        SetBoxText(4, place.address);
    } else if (address.startsWith(place.address)) {
        return;
    } else if (ctx_.prompter.Message(this, {},
                                     tr("住所の先頭に「%1」を入れますか？").arg(place.address),
                                     BoxIcon::Question, BoxButtons::YesNo) == BoxAnswer::Yes) {
        SetBoxText(4, place.address + address);
    } else {
        return;
    }
    // The text goes in whole; registering it would be refused, so the user is told now.
    if (!place.unencodable.isEmpty()) {
        ctx_.prompter.Message(this, {},
                              tr("辞書の住所の「%1」は電話帳に保存できない文字です。\n"
                                 "この文字を消すか、別の文字に置き換えて下さい。")
                                  .arg(place.unencodable),
                              BoxIcon::Exclamation, BoxButtons::Ok);
    }
}

void EntryDialog::LookUpPostalCode() {
    if (!ctx_.postal) {
        ctx_.prompter.Message(this, {}, PostalNoDataMessage(), BoxIcon::Exclamation,
                              BoxButtons::Ok);
        return;
    }
    if (BoxText(4).trimmed().isEmpty()) {
        ctx_.prompter.Message(this, {}, tr("住所を入力して下さい"), BoxIcon::Exclamation,
                              BoxButtons::Ok);
        boxes_[4]->setFocus();
        return;
    }
    const PostalResult r = ctx_.postal->FindAddress(BoxText(4));
    if (!PlacesFound(ctx_.prompter, this, r, tr("この住所の郵便番号は辞書にありません"))) {
        return;
    }
    QStringList items;
    for (const PostalPlace& p : r.places) {
        items << FormatPostalCode(p.code) + u'\u3000' + p.address + p.detail;
    }
    const int chosen = ChooseOne(tr("郵便番号を選んで下さい"), items);
    if (chosen < 0) {
        return;
    }
    const PostalPlace& place = r.places[static_cast<std::size_t>(chosen)];
    const QString code = FormatPostalCode(place.code);
    const PostalCodeText typed = ClassifyPostalCode(BoxText(kPostalCodeBox));
    // The city's code is right only for a town the dictionary does not list; a town spelled
    // otherwise than the dictionary has it would silently get the wrong code.
    const bool ask = typed.text != code && (place.onlyCity || typed.kind != PostalCodeKind::Empty);
    const QString question = place.onlyCity
                                 ? tr("町名が辞書にありません。\n〒を「%1」の「%2」にしますか？")
                                       .arg(place.address, code)
                                 : tr("〒を「%1」にしますか？").arg(code);
    if (!ask || ctx_.prompter.Message(this, {}, question, BoxIcon::Question, BoxButtons::YesNo) ==
                    BoxAnswer::Yes) {
        postalCodeLimit_->SetText(code);
    }
}

}  // namespace qomvar
