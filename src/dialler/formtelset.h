#pragma once
// FormTelSet, the modem settings dialog: port, speed, dialling mode, initialisation command,
// outside-line prefix, attempts, pause and carrier prefix. Modal; its result is a value.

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

class FormTelSet : public QDialog {
    Q_OBJECT
  public:
    FormTelSet(const DialSettings& current, Prompter& prompter, const ScaleFactors& scale,
               QWidget* parent = nullptr);

    // The settings as OK took them over (the opening values until then).
    const DialSettings& Result() const { return result_; }

  private:
    void OnOk();
    void OnNccToggled(bool ticked);
    void OnNaihatuToggled(bool ticked);
    bool RefuseUnencodable(const QString& text);

    Prompter& prompter_;
    const DialSettings stored_;
    DialSettings result_;

    std::array<QRadioButton*, 4> optTelCom_{};
    std::array<QRadioButton*, 4> optTelSpeed_{};
    std::array<QRadioButton*, 2> optKaisen_{};
    QLineEdit* textShokika_ = nullptr;
    QCheckBox* optNaihatu_ = nullptr;
    QLineEdit* textNaisen_ = nullptr;
    QLineEdit* textRDKaisu_ = nullptr;
    QLineEdit* textRDSec_ = nullptr;
    QCheckBox* chkNcc_ = nullptr;
    QLabel* labelNcc_ = nullptr;
    QLineEdit* textNcc_ = nullptr;
    QPushButton* okBotn_ = nullptr;
    QPushButton* cancelBotn_ = nullptr;
};

// Opens FormTelSet modal over parent; the edited settings on OK, nullopt on Cancel.
std::optional<DialSettings> EditDialSettings(QWidget* parent, Prompter& prompter,
                                             const ScaleFactors& scale,
                                             const DialSettings& current);

}  // namespace qomvar
