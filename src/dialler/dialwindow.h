// SPDX-License-Identifier: MIT
#pragma once
// DialWindow, the dialling window: shows the number, runs the dial sequence at once and offers
// ﾘﾀﾞｲｱﾙ once the run has ended, however it ended. While it is open the main window is
// disabled and the transfer mode is Dialling.

#include <QPointer>
#include <QWidget>
#include <memory>

#include "dialler/dialsequence.h"
#include "dialler/dialsettings.h"
#include "transfer/commport.h"
#include "transfer/ticksource.h"
#include "transfer/transfermode.h"
#include "widgets/windowadjust.h"

class QLabel;
class QPushButton;

namespace qomvar {

class Prompter;

class DialWindow : public QWidget {
    Q_OBJECT
  public:
    // Takes the transfer mode to Dialling and disables mainWindow until the window closes.
    DialWindow(TransferMode& transferMode, Prompter& prompter, QWidget* mainWindow,
               const ScaleFactors& scale, const DialSettings& settings,
               std::unique_ptr<CommPort> port, std::unique_ptr<TickSource> ticks);
    ~DialWindow() override;

    // Shows the window with the first line of phone (after the carrier prefix when asked) and
    // dials it, or refuses a number with full-width characters.
    void Begin(const QByteArray& phone, bool useCarrierPrefix);

    const QByteArray& DialNumber() const { return number_; }
    CommPort& Port() { return *port_; }

  signals:
    // The window has let go of the transfer mode and the main window.
    void Closed();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void Redial();
    void ShowProblem(const QString& text, bool exclamation);
    void AskAlert(const QString& text);
    void Finish();

    TransferMode& transferMode_;
    Prompter& prompter_;
    QPointer<QWidget> mainWindow_;
    DialSettings settings_;
    std::unique_ptr<CommPort> port_;
    std::unique_ptr<TickSource> ticks_;
    DialSequence sequence_;
    QByteArray number_;
    bool finished_ = false;

    QLabel* numberLabel_ = nullptr;
    QLabel* messageLabel_ = nullptr;
    QPushButton* redialButton_ = nullptr;
    QPushButton* okButton_ = nullptr;
};

}  // namespace qomvar
