// SPDX-License-Identifier: MIT
#include "exchange/exportdialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "widgets/accesskeys.h"
#include "widgets/widgets.h"

namespace qomvar {

ExportDialog::ExportDialog(const ExportChoice& initial, int allCount, int selectedCount,
                           QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("ExportDialog"));
    setWindowTitle(tr("書出し"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto option = [this](QWidget* box, const char* name, const QString& caption) {
        auto* b = new QRadioButton(box);
        b->setObjectName(QLatin1String(name));
        ApplyCaption(b, caption);
        return b;
    };

    auto* which = new QGroupBox(tr("書き出す項目"), this);
    allOption_ = option(which, "AllOption", tr("すべての項目 %1件(&A)").arg(allCount));
    selectedOption_ =
        option(which, "SelectedOption", tr("選択した項目 %1件(&S)").arg(selectedCount));
    auto* whichLayout = new QVBoxLayout(which);
    whichLayout->addWidget(allOption_);
    whichLayout->addWidget(selectedOption_);
    auto* whichGroup = new QButtonGroup(this);
    whichGroup->addButton(allOption_);
    whichGroup->addButton(selectedOption_);

    auto* formats = new QGroupBox(tr("形式"), this);
    formatOptions_[0] =
        option(formats, "VCard30Option", tr("vCard 3.0 (スマートフォン、Webのアドレス帳)(&3)"));
    formatOptions_[1] = option(formats, "VCard40Option", QStringLiteral("vCard 4.0(&4)"));
    formatOptions_[2] = option(formats, "CsvUtf8Option", tr("CSV UTF-8 (表計算ソフト)(&U)"));
    formatOptions_[3] =
        option(formats, "CsvSjisOption", tr("CSV Shift-JIS (古い表計算ソフト)(&J)"));
    auto* formatLayout = new QVBoxLayout(formats);
    auto* formatGroup = new QButtonGroup(this);
    for (QRadioButton* b : formatOptions_) {
        formatLayout->addWidget(b);
        formatGroup->addButton(b);
    }

    auto* secret = new QLabel(tr("シークレットの項目は、表示しているときだけ書き出します。"), this);
    secret->setObjectName(QStringLiteral("SecretNote"));

    auto* ok = new QPushButton(this);
    ok->setObjectName(QStringLiteral("OkButton"));
    ApplyCaption(ok, tr("OK(&O&ｵ)"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancel = new QPushButton(this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    ApplyCaption(cancel, tr("キャンセル(&C&ｷ)"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(which);
    layout->addWidget(formats);
    layout->addWidget(secret);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    selectedOption_->setEnabled(selectedCount > 0);
    (initial.selectedOnly && selectedCount > 0 ? selectedOption_ : allOption_)->setChecked(true);
    formatOptions_[static_cast<std::size_t>(initial.format)]->setChecked(true);
    TabOntoCheckedOptions(this);
}

ExportChoice ExportDialog::Choice() const {
    ExportChoice c;
    c.selectedOnly = selectedOption_->isChecked();
    for (std::size_t i = 0; i < formatOptions_.size(); ++i) {
        if (formatOptions_[i]->isChecked()) {
            c.format = static_cast<ExportFormat>(i);
        }
    }
    return c;
}

std::optional<ExportChoice> ExportDialog::Run(QWidget* parent, const ExportChoice& initial,
                                              int allCount, int selectedCount) {
    ExportDialog dialog(initial, allCount, selectedCount, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.Choice();
}

}  // namespace qomvar
