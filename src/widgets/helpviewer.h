// SPDX-License-Identifier: MIT
#pragma once
// The help window: the program's HTML help document in a browser window of its own, opened at
// its contents and closed at shut-down.

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QTextBrowser;

namespace qomvar {

class HelpViewer : public QObject {
    Q_OBJECT
  public:
    static inline const QString kHelpFileName = QStringLiteral("qomvar.html");

    // Folders searched in order for the help document, "qomvar.html" unless SetFileName names
    // another.
    explicit HelpViewer(QStringList searchDirs = DefaultHelpDirs(), QObject* parent = nullptr);
    ~HelpViewer() override;

    // Beside the executable (applicationDirPath()/help), then the installed data folder
    // (../share/qomvar/help relative to the executable), then QStandardPaths app data.
    static QStringList DefaultHelpDirs();

    // The help document of another language, a file name in the same folders.
    void SetFileName(const QString& fileName) { fileName_ = fileName; }

    // The first readable help document in the search folders; empty when there is none.
    QString FindHelpFile() const;

    // Shows the help window at the contents (top); false when no help file was found (the caller
    // tells the user). A second call raises the same window, back at the contents. The window
    // is a top-level window of its own, placed near parent, so it stays usable beside the main
    // window; it is not a child of it.
    bool ShowContents(QWidget* parent);
    void Close();  // shut-down closes the help window

    // The help window once shown (object name "HelpWindow", its browser "HelpBrowser").
    QWidget* Window() const { return window_; }

  private:
    void BuildWindow();

    QStringList searchDirs_;
    QString fileName_ = kHelpFileName;
    QPointer<QWidget> window_;
    QTextBrowser* browser_ = nullptr;
};

}  // namespace qomvar
