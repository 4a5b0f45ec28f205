// SPDX-License-Identifier: MIT
#include "os/secretwipe.h"

#include <type_traits>

namespace qomvar {
namespace {

// Through a volatile pointer, so that the compiler keeps stores to memory about to be freed.
template <typename DataPointer>
void ZeroAllocation(DataPointer& d) {
    if (!d.isMutable()) {
        return;
    }
    using T = std::remove_pointer_t<decltype(d.data())>;
    volatile T* start = d.data() - d.freeSpaceAtBegin();
    const qsizetype allocated = d.constAllocatedCapacity();
    for (qsizetype i = 0; i < allocated; ++i) {
        start[i] = 0;
    }
}

}  // namespace

void WipeText(QString& text) {
    ZeroAllocation(text.data_ptr());
    text.clear();
}

void WipeBytes(QByteArray& bytes) {
    ZeroAllocation(bytes.data_ptr());
    bytes.clear();
}

}  // namespace qomvar
