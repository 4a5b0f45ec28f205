// SPDX-License-Identifier: MIT
#pragma once
// PrintDialog, the print dialog of our own: what to print, the layout, and for postcards the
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

class PrintDialog : public QDialog {
    Q_OBJECT
  public:
    // hasSelection: whether "選択した項目" can be chosen; preview: the destination is the
    // preview window, so the output choice is not offered.
    PrintDialog(const PrintOptions& stored, bool hasSelection, bool preview, Prompter& prompter,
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
    QRadioButton* listedOption_ = nullptr;
    QRadioButton* selectedOption_ = nullptr;
    QRadioButton* markedOption_ = nullptr;
    QComboBox* markCombo_ = nullptr;
    QComboBox* markValueCombo_ = nullptr;
    QRadioButton* listLayoutOption_ = nullptr;
    QRadioButton* postcardOption_ = nullptr;
    QGroupBox* postcard_ = nullptr;
    QComboBox* honorificCombo_ = nullptr;
    QCheckBox* senderCheck_ = nullptr;
    QLineEdit* senderNameBox_ = nullptr;
    QLineEdit* senderPostalCodeBox_ = nullptr;
    QPlainTextEdit* senderAddressBox_ = nullptr;
    QDoubleSpinBox* spinOffsetX_ = nullptr;
    QDoubleSpinBox* spinOffsetY_ = nullptr;
    QRadioButton* printerOption_ = nullptr;
    QRadioButton* pdfOption_ = nullptr;
};

}  // namespace qomvar
