#include "dialler/formtelset.h"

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

// Works for controls whose constructor takes a caption and a parent, as QLabel, QCheckBox and
// QRadioButton do. QLineEdit would take the caption as its text, so text fields go through
// MakeText.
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

// current.telPort must be 1 to 4, as SaneModemPort returns it: telPort - 1 indexes the four port
// buttons when the form is filled.
FormTelSet::FormTelSet(const DialSettings& current, Prompter& prompter, const ScaleFactors& f,
                       QWidget* parent)
    : QDialog(parent), prompter_(prompter), stored_(current), result_(stored_) {
    setObjectName(QStringLiteral("FormTelSet"));
    setWindowTitle(QStringLiteral("ﾀﾞｲﾔﾙ用MODEM設定"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    SizeFormAdjusted(this, 5400, 4095, f);
    setFixedSize(size());

    QGroupBox* port = MakeFrame(this, 0, QStringLiteral("ﾎﾟｰﾄ番号"), {120, 60, 2595, 1095}, f);
    // Ports run down the columns: COM1 and COM2 on the left, COM3 and COM4 on the right. Index i
    // stands for port i + 1, here and in OnOk.
    const TwipsRect portAt[] = {{120, 360, kOptionWidth, kOptionHeight},
                                {120, 720, kOptionWidth, kOptionHeight},
                                {1320, 360, kOptionWidth, kOptionHeight},
                                {1320, 720, kOptionWidth, kOptionHeight}};
    // Radio buttons with the same parent exclude one another, so each frame forms its own group.
    for (int i = 0; i < 4; ++i) {
        optTelCom_[i] = Make<QRadioButton>(port, QStringLiteral("OptTelCom%1").arg(i),
                                           QStringLiteral("COM%1").arg(i + 1), portAt[i], f);
    }

    QGroupBox* speed =
        MakeFrame(this, 1, QStringLiteral("通信速度(bps)"), {120, 1200, 2595, 1095}, f);
    // Speeds run along the rows, unlike the ports: 2400 and 4800 above, 9600 and 19200 below. The
    // index is that of kModemSpeeds, which the fill and OnOk rely on.
    const TwipsRect speedAt[] = {{120, 360, kOptionWidth, kOptionHeight},
                                 {1320, 360, kOptionWidth, kOptionHeight},
                                 {120, 720, kOptionWidth, kOptionHeight},
                                 {1320, 720, kOptionWidth, kOptionHeight}};
    for (int i = 0; i < 4; ++i) {
        optTelSpeed_[i] = Make<QRadioButton>(speed, QStringLiteral("OptTelSpeed%1").arg(i),
                                             QString::fromLatin1(kModemSpeeds[i]), speedAt[i], f);
    }

    QGroupBox* redial = MakeFrame(this, 2, QStringLiteral("ﾀﾞｲﾔﾙ回数"), {120, 2340, 3375, 855}, f);
    Make<QLabel>(redial, QStringLiteral("LabelKaisu"), QStringLiteral("回数"), {180, 405, 540, 285},
                 f);
    textRDKaisu_ = MakeText(redial, QStringLiteral("TextRDKaisu"), {780, 360, 675, 375}, f);
    Make<QLabel>(redial, QStringLiteral("LabelKankaku"), QStringLiteral("間隔"),
                 {1620, 405, 540, 285}, f);
    textRDSec_ = MakeText(redial, QStringLiteral("TextRDSec"), {2220, 360, 675, 375}, f);
    Make<QLabel>(redial, QStringLiteral("LabelByou"), QStringLiteral("秒"), {2955, 405, 300, 285},
                 f);

    QGroupBox* ncc = MakeFrame(this, 3, QStringLiteral("NCC"), {120, 3240, 3375, 825}, f);
    chkNcc_ = Make<QCheckBox>(ncc, QStringLiteral("ChkNCC"), QStringLiteral("使用する"),
                              {165, 375, 1335, kOptionHeight}, f);
    labelNcc_ = Make<QLabel>(ncc, QStringLiteral("LabelNCC"), QStringLiteral("番号"),
                             {1860, 375, 540, kOptionHeight}, f);
    textNcc_ = MakeText(ncc, QStringLiteral("TextNCC"), {2460, 315, 735, 375}, f);
    // Four is the length IsValidCarrierPrefix demands; shorter text and characters other than
    // digits are caught in OnOk.
    textNcc_->setMaxLength(4);

    QGroupBox* line = MakeFrame(this, 4, QStringLiteral("回線"), {2820, 60, 2475, 795}, f);
    // Index 0 is pulse ("P") and index 1 is tone ("T"); the fill and OnOk use the same order.
    optKaisen_[0] = Make<QRadioButton>(line, QStringLiteral("OptKaisen0"), QStringLiteral("ﾀﾞｲｱﾙ"),
                                       {120, 420, kOptionWidth, kOptionHeight}, f);
    optKaisen_[1] = Make<QRadioButton>(line, QStringLiteral("OptKaisen1"), QStringLiteral("ﾌﾟｯｼｭ"),
                                       {1320, 420, kOptionWidth, kOptionHeight}, f);

    Make<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("初期化ｺﾏﾝﾄﾞ"),
                 {2820, 960, 2475, 285}, f);
    textShokika_ = MakeText(this, QStringLiteral("TextShokika"), {2820, 1320, 2475, 405}, f);
    optNaihatu_ = Make<QCheckBox>(this, QStringLiteral("OptNaihatu"), QStringLiteral("内線発信"),
                                  {2820, 1905, 1425, kOptionHeight}, f);
    textNaisen_ = MakeText(this, QStringLiteral("TextNaisen"), {4320, 1860, 675, 405}, f);

    okBotn_ = new QPushButton(this);
    okBotn_->setObjectName(QStringLiteral("OkBotn"));
    ApplyCaption(okBotn_, QStringLiteral("OK(&O&ｵ)"));
    PlaceAdjusted(okBotn_, {3840, 3120, 1395, 375}, f);
    okBotn_->setDefault(true);
    okBotn_->setToolTip(QStringLiteral("このMODEM設定にします"));
    cancelBotn_ = new QPushButton(this);
    cancelBotn_->setObjectName(QStringLiteral("CancelBotn"));
    ApplyCaption(cancelBotn_, QStringLiteral("Cancel(&C&ｷ)"));
    cancelBotn_->setToolTip(QStringLiteral("変えないで閉じます"));
    PlaceAdjusted(cancelBotn_, {3840, 3660, 1395, 375}, f);

    // Commands, prefixes and numbers are typed in Latin letters and digits.
    for (QLineEdit* t : {textShokika_, textNaisen_, textRDKaisu_, textRDSec_, textNcc_}) {
        // These are hints to the input method and do not limit what can be typed or pasted, so
        // OnOk still checks or filters the text.
        t->setInputMethodHints(Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);
    }

    connect(okBotn_, &QPushButton::clicked, this, &FormTelSet::OnOk);
    connect(cancelBotn_, &QPushButton::clicked, this, &QDialog::reject);
    connect(chkNcc_, &QCheckBox::toggled, this, &FormTelSet::OnNccToggled);
    connect(optNaihatu_, &QCheckBox::toggled, this, &FormTelSet::OnNaihatuToggled);

    // Fill from the settings; ticking a box here acts as the user's click would.
    optTelCom_[stored_.telPort - 1]->setChecked(true);
    for (int i = 0; i < 4; ++i) {
        // A speed that is not in the list ticks no button, and OnOk then keeps the stored value
        // unless the user picks one.
        optTelSpeed_[i]->setChecked(stored_.telSpeed == kModemSpeeds[i]);
    }
    optKaisen_[stored_.kaisen == "T" ? 1 : 0]->setChecked(true);
    textShokika_->setText(sjis::Decode(stored_.modemIni));
    if (!stored_.naisen.isEmpty()) {
        optNaihatu_->setChecked(true);
        textNaisen_->setText(sjis::Decode(stored_.naisen));
    }
    textRDKaisu_->setText(QString::number(stored_.reDial));
    textRDSec_->setText(QString::number(stored_.rdSec));
    if (stored_.nccNo.isEmpty()) {
        textNcc_->clear();
        // The box starts unticked, so no toggled signal will come to grey out the number; the
        // handler is called directly.
        OnNccToggled(false);
    } else {
        textNcc_->setText(sjis::Decode(stored_.nccNo));
        chkNcc_->setChecked(true);
    }

    CentreOnScreen(this);
}

// Unticking greys the number but keeps its text, so ticking again brings it back; OnOk ignores it
// while the box is unticked.
void FormTelSet::OnNccToggled(bool ticked) {
    labelNcc_->setEnabled(ticked);
    textNcc_->setEnabled(ticked);
}

// Unlike the carrier number, this text is cleared on unticking, and ticking puts in the stored
// prefix or "0", not what was typed before.
void FormTelSet::OnNaihatuToggled(bool ticked) {
    if (ticked) {
        textNaisen_->setText(stored_.naisen.isEmpty() ? QStringLiteral("0")
                                                      : sjis::Decode(stored_.naisen));
    } else {
        textNaisen_->clear();
    }
}

// True means the text was refused and the user has been told, so the caller must stop.
bool FormTelSet::RefuseUnencodable(const QString& text) {
    const sjis::Encoded e = sjis::Encode(text);
    if (e.ok()) {
        return false;
    }
    prompter_.Beep();
    prompter_.Message(this, {}, QStringLiteral("「%1」は使用できない文字です").arg(e.unencodable),
                      BoxIcon::Exclamation, BoxButtons::Ok);
    return true;
}

void FormTelSet::OnOk() {
    DialSettings s = stored_;
    if (chkNcc_->isChecked()) {
        if (!IsValidCarrierPrefix(textNcc_->text())) {
            prompter_.Beep();
            prompter_.Message(this, {}, QStringLiteral("NCCの番号が誤りです"), BoxIcon::None,
                              BoxButtons::Ok);
            return;
        }
        // Four ASCII digits have passed the check, so Latin-1 loses nothing.
        s.nccNo = textNcc_->text().toLatin1();
    } else {
        s.nccNo.clear();
    }
    // The outside-line prefix is checked only when it will be used. The || stops at the first
    // refusal, so one click on OK brings up one such box at most.
    if (RefuseUnencodable(textShokika_->text()) ||
        (optNaihatu_->isChecked() && RefuseUnencodable(textNaisen_->text()))) {
        return;
    }
    for (int i = 0; i < 4; ++i) {
        if (optTelCom_[i]->isChecked()) {
            s.telPort = i + 1;
            break;
        }
    }
    for (int i = 0; i < 4; ++i) {
        if (optTelSpeed_[i]->isChecked()) {
            s.telSpeed = kModemSpeeds[i];
            break;
        }
    }
    s.kaisen = optKaisen_[1]->isChecked() ? "T" : "P";
    // A pasted line break or tab would end or split a modem command.
    s.modemIni = WithoutControlBytes(sjis::Encode(textShokika_->text()).bytes);
    if (optNaihatu_->isChecked()) {
        // A ticked box with an empty field means "0", the same default OnNaihatuToggled offers; an
        // empty prefix would count as none and leave the box unticked next time.
        s.naisen = textNaisen_->text().isEmpty()
                       ? QByteArray("0")
                       : WithoutControlBytes(sjis::Encode(textNaisen_->text()).bytes);
    } else {
        s.naisen.clear();
    }
    // LeadingNumber gives 0 for an empty field or "abc"; at least one attempt is needed, so that
    // becomes 1. The pause below may stay 0.
    s.reDial = std::max(1, LeadingNumber(textRDKaisu_->text()));
    s.rdSec = LeadingNumber(textRDSec_->text());
    result_ = s;
    accept();
}

std::optional<DialSettings> EditDialSettings(QWidget* parent, Prompter& prompter,
                                             const ScaleFactors& scale,
                                             const DialSettings& current) {
    FormTelSet form(current, prompter, scale, parent);
    if (form.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // The optional gets its own copy of the result before form goes out of scope.
    return form.Result();
}

}  // namespace qomvar
