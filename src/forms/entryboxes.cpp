// SPDX-License-Identifier: MIT
#include "forms/entryboxes.h"

#include "phonebook/sjis.h"
#include "phonebook/textforms.h"
#include "postal/postalcode.h"

namespace qomvar {

BoxContent ContentOfBox(const Record& stored, int box) {
    const Field field = kEntryBoxFields[static_cast<std::size_t>(box)];
    const QByteArray& value = stored[field];
    const bool remark = field == Field::Remarks;
    // Cut before anything else: a field of megabytes is neither copied, decoded nor laid out.
    // The remark's prefix does not count against the bound.
    const QByteArray head =
        sjis::LeftBytes(value, kMaxEntryBoxBytes + (remark ? kRemarkPrefix.size() : 0));
    const QByteArray text = remark ? RemarkText(head) : head;
    const bool cut = value.size() - (head.size() - text.size()) > kMaxEntryBoxBytes;
    // Qt's boxes break lines with LF; the label form is the edit form with LF alone.
    return {ToLabelForm(cut ? sjis::LeftBytes(text, kMaxEntryBoxBytes) : text), cut};
}

namespace {

// A box's encoded text in its field's stored form.
QByteArray StoredForm(int box, const QByteArray& encoded) {
    switch (kEntryBoxFields[static_cast<std::size_t>(box)]) {
        case Field::Reading:
        case Field::PostalCode:
            return QuoteToApostrophe(encoded);
        case Field::Remarks:
            return kRemarkPrefix + ToStoredForm(encoded);
        default:
            return ToStoredForm(encoded);
    }
}

}  // namespace

EntryResult EntryFromBoxes(const Record& base, const EntryBoxes& boxes, const ShownBoxes* shown) {
    std::array<QString, kEntryBoxCount> texts = boxes.texts;
    if (texts[0].isEmpty() || texts[kReadingBox].isEmpty()) {
        return {{}, EntryProblem{EntryProblem::Kind::MissingName, 0, {}}};
    }
    if (const PostalCodeText postal = ClassifyPostalCode(texts[kPostalCodeBox]);
        postal.kind == PostalCodeKind::Seven) {
        texts[kPostalCodeBox] = postal.text;
    }

    EntryResult result{base, std::nullopt};
    for (int i = 0; i < kEntryBoxCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (shown && (shown->cut[k] || texts[k] == shown->texts[k])) {
            continue;  // an untouched remark keeps its stored form, prefix or none
        }
        const QByteArray original = shown ? ContentOfBox(base, i).bytes : QByteArray();
        const sjis::Encoded e = sjis::EncodeEdited(texts[k], original);
        if (!e.ok()) {
            return {{}, EntryProblem{EntryProblem::Kind::Unencodable, i, e.unencodable}};
        }
        result.entry[kEntryBoxFields[k]] = StoredForm(i, e.bytes);
    }
    if (!shown || boxes.secret != base.IsSecret()) {
        result.entry[Field::Secret] = boxes.secret ? kSecretMark : QByteArrayLiteral(" ");
    }
    return result;
}

CheckMarks MarksOf(const Record& entry) {
    CheckMarks marks;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        marks[i] = entry[kMarkFields[i]];
    }
    return marks;
}

void SetMarks(Record& entry, const CheckMarks& marks) {
    for (std::size_t i = 0; i < marks.size(); ++i) {
        entry[kMarkFields[i]] = marks[i];
    }
}

}  // namespace qomvar
