#pragma once
// FormPrint, the print dialog of our own: what to print, the layout, and for postcards the
// honorific, the sender and the printer's offset. Printer and page choices stay with Qt's print
// dialog.

#include <QDialog>
#include <optional>

#include "print/printoptions.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace qomvar {

class Prompter;

class FormPrint : public QDialog {
    Q_OBJECT
  public:
    // hasSelection: whether "選択した項目" can be chosen; preview: the destination is the
    // preview window, so the output choice is not offered.
    FormPrint(const PrintOptions& stored, bool hasSelection, bool preview, Prompter& prompter,
              QWidget* parent = nullptr);

    // The choices on OK; empty until then.
    const std::optional<PrintOptions>& Result() const { return result_; }

    // Runs the dialog modal: the choices on OK, nullopt on Cancel.
    static std::optional<PrintOptions> Run(QWidget* parent, Prompter& prompter,
                                           const PrintOptions& stored, bool hasSelection,
                                           bool preview);

  private:
    void UpdateEnabling();
    void OnOk();

    Prompter& prompter_;
    PrintOptions stored_;
    bool preview_ = false;
    std::optional<PrintOptions> result_;
    QRadioButton* optListed_ = nullptr;
    QRadioButton* optSelected_ = nullptr;
    QRadioButton* optMarked_ = nullptr;
    QComboBox* comboMark_ = nullptr;
    QComboBox* comboMarkValue_ = nullptr;
    QRadioButton* optList_ = nullptr;
    QRadioButton* optPostcard_ = nullptr;
    QGroupBox* postcard_ = nullptr;
    QComboBox* comboHonorific_ = nullptr;
    QCheckBox* chkSender_ = nullptr;
    QLineEdit* textSenderName_ = nullptr;
    QLineEdit* textSenderZip_ = nullptr;
    QPlainTextEdit* textSenderAddress_ = nullptr;
    QDoubleSpinBox* spinOffsetX_ = nullptr;
    QDoubleSpinBox* spinOffsetY_ = nullptr;
    QRadioButton* optPrinter_ = nullptr;
    QRadioButton* optPdf_ = nullptr;
};

}  // namespace qomvar
