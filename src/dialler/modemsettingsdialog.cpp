// SPDX-License-Identifier: MIT
#include "dialler/modemsettingsdialog.h"

#include "phonebook/textforms.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "phonebook/sjis.h"
#include "widgets/accesskeys.h"
#include "widgets/prompter.h"
#include "widgets/twips.h"
#include "widgets/widgets.h"

namespace qomvar {
namespace {

// Option buttons, check boxes and labels are given no size in the layout; these fit their
// captions in the reference font.
constexpr int kOptionWidth = 1095;
constexpr int kOptionHeight = 285;

QGroupBox* MakeFrame(QWidget* parent, int index, const QString& title, const TwipsRect& r,
                     const ScaleFactors& f) {
    auto* frame = new QGroupBox(title, parent);
    frame->setObjectName(QStringLiteral("Frame%1").arg(index));
    PlaceAdjusted(frame, r, f);
    return frame;
}

template <typename Control>
Control* Make(QWidget* parent, const QString& name, const QString& caption, const TwipsRect& r,
              const ScaleFactors& f) {
    auto* c = new Control(caption, parent);
    c->setObjectName(name);
    PlaceAdjusted(c, r, f);
    return c;
}

QLineEdit* MakeText(QWidget* parent, const QString& name, const TwipsRect& r,
                    const ScaleFactors& f) {
    auto* t = new QLineEdit(parent);
    t->setObjectName(name);
    PlaceAdjusted(t, r, f);
    return t;
}

}  // namespace

ModemSettingsDialog::ModemSettingsDialog(const DialSettings& current, Prompter& prompter,
                                         const ScaleFactors& f, QWidget* parent)
    : QDialog(parent), prompter_(prompter), stored_(current), result_(stored_) {
    setObjectName(QStringLiteral("ModemSettingsDialog"));
    setWindowTitle(tr("ﾀﾞｲﾔﾙ用MODEM設定"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    SizeFormAdjusted(this, 5400, 4095, f);
    setFixedSize(size());

    QGroupBox* port = MakeFrame(this, 0, tr("ﾎﾟｰﾄ番号"), {120, 60, 2595, 1095}, f);
    const TwipsRect portAt[] = {{120, 360, kOptionWidth, kOptionHeight},
                                {120, 720, kOptionWidth, kOptionHeight},
                                {1320, 360, kOptionWidth, kOptionHeight},
                                {1320, 720, kOptionWidth, kOptionHeight}};
    for (int i = 0; i < 4; ++i) {
        modemPortOptions_[i] = Make<QRadioButton>(port, QStringLiteral("ModemPortOption%1").arg(i),
                                                  QStringLiteral("COM%1").arg(i + 1), portAt[i], f);
    }

    QGroupBox* speed = MakeFrame(this, 1, tr("通信速度(bps)"), {120, 1200, 2595, 1095}, f);
    const TwipsRect speedAt[] = {{120, 360, kOptionWidth, kOptionHeight},
                                 {1320, 360, kOptionWidth, kOptionHeight},
                                 {120, 720, kOptionWidth, kOptionHeight},
                                 {1320, 720, kOptionWidth, kOptionHeight}};
    for (int i = 0; i < 4; ++i) {
        modemSpeedOptions_[i] =
            Make<QRadioButton>(speed, QStringLiteral("ModemSpeedOption%1").arg(i),
                               QString::fromLatin1(kModemSpeeds[i]), speedAt[i], f);
    }

    QGroupBox* redial = MakeFrame(this, 2, tr("ﾀﾞｲﾔﾙ回数"), {120, 2340, 3375, 855}, f);
    auto* attemptsCaption = Make<QLabel>(redial, QStringLiteral("AttemptsCaption"), tr("回数"),
                                         {180, 405, 540, 285}, f);
    attemptsBox_ = MakeText(redial, QStringLiteral("AttemptsBox"), {780, 360, 675, 375}, f);
    auto* pauseCaption =
        Make<QLabel>(redial, QStringLiteral("PauseCaption"), tr("間隔"), {1620, 405, 540, 285}, f);
    pauseBox_ = MakeText(redial, QStringLiteral("PauseBox"), {2220, 360, 675, 375}, f);
    // The captions name their boxes for screen readers.
    attemptsCaption->setBuddy(attemptsBox_);
    pauseCaption->setBuddy(pauseBox_);
    attemptsBox_->setAccessibleDescription(tr("ダイヤルする回数"));
    pauseBox_->setAccessibleDescription(tr("ダイヤルの間隔（秒）"));
    Make<QLabel>(redial, QStringLiteral("SecondsCaption"), tr("秒"), {2955, 405, 300, 285}, f);

    QGroupBox* carrier = MakeFrame(this, 3, QStringLiteral("NCC"), {120, 3240, 3375, 825}, f);
    carrierCheck_ = Make<QCheckBox>(carrier, QStringLiteral("CarrierCheck"), tr("使用する"),
                                    {165, 375, 1335, kOptionHeight}, f);
    carrierCaption_ = Make<QLabel>(carrier, QStringLiteral("CarrierCaption"), tr("番号"),
                                   {1860, 375, 540, kOptionHeight}, f);
    carrierPrefixBox_ =
        MakeText(carrier, QStringLiteral("CarrierPrefixBox"), {2460, 315, 735, 375}, f);
    carrierPrefixBox_->setMaxLength(4);
    carrierCaption_->setBuddy(carrierPrefixBox_);

    QGroupBox* line = MakeFrame(this, 4, tr("回線"), {2820, 60, 2475, 795}, f);
    dialModeOptions_[0] = Make<QRadioButton>(line, QStringLiteral("DialModeOption0"), tr("ﾀﾞｲｱﾙ"),
                                             {120, 420, kOptionWidth, kOptionHeight}, f);
    dialModeOptions_[1] = Make<QRadioButton>(line, QStringLiteral("DialModeOption1"), tr("ﾌﾟｯｼｭ"),
                                             {1320, 420, kOptionWidth, kOptionHeight}, f);

    auto* initCommandCaption = Make<QLabel>(this, QStringLiteral("InitCommandCaption"),
                                            tr("初期化ｺﾏﾝﾄﾞ"), {2820, 960, 2475, 285}, f);
    initCommandBox_ = MakeText(this, QStringLiteral("InitCommandBox"), {2820, 1320, 2475, 405}, f);
    initCommandCaption->setBuddy(initCommandBox_);
    outsideLineCheck_ = Make<QCheckBox>(this, QStringLiteral("OutsideLineCheck"), tr("内線発信"),
                                        {2820, 1905, 1425, kOptionHeight}, f);
    outsideLinePrefixBox_ =
        MakeText(this, QStringLiteral("OutsideLinePrefixBox"), {4320, 1860, 675, 405}, f);
    // Its caption is the check box beside it.
    outsideLinePrefixBox_->setAccessibleName(tr("内線発信の番号"));
    outsideLinePrefixBox_->setAccessibleDescription(tr("外線に出る前にダイヤルする番号"));

    okButton_ = new QPushButton(this);
    okButton_->setObjectName(QStringLiteral("OkButton"));
    ApplyCaption(okButton_, tr("OK(&O&ｵ)"));
    PlaceAdjusted(okButton_, {3840, 3120, 1395, 375}, f);
    okButton_->setDefault(true);
    okButton_->setToolTip(tr("このMODEM設定にします"));
    cancelButton_ = new QPushButton(this);
    cancelButton_->setObjectName(QStringLiteral("CancelButton"));
    ApplyCaption(cancelButton_, tr("Cancel(&C&ｷ)"));
    cancelButton_->setToolTip(tr("変えないで閉じます"));
    PlaceAdjusted(cancelButton_, {3840, 3660, 1395, 375}, f);

    // Commands, prefixes and numbers are typed in Latin letters and digits.
    for (QLineEdit* t :
         {initCommandBox_, outsideLinePrefixBox_, attemptsBox_, pauseBox_, carrierPrefixBox_}) {
        t->setInputMethodHints(Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);
    }

    connect(okButton_, &QPushButton::clicked, this, &ModemSettingsDialog::OnOk);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    connect(carrierCheck_, &QCheckBox::toggled, this, &ModemSettingsDialog::OnCarrierToggled);
    connect(outsideLineCheck_, &QCheckBox::toggled, this,
            &ModemSettingsDialog::OnOutsideLineToggled);

    // Fill from the settings; ticking a box here acts as the user's click would.
    modemPortOptions_[stored_.telPort - 1]->setChecked(true);
    for (int i = 0; i < 4; ++i) {
        modemSpeedOptions_[i]->setChecked(stored_.telSpeed == kModemSpeeds[i]);
    }
    dialModeOptions_[stored_.dialMode == "T" ? 1 : 0]->setChecked(true);
    initCommandBox_->setText(sjis::Decode(stored_.modemIni));
    if (!stored_.outsideLinePrefix.isEmpty()) {
        outsideLineCheck_->setChecked(true);
        outsideLinePrefixBox_->setText(sjis::Decode(stored_.outsideLinePrefix));
    }
    attemptsBox_->setText(QString::number(stored_.reDial));
    pauseBox_->setText(QString::number(stored_.redialPause));
    if (stored_.carrierPrefix.isEmpty()) {
        carrierPrefixBox_->clear();
        OnCarrierToggled(false);
    } else {
        carrierPrefixBox_->setText(sjis::Decode(stored_.carrierPrefix));
        carrierCheck_->setChecked(true);
    }
    TabOntoCheckedOptions(this);

    CentreOnScreen(this);
}

void ModemSettingsDialog::OnCarrierToggled(bool ticked) {
    carrierCaption_->setEnabled(ticked);
    carrierPrefixBox_->setEnabled(ticked);
}

void ModemSettingsDialog::OnOutsideLineToggled(bool ticked) {
    if (ticked) {
        outsideLinePrefixBox_->setText(stored_.outsideLinePrefix.isEmpty()
                                           ? QStringLiteral("0")
                                           : sjis::Decode(stored_.outsideLinePrefix));
    } else {
        outsideLinePrefixBox_->clear();
    }
}

bool ModemSettingsDialog::RefuseUnencodable(const QString& text) {
    const sjis::Encoded e = sjis::Encode(text);
    if (e.ok()) {
        return false;
    }
    prompter_.Beep();
    prompter_.Message(this, {}, tr("「%1」は使用できない文字です").arg(e.unencodable),
                      BoxIcon::Exclamation, BoxButtons::Ok);
    return true;
}

void ModemSettingsDialog::OnOk() {
    DialSettings s = stored_;
    if (carrierCheck_->isChecked()) {
        if (!IsValidCarrierPrefix(carrierPrefixBox_->text())) {
            prompter_.Beep();
            prompter_.Message(this, {}, tr("NCCの番号が誤りです"), BoxIcon::None, BoxButtons::Ok);
            return;
        }
        s.carrierPrefix = carrierPrefixBox_->text().toLatin1();
    } else {
        s.carrierPrefix.clear();
    }
    if (RefuseUnencodable(initCommandBox_->text()) ||
        (outsideLineCheck_->isChecked() && RefuseUnencodable(outsideLinePrefixBox_->text()))) {
        return;
    }
    for (int i = 0; i < 4; ++i) {
        if (modemPortOptions_[i]->isChecked()) {
            s.telPort = i + 1;
            break;
        }
    }
    for (int i = 0; i < 4; ++i) {
        if (modemSpeedOptions_[i]->isChecked()) {
            s.telSpeed = kModemSpeeds[i];
            break;
        }
    }
    s.dialMode = dialModeOptions_[1]->isChecked() ? "T" : "P";
    // A pasted line break or tab would end or split a modem command.
    s.modemIni = WithoutControlBytes(sjis::Encode(initCommandBox_->text()).bytes);
    if (outsideLineCheck_->isChecked()) {
        s.outsideLinePrefix =
            outsideLinePrefixBox_->text().isEmpty()
                ? QByteArray("0")
                : WithoutControlBytes(sjis::Encode(outsideLinePrefixBox_->text()).bytes);
    } else {
        s.outsideLinePrefix.clear();
    }
    s.reDial = std::max(1, LeadingNumber(attemptsBox_->text()));
    s.redialPause = LeadingNumber(pauseBox_->text());
    result_ = s;
    accept();
}

std::optional<DialSettings> EditDialSettings(QWidget* parent, Prompter& prompter,
                                             const ScaleFactors& scale,
                                             const DialSettings& current) {
    ModemSettingsDialog form(current, prompter, scale, parent);
    if (form.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return form.Result();
}

}  // namespace qomvar
