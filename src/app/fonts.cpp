#include "app/fonts.h"

#include <QStringList>

namespace qomvar {
namespace {
QFont Make(const QStringList& families, int pixels, bool fixedPitch) {
    QFont f;
    f.setFamilies(families);
    f.setPixelSize(pixels);
    if (fixedPitch) {
        f.setFixedPitch(true);
        f.setStyleHint(QFont::Monospace);
    }
    return f;
}

// IPA Gothic on Linux, MS Gothic on Windows.
const QStringList kFixed = {QStringLiteral("IPAGothic"), QStringLiteral("MS Gothic"),
                            QStringLiteral("ＭＳ ゴシック")};
const QStringList kProportional = {QStringLiteral("IPAPGothic"), QStringLiteral("MS UI Gothic"),
                                   QStringLiteral("IPAGothic")};
}  // namespace

QFont WindowFont() {
    return Make(kFixed, 16, true);
}

QFont UiFont() {
    return Make(kProportional, 14, false);
}

QFont ListFont() {
    return Make(kFixed, 14, true);
}

QFont PanelFont() {
    return Make(kFixed, 14, true);
}

}  // namespace qomvar
