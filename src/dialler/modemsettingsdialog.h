// SPDX-License-Identifier: MIT
#pragma once
// ModemSettingsDialog, the modem settings dialog: port, speed, dialling mode, initialisation
// command, outside-line prefix, attempts, pause and carrier prefix. Modal; its result is a value.

#include <QDialog>
#include <array>

#include "dialler/dialsettings.h"
#include "widgets/windowadjust.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qomvar {

class Prompter;

class ModemSettingsDialog : public QDialog {
    Q_OBJECT
  public:
    ModemSettingsDialog(const DialSettings& current, Prompter& prompter, const ScaleFactors& scale,
                        QWidget* parent = nullptr);

    // The settings as OK took them over (the opening values until then).
    const DialSettings& Result() const { return result_; }

  private:
    void OnOk();
    void OnCarrierToggled(bool ticked);
    void OnOutsideLineToggled(bool ticked);
    bool RefuseUnencodable(const QString& text);

    Prompter& prompter_;
    const DialSettings stored_;
    DialSettings result_;

    std::array<QRadioButton*, 4> modemPortOptions_{};
    std::array<QRadioButton*, 4> modemSpeedOptions_{};
    std::array<QRadioButton*, 2> dialModeOptions_{};
    QLineEdit* initCommandBox_ = nullptr;
    QCheckBox* outsideLineCheck_ = nullptr;
    QLineEdit* outsideLinePrefixBox_ = nullptr;
    QLineEdit* attemptsBox_ = nullptr;
    QLineEdit* pauseBox_ = nullptr;
    QCheckBox* carrierCheck_ = nullptr;
    QLabel* carrierCaption_ = nullptr;
    QLineEdit* carrierPrefixBox_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

// Opens ModemSettingsDialog modal over parent; the edited settings on OK, nullopt on Cancel.
std::optional<DialSettings> EditDialSettings(QWidget* parent, Prompter& prompter,
                                             const ScaleFactors& scale,
                                             const DialSettings& current);

}  // namespace qomvar
