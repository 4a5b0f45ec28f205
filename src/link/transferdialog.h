// SPDX-License-Identifier: MIT
#pragma once
// TransferDialog, the transfer window: the instructions for the organiser, the count of entries
// moved, and the start and cancel buttons. It only shows and reports; LinkController runs
// the transfer.

#include <QDialog>
#include <functional>

#include "transfer/transfermode.h"
#include "widgets/windowadjust.h"

class QLabel;
class QPushButton;

namespace qomvar {

class TransferDialog : public QDialog {
    Q_OBJECT
  public:
    // mode is the transfer the texts are chosen by. setMainWindowEnabled is called with
    // false now and with true when the window goes, by whatever path. The window has no Qt
    // parent, because disabling the main window would disable its child windows too; it is
    // placed 1500 twips right of and 2500 twips below mainWindow's top left corner.
    TransferDialog(TransferMode mode, const ScaleFactors& scale, QWidget* mainWindow,
                   std::function<void(bool)> setMainWindowEnabled);
    ~TransferDialog() override;

    void SetCount(int count);
    void SetTotal(int total);  // "/" total "件" in the send modes

    // Closes the window for good (the controller's end of a transfer).
    void CloseByProgram();

  signals:
    void StartRequested();
    // 中止, or the window frame's close button.
    void CancelRequested();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;  // Escape

  private:
    std::function<void(bool)> setMainWindowEnabled_;
    QLabel* count_ = nullptr;
    QLabel* unit_ = nullptr;
    bool closing_ = false;
};

}  // namespace qomvar
