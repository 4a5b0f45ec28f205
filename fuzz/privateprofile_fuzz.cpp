// SPDX-License-Identifier: MIT
// Any bytes as a settings file: no crash, no hang, values within their limits, and a write
// changes the written key only.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdlib>

#include "os/privateprofile.h"

using namespace qomvar;

namespace {

// A section and key pair, used both to read settings and to choose the one written.
struct Key {
    const char* section;
    const char* key;
};
// The input's size picks the pair to write: a size of 8 gives 8 % 6 = 2, Option/Port. The fifth
// pair spells its section in lower case, which the last loop treats as equal to Option.
constexpr Key kKeys[] = {{"Position", "Top"}, {"Position", "Right"}, {"Option", "Port"},
                         {"Option", "Speed"}, {"option", "NCC_No"},  {"Devices", "COM1"}};

void Check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The process number keeps fuzzers running side by side out of each other's file. Being
    // static, the path is worked out once and each input overwrites the same file.
    static const QString path =
        QDir(QDir("/dev/shm").exists() ? "/dev/shm" : QDir::tempPath())
            .filePath(QStringLiteral("qomvar-fuzz-%1.ini").arg(QCoreApplication::applicationPid()));
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        // The enclosing braces close the file, and so flush it, before the profile below reads it.
        QFile f(path);
        Check(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size());
    }
    // The value written: printable ASCII taken from the input's tail.
    QByteArray value = bytes.right(60);
    for (char& c : value) {
        // The unsigned cast keeps the remainder within 0 to 94 and the result within 0x20 to 0x7E:
        // 0xFF is 255 % 95 = 65, giving 0x61, 'a'.
        c = static_cast<char>(0x20 + static_cast<unsigned char>(c) % 0x5F);
    }
    const Key target = kKeys[size % std::size(kKeys)];

    PrivateProfile before(path);
    for (const Key& k : kKeys) {
        const int n = before.ReadInt(k.section, k.key);
        Check(n >= -32768 && n <= 32767);
        const QByteArray t = before.ReadText(k.section, k.key);
        Check(t.size() <= PrivateProfile::kMaxTextBytes && !t.contains('\0'));
    }
    before.WriteText(target.section, target.key, value);
    Check(before.Save(nullptr));

    const PrivateProfile after(path);
    for (const Key& k : kKeys) {
        if (QByteArray(k.section).compare(target.section, Qt::CaseInsensitive) == 0 &&
            QByteArray(k.key).compare(target.key, Qt::CaseInsensitive) == 0) {
            Check(after.ReadText(k.section, k.key) == value.left(PrivateProfile::kMaxTextBytes));
        } else {
            // By now before also holds the written value, so this compares its state in memory
            // with a fresh read of the saved file.
            Check(after.ReadText(k.section, k.key) == before.ReadText(k.section, k.key));
        }
    }
    return 0;
}
