#include "dialler/formdial.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include "dialler/dialplan.h"
#include "phonebook/sjis.h"
#include "widgets/prompter.h"
#include "widgets/twips.h"
#include "widgets/widgets.h"

namespace qomvar {

FormDial::FormDial(TransferMode& transferMode, Prompter& prompter, QWidget* mainWindow,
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
    setObjectName(QStringLiteral("FormDial"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("電話をかける"));
    transferMode_ = TransferMode::Dialling;
    if (mainWindow_) {
        mainWindow_->setEnabled(false);
    }

    SizeFormAdjusted(this, 4920, 930, f);
    setFixedSize(size());

    auto* label1 = new QLabel(QStringLiteral("ﾀﾞｲﾔﾙ番号"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    PlaceAdjusted(label1, {60, 120, 1275, 315}, f);
    label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    labelTelNo_ = new QLabel(this);
    labelTelNo_->setObjectName(QStringLiteral("LabelTelNo"));
    labelTelNo_->setFrameStyle(QFrame::Box | QFrame::Plain);
    labelTelNo_->setTextFormat(Qt::PlainText);  // a number from the directory, never markup
    PlaceAdjusted(labelTelNo_, {1320, 120, 2325, 375}, f);
    labelMsg_ = new QLabel(this);
    labelMsg_->setObjectName(QStringLiteral("LabelMsg"));
    PlaceAdjusted(labelMsg_, {120, 600, 3555, 315}, f);
    rdBotn_ = new QPushButton(QStringLiteral("ﾘﾀﾞｲｱﾙ"), this);
    rdBotn_->setObjectName(QStringLiteral("RDBotn"));
    rdBotn_->setToolTip(QStringLiteral("もう一度かけます"));
    PlaceAdjusted(rdBotn_, {3720, 120, 1155, 375}, f);
    // Available once a run has ended; before the first run the number is not yet checked, and
    // during one a second run would nest in it.
    rdBotn_->setEnabled(false);
    okBotn_ = new QPushButton(QStringLiteral("閉じる"), this);
    okBotn_->setObjectName(QStringLiteral("OkBotn"));
    okBotn_->setToolTip(QStringLiteral("ダイヤルをやめて閉じます"));
    PlaceAdjusted(okBotn_, {3720, 540, 1155, 375}, f);
    okBotn_->setDefault(true);
    okBotn_->setFocus();

    if (mainWindow_) {
        CentreOver(this, *mainWindow_);
    }

    connect(rdBotn_, &QPushButton::clicked, this, &FormDial::Redial);
    connect(okBotn_, &QPushButton::clicked, this, &QWidget::close);
    connect(&sequence_, &DialSequence::Status, labelMsg_, &QLabel::setText);
    connect(&sequence_, &DialSequence::Problem, this, &FormDial::ShowProblem);
    connect(&sequence_, &DialSequence::Alert, this, &FormDial::AskAlert);
    connect(&sequence_, &DialSequence::Finished, this, [this] { rdBotn_->setEnabled(true); });
}

FormDial::~FormDial() {
    Finish();
}

void FormDial::Begin(const QByteArray& tel1, bool useCarrierPrefix) {
    number_ = qomvar::DialNumber(tel1, useCarrierPrefix, settings_.nccNo);
    labelTelNo_->setText(sjis::Decode(number_));
    show();
    if (HasDoubleByteChar(number_)) {
        prompter_.Beep();
        prompter_.Message(this, {},
                          QStringLiteral("１行目の電話番号に全角文字が含まれている為\n"
                                         "ダイヤルできません"),
                          BoxIcon::Exclamation, BoxButtons::Ok);
        // The sequence is not started here, so no Finished signal comes and the redial button
        // stays disabled.
        return;
    }
    Redial();
}

void FormDial::Redial() {
    if (finished_) {
        return;
    }
    rdBotn_->setEnabled(false);
    // Start also closes the port that an all-busy run left open.
    sequence_.Start(settings_, number_);
}

// Runs inside the sequence's End, before Finished is emitted. The state is Idle by then, so ticks
// and answers that arrive while the box is open change nothing.
void FormDial::ShowProblem(const QString& text, bool exclamation) {
    prompter_.Message(this, {}, text, exclamation ? BoxIcon::Exclamation : BoxIcon::None,
                      BoxButtons::Ok);
}

void FormDial::AskAlert(const QString& text) {
    prompter_.Beep();
    const BoxAnswer answer =
        prompter_.Message(this, kSerialAlertTitle, text, BoxIcon::None, BoxButtons::OkCancel);
    // The window may have been closed while the box was open; Finish has then closed the port
    // already. OK leaves the run as it is.
    if (answer == BoxAnswer::Cancel && !finished_) {
        sequence_.ClosePort();
    }
}

void FormDial::Finish() {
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

void FormDial::closeEvent(QCloseEvent* event) {
    Finish();
    event->accept();
}

}  // namespace qomvar
