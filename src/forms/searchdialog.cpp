// SPDX-License-Identifier: MIT
#include "forms/searchdialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "forms/formcontrols.h"
#include "phonebook/search.h"
#include "phonebook/sjis.h"
#include "widgets/twips.h"

namespace qomvar {
namespace {
constexpr int kWidthTwips = 4260;
constexpr int kHeightTwips = 1170;
}  // namespace

SearchDialog::SearchDialog(const SearchContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("SearchDialog"));
    const ScaleFactors& f = ctx_.scale;
    SizeFormAdjusted(this, kWidthTwips, kHeightTwips, f);
    SetUpForm(this, tr("検索"));

    auto* nameCaption = new QLabel(tr("個人名？"), this);
    nameCaption->setObjectName(QStringLiteral("NameCaption"));
    nameCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PlaceAdjusted(nameCaption, {120, 180, 1140, 270}, f);

    searchBox_ = new QLineEdit(this);
    searchBox_->setObjectName(QStringLiteral("SearchBox"));
    nameCaption->setBuddy(searchBox_);
    PlaceAdjusted(searchBox_, {1260, 120, 2835, 405}, f);
    // The box is as high as its prompt, so both sit on one line.
    // Never lower than its font needs, or the typed term would be cut.
    searchBox_->resize(searchBox_->width(),
                       std::max(nameCaption->height(), searchBox_->minimumSizeHint().height()));

    const struct {
        const char* name;
        QString caption;
        TwipsRect rect;
        std::optional<SearchKind> kind;  // none: the close button
        QString tip;
    } buttons[] = {
        {"NameSearchButton",
         tr("検索(&K&ｹ)"),
         {120, 720, 1335, 375},
         SearchKind::Name,
         tr("名前か読みの始めが同じ人を探します")},
        {"FreeSearchButton",
         tr("ﾌﾘｰ検索(&F&ﾌ)"),
         {1440, 720, 1335, 375},
         SearchKind::Free,
         tr("どこかにこの文字がある人を探します")},
        {"CancelButton",
         tr("閉じる(&N&ﾁ)"),
         {2880, 720, 1275, 375},
         std::nullopt,
         tr("検索を閉じます")},
    };
    for (const auto& b : buttons) {
        auto* button = new QPushButton(this);
        button->setObjectName(QString::fromLatin1(b.name));
        ApplyCaption(button, b.caption);
        button->setToolTip(b.tip);
        PlaceAdjusted(button, b.rect, f);
        if (b.kind == SearchKind::Name) {
            button->setDefault(true);
        }
        if (b.kind) {
            connect(button, &QPushButton::clicked, this, [this, kind = *b.kind] { Run(kind); });
        } else {
            connect(button, &QPushButton::clicked, this, &SearchDialog::accept);
        }
    }
    FinishForm(this, 1);

    if (parent) {
        const QRect m = parent->window()->frameGeometry();
        move(m.left() + m.width() / 2 - TwipsToPixels(500), m.top() + m.height() / 2);
    } else {
        CentreOnScreen(this);
    }
    searchBox_->setFocus();
}

void SearchDialog::keyPressEvent(QKeyEvent* event) {
    // 閉じる is not the cancel button: Esc leaves the dialog open.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void SearchDialog::Run(SearchKind kind) {
    ctx_.searchKind = kind;
    const QString text = searchBox_->text();
    if (text.isEmpty()) {
        return;
    }
    const sjis::Encoded term = sjis::Encode(text);
    if (!term.ok()) {
        ctx_.prompter.Message(this, {},
                              tr("「%1」は電話帳に保存できない文字のため、"
                                 "検索できません。")
                                  .arg(term.unencodable),
                              BoxIcon::Exclamation, BoxButtons::Ok);
        return;
    }
    last_ = SearchOutcome{kind, term.bytes,
                          RunSearch(ctx_.tables, ctx_.secretsVisible, kind, term.bytes)};
    emit Searched(*last_);
}

}  // namespace qomvar
