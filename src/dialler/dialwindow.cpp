// SPDX-License-Identifier: MIT
#include "dialler/dialwindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include "dialler/dialplan.h"
#include "phonebook/sjis.h"
#include "widgets/prompter.h"
#include "widgets/twips.h"
#include "widgets/widgets.h"

namespace qomvar {

DialWindow::DialWindow(TransferMode& transferMode, Prompter& prompter, QWidget* mainWindow,
                       const ScaleFactors& f, const DialSettings& settings,
                       std::unique_ptr<CommPort> port, std::unique_ptr<TickSource> ticks)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint),
      transferMode_(transferMode),
      prompter_(prompter),
      mainWindow_(mainWindow),
      settings_(settings),
      port_(std::move(port)),
      ticks_(std::move(ticks)),
      // A child, so that the run it drives can be followed from outside the window.
      sequence_(*port_, *ticks_, this) {
    setObjectName(QStringLiteral("DialWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("電話をかける"));
    transferMode_ = TransferMode::Dialling;
    if (mainWindow_) {
        mainWindow_->setEnabled(false);
    }

    SizeFormAdjusted(this, 4920, 930, f);
    setFixedSize(size());

    auto* numberCaption = new QLabel(tr("ﾀﾞｲﾔﾙ番号"), this);
    numberCaption->setObjectName(QStringLiteral("NumberCaption"));
    PlaceAdjusted(numberCaption, {60, 120, 1275, 315}, f);
    numberCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    numberLabel_ = new QLabel(this);
    numberLabel_->setObjectName(QStringLiteral("NumberLabel"));
    numberLabel_->setFrameStyle(QFrame::Box | QFrame::Plain);
    numberLabel_->setTextFormat(Qt::PlainText);  // a number from the directory, never markup
    PlaceAdjusted(numberLabel_, {1320, 120, 2325, 375}, f);
    messageLabel_ = new QLabel(this);
    messageLabel_->setObjectName(QStringLiteral("MessageLabel"));
    PlaceAdjusted(messageLabel_, {120, 600, 3555, 315}, f);
    redialButton_ = new QPushButton(tr("ﾘﾀﾞｲｱﾙ"), this);
    redialButton_->setObjectName(QStringLiteral("RedialButton"));
    redialButton_->setToolTip(tr("もう一度かけます"));
    PlaceAdjusted(redialButton_, {3720, 120, 1155, 375}, f);
    // Available once a run has ended; before the first run the number is not yet checked, and
    // during one a second run would nest in it.
    redialButton_->setEnabled(false);
    okButton_ = new QPushButton(tr("閉じる"), this);
    okButton_->setObjectName(QStringLiteral("OkButton"));
    okButton_->setToolTip(tr("ダイヤルをやめて閉じます"));
    PlaceAdjusted(okButton_, {3720, 540, 1155, 375}, f);
    okButton_->setDefault(true);
    okButton_->setFocus();

    if (mainWindow_) {
        CentreOver(this, *mainWindow_);
    }

    connect(redialButton_, &QPushButton::clicked, this, &DialWindow::Redial);
    connect(okButton_, &QPushButton::clicked, this, &QWidget::close);
    connect(&sequence_, &DialSequence::Status, messageLabel_, &QLabel::setText);
    connect(&sequence_, &DialSequence::Problem, this, &DialWindow::ShowProblem);
    connect(&sequence_, &DialSequence::Alert, this, &DialWindow::AskAlert);
    connect(&sequence_, &DialSequence::Finished, this, [this] { redialButton_->setEnabled(true); });
}

DialWindow::~DialWindow() {
    Finish();
}

void DialWindow::Begin(const QByteArray& phone, bool useCarrierPrefix) {
    number_ = qomvar::DialNumber(phone, useCarrierPrefix, settings_.carrierPrefix);
    numberLabel_->setText(sjis::Decode(number_));
    show();
    if (HasDoubleByteChar(number_)) {
        prompter_.Beep();
        prompter_.Message(this, {},
                          tr("１行目の電話番号に全角文字が含まれている為\n"
                             "ダイヤルできません"),
                          BoxIcon::Exclamation, BoxButtons::Ok);
        return;
    }
    Redial();
}

void DialWindow::Redial() {
    if (finished_) {
        return;
    }
    redialButton_->setEnabled(false);
    sequence_.Start(settings_, number_);
}

void DialWindow::ShowProblem(const QString& text, bool exclamation) {
    prompter_.Message(this, {}, text, exclamation ? BoxIcon::Exclamation : BoxIcon::None,
                      BoxButtons::Ok);
}

void DialWindow::AskAlert(const QString& text) {
    prompter_.Beep();
    const BoxAnswer answer =
        prompter_.Message(this, kSerialAlertTitle, text, BoxIcon::None, BoxButtons::OkCancel);
    if (answer == BoxAnswer::Cancel && !finished_) {
        sequence_.ClosePort();
    }
}

void DialWindow::Finish() {
    if (finished_) {
        return;
    }
    finished_ = true;
    sequence_.Abort();
    transferMode_ = TransferMode::Idle;
    if (mainWindow_) {
        mainWindow_->setEnabled(true);
    }
    emit Closed();
}

void DialWindow::closeEvent(QCloseEvent* event) {
    Finish();
    event->accept();
}

}  // namespace qomvar
