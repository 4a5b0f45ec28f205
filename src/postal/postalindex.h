// SPDX-License-Identifier: MIT
#pragma once
// The compact in-memory index behind the file dictionaries. Places are kept sorted by code in
// blocks of a few codes; within a block each text shares its beginning with the one before it
// (front coding), which the town names of neighbouring codes nearly always do. An optional
// table of address hashes answers the longest-prefix question of the reverse lookup.

#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

#include "postal/postaldictionary.h"

namespace qomvar {

class PostalIndex {
  public:
    struct Entry {
        quint32 code = 0;
        QString office;
        QString address;
        QString detail = {};  // what part of the town the code covers, e.g. "（１～１９丁目）"
    };

    PostalIndex() = default;

    // Sorts the entries by code; the places of one code keep their order, repeats are dropped.
    // withAddressLookup adds the table FindLongestPrefix needs.
    static PostalIndex Build(std::vector<Entry> entries, bool withAddressLookup);

    // The places of the code, in the order they were read; unencodable is filled in.
    std::vector<PostalPlace> Find(quint32 code) const;

    // The places whose address is the longest prefix of text (compared unit by unit, ヶ ケ が ガ,
    // 之 の and 竜 龍 taken as one); matchedLength receives its length (0 when none). A city's
    // code for its towns not listed is marked onlyCity when text goes on after the city. Empty
    // without the address table.
    std::vector<PostalPlace> FindLongestPrefix(QStringView text, qsizetype* matchedLength) const;

    qsizetype PlaceCount() const { return placeCount_; }
    // Bytes the index holds on the heap.
    std::size_t MemoryBytes() const;

  private:
    PostalPlace PlaceAt(quint32 ordinal) const;

    std::vector<quint32> blockCode_;        // first code of each block
    std::vector<quint32> blockOffset_;      // where each block starts in pool_
    std::vector<quint32> blockFirstPlace_;  // ordinal of each block's first place
    std::vector<std::uint8_t> pool_;
    std::vector<quint64> addressKeys_;  // hash of the address << 32 | place ordinal, sorted
    // Ordinals of the places that are a city whose towns are listed too, sorted. The postal
    // service gives such a city a code ending in 00 for the towns it does not list.
    std::vector<quint32> cityWide_;
    bool hasOffices_ = false;
    bool hasDetails_ = false;  // the pool holds a detail after each address
    qsizetype placeCount_ = 0;
};

}  // namespace qomvar
