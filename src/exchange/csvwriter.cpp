// CSV with the directory's own titles, every cell quoted (RFC 4180), CR LF between records and
// LF between the lines inside a cell, as spreadsheets write an in-cell line break.
#include <cstring>

#include "exchange/readers.h"
#include "phonebook/sjis.h"

namespace qomvar::exchange {
namespace {

constexpr std::array<Field, 11> kColumns = {Field::Name, Field::Napr, Field::Tel1, Field::Zipc,
                                            Field::Adr1, Field::Rmrk, Field::Chk1, Field::Chk2,
                                            Field::Chk3, Field::Chk4, Field::Scrt};

const QString kHeader = QStringLiteral(
    "\"個人名\",\"個人名読み\",\"電話番号\",\"郵便番号\",\"住所\",\"備考\",\"暑中見舞い\","
    "\"年賀状\",\"お中元\",\"お歳暮\",\"シークレット\"\r\n");

// A quoted cell of Shift-JIS bytes: none of the bytes handled here (0x1F, 0x22) is ever a
// trail byte, and a stored value holds no 0x22 at all.
void AppendCell(QByteArray& out, QByteArrayView v) {
    out.append('"');
    qsizetype start = 0;
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (v[i] == kLineSeparator || v[i] == '"') {
            out.append(v.sliced(start, i - start));
            out.append(v[i] == '"' ? QByteArrayView("\"\"") : QByteArrayView("\n"));
            start = i + 1;
        }
    }
    out.append(v.sliced(start));
    out.append('"');
}

}  // namespace

QByteArray CsvBytes(const RecordTables& tables, const std::vector<int>& order, bool shiftJis) {
    QByteArray sjisOut = sjis::Literal(kHeader);
    sjisOut.reserve(static_cast<qsizetype>(order.size()) * 160 + sjisOut.size());
    for (const int index : order) {
        if (index < 0 || index >= tables.Count() || !tables.At(index).IsLive()) {
            continue;
        }
        const Record& r = tables.At(index);
        for (std::size_t c = 0; c < kColumns.size(); ++c) {
            if (c > 0) {
                sjisOut.append(',');
            }
            const Field f = kColumns[c];
            QByteArrayView v = r[f];
            if (f == Field::Rmrk && v.startsWith(kRemarkPrefix)) {
                v = v.sliced(kRemarkPrefix.size());
            } else if (f == Field::Scrt) {
                v = r.IsSecret() ? QByteArrayView(kSecretMark) : QByteArrayView();
            }
            AppendCell(sjisOut, v);
        }
        sjisOut.append("\r\n");
    }
    if (shiftJis) {
        return sjisOut;
    }
    // The byte order mark tells spreadsheets the file is UTF-8.
    constexpr QByteArrayView bom = "\xEF\xBB\xBF";
    QByteArray utf8(bom.size() + 3 * sjisOut.size(), Qt::Uninitialized);
    std::memcpy(utf8.data(), bom.data(), static_cast<std::size_t>(bom.size()));
    utf8.truncate(sjis::DecodeUtf8(sjisOut, utf8.data() + bom.size()) - utf8.constData());
    return utf8;
}

}  // namespace qomvar::exchange
