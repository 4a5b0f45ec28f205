// SPDX-License-Identifier: MIT
#include "exchange/importreportdialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/accesskeys.h"

namespace qomvar {

ImportReportDialog::ImportReportDialog(const ImportReport& report, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("ImportReportDialog"));
    setWindowTitle(tr("読込みの結果"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* summary = new QLabel(report.Summary(), this);
    summary->setObjectName(QStringLiteral("SummaryLabel"));
    summary->setWordWrap(true);

    QStringList lines = report.Lines();
    if (lines.isEmpty()) {
        lines.append(tr("変えたものや除いたものはありません。"));
    } else if (lines.size() > kMaxLines) {
        const qsizetype rest = lines.size() - kMaxLines;
        lines.resize(kMaxLines);
        lines.append(tr("…ほか%1行").arg(rest));
    }
    // A text box rather than a list, so that the user can select and copy the lines.
    auto* list = new QPlainTextEdit(this);
    list->setObjectName(QStringLiteral("ReportList"));
    list->setAccessibleName(tr("読込みの詳細"));
    list->setReadOnly(true);
    list->setLineWrapMode(QPlainTextEdit::NoWrap);
    list->setPlainText(lines.join(u'\n'));

    auto* ok = new QPushButton(this);
    ok->setObjectName(QStringLiteral("OkButton"));
    ApplyCaption(ok, tr("OK(&O&ｵ)"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary);
    layout->addWidget(list, 1);
    layout->addLayout(buttons);
    resize(600, 420);
}

}  // namespace qomvar
