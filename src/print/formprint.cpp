#include "print/formprint.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QtMath>

#include "phonebook/fields.h"
#include "phonebook/sjis.h"
#include "phonebook/textforms.h"
#include "widgets/accesskeys.h"
#include "widgets/prompter.h"

namespace qomvar {
namespace {

// Returns the pointer it was given, with its own type, so that a widget can be created, named and
// assigned in one expression. Ownership stays with the widget's Qt parent.
template <typename T>
T* Named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QRadioButton* Option(QWidget* parent, const char* name, const QString& caption) {
    auto* b = Named(new QRadioButton(parent), name);
    ApplyCaption(b, caption);
    return b;
}

// Offsets are kept as whole tenths of a millimetre and shown in millimetres: 15 appears as 1.5 mm,
// and OnOk turns 1.5 back into 15. A stored value beyond kMaxOffset in either direction is brought
// to the limit.
QDoubleSpinBox* OffsetSpin(QWidget* parent, const char* name, int tenths) {
    auto* spin = Named(new QDoubleSpinBox(parent), name);
    spin->setRange(-kMaxOffset / 10.0, kMaxOffset / 10.0);
    spin->setDecimals(1);
    spin->setSingleStep(0.1);
    spin->setSuffix(QStringLiteral(" mm"));
    spin->setValue(std::clamp(tenths, -kMaxOffset, kMaxOffset) / 10.0);
    return spin;
}

}  // namespace

FormPrint::FormPrint(const PrintOptions& stored, bool hasSelection, bool preview,
                     Prompter& prompter, QWidget* parent)
    : QDialog(parent), prompter_(prompter), stored_(stored), preview_(preview) {
    setObjectName(QStringLiteral("FormPrint"));
    setWindowTitle(preview ? QStringLiteral("印刷プレビュー") : QStringLiteral("印刷"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);

    auto* what = Named(new QGroupBox(QStringLiteral("印刷する項目"), this), "FrameWhat");
    auto* whatLayout = new QGridLayout(what);
    optListed_ = Option(what, "OptListed", QStringLiteral("一覧のすべて(&A)"));
    optSelected_ = Option(what, "OptSelected", QStringLiteral("選択した項目(&S)"));
    optMarked_ = Option(what, "OptMarked", QStringLiteral("チェックで選ぶ(&K)"));
    comboMark_ = Named(new QComboBox(what), "ComboMark");
    for (const Field f : kMarkFields) {
        comboMark_->addItem(SpecOf(f).fileTitle.toString());
    }
    comboMarkValue_ = Named(new QComboBox(what), "ComboMarkValue");
    // In the order of MarkValue; "？" stands for an unset mark, as in the check list.
    comboMarkValue_->addItems(
        {QStringLiteral("○"), QStringLiteral("×"), QStringLiteral("△"), QStringLiteral("？")});
    auto* markLabel = new QLabel(QStringLiteral("が"), what);
    whatLayout->addWidget(optListed_, 0, 0, 1, 4);
    whatLayout->addWidget(optSelected_, 1, 0, 1, 4);
    whatLayout->addWidget(optMarked_, 2, 0);
    whatLayout->addWidget(comboMark_, 2, 1);
    whatLayout->addWidget(markLabel, 2, 2);
    whatLayout->addWidget(comboMarkValue_, 2, 3);
    auto* whatGroup = new QButtonGroup(this);
    whatGroup->addButton(optListed_);
    whatGroup->addButton(optSelected_);
    whatGroup->addButton(optMarked_);
    layout->addWidget(what);

    auto* form = Named(new QGroupBox(QStringLiteral("レイアウト"), this), "FrameLayout");
    auto* formLayout = new QHBoxLayout(form);
    optList_ = Option(form, "OptList", QStringLiteral("住所録(&L)"));
    optPostcard_ = Option(form, "OptPostcard", QStringLiteral("はがき宛名面(&H)"));
    formLayout->addWidget(optList_);
    formLayout->addWidget(optPostcard_);
    auto* formGroup = new QButtonGroup(this);
    formGroup->addButton(optList_);
    formGroup->addButton(optPostcard_);
    layout->addWidget(form);

    postcard_ = Named(new QGroupBox(QStringLiteral("はがき"), this), "FramePostcard");
    auto* card = new QFormLayout(postcard_);
    comboHonorific_ = Named(new QComboBox(postcard_), "ComboHonorific");
    // In the order of Honorific.
    comboHonorific_->addItems({QStringLiteral("様"), QStringLiteral("殿"), QStringLiteral("なし")});
    card->addRow(QStringLiteral("敬称"), comboHonorific_);
    chkSender_ = Named(new QCheckBox(postcard_), "ChkSender");
    ApplyCaption(chkSender_, QStringLiteral("差出人を印刷する(&R)"));
    card->addRow(chkSender_);
    textSenderName_ = Named(new QLineEdit(postcard_), "TextSenderName");
    textSenderZip_ = Named(new QLineEdit(postcard_), "TextSenderZip");
    textSenderZip_->setMaxLength(10);
    textSenderAddress_ = Named(new QPlainTextEdit(postcard_), "TextSenderAddress");
    textSenderAddress_->setTabChangesFocus(true);
    textSenderAddress_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room for three lines: an address, a building, and one to spare.
    textSenderAddress_->setFixedHeight(qCeil(textSenderAddress_->fontMetrics().lineSpacing() * 3 +
                                             2 * textSenderAddress_->document()->documentMargin()) +
                                       2 * textSenderAddress_->frameWidth() + 2);
    card->addRow(QStringLiteral("差出人の名前"), textSenderName_);
    card->addRow(QStringLiteral("郵便番号"), textSenderZip_);
    card->addRow(QStringLiteral("住所"), textSenderAddress_);
    spinOffsetX_ = OffsetSpin(postcard_, "SpinOffsetX", stored.offsetX);
    spinOffsetY_ = OffsetSpin(postcard_, "SpinOffsetY", stored.offsetY);
    auto* offsets = new QHBoxLayout;
    offsets->addWidget(new QLabel(QStringLiteral("右へ"), postcard_));
    offsets->addWidget(spinOffsetX_);
    offsets->addWidget(new QLabel(QStringLiteral("下へ"), postcard_));
    offsets->addWidget(spinOffsetY_);
    card->addRow(QStringLiteral("印刷位置の補正"), offsets);
    layout->addWidget(postcard_);

    auto* output = Named(new QGroupBox(QStringLiteral("出力先"), this), "FrameOutput");
    auto* outputLayout = new QHBoxLayout(output);
    optPrinter_ = Option(output, "OptPrinter", QStringLiteral("プリンター(&P)"));
    optPdf_ = Option(output, "OptPdf", QStringLiteral("PDFファイル(&D)"));
    outputLayout->addWidget(optPrinter_);
    outputLayout->addWidget(optPdf_);
    auto* outputGroup = new QButtonGroup(this);
    outputGroup->addButton(optPrinter_);
    outputGroup->addButton(optPdf_);
    output->setVisible(!preview);
    layout->addWidget(output);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = Named(new QPushButton(this), "OkBotn");
    ApplyCaption(ok, QStringLiteral("OK(&O&ｵ)"));
    ok->setDefault(true);
    auto* cancel = Named(new QPushButton(this), "CancelBotn");
    ApplyCaption(cancel, QStringLiteral("Cancel(&C&ｷ)"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &FormPrint::OnOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The stored choices; a selection that is gone falls back to the whole list.
    optSelected_->setEnabled(hasSelection);
    const PrintWhat whatChoice =
        stored.what == PrintWhat::Selected && !hasSelection ? PrintWhat::Listed : stored.what;
    (whatChoice == PrintWhat::Listed     ? optListed_
     : whatChoice == PrintWhat::Selected ? optSelected_
                                         : optMarked_)
        ->setChecked(true);
    comboMark_->setCurrentIndex(std::clamp(stored.mark, 0, 3));
    comboMarkValue_->setCurrentIndex(static_cast<int>(stored.markValue));
    (stored.layout == PrintLayout::Postcard ? optPostcard_ : optList_)->setChecked(true);
    comboHonorific_->setCurrentIndex(static_cast<int>(stored.honorific));
    chkSender_->setChecked(stored.sender.print);
    textSenderName_->setText(sjis::Decode(stored.sender.name));
    textSenderZip_->setText(sjis::Decode(stored.sender.postalCode));
    textSenderAddress_->setPlainText(sjis::Decode(ToLabelForm(stored.sender.address)));
    (stored.destination == PrintDestination::PdfFile ? optPdf_ : optPrinter_)->setChecked(true);

    for (QAbstractButton* b :
         {static_cast<QAbstractButton*>(optMarked_), static_cast<QAbstractButton*>(optPostcard_),
          static_cast<QAbstractButton*>(chkSender_)}) {
        connect(b, &QAbstractButton::toggled, this, &FormPrint::UpdateEnabling);
    }
    UpdateEnabling();
}

// Disabling postcard_ disables all it contains. The sender fields also follow their own check box,
// and Qt keeps that separate state, so they stay disabled when the postcard box is enabled again
// with no sender wanted. Disabled fields keep their contents, and OnOk still reads them.
void FormPrint::UpdateEnabling() {
    comboMark_->setEnabled(optMarked_->isChecked());
    comboMarkValue_->setEnabled(optMarked_->isChecked());
    postcard_->setEnabled(optPostcard_->isChecked());
    const bool sender = chkSender_->isChecked();
    textSenderName_->setEnabled(sender);
    textSenderZip_->setEnabled(sender);
    textSenderAddress_->setEnabled(sender);
}

// Checks all three sender texts, even when no sender is to be printed, since they go into the
// result either way. The first one with a character that cannot be encoded brings a message naming
// it; the dialog then stays open and result_ stays empty.
void FormPrint::OnOk() {
    // The sender is kept in the settings file, which holds Shift-JIS only.
    const QString texts[] = {textSenderName_->text(), textSenderZip_->text(),
                             textSenderAddress_->toPlainText()};
    std::array<QByteArray, 3> encoded;
    for (int i = 0; i < 3; ++i) {
        const sjis::Encoded e = sjis::Encode(texts[i]);
        if (!e.ok()) {
            prompter_.Beep();
            prompter_.Message(this, {},
                              QStringLiteral("「%1」は使用できない文字です").arg(e.unencodable),
                              BoxIcon::Exclamation, BoxButtons::Ok);
            return;
        }
        encoded[static_cast<std::size_t>(i)] = e.bytes;
    }
    // Starts from the stored options, so that whatever the dialog does not set is carried over
    // unchanged.
    PrintOptions o = stored_;
    o.what = optListed_->isChecked()     ? PrintWhat::Listed
             : optSelected_->isChecked() ? PrintWhat::Selected
                                         : PrintWhat::Marked;
    o.mark = comboMark_->currentIndex();
    o.markValue = static_cast<MarkValue>(comboMarkValue_->currentIndex());
    o.layout = optPostcard_->isChecked() ? PrintLayout::Postcard : PrintLayout::AddressList;
    o.honorific = static_cast<Honorific>(comboHonorific_->currentIndex());
    o.sender.print = chkSender_->isChecked();
    o.sender.name = QuoteToApostrophe(encoded[0]);
    o.sender.postalCode = QuoteToApostrophe(encoded[1]);
    // The counterpart of ToLabelForm in the constructor: the address is converted for editing
    // there and converted back here.
    o.sender.address = ToStoredForm(encoded[2]);
    // Rounds rather than truncates, because a decimal fraction times ten may come out just below
    // the whole number and would lose a tenth.
    o.offsetX = qRound(spinOffsetX_->value() * 10);
    o.offsetY = qRound(spinOffsetY_->value() * 10);
    // The hidden output buttons are not consulted in a preview; the destination stays as it was
    // stored.
    if (!preview_) {
        o.destination =
            optPdf_->isChecked() ? PrintDestination::PdfFile : PrintDestination::Printer;
    }
    // Set before accept(), which ends exec() and lets Run read the result.
    result_ = o;
    accept();
}

// The dialog lives on the stack for the length of the call, so the options are returned as a copy.
// Accepted comes from OnOk alone, after result_ is filled; Cancel, Esc and closing the window all
// give nullopt.
std::optional<PrintOptions> FormPrint::Run(QWidget* parent, Prompter& prompter,
                                           const PrintOptions& stored, bool hasSelection,
                                           bool preview) {
    FormPrint form(stored, hasSelection, preview, prompter, parent);
    if (form.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return form.Result();
}

}  // namespace qomvar
