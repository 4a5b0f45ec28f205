// SPDX-License-Identifier: MIT
#include "app/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace qomvar {

Language LanguageOfLocale(QStringView localeName) {
    // "C.UTF-8" is the C locale too; a code set or modifier never changes the language.
    QStringView language = localeName;
    for (const char16_t end : {u'.', u'@'}) {
        const qsizetype at = language.indexOf(end);
        if (at >= 0) {
            language = language.left(at);
        }
    }
    if (language.isEmpty() || language == u"C" || language == u"POSIX" || language == u"ja" ||
        language.startsWith(u"ja_")) {
        return Language::Japanese;
    }
    return Language::English;
}

QString MessagesLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty()) {
            return value;
        }
    }
    return {};
}

QString HelpFileName(Language language) {
    return language == Language::English ? QStringLiteral("qomvar_en.html")
                                         : QStringLiteral("qomvar.html");
}

InterfaceTexts::InterfaceTexts(Language language) {
    auto install = [this](const QString& file, const QString& folder) {
        auto translator = std::make_unique<QTranslator>();
        if (!translator->load(file, folder) ||
            !QCoreApplication::installTranslator(translator.get())) {
            complete_ = false;
            return;
        }
        installed_.push_back(std::move(translator));
    };
    if (language == Language::English) {
        install(QStringLiteral("qomvar_en.qm"), QStringLiteral(":/translations"));
        return;
    }
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    install(QStringLiteral("qtbase_ja.qm"), qtFolder);
    install(QStringLiteral("qtserialport_ja.qm"), qtFolder);
}

InterfaceTexts::~InterfaceTexts() {
    for (const std::unique_ptr<QTranslator>& translator : installed_) {
        QCoreApplication::removeTranslator(translator.get());
    }
}

}  // namespace qomvar
