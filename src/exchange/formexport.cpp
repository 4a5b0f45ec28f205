#include "exchange/formexport.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "widgets/accesskeys.h"

namespace qomvar {

FormExport::FormExport(const ExportChoice& initial, int allCount, int selectedCount,
                       QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("FormExport"));
    setWindowTitle(QStringLiteral("書出し"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // Each button is a child of its group box, and the boxes are children of the dialog, so Qt
    // deletes them all with it.
    auto option = [this](QWidget* box, const char* name, const QString& caption) {
        auto* b = new QRadioButton(box);
        b->setObjectName(QLatin1String(name));
        ApplyCaption(b, caption);
        return b;
    };

    auto* which = new QGroupBox(QStringLiteral("書き出す項目"), this);
    optAll_ = option(which, "OptAll", QStringLiteral("すべての項目 %1件(&A)").arg(allCount));
    optSelected_ =
        option(which, "OptSelected", QStringLiteral("選択した項目 %1件(&S)").arg(selectedCount));
    auto* whichLayout = new QVBoxLayout(which);
    whichLayout->addWidget(optAll_);
    whichLayout->addWidget(optSelected_);
    auto* whichGroup = new QButtonGroup(this);
    whichGroup->addButton(optAll_);
    whichGroup->addButton(optSelected_);

    auto* formats = new QGroupBox(QStringLiteral("形式"), this);
    // The indices must equal the enumerator values: 0 is VCard30, 1 VCard40, 2 CsvUtf8Bom and 3
    // CsvShiftJis. Reordering either side alone would export in a different format from the one
    // shown, and a new format also needs a larger array.
    optFormat_[0] = option(formats, "OptVCard30",
                           QStringLiteral("vCard 3.0 (スマートフォン、Webのアドレス帳)(&3)"));
    optFormat_[1] = option(formats, "OptVCard40", QStringLiteral("vCard 4.0(&4)"));
    optFormat_[2] = option(formats, "OptCsvUtf8", QStringLiteral("CSV UTF-8 (表計算ソフト)(&U)"));
    optFormat_[3] =
        option(formats, "OptCsvSjis", QStringLiteral("CSV Shift-JIS (古い表計算ソフト)(&J)"));
    auto* formatLayout = new QVBoxLayout(formats);
    auto* formatGroup = new QButtonGroup(this);
    for (QRadioButton* b : optFormat_) {
        formatLayout->addWidget(b);
        formatGroup->addButton(b);
    }

    auto* secret = new QLabel(
        QStringLiteral("シークレットの項目は、表示しているときだけ書き出します。"), this);
    secret->setObjectName(QStringLiteral("LabelSecret"));

    auto* ok = new QPushButton(this);
    ok->setObjectName(QStringLiteral("OkBotn"));
    ApplyCaption(ok, QStringLiteral("OK(&O&ｵ)"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancel = new QPushButton(this);
    cancel->setObjectName(QStringLiteral("CancelBotn"));
    ApplyCaption(cancel, QStringLiteral("Cancel(&C&ｷ)"));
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
    // Ties the dialog to its size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // A remembered selectedOnly is honoured only if something is selected now. With selectedOnly
    // true and selectedCount 0, optAll_ is checked; otherwise OK would return a choice to export
    // an empty list.
    optSelected_->setEnabled(selectedCount > 0);
    (initial.selectedOnly && selectedCount > 0 ? optSelected_ : optAll_)->setChecked(true);
    // The index is not range-checked, so initial.format must be one of the four enumerators.
    optFormat_[static_cast<std::size_t>(initial.format)]->setChecked(true);
}

ExportChoice FormExport::Choice() const {
    ExportChoice c;
    c.selectedOnly = optSelected_->isChecked();
    // The position of the checked button is cast back to the enumerator, so index 2 gives
    // CsvUtf8Bom. The button group is exclusive, so at most one matches.
    for (std::size_t i = 0; i < optFormat_.size(); ++i) {
        if (optFormat_[i]->isChecked()) {
            c.format = static_cast<ExportFormat>(i);
        }
    }
    return c;
}

std::optional<ExportChoice> FormExport::Run(QWidget* parent, const ExportChoice& initial,
                                            int allCount, int selectedCount) {
    FormExport dialog(initial, allCount, selectedCount, parent);
    // Closing the window or pressing Esc also rejects the dialog and so counts as Cancel.
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.Choice();
}

}  // namespace qomvar
