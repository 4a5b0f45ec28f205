// SPDX-License-Identifier: MIT
#include "phonebook/entryfilter.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "phonebook/sjis.h"
#include "phonebook/textforms.h"

namespace qomvar {
namespace {

// Full-width forms of U+FF61..U+FF9F, the half-width katakana and their signs.
constexpr std::array<char16_t, 0xFF9F - 0xFF61 + 1> kFullOfHalfWidth = {
    u'。', u'「', u'」', u'、', u'・', u'ヲ', u'ァ', u'ィ', u'ゥ', u'ェ', u'ォ', u'ャ', u'ュ',
    u'ョ', u'ッ', u'ー', u'ア', u'イ', u'ウ', u'エ', u'オ', u'カ', u'キ', u'ク', u'ケ', u'コ',
    u'サ', u'シ', u'ス', u'セ', u'ソ', u'タ', u'チ', u'ツ', u'テ', u'ト', u'ナ', u'ニ', u'ヌ',
    u'ネ', u'ノ', u'ハ', u'ヒ', u'フ', u'ヘ', u'ホ', u'マ', u'ミ', u'ム', u'メ', u'モ', u'ヤ',
    u'ユ', u'ヨ', u'ラ', u'リ', u'ル', u'レ', u'ロ', u'ワ', u'ン', u'゛', u'゜'};

constexpr char16_t kVoicedMark = u'゛';      // U+309B, also what ﾞ becomes
constexpr char16_t kSemiVoicedMark = u'゜';  // U+309C, also what ﾟ becomes
constexpr char16_t kCombiningVoiced = 0x3099;
constexpr char16_t kCombiningSemiVoiced = 0x309A;
constexpr char16_t kFieldBreak = u'\n';  // between fields: folding drops it from a typed text

// The voiced katakana of k, or 0 when it has none.
char16_t Voiced(char16_t k) {
    if ((k >= u'カ' && k <= u'チ' && (k - u'カ') % 2 == 0) || k == u'ツ' || k == u'テ' ||
        k == u'ト') {
        return static_cast<char16_t>(k + 1);
    }
    if (k >= u'ハ' && k <= u'ホ' && (k - u'ハ') % 3 == 0) {
        return static_cast<char16_t>(k + 1);
    }
    switch (k) {
        case u'ウ':
            return u'ヴ';
        case u'ワ':
            return u'ヷ';
        case u'ヰ':
            return u'ヸ';
        case u'ヱ':
            return u'ヹ';
        case u'ヲ':
            return u'ヺ';
        case u'ヽ':
            return u'ヾ';
        default:
            return 0;
    }
}

char16_t SemiVoiced(char16_t k) {
    return k >= u'ハ' && k <= u'ホ' && (k - u'ハ') % 3 == 0 ? static_cast<char16_t>(k + 2) : 0;
}

bool IsBlankOrHyphen(char16_t c) {
    return c == u' ' || c == 0x00A0 /* no-break space */ || IsDash(c) || c < 0x20 || c == 0x7F;
}

// Breaks: kFieldBreak kept (between the fields of an entry's text) or dropped (a typed text).
enum class Breaks { Keep, Drop };

void AppendFolded(QStringView text, QString& out, Breaks breaks = Breaks::Drop) {
    out.reserve(out.size() + text.size());  // folding never lengthens a text
    for (const QChar ch : text) {
        char16_t c = ch.unicode();
        if (c == kFieldBreak && breaks == Breaks::Keep) {
            out.append(ch);
            continue;
        }
        if (c >= 0xFF61 && c <= 0xFF9F) {
            c = kFullOfHalfWidth[c - 0xFF61];
        } else if (c >= 0xFF01 && c <= 0xFF5E) {
            c = static_cast<char16_t>(c - 0xFF01 + u'!');
        } else if (c == 0x3000) {
            c = u' ';
        } else if ((c >= u'ぁ' && c <= u'ゖ') || c == u'ゝ' || c == u'ゞ') {
            c = static_cast<char16_t>(c + (u'ァ' - u'ぁ'));
        }
        // A voiced mark typed after its kana (as half-width kana always write it) is one
        // character with it.
        if (!out.isEmpty() && (c == kVoicedMark || c == kCombiningVoiced || c == kSemiVoicedMark ||
                               c == kCombiningSemiVoiced)) {
            const char16_t before = out.back().unicode();
            const bool voiced = c == kVoicedMark || c == kCombiningVoiced;
            if (const char16_t joined = voiced ? Voiced(before) : SemiVoiced(before)) {
                out.back() = QChar(joined);
                continue;
            }
        }
        if (IsBlankOrHyphen(c)) {
            continue;
        }
        if (c == u'ー' && !out.isEmpty() && out.back().isDigit()) {
            continue;
        }
        if (c < 0x80) {
            if (c >= u'A' && c <= u'Z') {
                c = static_cast<char16_t>(c + (u'a' - u'A'));
            }
        } else if (c < 0x3000) {
            // Kana, kanji and the full-width forms have no case.
            c = QChar::toCaseFolded(c);
        }
        out.append(QChar(c));
    }
}

constexpr std::array<Field, 6> kFilteredFields = {
    Field::Name, Field::Reading, Field::Phone, Field::PostalCode, Field::Address, Field::Remarks};

QByteArray FilterTextOf(const Record& record) {
    // One decode for the six fields: the converter's set-up costs more than a short field.
    // A line feed is never part of a Shift-JIS character (trail bytes start at 0x40), and a
    // stored field holds none (its line breaks are 0x1F).
    QByteArray fields;
    for (const Field f : kFilteredFields) {
        const QByteArray& stored = record[f];
        fields += f == Field::Remarks ? RemarkText(stored) : stored;
        fields += static_cast<char>(kFieldBreak);
    }
    QString text;
    AppendFolded(sjis::Decode(fields), text, Breaks::Keep);
    return text.toUtf8();
}

// A mark's stored value as one of few codes; kOtherMark for any other text, which only the
// stored bytes themselves tell apart.
constexpr quint8 kOtherMark = 4;
quint8 MarkCode(const QByteArray& stored) {
    static const std::array<QByteArray, 4> kValues = {QByteArray(), sjis::Literal(u"○"),
                                                      sjis::Literal(u"×"), sjis::Literal(u"△")};
    for (std::size_t i = 0; i < kValues.size(); ++i) {
        if (stored == kValues[i]) {
            return static_cast<quint8>(i);
        }
    }
    return kOtherMark;
}

// Once the texts of changed entries take more than this share of the whole, they are all made
// again in the order of the next list filtered.
constexpr qsizetype kLeastUnusedBytes = 1 << 20;

}  // namespace

QString FoldForFilter(QStringView text) {
    QString out;
    out.reserve(text.size());
    AppendFolded(text, out);
    return out;
}

EntryFilter::EntryFilter(const Directory& directory, QObject* parent)
    : QObject(parent), directory_(directory) {
    connect(&directory_, &Directory::EntryAdded, this, &EntryFilter::Forget);
    connect(&directory_, &Directory::EntryRemoved, this, &EntryFilter::Forget);
    connect(&directory_, &Directory::EntryChanged, this, [this](EntryId id, ChangedFields fields) {
        for (const Field f : kFilteredFields) {
            if (fields.test(static_cast<std::size_t>(f))) {
                Forget(id);
                return;
            }
        }
        for (const Field f : kMarkFields) {
            if (fields.test(static_cast<std::size_t>(f))) {
                Forget(id);
                return;
            }
        }
    });
    connect(&directory_, &Directory::Reset, this, &EntryFilter::ForgetAll);
}

void EntryFilter::ForgetAll() {
    prepared_.clear();
    texts_.clear();
    unusedBytes_ = 0;
}

void EntryFilter::Forget(EntryId id) {
    const std::optional<int> slot = directory_.SlotOf(id);
    if (!slot || static_cast<std::size_t>(*slot) >= prepared_.size()) {
        return;
    }
    Prepared& p = prepared_[static_cast<std::size_t>(*slot)];
    if (p.id.IsValid()) {
        unusedBytes_ += p.size;
        p.id = {};
    }
}

const EntryFilter::Prepared* EntryFilter::PreparedAt(int slot) {
    Prepared& p = prepared_[static_cast<std::size_t>(slot)];
    // The identity also guards against a slot another entry took since its text was made.
    const EntryId id = directory_.IdAt(slot);
    if (p.id.IsValid() && p.id == id) {
        return &p;
    }
    const Record& record = directory_.Tables().At(slot);
    if (!id.IsValid() || !record.IsLive()) {
        return nullptr;
    }
    if (p.id.IsValid()) {
        unusedBytes_ += p.size;
    }
    const QByteArray text = FilterTextOf(record);
    p.id = id;
    p.offset = texts_.size();
    p.size = text.size();
    for (std::size_t i = 0; i < kMarkFields.size(); ++i) {
        p.marks[i] = MarkCode(record[kMarkFields[i]]);
    }
    texts_ += text;
    return &p;
}

void EntryFilter::Prepare(const std::vector<int>& order) {
    Narrow(order, {});
}

std::vector<int> EntryFilter::Narrow(const std::vector<int>& among, const FilterTerms& terms) {
    const RecordTables& tables = directory_.Tables();
    if (unusedBytes_ > kLeastUnusedBytes && unusedBytes_ > texts_.size() / 2) {
        ForgetAll();
    }
    prepared_.resize(static_cast<std::size_t>(tables.Count()));

    const QByteArray typed = FoldForFilter(terms.text).toUtf8();
    std::optional<std::size_t> mark;
    quint8 markCode = 0;
    if (terms.mark) {
        const auto at = std::find(kMarkFields.begin(), kMarkFields.end(), terms.mark->mark);
        if (at == kMarkFields.end()) {
            return {};  // not a mark: no entry holds it
        }
        mark = static_cast<std::size_t>(at - kMarkFields.begin());
        markCode = MarkCode(terms.mark->stored);
    }
    std::vector<int> kept;
    for (const int slot : among) {
        if (slot < 0 || slot >= tables.Count()) {
            continue;
        }
        const Prepared* p = PreparedAt(slot);
        if (!p) {
            continue;
        }
        if (mark &&
            (markCode == kOtherMark ? tables.At(slot)[terms.mark->mark] != terms.mark->stored
                                    : p->marks[*mark] != markCode)) {
            continue;
        }
        if (!typed.isEmpty() &&
            !memmem(texts_.constData() + p->offset, static_cast<std::size_t>(p->size),
                    typed.constData(), static_cast<std::size_t>(typed.size()))) {
            continue;
        }
        kept.push_back(slot);
    }
    return kept;
}

}  // namespace qomvar
