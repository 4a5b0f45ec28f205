// SPDX-License-Identifier: MIT
#include "forms/aboutdialog.h"

#include <QLabel>
#include <QPushButton>

#include "forms/formcontrols.h"
#include "forms/programicon.h"
#include "widgets/colourscheme.h"
#include "widgets/twips.h"

namespace qomvar {
namespace {

constexpr int kWidthTwips = 4050;
constexpr int kHeightTwips = 1845;

QLabel* AddLabel(QWidget* form, const QString& name, const QString& text, const TwipsRect& rect,
                 const QColor& colour, const QFont& font, const ScaleFactors& f) {
    auto* label = new QLabel(text, form);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setFont(font);
    SetFixedColour(label, QPalette::WindowText, colour);
    PlaceAdjusted(label, rect, f);
    return label;
}

}  // namespace

AboutDialog::AboutDialog(Prompter& prompter, const ScaleFactors& f, QWidget* parent)
    : QDialog(parent), prompter_(prompter) {
    setObjectName(QStringLiteral("AboutDialog"));
    SizeFormAdjusted(this, kWidthTwips, kHeightTwips, f);
    SetUpForm(this, tr("電話帳について"));

    AddLabel(this, QStringLiteral("TitleLabel"), QStringLiteral("Kuramoshi v1.00"),
             {180, 120, 3675, 315}, QColor(0, 0, 255), SystemFont(), f);
    AddLabel(this, QStringLiteral("LinkLabel"), tr("SHARPのDBｰZとリンクできます"),
             {120, 480, 3792, 372}, QColor(0, 255, 0), FixedSysFont(), f);

    // The picture keeps its size; only its place follows the font.
    auto* picture = new PictureLabel(this);
    picture->setObjectName(QStringLiteral("Picture"));
    picture->setPixmap(ProgramPicture());
    PlaceTwips(picture, {ScaleTwips(165, f.horizontal), ScaleTwips(915, f.vertical), 480, 480});
    connect(picture, &PictureLabel::Clicked, this, &AboutDialog::ShowReleaseNotes);

    auto* okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("OkButton"));
    okButton->setDefault(true);
    okButton->setToolTip(tr("閉じます"));
    PlaceAdjusted(okButton, {1395, 1335, 1335, 375}, f);
    connect(okButton, &QPushButton::clicked, this, &AboutDialog::accept);
    okButton->setFocus();

    FinishForm(this, 2);
    CentreOnScreen(this);
}

QString AboutDialog::ReleaseNotes() {
    return tr(
        "95/ 4/ 8 未明\n"
        "バグが見つからない限り、今回の版が最後になる予定です\n"
        "が・・・\n"
        "ザウルスに正式対応したいのですが誰か貸してくれ\n"
        "自分で買うのはイヤじゃ(^_^;)");
}

void AboutDialog::ShowReleaseNotes() {
    prompter_.Beep();
    prompter_.Message(this, {}, ReleaseNotes(), BoxIcon::None, BoxButtons::Ok);
}

}  // namespace qomvar
