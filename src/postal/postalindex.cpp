// SPDX-License-Identifier: MIT
#include "postal/postalindex.h"

#include <algorithm>
#include <cstring>

#include "phonebook/sjis.h"

namespace qomvar {
namespace {

// Codes per block: a lookup decodes at most this many entries.
constexpr int kBlockCodes = 16;

// Writes seven bits per byte, lowest first, with the top bit set while more follow: 300 becomes
// 0xAC 0x02.
void PutNumber(std::vector<std::uint8_t>& out, quint32 v) {
    while (v >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(v));
}

// Reverses PutNumber and leaves p just past the number. It has no end check, so p must stand at
// the start of a number.
quint32 GetNumber(const std::uint8_t*& p) {
    quint32 v = 0;
    for (int shift = 0;; shift += 7) {
        const std::uint8_t b = *p++;
        v |= static_cast<quint32>(b & 0x7F) << shift;
        if (!(b & 0x80)) {
            return v;
        }
    }
}

// The text as the length it shares with previous and the units that follow. The pool lives only
// in memory, so the units are copied in the machine's own byte order.
void PutText(std::vector<std::uint8_t>& out, QString& previous, const QString& text) {
    const qsizetype limit = std::min(previous.size(), text.size());
    qsizetype shared = 0;
    while (shared < limit && previous[shared] == text[shared]) {
        ++shared;
    }
    const qsizetype rest = text.size() - shared;
    PutNumber(out, static_cast<quint32>(shared));
    PutNumber(out, static_cast<quint32>(rest));
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(rest) * sizeof(char16_t));
    // The two numbers before the units can leave them at an odd address, so they are copied as
    // bytes. After 東京都千代田区丸の内, the text 東京都千代田区大手町 is stored as 7, 3 and the six bytes of 大手町.
    std::memcpy(out.data() + at, text.utf16() + shared, static_cast<std::size_t>(rest) * 2);
    previous = text;
}

// previous must still hold the text decoded just before from the same series; its first shared
// units are kept and the rest overwritten.
void GetText(const std::uint8_t*& p, QString& previous) {
    const qsizetype shared = GetNumber(p);
    const qsizetype rest = GetNumber(p);
    previous.resize(shared + rest);
    std::memcpy(previous.data() + shared, p, static_cast<std::size_t>(rest) * 2);
    p += rest * 2;
}

// The one spelling an address is compared in: towns are written with ヶ, ケ, が or ガ (旭ヶ丘 and
// 旭ケ丘, 霞ヶ関 and 霞が関), 之 or の and 竜 or 龍 alike, the data themselves using both.
char16_t Folded(char16_t unit) {
    switch (unit) {
        case u'ヶ':
        case u'が':
        case u'ガ':
            return u'ケ';
        case u'之':
            return u'の';
        case u'龍':
            return u'竜';
        default:
            return unit;
    }
}

bool SameFolded(QStringView a, QStringView b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (Folded(a[i].unicode()) != Folded(b[i].unicode())) {
            return false;
        }
    }
    return true;
}

// FNV-1a over the folded UTF-16 units; hashes[i] is the hash of the first i units.
constexpr quint32 kHashStart = 2166136261u;
quint32 HashStep(quint32 h, char16_t unit) {
    return (h ^ Folded(unit)) * 16777619u;
}

quint32 Hash(QStringView text) {
    quint32 h = kHashStart;
    for (QChar c : text) {
        h = HashStep(h, c.unicode());
    }
    return h;
}

// The pool does not hold this field, so it is worked out only for the places a lookup returns.
void MarkUnencodable(std::vector<PostalPlace>& places) {
    for (PostalPlace& place : places) {
        place.unencodable = sjis::Encode(place.address).unencodable;
    }
}

struct Candidate {
    QStringView address;
    quint32 ordinal;
};

// The ordinals of the candidates (places of a code ending in 00) that some other address begins
// with: a city whose towns are listed, its own code being for the towns that are not. Sorted by
// address, the last candidate before an address is such a prefix of it if any candidate is,
// since every candidate between the two begins with the shorter one as well.
std::vector<quint32> CityWidePlaces(const std::vector<PostalIndex::Entry>& entries,
                                    std::vector<Candidate> candidates) {
    const auto byAddress = [](const Candidate& a, const Candidate& b) {
        return a.address < b.address;
    };
    std::sort(candidates.begin(), candidates.end(), byAddress);
    std::vector<bool> extended(candidates.size());
    for (const PostalIndex::Entry& e : entries) {
        auto it = std::lower_bound(candidates.begin(), candidates.end(), Candidate{e.address, 0},
                                   byAddress);
        if (it == candidates.begin()) {
            continue;
        }
        const QStringView prefix = (--it)->address;
        if (!QStringView(e.address).startsWith(prefix)) {
            continue;
        }
        // Every candidate of that address: one city may stand under several codes.
        for (;; --it) {
            extended[static_cast<std::size_t>(it - candidates.begin())] = true;
            if (it == candidates.begin() || (it - 1)->address != prefix) {
                break;
            }
        }
    }
    std::vector<quint32> ordinals;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (extended[i]) {
            ordinals.push_back(candidates[i].ordinal);
        }
    }
    std::sort(ordinals.begin(), ordinals.end());
    return ordinals;
}

}  // namespace

PostalIndex PostalIndex::Build(std::vector<Entry> entries, bool withAddressLookup) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.code < b.code; });
    PostalIndex index;
    index.hasOffices_ = std::any_of(entries.begin(), entries.end(),
                                    [](const Entry& e) { return !e.office.isEmpty(); });
    index.hasDetails_ = std::any_of(entries.begin(), entries.end(),
                                    [](const Entry& e) { return !e.detail.isEmpty(); });
    QString previousOffice;
    QString previousAddress;
    QString previousDetail;
    quint32 previousCode = 0;
    int codesInBlock = kBlockCodes;
    quint32 ordinal = 0;
    std::vector<Candidate> cityCandidates;
    for (std::size_t i = 0; i < entries.size();) {
        const quint32 code = entries[i].code;
        std::size_t end = i;
        while (end < entries.size() && entries[end].code == code) {
            ++end;
        }
        // Repeats within one code (a town the source lists twice) would only lengthen the
        // list the user chooses from; what parts of the town each covers is kept together.
        std::vector<Entry*> places;
        for (std::size_t j = i; j < end; ++j) {
            Entry& e = entries[j];
            const auto seen = std::find_if(places.begin(), places.end(), [&e](const Entry* p) {
                return p->office == e.office && p->address == e.address;
            });
            if (seen == places.end()) {
                places.push_back(&e);
            } else if (!(*seen)->detail.contains(e.detail)) {
                (*seen)->detail += e.detail;
            }
        }
        if (codesInBlock == kBlockCodes) {
            index.blockCode_.push_back(code);
            index.blockOffset_.push_back(static_cast<quint32>(index.pool_.size()));
            index.blockFirstPlace_.push_back(ordinal);
            previousCode = code;
            previousOffice.clear();
            previousAddress.clear();
            previousDetail.clear();
            codesInBlock = 0;
        }
        ++codesInBlock;
        PutNumber(index.pool_, code - previousCode);
        PutNumber(index.pool_, static_cast<quint32>(places.size()));
        previousCode = code;
        for (const Entry* e : places) {
            if (index.hasOffices_) {
                PutText(index.pool_, previousOffice, e->office);
            }
            PutText(index.pool_, previousAddress, e->address);
            if (index.hasDetails_) {
                PutText(index.pool_, previousDetail, e->detail);
            }
            if (withAddressLookup) {
                index.addressKeys_.push_back(static_cast<quint64>(Hash(e->address)) << 32 |
                                             ordinal);
                if (code % 100 == 0) {
                    cityCandidates.push_back({e->address, ordinal});
                }
            }
            ++ordinal;
        }
        i = end;
    }
    index.placeCount_ = ordinal;
    index.cityWide_ = CityWidePlaces(entries, std::move(cityCandidates));
    std::sort(index.addressKeys_.begin(), index.addressKeys_.end());
    index.blockCode_.shrink_to_fit();
    index.blockOffset_.shrink_to_fit();
    index.blockFirstPlace_.shrink_to_fit();
    index.pool_.shrink_to_fit();
    index.addressKeys_.shrink_to_fit();
    index.cityWide_.shrink_to_fit();
    return index;
}

std::vector<PostalPlace> PostalIndex::Find(quint32 code) const {
    std::vector<PostalPlace> found;
    const auto block = std::upper_bound(blockCode_.begin(), blockCode_.end(), code);
    if (block == blockCode_.begin()) {
        return found;
    }
    const std::size_t b = static_cast<std::size_t>(block - blockCode_.begin()) - 1;
    const std::uint8_t* p = pool_.data() + blockOffset_[b];
    const std::uint8_t* end =
        pool_.data() + (b + 1 < blockOffset_.size() ? blockOffset_[b + 1] : pool_.size());
    QString office;
    QString address;
    QString detail;
    quint32 current = blockCode_[b];
    while (p < end) {
        current += GetNumber(p);
        const quint32 count = GetNumber(p);
        if (current > code) {
            break;
        }
        for (quint32 i = 0; i < count; ++i) {
            if (hasOffices_) {
                GetText(p, office);
            }
            GetText(p, address);
            if (hasDetails_) {
                GetText(p, detail);
            }
            if (current == code) {
                found.push_back({code, office, address, detail, {}});
            }
        }
        if (current == code) {
            break;
        }
    }
    MarkUnencodable(found);
    return found;
}

PostalPlace PostalIndex::PlaceAt(quint32 ordinal) const {
    const auto block = std::upper_bound(blockFirstPlace_.begin(), blockFirstPlace_.end(), ordinal);
    const std::size_t b = static_cast<std::size_t>(block - blockFirstPlace_.begin()) - 1;
    const std::uint8_t* p = pool_.data() + blockOffset_[b];
    PostalPlace place;
    quint32 current = blockCode_[b];
    quint32 at = blockFirstPlace_[b];
    for (;;) {
        current += GetNumber(p);
        const quint32 count = GetNumber(p);
        for (quint32 i = 0; i < count; ++i, ++at) {
            if (hasOffices_) {
                GetText(p, place.office);
            }
            GetText(p, place.address);
            if (hasDetails_) {
                GetText(p, place.detail);
            }
            if (at == ordinal) {
                place.code = current;
                return place;
            }
        }
    }
}

std::vector<PostalPlace> PostalIndex::FindLongestPrefix(QStringView text,
                                                        qsizetype* matchedLength) const {
    *matchedLength = 0;
    std::vector<PostalPlace> found;
    if (addressKeys_.empty()) {
        return found;
    }
    std::vector<quint32> hashes(static_cast<std::size_t>(text.size()) + 1);
    hashes[0] = kHashStart;
    for (qsizetype i = 0; i < text.size(); ++i) {
        hashes[static_cast<std::size_t>(i) + 1] = HashStep(hashes[i], text[i].unicode());
    }
    for (qsizetype length = text.size(); length > 0; --length) {
        const quint64 key = static_cast<quint64>(hashes[static_cast<std::size_t>(length)]) << 32;
        const QStringView prefix = text.first(length);
        for (auto it = std::lower_bound(addressKeys_.begin(), addressKeys_.end(), key);
             it != addressKeys_.end() && (*it >> 32) == (key >> 32); ++it) {
            const quint32 ordinal = static_cast<quint32>(*it & 0xFFFFFFFFu);
            PostalPlace place = PlaceAt(ordinal);
            if (SameFolded(place.address, prefix)) {
                place.onlyCity = length < text.size() &&
                                 std::binary_search(cityWide_.begin(), cityWide_.end(), ordinal);
                found.push_back(std::move(place));
            }
        }
        if (!found.empty()) {
            *matchedLength = length;
            break;
        }
    }
    std::sort(found.begin(), found.end(),
              [](const PostalPlace& a, const PostalPlace& b) { return a.code < b.code; });
    MarkUnencodable(found);
    return found;
}

std::size_t PostalIndex::MemoryBytes() const {
    return blockCode_.capacity() * sizeof(quint32) + blockOffset_.capacity() * sizeof(quint32) +
           blockFirstPlace_.capacity() * sizeof(quint32) + pool_.capacity() +
           addressKeys_.capacity() * sizeof(quint64) + cityWide_.capacity() * sizeof(quint32);
}

}  // namespace qomvar
