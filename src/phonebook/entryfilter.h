// SPDX-License-Identifier: MIT
#pragma once
// The filter box's matching. Each entry's searchable fields are folded once into one text and
// kept up to date through the directory's notices, so that a keystroke folds only what was
// typed and scans prepared text.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringView>
#include <array>
#include <optional>
#include <vector>

#include "directory.h"

namespace qomvar {

// text as the filter compares it: hiragana as katakana, half-width katakana as full-width
// (with a voiced mark joined to the kana before it), full-width letters, digits and signs as
// ASCII, upper case as lower; blanks, hyphens and control characters dropped, and "ー" too
// after a digit, where it stands for the hyphen of a number.
QString FoldForFilter(QStringView text);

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
    // Entries that are not live are left out. Each entry's folded text is made the first time
    // it is asked for and again only once the entry changed.
    std::vector<int> Narrow(const std::vector<int>& among, const FilterTerms& terms);
    // Makes the folded texts of the entries of order that have none, so that the first
    // keystroke finds them made: best in the order lists are shown in.
    void Prepare(const std::vector<int>& order);

  private:
    // What the filter keeps of an entry: where its folded text lies in texts_, and its marks.
    struct Prepared {
        EntryId id;  // the entry it was made for; invalid: none
        qsizetype offset = 0;
        qsizetype size = 0;
        std::array<quint8, kMarkFields.size()> marks{};
    };
    // The slot's entry as prepared, made now when it is not; null when it is not live.
    const Prepared* PreparedAt(int slot);
    void Forget(EntryId id);
    void ForgetAll();

    const Directory& directory_;
    std::vector<Prepared> prepared_;  // by slot
    // The folded texts (name, reading, telephone, postal code, address and remarks, each ended
    // by a line break, so that no match spans two fields) one after the other, in the order
    // they were made: lists are filtered in the order they were first prepared in, so a
    // keystroke reads this in memory order instead of jumping about the heap (over twice as
    // fast at 50,000 entries). UTF-8, whose bytes memmem scans several times faster than a
    // search over UTF-16; a match of one whole UTF-8 text in another starts on a character.
    QByteArray texts_;
    qsizetype unusedBytes_ = 0;  // of texts of entries that changed or went since
};

}  // namespace qomvar
