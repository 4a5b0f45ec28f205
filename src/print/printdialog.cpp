// SPDX-License-Identifier: MIT
#include "print/printdialog.h"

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
#include "widgets/widgets.h"

namespace qomvar {
namespace {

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

PrintDialog::PrintDialog(const PrintOptions& stored, bool hasSelection, bool preview,
                         Prompter& prompter, QWidget* parent)
    : QDialog(parent), prompter_(prompter), stored_(stored), preview_(preview) {
    setObjectName(QStringLiteral("PrintDialog"));
    setWindowTitle(preview ? tr("印刷プレビュー") : tr("印刷"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);

    auto* what = Named(new QGroupBox(tr("印刷する項目"), this), "WhatGroup");
    auto* whatLayout = new QGridLayout(what);
    listedOption_ = Option(what, "ListedOption", tr("一覧のすべて(&A)"));
    selectedOption_ = Option(what, "SelectedOption", tr("選択した項目(&S)"));
    markedOption_ = Option(what, "MarkedOption", tr("チェックで選ぶ(&K)"));
    markCombo_ = Named(new QComboBox(what), "MarkCombo");
    for (const Field f : kMarkFields) {
        markCombo_->addItem(ReportNameOf(f));
    }
    markValueCombo_ = Named(new QComboBox(what), "MarkValueCombo");
    // In the order of MarkValue; "？" stands for an unset mark, as in the check list.
    markValueCombo_->addItems(
        {QStringLiteral("○"), QStringLiteral("×"), QStringLiteral("△"), tr("？")});
    auto* markLabel = new QLabel(tr("が"), what);
    whatLayout->addWidget(listedOption_, 0, 0, 1, 4);
    whatLayout->addWidget(selectedOption_, 1, 0, 1, 4);
    whatLayout->addWidget(markedOption_, 2, 0);
    whatLayout->addWidget(markCombo_, 2, 1);
    whatLayout->addWidget(markLabel, 2, 2);
    whatLayout->addWidget(markValueCombo_, 2, 3);
    auto* whatGroup = new QButtonGroup(this);
    whatGroup->addButton(listedOption_);
    whatGroup->addButton(selectedOption_);
    whatGroup->addButton(markedOption_);
    layout->addWidget(what);

    auto* form = Named(new QGroupBox(tr("レイアウト"), this), "LayoutGroup");
    auto* formLayout = new QHBoxLayout(form);
    listLayoutOption_ = Option(form, "ListLayoutOption", tr("住所録(&L)"));
    postcardOption_ = Option(form, "PostcardOption", tr("はがき宛名面(&H)"));
    formLayout->addWidget(listLayoutOption_);
    formLayout->addWidget(postcardOption_);
    auto* formGroup = new QButtonGroup(this);
    formGroup->addButton(listLayoutOption_);
    formGroup->addButton(postcardOption_);
    layout->addWidget(form);

    postcard_ = Named(new QGroupBox(tr("はがき"), this), "PostcardGroup");
    auto* card = new QFormLayout(postcard_);
    honorificCombo_ = Named(new QComboBox(postcard_), "HonorificCombo");
    // In the order of Honorific.
    honorificCombo_->addItems({tr("様"), tr("殿"), tr("なし")});
    card->addRow(tr("敬称"), honorificCombo_);
    senderCheck_ = Named(new QCheckBox(postcard_), "SenderCheck");
    ApplyCaption(senderCheck_, tr("差出人を印刷する(&R)"));
    card->addRow(senderCheck_);
    senderNameBox_ = Named(new QLineEdit(postcard_), "SenderNameBox");
    senderPostalCodeBox_ = Named(new QLineEdit(postcard_), "SenderPostalCodeBox");
    senderPostalCodeBox_->setMaxLength(10);
    senderAddressBox_ = Named(new QPlainTextEdit(postcard_), "SenderAddressBox");
    senderAddressBox_->setTabChangesFocus(true);
    senderAddressBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room for three lines: an address, a building, and one to spare.
    senderAddressBox_->setFixedHeight(qCeil(senderAddressBox_->fontMetrics().lineSpacing() * 3 +
                                            2 * senderAddressBox_->document()->documentMargin()) +
                                      2 * senderAddressBox_->frameWidth() + 2);
    card->addRow(tr("差出人の名前"), senderNameBox_);
    card->addRow(tr("郵便番号"), senderPostalCodeBox_);
    card->addRow(tr("住所"), senderAddressBox_);
    spinOffsetX_ = OffsetSpin(postcard_, "SpinOffsetX", stored.offsetX);
    spinOffsetY_ = OffsetSpin(postcard_, "SpinOffsetY", stored.offsetY);
    auto* offsets = new QHBoxLayout;
    offsets->addWidget(new QLabel(tr("右へ"), postcard_));
    offsets->addWidget(spinOffsetX_);
    offsets->addWidget(new QLabel(tr("下へ"), postcard_));
    offsets->addWidget(spinOffsetY_);
    card->addRow(tr("印刷位置の補正"), offsets);
    layout->addWidget(postcard_);

    auto* output = Named(new QGroupBox(tr("出力先"), this), "OutputGroup");
    auto* outputLayout = new QHBoxLayout(output);
    printerOption_ = Option(output, "PrinterOption", tr("プリンター(&P)"));
    pdfOption_ = Option(output, "PdfOption", tr("PDFファイル(&D)"));
    outputLayout->addWidget(printerOption_);
    outputLayout->addWidget(pdfOption_);
    auto* outputGroup = new QButtonGroup(this);
    outputGroup->addButton(printerOption_);
    outputGroup->addButton(pdfOption_);
    output->setVisible(!preview);
    layout->addWidget(output);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = Named(new QPushButton(this), "OkButton");
    ApplyCaption(ok, tr("OK(&O&ｵ)"));
    ok->setDefault(true);
    auto* cancel = Named(new QPushButton(this), "CancelButton");
    ApplyCaption(cancel, tr("キャンセル(&C&ｷ)"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &PrintDialog::OnOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The stored choices; a selection that is gone falls back to the whole list.
    selectedOption_->setEnabled(hasSelection);
    const PrintWhat whatChoice =
        stored.what == PrintWhat::Selected && !hasSelection ? PrintWhat::Listed : stored.what;
    (whatChoice == PrintWhat::Listed     ? listedOption_
     : whatChoice == PrintWhat::Selected ? selectedOption_
                                         : markedOption_)
        ->setChecked(true);
    markCombo_->setCurrentIndex(std::clamp(stored.mark, 0, 3));
    markValueCombo_->setCurrentIndex(static_cast<int>(stored.markValue));
    (stored.layout == PrintLayout::Postcard ? postcardOption_ : listLayoutOption_)
        ->setChecked(true);
    honorificCombo_->setCurrentIndex(static_cast<int>(stored.honorific));
    senderCheck_->setChecked(stored.sender.print);
    senderNameBox_->setText(sjis::Decode(stored.sender.name));
    senderPostalCodeBox_->setText(sjis::Decode(stored.sender.postalCode));
    senderAddressBox_->setPlainText(sjis::Decode(ToLabelForm(stored.sender.address)));
    (stored.destination == PrintDestination::PdfFile ? pdfOption_ : printerOption_)
        ->setChecked(true);

    for (QAbstractButton* b : {static_cast<QAbstractButton*>(markedOption_),
                               static_cast<QAbstractButton*>(postcardOption_),
                               static_cast<QAbstractButton*>(senderCheck_)}) {
        connect(b, &QAbstractButton::toggled, this, &PrintDialog::UpdateEnabling);
    }
    UpdateEnabling();
    TabOntoCheckedOptions(this);
}

void PrintDialog::UpdateEnabling() {
    markCombo_->setEnabled(markedOption_->isChecked());
    markValueCombo_->setEnabled(markedOption_->isChecked());
    postcard_->setEnabled(postcardOption_->isChecked());
    const bool sender = senderCheck_->isChecked();
    senderNameBox_->setEnabled(sender);
    senderPostalCodeBox_->setEnabled(sender);
    senderAddressBox_->setEnabled(sender);
}

void PrintDialog::OnOk() {
    // The sender is kept in the settings file, which holds Shift-JIS only.
    const QString texts[] = {senderNameBox_->text(), senderPostalCodeBox_->text(),
                             senderAddressBox_->toPlainText()};
    std::array<QByteArray, 3> encoded;
    for (int i = 0; i < 3; ++i) {
        const sjis::Encoded e = sjis::Encode(texts[i]);
        if (!e.ok()) {
            prompter_.Beep();
            prompter_.Message(this, {}, tr("「%1」は使用できない文字です").arg(e.unencodable),
                              BoxIcon::Exclamation, BoxButtons::Ok);
            return;
        }
        encoded[static_cast<std::size_t>(i)] = e.bytes;
    }
    PrintOptions o = stored_;
    o.what = listedOption_->isChecked()     ? PrintWhat::Listed
             : selectedOption_->isChecked() ? PrintWhat::Selected
                                            : PrintWhat::Marked;
    o.mark = markCombo_->currentIndex();
    o.markValue = static_cast<MarkValue>(markValueCombo_->currentIndex());
    o.layout = postcardOption_->isChecked() ? PrintLayout::Postcard : PrintLayout::AddressList;
    o.honorific = static_cast<Honorific>(honorificCombo_->currentIndex());
    o.sender.print = senderCheck_->isChecked();
    o.sender.name = QuoteToApostrophe(encoded[0]);
    o.sender.postalCode = QuoteToApostrophe(encoded[1]);
    o.sender.address = ToStoredForm(encoded[2]);
    o.offsetX = qRound(spinOffsetX_->value() * 10);
    o.offsetY = qRound(spinOffsetY_->value() * 10);
    if (!preview_) {
        o.destination =
            pdfOption_->isChecked() ? PrintDestination::PdfFile : PrintDestination::Printer;
    }
    result_ = o;
    accept();
}

std::optional<PrintOptions> PrintDialog::Run(QWidget* parent, Prompter& prompter,
                                             const PrintOptions& stored, bool hasSelection,
                                             bool preview) {
    PrintDialog form(stored, hasSelection, preview, prompter, parent);
    if (form.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return form.Result();
}

}  // namespace qomvar
