#include "forms/formtouroku.h"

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

#include "forms/formchklist.h"
#include "forms/formcontrols.h"
#include "phonebook/fields.h"
#include "phonebook/sjis.h"
#include "phonebook/textforms.h"
#include "platform/twips.h"
#include "postal/postalcode.h"
#include "postal/postaldictionary.h"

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

    // Each replacement is one character for one, so pos stays right. It must come before the byte
    // limit: "１００－０００５" takes 16 bytes as typed and 8 once converted.
    State validate(QString& input, int& pos) const override {
        for (qsizetype i = 0; i < input.size(); ++i) {
            const char16_t c = input[i].unicode();
            if (c >= u'０' && c <= u'９') {
                // The distance from the full-width zero is the digit's value: u'３' - u'０' is 3,
                // which gives '3'.
                input[i] = QChar(u'0' + (c - u'０'));
            } else if (c == u'－' ||
                       ((c == u'ー' || c == u'ｰ') && i > 0 && input[i - 1].isDigit())) {
                input[i] = QChar(u'-');
            }
        }
        return SjisByteLimit::validate(input, pos);
    }
};

// Must stay in step with kBoxCaptions and kBoxLayout. Register, the lookups and SetBoxText also
// use the numbers directly, with 3 for the postal code and 4 for the address.
constexpr std::array<Field, 6> kBoxFields = {Field::Name, Field::Napr, Field::Tel1,
                                             Field::Zipc, Field::Adr1, Field::Rmrk};

// Captions of the boxes, also used to name the box that holds an unstorable character.
const std::array<QString, 6> kBoxCaptions = [] {
    std::array<QString, 6> captions;
    for (std::size_t k = 0; k < kBoxFields.size(); ++k) {
        captions[k] = SpecOf(kBoxFields[k]).formCaption.toString();
    }
    return captions;
}();

struct BoxLayout {
    const char* name;
    TwipsRect rect;
    bool japaneseInput;
};

constexpr std::array<BoxLayout, 6> kBoxLayout = {{
    {"TextKojinMei", {780, 120, 2775, 675}, true},
    {"TextKojinYomi", {780, 840, 2055, 435}, true},
    {"TextTelNo", {780, 1320, 2415, 675}, false},
    // Wide enough for "100-0005" beside the hint that shows for other text.
    {"TextYuubinNo", {780, 2040, 1455, 435}, false},
    {"TextJyuusho", {780, 2520, 3855, 675}, true},
    {"TextBikou", {780, 3240, 3855, 675}, true},
}};

}  // namespace

FormTouroku::FormTouroku(EntryContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("FormTouroku"));
    const ScaleFactors& f = ctx_.scale;
    SizeFormAdjusted(this, kWidthTwips, kHeightTwips, f);
    SetUpForm(this, ctx_.entryMode == EntryMode::Add ? QStringLiteral("追加登録")
                                                     : QStringLiteral("表示／変更"));

    for (int i = 0; i < 6; ++i) {
        const BoxLayout& b = kBoxLayout[i];
        QWidget* box = nullptr;
        if (SpecOf(kBoxFields[static_cast<std::size_t>(i)]).lines == FieldLines::Many) {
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
    yomiLimit_ = new SjisByteLimit(textKojinYomi_, SpecOf(Field::Napr).inputLimitBytes);
    yuubinLimit_ = new PostalCodeLimit(static_cast<QLineEdit*>(boxes_[3]),
                                       SpecOf(Field::Zipc).inputLimitBytes);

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

    chkSecret_ = new QCheckBox(SpecOf(Field::Scrt).formCaption.toString(), this);
    chkSecret_->setObjectName(QStringLiteral("ChkSecret"));
    PlaceAdjusted(chkSecret_, {3480, 2040, 1155, 375}, f);
    setTabOrder(previous, chkSecret_);
    for (int i = 0; i + 1 < 6; ++i) {
        setTabOrder(boxes_[static_cast<std::size_t>(i)], boxes_[static_cast<std::size_t>(i + 1)]);
    }

    // The postal-code lookups: 〒 → 住所 beside the postal-code box (and Return in it), 住所 → 〒
    // under the address's caption. Each sits after its box in the tab order.
    auto* yuubinBox = static_cast<QLineEdit*>(boxes_[3]);
    const struct {
        const char* name;
        const char16_t* caption;
        const char16_t* tip;
        TwipsRect rect;
        QWidget* after;
        void (FormTouroku::*action)();
    } lookups[] = {
        {"JyuushoKensakuBotn",
         u"→住所",
         u"郵便番号から住所を入れます",
         {2295, 2070, 720, 375},
         yuubinBox,
         &FormTouroku::LookUpAddress},
        {"YuubinKensakuBotn",
         u"→〒",
         u"住所から郵便番号を入れます",
         {180, 2880, 540, 300},
         boxes_[4],
         &FormTouroku::LookUpPostalCode},
    };
    for (const auto& b : lookups) {
        auto* button = new QPushButton(QString::fromUtf16(b.caption), this);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setToolTip(QString::fromUtf16(b.tip));
        button->setAutoDefault(false);
        PlaceAdjusted(button, b.rect, f);
        connect(button, &QPushButton::clicked, this, b.action);
        setTabOrder(b.after, button);
    }
    connect(yuubinBox, &QLineEdit::returnPressed, this, &FormTouroku::LookUpAddress);
    yuubinHint_ = yuubinBox->addAction(style()->standardIcon(QStyle::SP_MessageBoxWarning),
                                       QLineEdit::TrailingPosition);
    yuubinHint_->setObjectName(QStringLiteral("YuubinHint"));
    yuubinHint_->setToolTip(
        QStringLiteral("7桁の郵便番号ではありません（このままでも登録できます）"));
    connect(yuubinBox, &QLineEdit::textChanged, this, &FormTouroku::UpdatePostalHint);
    UpdatePostalHint();

    // Separators between the fields and the buttons, and between the button groups.
    AddLine(this, QStringLiteral("Line1"), {4800, 120, 4800, 3840}, f, kShadowGrey);
    AddLine(this, QStringLiteral("Line2"), {4860, 1515, 6240, 1515}, f, kShadowGrey);
    AddLine(this, QStringLiteral("Line3"), {4860, 2370, 6240, 2370}, f, kShadowGrey);
    FinishForm(this, 1);

    CentreOnScreen(this);

    if (ctx_.entryMode == EntryMode::Modify && ctx_.currentRecord >= 0 &&
        ctx_.currentRecord < ctx_.tables.Count()) {
        const Record& r = ctx_.tables.At(ctx_.currentRecord);
        QStringList cutCaptions;
        for (int i = 0; i < 6; ++i) {
            if (ShowField(i, r[kBoxFields[static_cast<std::size_t>(i)]])) {
                cutCaptions << kBoxCaptions[static_cast<std::size_t>(i)];
            }
        }
        chkSecret_->setChecked(r.IsSecret());
        shownSecret_ = r.IsSecret();
        if (!cutCaptions.isEmpty()) {
            ctx_.prompter.Message(parentWidget(), {},
                                  QStringLiteral("%1 は長いため、先頭だけを表示します。\n"
                                                 "この欄は変更できず、登録しても元のまま残ります。")
                                      .arg(cutCaptions.join(u'・')),
                                  BoxIcon::Information, BoxButtons::Ok);
        }
    }
    textKojinMei_->setFocus();
}

// Multi-line boxes give their line breaks as LF, the same form in which the constructor fills
// them.
QString FormTouroku::BoxText(int i) const {
    QWidget* box = boxes_[static_cast<std::size_t>(i)];
    if (auto* edit = qobject_cast<QLineEdit*>(box)) {
        return edit->text();
    }
    return static_cast<QPlainTextEdit*>(box)->toPlainText();
}

bool FormTouroku::ShowField(int i, const QByteArray& stored) {
    const auto k = static_cast<std::size_t>(i);
    // Cut before anything else: a field of megabytes is neither copied, decoded nor laid out.
    // The remark's prefix does not count against the bound.
    const QByteArray head = sjis::LeftBytes(
        stored, kMaxBoxBytes + (kBoxFields[k] == Field::Rmrk ? kRemarkPrefix.size() : 0));
    const QByteArray text = kBoxFields[k] == Field::Rmrk ? RemarkText(head) : head;
    const bool cut = stored.size() - (head.size() - text.size()) > kMaxBoxBytes;
    // Qt's boxes break lines with LF; the label form is the edit form with LF alone.
    shownBytes_[k] = ToLabelForm(cut ? sjis::LeftBytes(text, kMaxBoxBytes) : text);
    SetBoxText(i, sjis::Decode(shownBytes_[k]));
    // Read back: what the box made of the text is what an untouched box returns.
    shownTexts_[k] = BoxText(i);
    if (cut) {
        SetCut(i, true);
    }
    return cut;
}

void FormTouroku::SetCut(int i, bool cut) {
    const auto k = static_cast<std::size_t>(i);
    cut_[k] = cut;
    QWidget* box = boxes_[k];
    if (auto* edit = qobject_cast<QLineEdit*>(box)) {
        edit->setReadOnly(cut);
    } else {
        static_cast<QPlainTextEdit*>(box)->setReadOnly(cut);
    }
    box->setToolTip(cut ? QStringLiteral("先頭だけを表示しています（変更できません）") : QString());
}

void FormTouroku::SetBoxText(int i, const QString& text) {
    if (cut_[static_cast<std::size_t>(i)]) {
        return;
    }
    if (i == 1) {
        yomiLimit_->SetText(text);
    } else if (i == 3) {
        yuubinLimit_->SetText(text);
    } else {
        static_cast<QPlainTextEdit*>(boxes_[static_cast<std::size_t>(i)])->setPlainText(text);
    }
}

void FormTouroku::keyPressEvent(QKeyEvent* event) {
    // QDialog would answer Esc with a plain reject, and the marks written for an abandoned add
    // would stay in the free slot.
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
    // A seven-digit code is stored in its one form "NNN-NNNN"; any other text as typed.
    if (const PostalCodeText postal = ClassifyPostalCode(BoxText(3));
        postal.kind == PostalCodeKind::Seven) {
        yuubinLimit_->SetText(postal.text);
    }

    // A box the user left as it opened keeps its field's stored bytes exactly; the others are
    // encoded keeping what the edit did not touch (NEC-selected codes, stray bytes).
    const bool modify = ctx_.entryMode == EntryMode::Modify;
    std::array<bool, 6> edited{};
    std::array<QByteArray, 6> bytes;
    for (int i = 0; i < 6; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const QString text = BoxText(i);
        edited[k] = !modify || (!cut_[k] && text != shownTexts_[k]);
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
    if (ctx_.entryMode == EntryMode::Add) {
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

    if (ctx_.entryMode == EntryMode::Add) {
        ctx_.currentRecord = *tables.Add(std::move(fresh));
    }
    ctx_.entryConfirmed = true;
    ctx_.changed = true;
    accept();
}

void FormTouroku::CloseWithoutRegistering() {
    // Marks the check list wrote for an add that is abandoned go again; a changed entry keeps
    // them.
    if (ctx_.entryMode == EntryMode::Add && !ctx_.tables.IsFull()) {
        Record& slot = ctx_.tables.At(ctx_.tables.Count());
        for (Field m : {Field::Chk1, Field::Chk2, Field::Chk3, Field::Chk4}) {
            slot[m].clear();
        }
    }
    reject();
}

void FormTouroku::OpenCheckList() {
    FormChkList dialog(ctx_, this);
    // Once set, the flag stays set: if the check list is confirmed and later opened again and
    // cancelled, the slot still holds the confirmed marks and Register still takes them.
    if (dialog.exec() == QDialog::Accepted && ctx_.entryMode == EntryMode::Add) {
        marksConfirmed_ = true;
    }
}

// Takes the texts as they stand in the boxes, registered or not. The secret check box and the four
// marks are not copied.
void FormTouroku::CopyAll() {
    for (int i = 0; i < 6; ++i) {
        ctx_.copyBuffer.texts[static_cast<std::size_t>(i)] = BoxText(i);
    }
}

void FormTouroku::PasteAll() {
    for (int i = 0; i < 6; ++i) {
        // The pasted text replaces a cut field whole, as it replaces any other.
        if (cut_[static_cast<std::size_t>(i)]) {
            SetCut(i, false);
        }
        SetBoxText(i, ctx_.copyBuffer.texts[static_cast<std::size_t>(i)]);
    }
}

// An empty box and a seven-digit code show no warning. The hint only informs; Register does not
// consult it.
void FormTouroku::UpdatePostalHint() {
    yuubinHint_->setVisible(ClassifyPostalCode(BoxText(3)).kind == PostalCodeKind::Other);
}

namespace {

// Tells why a lookup gave no place; true when it gave some.
bool PlacesFound(Prompter& prompter, QWidget* form, const PostalResult& r,
                 const QString& notFound) {
    // A result marked found but without places counts as a failure, so callers may index places
    // after true.
    if (r.status == PostalStatus::Found && !r.places.empty()) {
        return true;
    }
    // When nothing was found, the caller's sentence comes first and the dictionary's own message,
    // if any, on a line below. Any other status shows the dictionary's message alone.
    const QString text = r.status != PostalStatus::NotFound ? r.message
                         : r.message.isEmpty()              ? notFound
                                                            : notFound + u'\n' + r.message;
    prompter.Message(form, {}, text, BoxIcon::Exclamation, BoxButtons::Ok);
    return false;
}

}  // namespace

int FormTouroku::ChooseOne(const QString& title, const QStringList& items) {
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

void FormTouroku::LookUpAddress() {
    if (!ctx_.postal) {
        ctx_.prompter.Message(this, {}, kPostalNoDataMessage, BoxIcon::Exclamation, BoxButtons::Ok);
        return;
    }
    const PostalCodeText code = ClassifyPostalCode(BoxText(3));
    if (code.kind != PostalCodeKind::Seven) {
        ctx_.prompter.Message(this, {}, QStringLiteral("7桁の郵便番号を入力して下さい"),
                              BoxIcon::Exclamation, BoxButtons::Ok);
        boxes_[3]->setFocus();
        return;
    }
    yuubinLimit_->SetText(code.text);
    const PostalResult r = ctx_.postal->FindCode(code.code);
    if (!PlacesFound(ctx_.prompter, this, r,
                     QStringLiteral("郵便番号 %1 は辞書にありません").arg(code.text))) {
        return;
    }
    QStringList items;
    for (const PostalPlace& p : r.places) {
        items << (p.office.isEmpty() ? p.address + p.detail
                                     : p.address + QStringLiteral("（%1）").arg(p.office));
    }
    const int chosen = ChooseOne(QStringLiteral("%1 の住所を選んで下さい").arg(code.text), items);
    if (chosen < 0) {
        return;
    }
    const PostalPlace& place = r.places[static_cast<std::size_t>(chosen)];
    const QString address = BoxText(4);
    if (address.trimmed().isEmpty()) {
        SetBoxText(4, place.address);
    } else if (address.startsWith(place.address)) {
        return;
    } else if (ctx_.prompter.Message(
                   this, {}, QStringLiteral("住所の先頭に「%1」を入れますか？").arg(place.address),
                   BoxIcon::Question, BoxButtons::YesNo) == BoxAnswer::Yes) {
        SetBoxText(4, place.address + address);
    } else {
        return;
    }
    // The text goes in whole; registering it would be refused, so the user is told now.
    if (!place.unencodable.isEmpty()) {
        ctx_.prompter.Message(this, {},
                              QStringLiteral("辞書の住所の「%1」は電話帳に保存できない文字です。\n"
                                             "この文字を消すか、別の文字に置き換えて下さい。")
                                  .arg(place.unencodable),
                              BoxIcon::Exclamation, BoxButtons::Ok);
    }
}

void FormTouroku::LookUpPostalCode() {
    if (!ctx_.postal) {
        ctx_.prompter.Message(this, {}, kPostalNoDataMessage, BoxIcon::Exclamation, BoxButtons::Ok);
        return;
    }
    if (BoxText(4).trimmed().isEmpty()) {
        ctx_.prompter.Message(this, {}, QStringLiteral("住所を入力して下さい"),
                              BoxIcon::Exclamation, BoxButtons::Ok);
        boxes_[4]->setFocus();
        return;
    }
    const PostalResult r = ctx_.postal->FindAddress(BoxText(4));
    if (!PlacesFound(ctx_.prompter, this, r,
                     QStringLiteral("この住所の郵便番号は辞書にありません"))) {
        return;
    }
    QStringList items;
    for (const PostalPlace& p : r.places) {
        items << FormatPostalCode(p.code) + u'\u3000' + p.address + p.detail;
    }
    const int chosen = ChooseOne(QStringLiteral("郵便番号を選んで下さい"), items);
    if (chosen < 0) {
        return;
    }
    const PostalPlace& place = r.places[static_cast<std::size_t>(chosen)];
    const QString code = FormatPostalCode(place.code);
    const PostalCodeText typed = ClassifyPostalCode(BoxText(3));
    // The city's code is right only for a town the dictionary does not list; a town spelled
    // otherwise than the dictionary has it would silently get the wrong code.
    const bool ask = typed.text != code && (place.onlyCity || typed.kind != PostalCodeKind::Empty);
    const QString question =
        place.onlyCity ? QStringLiteral("町名が辞書にありません。\n〒を「%1」の「%2」にしますか？")
                             .arg(place.address, code)
                       : QStringLiteral("〒を「%1」にしますか？").arg(code);
    if (!ask || ctx_.prompter.Message(this, {}, question, BoxIcon::Question, BoxButtons::YesNo) ==
                    BoxAnswer::Yes) {
        yuubinLimit_->SetText(code);
    }
}

}  // namespace qomvar
