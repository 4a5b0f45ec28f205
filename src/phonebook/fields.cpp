// SPDX-License-Identifier: MIT
#include "phonebook/fields.h"

#include <QCoreApplication>

namespace qomvar {
namespace {

// The table's captions for the translation tools, which read only literal texts.
[[maybe_unused]] constexpr const char* kCaptionTexts[] = {
    QT_TRANSLATE_NOOP("Field", "ｼｰｸﾚｯﾄ"),     QT_TRANSLATE_NOOP("Field", "名前"),
    QT_TRANSLATE_NOOP("Field", "読み"),       QT_TRANSLATE_NOOP("Field", "TEL"),
    QT_TRANSLATE_NOOP("Field", "〒"),         QT_TRANSLATE_NOOP("Field", "住所"),
    QT_TRANSLATE_NOOP("Field", "備考"),       QT_TRANSLATE_NOOP("Field", "暑中見舞"),
    QT_TRANSLATE_NOOP("Field", "暑中見舞い"), QT_TRANSLATE_NOOP("Field", "年賀状"),
    QT_TRANSLATE_NOOP("Field", "お中元"),     QT_TRANSLATE_NOOP("Field", "お歳暮"),
};

QString Translated(QStringView caption) {
    if (caption.isEmpty()) {
        return {};
    }
    return QCoreApplication::translate("Field", caption.toUtf8().constData());
}

}  // namespace

QString FormCaptionOf(Field f) {
    return Translated(InfoOf(f).formCaption);
}

QString ReportNameOf(Field f) {
    return Translated(InfoOf(f).reportName);
}

}  // namespace qomvar
