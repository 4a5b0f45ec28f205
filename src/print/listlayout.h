// SPDX-License-Identifier: MIT
#pragma once
// The address list on A4 portrait: one row per entry in reading order under the heading of its
// kana row; name, reading, telephone, postal code, address, remarks and the four marks in
// columns; the file name and the page number in the footer. A row is never split across pages
// unless it is taller than a page.

#include <QFont>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "phonebook/records.h"
#include "print/pagerenderer.h"

class QPaintDevice;

namespace qomvar {

inline constexpr int kListColumnCount = 10;

// The kana row a reading is listed under: its tab (kanarows.h), small kana and the old kana
// (ぁ, ゃ, ヵ, を …) under the row they are read in, everything else under "他".
int ListHeadingTab(const QByteArray& reading);

// The name shown in the footer: the file name, "無題" while there is none.
QString ListFooterName(const QString& fileName);

class AddressListLayout : public PageSource {
  public:
    // records in reading order; device gives the metrics the rows are measured with (the
    // printer that is painted on).
    AddressListLayout(const RecordTables& tables, const std::vector<int>& records, QString fileName,
                      QPaintDevice* device);

    int PageCount() const override { return static_cast<int>(pages_.size()); }
    void PaintPage(QPainter& painter, int page) const override;

  private:
    struct Piece {
        bool heading = false;
        int tab = 0;        // heading: the kana row
        int row = 0;        // entry: index into rows_
        int firstLine = 0;  // the part of a row taller than a page
        int lineCount = 0;
        qreal top = 0;
    };
    using Cells = std::array<QStringList, kListColumnCount>;

    Cells RowCells(const Record& record) const;
    QStringList Wrap(const QString& text, qreal width) const;
    void Paginate(const std::vector<int>& records, const RecordTables& tables);
    void PaintFooter(QPainter& painter, int page) const;

    QPaintDevice* device_;
    QString fileName_;
    QFont body_;
    QFont heading_;
    QFont footer_;
    qreal mm_ = 1;
    qreal lineHeight_ = 0;
    qreal headingHeight_ = 0;
    std::array<qreal, kListColumnCount> columnLeft_{};
    std::array<qreal, kListColumnCount> columnWidth_{};
    std::vector<Cells> rows_;
    std::vector<std::vector<Piece>> pages_;
};

}  // namespace qomvar
