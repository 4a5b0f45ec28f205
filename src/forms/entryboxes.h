// SPDX-License-Identifier: MIT
#pragma once
// The entry dialog's boxes as texts, without their widgets: what a stored entry shows in each
// box, and the entry the boxes' texts make when 登録 is pressed. Qt Core only.

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

#include "phonebook/fields.h"
#include "phonebook/records.h"

namespace qomvar {

// The boxes in the dialog's order, which is also the copy buffer's: name, reading, telephone,
// postal code, address, remarks.
constexpr int kEntryBoxCount = 6;
constexpr std::array<Field, kEntryBoxCount> kEntryBoxFields = {
    Field::Name, Field::Reading, Field::Phone, Field::PostalCode, Field::Address, Field::Remarks};
constexpr int kReadingBox = 1;
constexpr int kPostalCodeBox = 3;

// A box shows at most this many bytes of its field (between characters): more than anyone types
// and less than a one-line box holds, while laying out a field of megabytes from a file would
// stall the window.
constexpr qsizetype kMaxEntryBoxBytes = 16 * 1024;

// What a box shows of its stored field: the start of it in the label form (LF line breaks, the
// remark without its prefix), and whether that is only the start.
struct [[nodiscard]] BoxContent {
    QByteArray bytes;
    bool cut = false;
};
BoxContent ContentOfBox(const Record& stored, int box);

// The boxes as 登録 finds them.
struct EntryBoxes {
    std::array<QString, kEntryBoxCount> texts;
    bool secret = false;
};

// What the boxes held as a show/modify opened, so that a box left alone keeps its field's
// stored bytes.
struct ShownBoxes {
    std::array<QString, kEntryBoxCount> texts;  // as each box read its field back
    std::array<bool, kEntryBoxCount> cut{};     // the boxes that still show only their start
};

// Why 登録 stores nothing.
struct EntryProblem {
    enum class Kind {
        MissingName,  // the name or the reading is empty
        Unencodable,  // a box holds a character Shift-JIS cannot hold
    };
    Kind kind = Kind::MissingName;
    int box = 0;        // Unencodable: the box to correct
    QString character;  // Unencodable: the first such character
};

struct [[nodiscard]] EntryResult {
    Record entry;                         // when there is no problem
    std::optional<EntryProblem> problem;  // the first one found
};

// The entry boxes make over base: an empty entry (with the marks chosen) for an add, shown
// null, where every box is stored; the stored entry for a show/modify, where only the boxes
// whose text differs from shown are stored, encoded keeping what the edit did not touch
// (NEC-selected codes, stray bytes), and a cut box never is. A seven-digit postal code is
// stored in its one form "NNN-NNNN".
EntryResult EntryFromBoxes(const Record& base, const EntryBoxes& boxes, const ShownBoxes* shown);

// The four greeting and gift marks of an entry in stored form (暑中見舞, 年賀状, お中元, お歳暮);
// empty for an unset mark.
using CheckMarks = std::array<QByteArray, kMarkFields.size()>;
CheckMarks MarksOf(const Record& entry);
void SetMarks(Record& entry, const CheckMarks& marks);

}  // namespace qomvar
