#include "forms/formchklist.h"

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

FormChkList::FormChkList(const CheckMarks& shown, ScaleFactors f, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("FormChkList"));
    SizeFormAdjusted(this, kWidthTwips, kHeightTwips, f);
    SetUpForm(this, QStringLiteral("チェックリスト"));

    const int labelTops[] = {120, 720, 1320, 1920};
    const int comboTops[] = {60, 660, 1260, 1860};
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(
            SpecOf(kMarkFields[static_cast<std::size_t>(i)]).formCaption.toString(), this);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        PlaceAdjusted(label, {180, labelTops[i], 1215, 315}, f);

        auto* combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("Combo%1").arg(i));
        combo->addItems(kItems);
        // A drop-down list is not scaled in height: it keeps its design height, or the height
        // its font needs where that is more. Its place and width follow the factors.
        PlaceTwips(combo, {ScaleTwips(1440, f.horizontal), ScaleTwips(comboTops[i], f.vertical),
                           ScaleTwips(735, f.horizontal), 390});
        combo->resize(combo->width(), std::max(combo->height(), combo->sizeHint().height()));
        combo_[static_cast<std::size_t>(i)] = combo;
    }

    auto* command1 = new QPushButton(QStringLiteral("終了"), this);
    command1->setObjectName(QStringLiteral("Command1"));
    command1->setDefault(true);
    command1->setToolTip(QStringLiteral("印を記録して閉じます"));
    PlaceAdjusted(command1, {2640, 180, 1275, 375}, f);
    connect(command1, &QPushButton::clicked, this, &FormChkList::Finish);
    auto* command2 = new QPushButton(QStringLiteral("中止"), this);
    command2->setObjectName(QStringLiteral("Command2"));
    command2->setToolTip(QStringLiteral("記録しないで閉じます"));
    PlaceAdjusted(command2, {2640, 840, 1275, 375}, f);
    connect(command2, &QPushButton::clicked, this, &FormChkList::reject);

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
        combo_[static_cast<std::size_t>(i)]->setCurrentIndex(item);
    }
    combo_[0]->setFocus();
}

void FormChkList::Finish() {
    CheckMarks marks;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const QComboBox* combo = combo_[i];
        marks[i] = combo->currentIndex() > 0 ? sjis::Literal(combo->currentText()) : QByteArray();
    }
    chosen_ = marks;
    accept();
}

}  // namespace qomvar
