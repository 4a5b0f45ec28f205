// SPDX-License-Identifier: MIT
// CSV with the directory's own titles, every cell quoted (RFC 4180), CR LF between records and
// LF between the lines inside a cell, as spreadsheets write an in-cell line break. A cell a
// spreadsheet would run as a formula is written behind an apostrophe.
#include <QStringList>
#include <cstring>

#include "exchange/readers.h"
#include "phonebook/sjis.h"

namespace qomvar::exchange {
namespace {

constexpr std::array<Field, 11> kColumns = {
    Field::Name,  Field::Reading, Field::Phone, Field::PostalCode, Field::Address, Field::Remarks,
    Field::Mark1, Field::Mark2,   Field::Mark3, Field::Mark4,      Field::Secret};

// The directory file's titles of the columns.
QString Header() {
    QStringList titles;
    for (const Field f : kColumns) {
        titles.append(u'"' + InfoOf(f).fileTitle.toString() + u'"');
    }
    return titles.join(u',') + QStringLiteral("\r\n");
}

// The value of a column as written out.
QByteArrayView CellValue(const Record& r, Field f) {
    const QByteArrayView v = r[f];
    if (f == Field::Remarks && v.startsWith(kRemarkPrefix)) {
        return v.sliced(kRemarkPrefix.size());
    }
    if (f == Field::Secret) {
        return r.IsSecret() ? QByteArrayView(kSecretMark) : QByteArrayView();
    }
    return v;
}

char* Copy(QByteArrayView bytes, char* at) {
    if (bytes.isEmpty()) {
        return at;  // an empty value may have no data at all
    }
    std::memcpy(at, bytes.data(), static_cast<std::size_t>(bytes.size()));
    return at + bytes.size();
}

// Whether v holds nothing but telephone numbers, one a line: a spreadsheet may take "+81-3-…"
// for a sum, but none of these characters can make a formula that reaches anything.
bool IsTelephoneNumbers(QByteArrayView v) {
    for (const char c : v) {
        if (!((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '(' || c == ')' || c == '.' ||
              c == ' ' || c == '#' || c == '*' || c == '/' || c == kLineSeparator)) {
            return false;
        }
    }
    return true;
}

// A spreadsheet evaluates a cell that begins with = + - @ (or a tab or CR before one), so that
// "=HYPERLINK(…)" in a remark would become a live link. Such a cell is written behind an
// apostrophe, which spreadsheets show as text; a value that already begins with apostrophes
// before one of those characters takes one more, so the reader can take exactly one off again.
bool NeedsFormulaGuard(QByteArrayView v, Field f) {
    qsizetype k = 0;
    while (k < v.size() && v[k] == '\'') {
        ++k;
    }
    if (k == v.size() || !IsFormulaLead(v[k])) {
        return false;
    }
    return k > 0 || f != Field::Phone || !IsTelephoneNumbers(v);
}

// A quoted cell of Shift-JIS bytes, as they are or in UTF-8. Neither byte handled here (0x1F,
// 0x22) is ever a trail byte, and a stored value holds no 0x22 at all; a lead byte before one
// reads as a broken sequence either way.
char* WriteCell(QByteArrayView v, Field f, bool utf8, char* at) {
    const auto write = [&](QByteArrayView piece) {
        at = utf8 ? sjis::DecodeUtf8(piece, at) : Copy(piece, at);
    };
    *at++ = '"';
    if (NeedsFormulaGuard(v, f)) {
        *at++ = '\'';
    }
    qsizetype start = 0;
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (v[i] == kLineSeparator || v[i] == '"') {
            write(v.sliced(start, i - start));
            at = Copy(v[i] == '"' ? QByteArrayView("\"\"") : QByteArrayView("\n"), at);
            start = i + 1;
        }
    }
    write(v.sliced(start));
    *at++ = '"';
    return at;
}

}  // namespace

QByteArray CsvBytes(const RecordTables& tables, const std::vector<int>& order, bool shiftJis) {
    // The byte order mark tells spreadsheets the file is UTF-8.
    static const QByteArray sjisHeader = sjis::Literal(Header());
    static const QByteArray utf8Header = [] {
        QByteArray bytes(3 + 3 * sjisHeader.size(), Qt::Uninitialized);
        std::memcpy(bytes.data(), "\xEF\xBB\xBF", 3);
        bytes.truncate(sjis::DecodeUtf8(sjisHeader, bytes.data() + 3) - bytes.constData());
        return bytes;
    }();
    const QByteArray& header = shiftJis ? sjisHeader : utf8Header;

    std::vector<const Record*> records;
    records.reserve(order.size());
    // At most three bytes in UTF-8 for each stored one, two for a doubled quote, and the quotes,
    // the formula guard, commas and line end around the cells.
    qsizetype room = header.size();
    for (const int index : order) {
        if (index >= 0 && index < tables.Count() && tables.At(index).IsLive()) {
            const Record& r = tables.At(index);
            records.push_back(&r);
            room += 4 * static_cast<qsizetype>(kColumns.size()) + 2;
            for (const Field f : kColumns) {
                room += (shiftJis ? 2 : 3) * CellValue(r, f).size();
            }
        }
    }
    QByteArray out(room, Qt::Uninitialized);
    char* at = Copy(header, out.data());
    for (const Record* r : records) {
        for (std::size_t c = 0; c < kColumns.size(); ++c) {
            if (c > 0) {
                *at++ = ',';
            }
            at = WriteCell(CellValue(*r, kColumns[c]), kColumns[c], !shiftJis, at);
        }
        *at++ = '\r';
        *at++ = '\n';
    }
    out.truncate(at - out.constData());
    return out;
}

}  // namespace qomvar::exchange
