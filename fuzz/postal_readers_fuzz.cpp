// SPDX-License-Identifier: MIT
// Any bytes as an SKK postal-code dictionary and as KEN_ALL.CSV: no crash, no hang, and the
// index built from what was read gives back every place by its code and by its address.
#include <algorithm>
#include <cstdlib>

#include "postal/postalindex.h"
#include "postal/postalreaders.h"

using namespace qomvar;

namespace {

void Check(const std::vector<PostalIndex::Entry>& entries) {
    const PostalIndex index = PostalIndex::Build(entries, true);
    for (const PostalIndex::Entry& e : entries) {
        if (e.code > 9999999) {
            std::abort();
        }
        const std::vector<PostalPlace> places = index.Find(e.code);
        if (std::none_of(places.begin(), places.end(), [&e](const PostalPlace& p) {
                return p.code == e.code && p.office == e.office && p.address == e.address;
            })) {
            std::abort();
        }
        if (e.address.isEmpty()) {
            continue;
        }
        qsizetype length = 0;
        const std::vector<PostalPlace> byAddress = index.FindLongestPrefix(e.address, &length);
        if (length != e.address.size() ||
            std::none_of(byAddress.begin(), byAddress.end(),
                         [&e](const PostalPlace& p) { return p.code == e.code; })) {
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    std::vector<PostalIndex::Entry> skk;
    const PostalReadReport s = ReadSkkZipcode(bytes, skk);
    std::vector<PostalIndex::Entry> ken;
    const PostalReadReport k = ReadKenAll(bytes, ken);
    if (s.places != static_cast<qsizetype>(skk.size()) ||
        k.places != static_cast<qsizetype>(ken.size())) {
        std::abort();
    }
    Check(skk);
    Check(ken);
    return 0;
}
