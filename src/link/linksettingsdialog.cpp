// SPDX-License-Identifier: MIT
#include "link/linksettingsdialog.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <algorithm>
#include <functional>

#include "widgets/accesskeys.h"
#include "widgets/twips.h"
#include "widgets/widgets.h"

namespace qomvar {
namespace {

constexpr int kFormWidth = 4995;
constexpr int kFormHeight = 3735;

// One organiser-side reminder, "ﾎﾞｰﾚｰﾄ   :9600". Its blanks line the colons up only where each
// character takes the cells it should; drawing the colon and the value at a column shared by
// all reminders lines them up in whatever font stands in for the fixed-pitch one.
class ReminderLabel : public QLabel {
  public:
    ReminderLabel(const QString& text, QWidget* parent, std::function<int()> colonColumn)
        : QLabel(text, parent), colonColumn_(std::move(colonColumn)) {}

  protected:
    void paintEvent(QPaintEvent* event) override {
        const QString t = text();
        const qsizetype colon = t.indexOf(u':');
        if (colon < 0) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter painter(this);
        const QRect r = contentsRect();
        const Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
        style()->drawItemText(&painter, r, static_cast<int>(align), palette(), isEnabled(),
                              t.left(colon), foregroundRole());
        style()->drawItemText(&painter, r.adjusted(colonColumn_(), 0, 0, 0),
                              static_cast<int>(align), palette(), isEnabled(), t.mid(colon),
                              foregroundRole());
    }

  private:
    std::function<int()> colonColumn_;
};

}  // namespace

LinkSettingsDialog::LinkSettingsDialog(const LinkSettings& stored, const ScaleFactors& scale,
                                       QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("LinkSettingsDialog"));
    setWindowTitle(tr("通信条件設定"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    SizeFormAdjusted(this, kFormWidth, kFormHeight, scale);
    setFixedSize(size());

    auto frame = [&](int index, const QString& title, const TwipsRect& r) {
        auto* box = new QGroupBox(title, this);
        box->setObjectName(QStringLiteral("Frame%1").arg(index));
        PlaceAdjusted(box, r, scale);
        return box;
    };
    auto option = [&](QGroupBox* box, const QString& name, const QString& text, int left, int top) {
        auto* b = new QRadioButton(text, box);
        b->setObjectName(name);
        PlaceAdjusted(b, {left, top, 1155, 255}, scale);
        // The indicator does not scale with the font: let the caption use the room up to the
        // next column, or to the frame's edge, rather than be cut.
        const int roomTwips = (left < 1320 ? 1320 : 2595 - 30) - left;
        const int room = TwipsToPixels(ScaleTwips(roomTwips, scale.horizontal));
        b->resize(std::min(std::max(b->width(), b->sizeHint().width()), room), b->height());
        return b;
    };

    QGroupBox* ports = frame(0, tr("ﾎﾟｰﾄ番号"), {120, 120, 2595, 1095});
    const int portPos[4][2] = {{120, 360}, {120, 720}, {1320, 360}, {1320, 720}};
    auto* portGroup = new QButtonGroup(this);
    for (int i = 0; i < kLinkPortCount; ++i) {
        portOptions_[i] = option(ports, QStringLiteral("LinkPortOption%1").arg(i),
                                 QStringLiteral("COM%1").arg(i + 1), portPos[i][0], portPos[i][1]);
        portGroup->addButton(portOptions_[i], i + 1);
    }

    QGroupBox* speeds = frame(1, tr("通信速度(bps)"), {120, 1260, 2595, 1095});
    const int speedPos[4][2] = {{120, 360}, {1320, 360}, {120, 660}, {1320, 660}};
    auto* speedGroup = new QButtonGroup(this);
    for (std::size_t i = 0; i < kLinkSpeeds.size(); ++i) {
        const QString speed = QString::fromLatin1(kLinkSpeeds[i]);
        speedOptions_[i] = option(speeds, QStringLiteral("LinkSpeedOption%1").arg(i), speed,
                                  speedPos[i][0], speedPos[i][1]);
        speedGroup->addButton(speedOptions_[i]);
        connect(speedOptions_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) {
                ShowSpeed(kLinkSpeeds[i]);
            }
        });
    }

    QGroupBox* flows = frame(2, tr("フロー制御"), {120, 2400, 2595, 735});
    auto* flowGroup = new QButtonGroup(this);
    flowOptions_[1] =
        option(flows, QStringLiteral("FlowOption1"), QStringLiteral("Xon/off"), 120, 300);
    flowOptions_[2] = option(flows, QStringLiteral("FlowOption2"), tr("ﾊｰﾄﾞﾌﾛｰ"), 1320, 300);
    for (const Handshaking h : {Handshaking::XonXoff, Handshaking::RtsCts}) {
        const int v = static_cast<int>(h);
        flowGroup->addButton(flowOptions_[v], v);
        connect(flowOptions_[v], &QRadioButton::toggled, this, [this, h](bool on) {
            if (on) {
                ShowFlow(h);
            }
        });
    }

    QGroupBox* organiser = frame(3, tr("DB-Zの設定"), {2820, 120, 2055, 3015});
    const QString fixedTexts[6] = {BaudText(QStringLiteral("9600")),
                                   tr("ﾃﾞｰﾀｰ長  :8"),
                                   tr("ｽﾄｯﾌﾟﾋﾞｯﾄ:1"),
                                   tr("ﾊﾟﾘﾃｨﾋﾞｯﾄ:無"),
                                   XParameterText(true),
                                   tr("CSﾓﾆﾀｰ   :無")};
    for (int i = 0; i < 6; ++i) {
        auto* l = new ReminderLabel(fixedTexts[i], organiser, [this] { return ColonColumn(); });
        l->setObjectName(QStringLiteral("SummaryPart%1").arg(i));
        l->setFont(FixedPitchFont(font()));
        if (i == 0 || i == 4) {
            l->setAutoFillBackground(true);
            QPalette p = l->palette();
            p.setColor(QPalette::Window, QColor(0, 255, 0));
            p.setColor(QPalette::WindowText, Qt::black);
            l->setPalette(p);
        }
        PlaceAdjusted(l, {120, 420 + i * 420, 1815, 300}, scale);
        summaryParts_[i] = l;
    }

    auto* ok = new QPushButton(this);
    ok->setObjectName(QStringLiteral("OkButton"));
    ApplyCaption(ok, tr("OK(&O&ｵ)"));
    ok->setDefault(true);
    ok->setToolTip(tr("この通信条件にします"));
    PlaceAdjusted(ok, {2040, 3240, 1275, 375}, scale);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* cancel = new QPushButton(this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    ApplyCaption(cancel, tr("Cancel(&C&ｷ)"));
    cancel->setToolTip(tr("変えないで閉じます"));
    PlaceAdjusted(cancel, {3540, 3240, 1275, 375}, scale);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Selecting while opening has the effect of a click, so the reminders follow at once.
    portOptions_[stored.port - 1]->setChecked(true);
    for (std::size_t i = 0; i < kLinkSpeeds.size(); ++i) {
        if (stored.speed == kLinkSpeeds[i]) {
            speedOptions_[i]->setChecked(true);
        }
    }
    ShowSpeed(stored.speed);
    flowOptions_[static_cast<std::size_t>(stored.handshaking)]->setChecked(true);
    ShowFlow(stored.handshaking);
    TabOntoCheckedOptions(this);

    CentreOnScreen(this);
}

int LinkSettingsDialog::ColonColumn() const {
    int column = 0;
    for (const QLabel* l : summaryParts_) {
        if (l) {
            const QString t = l->text();
            const qsizetype colon = t.indexOf(u':');
            if (colon >= 0) {
                column = std::max(column, QFontMetrics(l->font()).horizontalAdvance(t.left(colon)));
            }
        }
    }
    return column;
}

QString LinkSettingsDialog::BaudText(const QString& speed) {
    return tr("ﾎﾞｰﾚｰﾄ   :") + speed;
}

QString LinkSettingsDialog::XParameterText(bool on) {
    return on ? tr("Xﾊﾟﾗﾒｰﾀ  :有") : tr("Xﾊﾟﾗﾒｰﾀ  :無");
}

void LinkSettingsDialog::ShowSpeed(const QByteArray& speed) {
    summaryParts_[0]->setText(BaudText(QString::fromLatin1(speed)));
}

void LinkSettingsDialog::ShowFlow(Handshaking handshaking) {
    summaryParts_[4]->setText(XParameterText(handshaking == Handshaking::XonXoff));
}

LinkSettings LinkSettingsDialog::Settings() const {
    LinkSettings s;
    for (int i = 0; i < kLinkPortCount; ++i) {
        if (portOptions_[i]->isChecked()) {
            s.port = i + 1;
            break;
        }
    }
    for (std::size_t i = 0; i < kLinkSpeeds.size(); ++i) {
        if (speedOptions_[i]->isChecked()) {
            s.speed = kLinkSpeeds[i];
            break;
        }
    }
    s.handshaking = flowOptions_[1]->isChecked() ? Handshaking::XonXoff : Handshaking::RtsCts;
    return s;
}

std::optional<LinkSettings> LinkSettingsDialog::Run(QWidget* parent, const LinkSettings& stored,
                                                    const ScaleFactors& scale) {
    LinkSettingsDialog dialog(stored, scale, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.Settings();
}

}  // namespace qomvar
