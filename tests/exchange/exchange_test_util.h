// SPDX-License-Identifier: MIT
#pragma once
// Shared by the exchange tests: fixture files and records written as readable Unicode.

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QStringList>

#include "exchange/exchange.h"
#include "phonebook/sjis.h"

// Failures show the texts, not their units.
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << "{\"" << l.join(QStringLiteral("\", \"")).toStdString() << "\"}";
}

namespace qomvar::test {

inline QByteArray ExchangeFixture(const char* name) {
    QFile f(QStringLiteral(QOMVAR_TEST_DATA "/exchange/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

inline QByteArray SampleDirectory() {
    QFile f(QStringLiteral(QOMVAR_SAMPLES "/sample.TXT"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// A record's stored fields in Unicode, "|" for the in-field line separator, in the order
// name, reading, telephone, postal code, address, remark, the four marks, secret.
inline QStringList Shown(const Record& r) {
    QStringList out;
    for (Field f :
         {Field::Name, Field::Reading, Field::Phone, Field::PostalCode, Field::Address,
          Field::Remarks, Field::Mark1, Field::Mark2, Field::Mark3, Field::Mark4, Field::Secret}) {
        out.append(sjis::Decode(r[f]).replace(QChar(0x1F), u'|'));
    }
    return out;
}

inline QStringList Expected(std::initializer_list<const char16_t*> fields) {
    QStringList out;
    for (const char16_t* f : fields) {
        out.append(QString::fromUtf16(f));
    }
    while (out.size() < 11) {
        out.append(QString());
    }
    return out;
}

inline std::string Print(const QStringList& l) {
    return l.join(QStringLiteral(" / ")).toStdString();
}

// The notes of the entry reported at line, as their texts.
inline QStringList NotesAt(const ImportReport& report, int line) {
    QStringList out;
    for (const ImportEntryReport& e : report.entries) {
        if (e.line == line) {
            for (const ImportNote& n : e.notes) {
                out.append(QStringLiteral("%1: %2").arg(n.line).arg(n.Text()));
            }
        }
    }
    return out;
}

}  // namespace qomvar::test
