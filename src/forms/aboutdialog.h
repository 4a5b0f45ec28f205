// SPDX-License-Identifier: MIT
#pragma once
// AboutDialog: the modal About box with the title, the organiser the program links with and the
// program's icon; clicking the icon shows the release notes.

#include <QDialog>

#include "widgets/prompter.h"
#include "widgets/windowadjust.h"

namespace qomvar {

class AboutDialog : public QDialog {
    Q_OBJECT
  public:
    AboutDialog(Prompter& prompter, const ScaleFactors& scale, QWidget* parent = nullptr);

    // The text of the release-notes box.
    static QString ReleaseNotes();

  private:
    void ShowReleaseNotes();

    Prompter& prompter_;
};

}  // namespace qomvar
