// SPDX-License-Identifier: MIT
#pragma once
// LinkSettingsDialog, the organiser port settings: port, speed and flow control, beside the values
// the organiser itself must be set to.

#include <QDialog>
#include <array>
#include <optional>

#include "link/linksettings.h"
#include "widgets/windowadjust.h"

class QLabel;
class QRadioButton;
class QPushButton;

namespace qomvar {

class LinkSettingsDialog : public QDialog {
    Q_OBJECT
  public:
    // Opens with stored's choices selected; each is one of its list, as reading the settings
    // file leaves them.
    LinkSettingsDialog(const LinkSettings& stored, const ScaleFactors& scale,
                       QWidget* parent = nullptr);

    // The choices shown now.
    LinkSettings Settings() const;

    // Runs the dialog modal; the choices on OK, nullopt on Cancel.
    static std::optional<LinkSettings> Run(QWidget* parent, const LinkSettings& stored,
                                           const ScaleFactors& scale);

  private:
    // The organiser-side reminders that follow the choices: "ﾎﾞｰﾚｰﾄ   :9600", "Xﾊﾟﾗﾒｰﾀ  :有".
    static QString BaudText(const QString& speed);
    static QString XParameterText(bool on);
    void ShowSpeed(const QByteArray& speed);
    void ShowFlow(Handshaking handshaking);
    // Where every reminder's colon goes: after the widest text before a colon.
    int ColonColumn() const;

    std::array<QRadioButton*, kLinkPortCount> portOptions_{};
    std::array<QRadioButton*, kLinkSpeeds.size()> speedOptions_{};
    // Index = the value as the settings file stores it; there is no option 0.
    std::array<QRadioButton*, 3> flowOptions_{};
    std::array<QLabel*, 6> summaryParts_{};
};

}  // namespace qomvar
