// SPDX-License-Identifier: MIT
#include "forms/marksdialog.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "forms/formcontrols.h"
#include "phonebook/fields.h"
#include "phonebook/sjis.h"
#include "widgets/twips.h"

namespace qomvar {
namespace {

constexpr int kWidthTwips = 4095;
constexpr int kHeightTwips = 2310;
// List items; the first stands for an unset mark, stored as the empty text.
const QStringList kItems = {QStringLiteral("？"), QStringLiteral("○"), QStringLiteral("×"),
                            QStringLiteral("△")};

}  // namespace

MarksDialog::MarksDialog(const CheckMarks& shown, ScaleFactors f, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("MarksDialog"));
    SizeFormAdjusted(this, kWidthTwips, kHeightTwips, f);
    SetUpForm(this, tr("チェックリスト"));

    const int labelTops[] = {120, 720, 1320, 1920};
    const int comboTops[] = {60, 660, 1260, 1860};
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(FormCaptionOf(kMarkFields[static_cast<std::size_t>(i)]), this);
        label->setObjectName(QStringLiteral("MarkCaption%1").arg(i + 1));
        PlaceAdjusted(label, {180, labelTops[i], 1215, 315}, f);

        auto* combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("MarkBox%1").arg(i));
        combo->addItems(kItems);
        // A drop-down list is not scaled in height: it keeps its design height, or the height
        // its font needs where that is more. Its place and width follow the factors.
        PlaceTwips(combo, {ScaleTwips(1440, f.horizontal), ScaleTwips(comboTops[i], f.vertical),
                           ScaleTwips(735, f.horizontal), 390});
        combo->resize(combo->width(), std::max(combo->height(), combo->sizeHint().height()));
        markBoxes_[static_cast<std::size_t>(i)] = combo;
    }

    auto* storeButton = new QPushButton(tr("終了"), this);
    storeButton->setObjectName(QStringLiteral("StoreButton"));
    storeButton->setDefault(true);
    storeButton->setToolTip(tr("印を記録して閉じます"));
    PlaceAdjusted(storeButton, {2640, 180, 1275, 375}, f);
    connect(storeButton, &QPushButton::clicked, this, &MarksDialog::Finish);
    auto* discardButton = new QPushButton(tr("中止"), this);
    discardButton->setObjectName(QStringLiteral("DiscardButton"));
    discardButton->setToolTip(tr("記録しないで閉じます"));
    PlaceAdjusted(discardButton, {2640, 840, 1275, 375}, f);
    connect(discardButton, &QPushButton::clicked, this, &MarksDialog::reject);

    // Separators between the four rows.
    for (int i = 0; i < 3; ++i) {
        const int y = 555 + 600 * i;
        AddLine(this, QStringLiteral("Line%1").arg(i + 1), {120, y, 2400, y}, f, kShadowGrey);
    }

    FinishForm(this, 0);
    const int offsetX = TwipsToPixels(900);
    const int offsetY = TwipsToPixels(500);
    CentreOnScreen(this, {offsetX, offsetY});

    for (int i = 0; i < 4; ++i) {
        const QByteArray& mark = shown[static_cast<std::size_t>(i)];
        // A mark of any other value (from a file written elsewhere) shows as no selection.
        const int item = mark.isEmpty() ? 0 : static_cast<int>(kItems.indexOf(sjis::Decode(mark)));
        markBoxes_[static_cast<std::size_t>(i)]->setCurrentIndex(item);
    }
    markBoxes_[0]->setFocus();
}

void MarksDialog::Finish() {
    CheckMarks marks;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const QComboBox* combo = markBoxes_[i];
        marks[i] = combo->currentIndex() > 0 ? sjis::Literal(combo->currentText()) : QByteArray();
    }
    chosen_ = marks;
    accept();
}

}  // namespace qomvar
