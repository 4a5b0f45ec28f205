// SPDX-License-Identifier: MIT
#pragma once
// Return and Enter press the focused push button, as Space does: in a dialog Qt does this only
// for its auto-default buttons, and in the main window not at all.

#include <QObject>

class QCoreApplication;

namespace qomvar {

class ReturnPressesButton : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Installs the filter for every window of the application; it lives as long as app.
void PressButtonsOnReturn(QCoreApplication* app);

}  // namespace qomvar
