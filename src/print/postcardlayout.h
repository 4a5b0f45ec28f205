// SPDX-License-Identifier: MIT
#pragma once
// The address side of the standard Japanese postcard (100 × 148 mm, portrait), in vertical
// writing: the postal code in the printed boxes, the address from the right, the name in the
// middle, the sender in the lower left. Figures in millimetres from the card's top left corner.

#include <QRawFont>
#include <QRectF>
#include <array>
#include <vector>

#include "phonebook/records.h"
#include "print/pagerenderer.h"
#include "print/printoptions.h"
#include "print/verticaltext.h"

namespace qomvar {

inline constexpr qreal kCardWidth = 100.0;
inline constexpr qreal kCardHeight = 148.0;

struct BoxFigure {
    qreal left;
    qreal top;
    qreal width;
    qreal height;
};

// The seven postal-code boxes printed on the card, inside edges of their frames, as Japan Post
// publishes them (doc/postcard.md): 12.0 mm below the top edge, the last one 8.0 mm from the
// right edge, 5.7 × 8.0 mm each, 1.3 mm apart in the first three, 1.9 mm before the fourth,
// 1.1 mm apart in the last four. A printer offset moves all of them alike.
inline constexpr std::array<BoxFigure, 7> kPostalCodeBoxes = {{{44.3, 12.0, 5.7, 8.0},
                                                               {51.3, 12.0, 5.7, 8.0},
                                                               {58.3, 12.0, 5.7, 8.0},
                                                               {65.9, 12.0, 5.7, 8.0},
                                                               {72.7, 12.0, 5.7, 8.0},
                                                               {79.5, 12.0, 5.7, 8.0},
                                                               {86.3, 12.0, 5.7, 8.0}}};

// Where each part of the card may put ink (before the printer offset).
inline constexpr QRectF kAddressArea{61.0, 26.0, 31.0, 102.0};
inline constexpr QRectF kNameArea{40.0, 30.0, 20.0, 94.0};
inline constexpr QRectF kSenderArea{8.0, 66.0, 30.0, 58.0};
inline constexpr qreal kSenderCodeBaseline = 131.0;

class PostcardLayout : public PageSource {
  public:
    // One card per record, in the order given.
    PostcardLayout(const RecordTables& tables, std::vector<int> records, PrintOptions options);

    int PageCount() const override { return static_cast<int>(records_.size()); }
    void PaintPage(QPainter& painter, int page) const override;

  private:
    const RecordTables& tables_;
    std::vector<int> records_;
    PrintOptions options_;
    VerticalWriter writer_;
    QRawFont digitFont_;
};

}  // namespace qomvar
