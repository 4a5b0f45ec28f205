// SPDX-License-Identifier: MIT
#pragma once
// The interface's language: Japanese, the program's own, unless the locale asks for another;
// then English, the one translation shipped.

#include <QString>
#include <QStringView>
#include <QTranslator>
#include <memory>
#include <vector>

class QCoreApplication;

namespace qomvar {

enum class Language { Japanese, English };

// "ja_JP.UTF-8", "ja", "C", "POSIX" and an empty name keep Japanese; any other locale name
// chooses English.
Language LanguageOfLocale(QStringView localeName);

// The locale that messages follow: the first of LC_ALL, LC_MESSAGES and LANG that is set.
QString MessagesLocaleName();

// The help document for the language, a file name in the help folder.
QString HelpFileName(Language language);

// Installs the texts of the language into the application for as long as it lives: for
// Japanese Qt's own Japanese texts (Yes/No, the file dialog); for English the program's English
// translation and nothing of Qt's, whose texts are English already.
class InterfaceTexts {
  public:
    explicit InterfaceTexts(Language language);
    ~InterfaceTexts();
    InterfaceTexts(const InterfaceTexts&) = delete;
    InterfaceTexts& operator=(const InterfaceTexts&) = delete;

    // False when a translation the language needs could not be loaded.
    bool Complete() const { return complete_; }

  private:
    std::vector<std::unique_ptr<QTranslator>> installed_;
    bool complete_ = true;
};

}  // namespace qomvar
