// SPDX-License-Identifier: MIT
#pragma once
// The fields of an entry and the one table of what the program knows of each: its tag, what
// every place that shows it calls it, how many bytes may be typed into it and whether it holds
// one line or several. Captions differ from place to place (the file says "個人名" where the
// windows say "名前"); each place reads its own column here and writes no caption of its own.

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <array>
#include <cstddef>

namespace qomvar {

// Field order is the order of the values on a data line (with BRTH only in files that carry it).
enum class Field {
    Secret,
    Name,
    Reading,
    Phone,
    PostalCode,
    Address,
    Birthday,
    Remarks,
    Mark1,
    Mark2,
    Mark3,
    Mark4
};
constexpr int kFieldCount = 12;

// The fields a data line carries, in line order; BRTH is read from some files but never written.
constexpr std::array<Field, 11> kLineFields = {
    Field::Secret,  Field::Name,  Field::Reading, Field::Phone, Field::PostalCode, Field::Address,
    Field::Remarks, Field::Mark1, Field::Mark2,   Field::Mark3, Field::Mark4};

// Separator between the lines of a multi-line stored value.
constexpr char kLineSeparator = 0x1F;

enum class FieldLines {
    One,   // a line break never enters the stored value
    Many,  // lines are stored with kLineSeparator between them
};

struct FieldInfo {
    Field field;
    QByteArrayView tag;  // the directory file's tag line
    // The full title: the directory file's title line and the CSV header.
    QStringView fileTitle;
    // Beside the value in the windows: the entry form's boxes and secret check box, the record
    // panel, the check list.
    QStringView formCaption;
    // The import report's name of the field; the print dialog offers the marks by it.
    QStringView reportName;
    QStringView listHeading;  // the printed address list's column heading
    // What the entry form lets be typed into the field's one-line box, and what an import
    // keeps; 0 for no limit.
    qsizetype inputLimitBytes;
    FieldLines lines;
};

// In Field order; an empty caption means the place does not show the field.
inline constexpr std::array<FieldInfo, kFieldCount> kFieldTable = {{
    {Field::Secret, "SCRT", u"シークレット", u"ｼｰｸﾚｯﾄ", {}, {}, 0, FieldLines::One},
    {Field::Name, "NAME", u"個人名", u"名前", u"名前", u"個人名", 0, FieldLines::Many},
    // 16 half-width or 8 full-width characters.
    {Field::Reading, "NAPR", u"個人名読み", u"読み", u"読み", u"読み", 16, FieldLines::One},
    {Field::Phone, "TEL1", u"電話番号", u"TEL", u"TEL", u"電話番号", 0, FieldLines::Many},
    // "100-0005": today's codes, hyphen included.
    {Field::PostalCode, "ZIPC", u"郵便番号", u"〒", u"〒", u"郵便番号", 8, FieldLines::One},
    {Field::Address, "ADR1", u"住所", u"住所", u"住所", u"住所", 0, FieldLines::Many},
    {Field::Birthday, "BRTH", {}, {}, {}, {}, 0, FieldLines::One},
    {Field::Remarks, "RMRK", u"備考", u"備考", u"備考", u"備考", 0, FieldLines::Many},
    // The check list shortens the first mark; the printed list has room for one character.
    {Field::Mark1, "CHK1", u"暑中見舞い", u"暑中見舞", u"暑中見舞い", u"暑", 0, FieldLines::One},
    {Field::Mark2, "CHK2", u"年賀状", u"年賀状", u"年賀状", u"年", 0, FieldLines::One},
    {Field::Mark3, "CHK3", u"お中元", u"お中元", u"お中元", u"中", 0, FieldLines::One},
    {Field::Mark4, "CHK4", u"お歳暮", u"お歳暮", u"お歳暮", u"歳", 0, FieldLines::One},
}};

static_assert(
    [] {
        for (std::size_t i = 0; i < kFieldTable.size(); ++i) {
            if (static_cast<std::size_t>(kFieldTable[i].field) != i) {
                return false;
            }
        }
        return true;
    }(),
    "the field table must list the fields in Field order");

constexpr const FieldInfo& InfoOf(Field f) {
    return kFieldTable[static_cast<std::size_t>(f)];
}

// The windows' caption and the import report's name of the field in the interface's language;
// the columns above are the Japanese source texts.
QString FormCaptionOf(Field f);
QString ReportNameOf(Field f);

// The four check marks, in field order.
constexpr std::array<Field, 4> kMarkFields = {Field::Mark1, Field::Mark2, Field::Mark3,
                                              Field::Mark4};

}  // namespace qomvar
