#include "forms/formabout.h"

#include <QLabel>
#include <QPushButton>

#include "forms/formcontrols.h"
#include "forms/programicon.h"
#include "widgets/twips.h"

namespace qomvar {
namespace {

constexpr int kWidthTwips = 4050;
constexpr int kHeightTwips = 1845;

// The colour goes into a changed copy of the label's own palette, so the other texts of the form
// keep theirs. The form is the parent and deletes the label.
QLabel* AddLabel(QWidget* form, const QString& name, const QString& text, const TwipsRect& rect,
                 const QColor& colour, const QFont& font, const ScaleFactors& f) {
    auto* label = new QLabel(text, form);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setFont(font);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
    PlaceAdjusted(label, rect, f);
    return label;
}

}  // namespace

FormAbout::FormAbout(Prompter& prompter, const ScaleFactors& f, QWidget* parent)
    : QDialog(parent), prompter_(prompter) {
    setObjectName(QStringLiteral("FormAbout"));
    SizeFormAdjusted(this, kWidthTwips, kHeightTwips, f);
    SetUpForm(this, QStringLiteral("電話帳について"));

    AddLabel(this, QStringLiteral("Label1"), QStringLiteral("Kuramoshi v1.00"),
             {180, 120, 3675, 315}, QColor(0, 0, 255), SystemFont(), f);
    AddLabel(this, QStringLiteral("Label3"), QStringLiteral("SHARPのDBｰZとリンクできます"),
             {120, 480, 3792, 372}, QColor(0, 255, 0), FixedSysFont(), f);

    // The picture keeps its size; only its place follows the font.
    auto* image1 = new PictureLabel(this);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setPixmap(ProgramPicture());
    // 480 twips are a third of an inch, 32 pixels at 96 dpi, so the size is left out of the
    // scaling on purpose.
    PlaceTwips(image1, {ScaleTwips(165, f.horizontal), ScaleTwips(915, f.vertical), 480, 480});
    connect(image1, &PictureLabel::Clicked, this, &FormAbout::ShowReleaseNotes);

    auto* command1 = new QPushButton(QStringLiteral("OK"), this);
    command1->setObjectName(QStringLiteral("Command1"));
    command1->setDefault(true);
    command1->setToolTip(QStringLiteral("閉じます"));
    PlaceAdjusted(command1, {1395, 1335, 1335, 375}, f);
    connect(command1, &QPushButton::clicked, this, &FormAbout::accept);
    command1->setFocus();

    // Must follow the last control, because it measures the children; centring in turn needs the
    // size it fixes.
    FinishForm(this, 2);
    CentreOnScreen(this);
}

QString FormAbout::ReleaseNotes() {
    return QStringLiteral(
        "95/ 4/ 8 未明\n"
        "バグが見つからない限り、今回の版が最後になる予定です\n"
        "が・・・\n"
        "ザウルスに正式対応したいのですが誰か貸してくれ\n"
        "自分で買うのはイヤじゃ(^_^;)");
}

void FormAbout::ShowReleaseNotes() {
    prompter_.Beep();
    prompter_.Message(this, {}, ReleaseNotes(), BoxIcon::None, BoxButtons::Ok);
}

}  // namespace qomvar
