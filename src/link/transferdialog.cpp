// SPDX-License-Identifier: MIT
#include "link/transferdialog.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWindow>

#include "widgets/accesskeys.h"
#include "widgets/colourscheme.h"
#include "widgets/twips.h"
#include "widgets/widgets.h"

namespace qomvar {
namespace {

constexpr int kFormWidth = 5535;
constexpr int kFormHeight = 1965;

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const TwipsRect& r,
                  const ScaleFactors& scale) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    PlaceAdjusted(l, r, scale);
    return l;
}

void Blue(QLabel* l) {
    SetFixedColour(l, QPalette::WindowText, QColor(0, 0, 255));
}

}  // namespace

TransferDialog::TransferDialog(TransferMode mode, const ScaleFactors& scale, QWidget* mainWindow,
                               std::function<void(bool)> setMainWindowEnabled)
    : QDialog(nullptr), setMainWindowEnabled_(std::move(setMainWindowEnabled)) {
    setObjectName(QStringLiteral("TransferDialog"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    if (setMainWindowEnabled_) {
        setMainWindowEnabled_(false);
    }
    SizeFormAdjusted(this, kFormWidth, kFormHeight, scale);
    setFixedSize(size());

    const bool receive = mode == TransferMode::Receive;
    setWindowTitle(receive                              ? tr("電子手帳からの受信")
                   : mode == TransferMode::SendSelected ? tr("電子手帳への送信（選択アイテム）")
                                                        : tr("電子手帳への送信"));

    auto* frame = new QGroupBox(tr("電子手帳操作"), this);
    frame->setObjectName(QStringLiteral("InstructionFrame"));
    PlaceAdjusted(frame, {120, 120, 5295, 1335}, scale);
    Blue(MakeLabel(frame, "SelectPhoneLabel", tr("電話を選択"), {60, 420, 2535, 375}, scale));
    QLabel* instructionLabel = MakeLabel(frame, "InstructionLabel",
                                         receive ? tr("機能→ｵﾌﾟｼｮﾝ→ｵﾌﾟｼｮﾝﾎﾟｰﾄ15での通信→送信")
                                                 : tr("機能→ｵﾌﾟｼｮﾝ→ｵﾌﾟｼｮﾝﾎﾟｰﾄ15での通信→受信"),
                                         {60, 840, 5190, 435}, scale);
    instructionLabel->setAlignment(Qt::AlignCenter);
    Blue(instructionLabel);

    // Room for the five digits of a full directory: the count grows to the left, where the row is
    // empty, and the total to the right up to the start button.
    count_ = MakeLabel(this, "CountLabel", QStringLiteral("0"), {120, 1515, 1035, 315}, scale);
    count_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    count_->setFrameStyle(QFrame::Box | QFrame::Plain);
    unit_ = MakeLabel(this, "UnitLabel", tr("件"), {1200, 1530, 1170, 315}, scale);
    MakeLabel(this, "BlankLabel", QString(), {2220, 1500, 495, 315}, scale);

    auto* start = new QPushButton(this);
    start->setObjectName(QStringLiteral("StartButton"));
    ApplyCaption(start, tr("送信開始(&S&ｽ)"));
    PlaceAdjusted(start, {2400, 1515, 1515, 375}, scale);
    start->setDefault(true);
    start->setToolTip(tr("電子手帳へ送り始めます"));
    start->setVisible(!receive);
    connect(start, &QPushButton::clicked, this, &TransferDialog::StartRequested);

    auto* cancel = new QPushButton(this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    ApplyCaption(cancel, tr("中止(&C&ｷ)"));
    PlaceAdjusted(cancel, {4020, 1515, 1155, 375}, scale);
    cancel->setAutoDefault(false);
    cancel->setToolTip(tr("通信をやめます"));
    connect(cancel, &QPushButton::clicked, this, &TransferDialog::CancelRequested);

    AddRaisedBorder(this, QStringLiteral("TransferBorder"), 1);

    if (mainWindow) {
        const QPoint origin = mainWindow->frameGeometry().topLeft();
        move(origin.x() + TwipsToPixels(1500), origin.y() + TwipsToPixels(2500));
        // Kept above the main window by the window system, without being its Qt child.
        winId();
        if (QWindow* w = windowHandle(); w && mainWindow->windowHandle()) {
            w->setTransientParent(mainWindow->windowHandle());
        }
    }
}

TransferDialog::~TransferDialog() {
    if (setMainWindowEnabled_) {
        setMainWindowEnabled_(true);
    }
}

void TransferDialog::SetCount(int count) {
    count_->setText(QString::number(count));
}

void TransferDialog::SetTotal(int total) {
    unit_->setText(tr("/%1件").arg(total));
}

void TransferDialog::CloseByProgram() {
    closing_ = true;
    hide();
    if (setMainWindowEnabled_) {
        setMainWindowEnabled_(true);
    }
}

void TransferDialog::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    // Closing through the frame is a cancel; the controller then closes the window itself.
    event->ignore();
    emit CancelRequested();
}

void TransferDialog::reject() {
    if (!closing_) {
        emit CancelRequested();
    }
}

}  // namespace qomvar
