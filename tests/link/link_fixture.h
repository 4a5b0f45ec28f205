// SPDX-License-Identifier: MIT
#pragma once
// Entries and organiser streams shared by the transfer's and the link controller's tests.

#include <QByteArray>

#include "phonebook/directoryfile.h"
#include "phonebook/records.h"
#include "phonebook/sjis.h"

namespace qomvar::test {

inline Record Entry(const char16_t* name, const char16_t* reading, bool secret = false) {
    Record r;
    r[Field::Name] = sjis::Literal(name);
    r[Field::Reading] = sjis::Literal(reading);
    r[Field::Phone] = "03-1111-2222";
    r[Field::Remarks] = "MEM1:";
    if (secret) {
        r[Field::Secret] = kSecretMark;
    }
    return r;
}

// The organiser's side of a receive: a directory of entries and the end marker. The organiser
// may hold more entries than the directory has slots.
inline QByteArray OrganiserStream(int entries) {
    QByteArray line;
    AppendDirectoryLine(line, Entry(u"鈴木", u"すずき"));
    return DirectoryTagLine() + DirectoryTitleLine() + line.repeated(entries) + "\x1a";
}

}  // namespace qomvar::test
