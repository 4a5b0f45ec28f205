// SPDX-License-Identifier: MIT
#include "readingindex.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "kanarows.h"
#include "readingcache.h"
#include "readingkey.h"
#include "sjis.h"
#include "textforms.h"

namespace qomvar {
namespace {

// Bytes of the first n characters of text, or of the longest start of at most maxBytes bytes
// that does not split a character, whichever is shorter.
qsizetype StartBytes(QByteArrayView text, qsizetype n, qsizetype maxBytes) {
    qsizetype pos = 0;
    for (qsizetype i = 0; i < n && pos < text.size(); ++i) {
        const qsizetype next = pos + sjis::CharBytes(text, pos);
        if (next > maxBytes) {
            break;
        }
        pos = next;
    }
    return pos;
}

// Copies text to out with the stored line separator as a blank, as ToSingleLine does.
void CopySingleLine(QByteArrayView text, char* out) {
    for (const char c : text) {
        *out++ = c == kLineSeparator ? ' ' : c;
    }
}

QByteArray ListLine(const Record& record, int blanks) {
    // The name column: the first 8 characters of the one-line name, the blanks, all cut to 18
    // bytes by whole characters (with an 8-character name the cut falls in the blanks). Eight
    // characters end by the name's 16th byte, so no more of it matters. Built in place: the
    // lists make one line for every entry.
    constexpr qsizetype kNameBytes = 16;
    constexpr qsizetype kColumnBytes = 18;
    const QByteArrayView name =
        QByteArrayView(record[Field::Name])
            .first(std::min<qsizetype>(record[Field::Name].size(), kNameBytes));
    char column[kNameBytes + 16];
    CopySingleLine(name, column);
    const qsizetype nameBytes = StartBytes(QByteArrayView(column, name.size()), 8, kNameBytes);
    std::memset(column + nameBytes, ' ', static_cast<std::size_t>(blanks));
    const qsizetype columnBytes =
        StartBytes(QByteArrayView(column, nameBytes + blanks), kColumnBytes, kColumnBytes);
    const QByteArray& tel = record[Field::Phone];
    QByteArray line(columnBytes + tel.size(), Qt::Uninitialized);
    std::memcpy(line.data(), column, static_cast<std::size_t>(columnBytes));
    CopySingleLine(tel, line.data() + columnBytes);
    return line;
}

// The part of a reading that decides its place. Readings typed in are a few bytes; one of
// megabytes from a file would need several times its size for its collation key, so only its
// start counts (ties go by record index, as for equal readings).
constexpr qsizetype kMaxSortedBytes = 1024;
QByteArrayView SortedPart(const QByteArray& reading) {
    if (reading.size() <= kMaxSortedBytes) {
        return reading;
    }
    qsizetype end = 0;
    while (end + sjis::CharBytes(reading, end) <= kMaxSortedBytes) {
        end += sjis::CharBytes(reading, end);
    }
    return QByteArrayView(reading).first(end);
}

constexpr std::uint8_t kLive = 1;
constexpr std::uint8_t kSecret = 2;

std::uint8_t MarksOf(const Record& r) {
    return static_cast<std::uint8_t>((r.IsLive() ? kLive : 0) | (r.IsSecret() ? kSecret : 0));
}

bool Listed(std::uint8_t marks, bool secretsVisible) {
    return (marks & kLive) != 0 && (secretsVisible || (marks & kSecret) == 0);
}

using detail::ReadingOrderCache;

// A slot's marks and the size of its reading's sorted part (at most kMaxSortedBytes, 1024) in
// the 16 bits the cache keeps for each of up to 50,000 slots.
static_assert(kMaxSortedBytes < (1 << 11));
std::uint16_t SlotState(std::uint8_t marks, std::size_t readingBytes) {
    return static_cast<std::uint16_t>(marks << 11 | readingBytes);
}

// True when nothing the order depends on has changed since it was made.
bool Unchanged(const RecordTables& tables, bool secretsVisible, const ReadingOrderCache& cache) {
    if (cache.count != tables.Count() || cache.secretsVisible != secretsVisible) {
        return false;
    }
    std::size_t begin = 0;
    for (int i = 0; i < cache.count; ++i) {
        const Record& r = tables.At(i);
        const QByteArrayView part = SortedPart(r[Field::Reading]);
        const auto size = static_cast<std::size_t>(part.size());
        if (SlotState(MarksOf(r), size) != cache.slotStates[static_cast<std::size_t>(i)] ||
            std::memcmp(part.data(), cache.readings.data() + begin, size) != 0) {
            return false;
        }
        begin += size;
    }
    return true;
}

// A listed entry with the key its reading sorts by: the key's first 8 bytes as a number, the
// rest in the key buffer. Sixteen bytes, as there may be 50,000 of them.
struct Ranked {
    std::uint64_t head;  // big-endian, zero-padded
    std::uint32_t tail;  // where the key's bytes after the first 8 start in the key buffer
    std::uint16_t size;  // of the whole key (at most three bytes a byte of the reading, and two)
    std::uint16_t index;
};
static_assert(RecordTables::kSlotCount <= 65536 && sizeof(Ranked) == 16);

std::uint64_t HeadOf(const char* key, std::size_t size) {
    std::uint64_t head = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        head = head << 8 | (i < size ? static_cast<unsigned char>(key[i]) : std::uint64_t{0});
    }
    return head;
}

// Sorts by key, ties by record index. The first 8 bytes of the key go by a radix sort, a byte
// a pass from the last (a pass that all share is skipped); the items come in index order and
// the passes keep the order of equal bytes, so only entries whose first 8 bytes are equal need
// comparing, each run of them on its own.
void SortByKey(std::vector<Ranked>& ranked, const std::string& keys) {
    const auto before = [&keys](const Ranked& a, const Ranked& b) {
        if (a.head != b.head) {
            return a.head < b.head;
        }
        if (a.size > 8 && b.size > 8) {
            const int c = std::memcmp(keys.data() + a.tail, keys.data() + b.tail,
                                      std::min(a.size, b.size) - 8u);
            if (c != 0) {
                return c < 0;
            }
        }
        return a.size != b.size ? a.size < b.size : a.index < b.index;
    };
    constexpr int kBytes = 8;
    std::array<std::array<std::size_t, 256>, kBytes> counts{};
    for (const Ranked& item : ranked) {
        for (int b = 0; b < kBytes; ++b) {
            ++counts[static_cast<std::size_t>(b)][(item.head >> (8 * b)) & 0xFF];
        }
    }
    std::vector<Ranked> moved(ranked.size());
    for (int b = 0; b < kBytes; ++b) {
        auto& count = counts[static_cast<std::size_t>(b)];
        if (std::find(count.begin(), count.end(), ranked.size()) != count.end()) {
            continue;
        }
        std::size_t at = 0;
        for (std::size_t& c : count) {
            at += std::exchange(c, at);
        }
        for (const Ranked& item : ranked) {
            moved[count[(item.head >> (8 * b)) & 0xFF]++] = item;
        }
        ranked.swap(moved);
    }
    for (auto run = ranked.begin(); run != ranked.end();) {
        const auto end = std::find_if(run + 1, ranked.end(),
                                      [&](const Ranked& item) { return item.head != run->head; });
        if (end - run > 1) {
            std::sort(run, end, before);
        }
        run = end;
    }
}

// The collation key of slot i's reading, made once for each reading.
const QCollatorSortKey& CollatorKey(const RecordTables& tables, ReadingOrderCache& cache, int i) {
    if (cache.collatorKeys.size() <= static_cast<std::size_t>(i)) {
        cache.collatorKeys.resize(static_cast<std::size_t>(std::max(i + 1, tables.Count())));
    }
    if (!cache.collator) {
        cache.collator.emplace(QLocale(QLocale::Japanese, QLocale::Japan));
    }
    auto& slot = cache.collatorKeys[static_cast<std::size_t>(i)];
    const QByteArrayView part = SortedPart(tables.At(i)[Field::Reading]);
    if (!slot || slot->reading != part) {
        slot.emplace(ReadingOrderCache::CollatorKey{part.toByteArray(),
                                                    cache.collator->sortKey(sjis::Decode(part))});
    }
    return slot->key;
}

void Rebuild(const RecordTables& tables, bool secretsVisible, ReadingOrderCache& cache) {
    const int count = tables.Count();
    cache.count = count;
    cache.secretsVisible = secretsVisible;
    cache.slotStates.resize(static_cast<std::size_t>(count));
    cache.readings.clear();

    // Most readings are kana, Latin or digits and get a key of our own; the others need the
    // collator, whose order ours follows exactly.
    std::string keys;
    std::vector<Ranked> ranked;
    std::vector<int> collated;
    ranked.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const Record& r = tables.At(i);
        const auto slot = static_cast<std::size_t>(i);
        const std::uint8_t marks = MarksOf(r);
        const QByteArrayView part = SortedPart(r[Field::Reading]);
        cache.slotStates[slot] = SlotState(marks, static_cast<std::size_t>(part.size()));
        cache.readings.append(part.data(), static_cast<std::size_t>(part.size()));
        if (!Listed(marks, secretsVisible)) {
            continue;
        }
        const std::size_t begin = keys.size();
        if (AppendReadingKey(part, keys)) {
            const std::size_t size = keys.size() - begin;
            ranked.push_back({HeadOf(keys.data() + begin, size), static_cast<std::uint32_t>(begin),
                              static_cast<std::uint16_t>(size), static_cast<std::uint16_t>(i)});
            keys.erase(begin, std::min<std::size_t>(size, 8));  // the head holds them
        } else {
            collated.push_back(i);
        }
    }
    SortByKey(ranked, keys);
    std::string().swap(keys);  // a megabyte at 50,000 entries, not needed from here on

    cache.order.clear();
    cache.order.reserve(ranked.size() + collated.size());
    if (collated.empty()) {
        for (const Ranked& item : ranked) {
            cache.order.push_back(item.index);
        }
        return;
    }
    // The collated readings in their order, then each put in its place among the others by a
    // binary search, which needs the collation keys of only a few of them.
    const auto before = [&](int a, int b) {
        const int c = CollatorKey(tables, cache, a).compare(CollatorKey(tables, cache, b));
        return c != 0 ? c < 0 : a < b;
    };
    std::sort(collated.begin(), collated.end(), before);
    auto next = ranked.begin();
    for (const int c : collated) {
        const auto place = std::partition_point(
            next, ranked.end(), [&](const Ranked& item) { return before(item.index, c); });
        for (; next != place; ++next) {
            cache.order.push_back(next->index);
        }
        cache.order.push_back(static_cast<std::uint16_t>(c));
    }
    for (; next != ranked.end(); ++next) {
        cache.order.push_back(next->index);
    }
}

}  // namespace

std::vector<int> RebuildReadingIndex(const RecordTables& tables, bool secretsVisible) {
    if (!tables.orderCache_) {
        tables.orderCache_ = std::make_unique<detail::ReadingOrderCache>();
    }
    detail::ReadingOrderCache& cache = *tables.orderCache_;
    if (!Unchanged(tables, secretsVisible, cache)) {
        Rebuild(tables, secretsVisible, cache);
    }
    return std::vector<int>(cache.order.begin(), cache.order.end());
}

std::vector<int> FilterKanaRow(const RecordTables& tables, const std::vector<int>& index, int tab) {
    std::vector<int> rows;
    std::copy_if(index.begin(), index.end(), std::back_inserter(rows),
                 [&](int r) { return IsInKanaRow(tables.At(r)[Field::Reading], tab); });
    return rows;
}

QByteArray PersonalListLine(const Record& record) {
    return ListLine(record, 16);
}

QByteArray FullListLine(const Record& record) {
    return ListLine(record, 14);
}

std::array<QByteArray, 5> RecordPanelTexts(const Record& record) {
    return {ToSingleLine(record[Field::Name]), ToSingleLine(record[Field::Phone]),
            record[Field::PostalCode], ToLabelForm(record[Field::Address]),
            ToLabelForm(RemarkText(record[Field::Remarks]))};
}

QString ShownText(QByteArrayView text) {
    return sjis::Decode(text.size() > kMaxShownBytes ? sjis::LeftBytes(text, kMaxShownBytes)
                                                     : text.toByteArray());
}

}  // namespace qomvar
