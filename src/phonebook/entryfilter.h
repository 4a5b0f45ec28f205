// SPDX-License-Identifier: MIT
#pragma once
// The filter box's matching. Each entry's searchable fields are folded once into one text and
// kept up to date through the directory's notices, so that a keystroke folds only what was
// typed and scans prepared text.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

#include "directory.h"

namespace qomvar {

// text as the filter compares it: hiragana as katakana, half-width katakana as full-width
// (with a voiced mark joined to the kana before it), full-width letters, digits and signs as
// ASCII, upper case as lower; blanks, hyphens and control characters dropped, and "ー" too
// after a digit, where it stands for the hyphen of a number.
QString FoldForFilter(QStringView text);

// What the filter searches in an entry: its name, reading, telephone, postal code, address and
// remarks (without the remark's prefix), each folded and ended by a break that no folded typed
// text holds, so that no match spans two fields. In UTF-8, whose bytes memmem scans several
// times faster than a search over UTF-16; a match of one whole UTF-8 text in another always
// starts on a character.
QByteArray FilterTextOf(const Record& record);

// Whether an entry's filter text holds the typed text, folded and in UTF-8 (empty: always).
bool FilterTextHolds(const QByteArray& filterText, const QByteArray& foldedTyped);

// A check mark that must hold one value: its stored form ("○", "×", "△" in Shift-JIS, or empty
// for an unset mark), compared byte for byte as printing the marked entries does.
struct MarkCondition {
    Field mark = Field::Mark2;
    QByteArray stored;
};

struct FilterTerms {
    QString text;                       // as typed; folded before matching
    std::optional<MarkCondition> mark;  // none: every entry, whatever its marks

    bool IsEmpty() const { return text.isEmpty() && !mark; }
};

class EntryFilter : public QObject {
    Q_OBJECT
  public:
    explicit EntryFilter(const Directory& directory, QObject* parent = nullptr);

    // The entries of `among`, in its order, whose name, reading, telephone, postal code,
    // address or remarks hold the folded text and whose mark holds the value asked for.
    // Entries that are not live are left out. The folded texts are made at the first call
    // and then only for entries that changed since.
    std::vector<int> Narrow(const std::vector<int>& among, const FilterTerms& terms);
    // Makes the folded text of every live entry that has none, so that the first keystroke finds
    // them made.
    void Prepare();

  private:
    const QByteArray& FoldedText(int slot);
    void Forget(EntryId id);

    const Directory& directory_;
    std::vector<QByteArray> folded_;  // by slot
    std::vector<EntryId> foldedFor_;  // the entry folded_[slot] was made from; invalid: none
};

}  // namespace qomvar
