// SPDX-License-Identifier: MIT
#include "phonebook/fields.h"

#include <QCoreApplication>

namespace qomvar {
namespace {

// The table's captions for the translation tools, which read only literal texts. The windows'
// captions and the report's names are told apart: a window has room for a short word only.
[[maybe_unused]] constexpr const char* kCaptionTexts[][2] = {
    QT_TRANSLATE_NOOP3("Field", "ｼｰｸﾚｯﾄ", "window"),
    QT_TRANSLATE_NOOP3("Field", "名前", "window"),
    QT_TRANSLATE_NOOP3("Field", "読み", "window"),
    QT_TRANSLATE_NOOP3("Field", "TEL", "window"),
    QT_TRANSLATE_NOOP3("Field", "〒", "window"),
    QT_TRANSLATE_NOOP3("Field", "住所", "window"),
    QT_TRANSLATE_NOOP3("Field", "備考", "window"),
    QT_TRANSLATE_NOOP3("Field", "暑中見舞", "window"),
    QT_TRANSLATE_NOOP3("Field", "年賀状", "window"),
    QT_TRANSLATE_NOOP3("Field", "お中元", "window"),
    QT_TRANSLATE_NOOP3("Field", "お歳暮", "window"),
    QT_TRANSLATE_NOOP3("Field", "名前", "report"),
    QT_TRANSLATE_NOOP3("Field", "読み", "report"),
    QT_TRANSLATE_NOOP3("Field", "TEL", "report"),
    QT_TRANSLATE_NOOP3("Field", "〒", "report"),
    QT_TRANSLATE_NOOP3("Field", "住所", "report"),
    QT_TRANSLATE_NOOP3("Field", "備考", "report"),
    QT_TRANSLATE_NOOP3("Field", "暑中見舞い", "report"),
    QT_TRANSLATE_NOOP3("Field", "年賀状", "report"),
    QT_TRANSLATE_NOOP3("Field", "お中元", "report"),
    QT_TRANSLATE_NOOP3("Field", "お歳暮", "report"),
};

QString Translated(QStringView caption, const char* place) {
    if (caption.isEmpty()) {
        return {};
    }
    return QCoreApplication::translate("Field", caption.toUtf8().constData(), place);
}

}  // namespace

QString FormCaptionOf(Field f) {
    return Translated(InfoOf(f).formCaption, "window");
}

QString ReportNameOf(Field f) {
    return Translated(InfoOf(f).reportName, "report");
}

}  // namespace qomvar
