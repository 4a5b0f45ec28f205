// SPDX-License-Identifier: MIT
#include "print/printselection.h"

#include <algorithm>
#include <unordered_set>

#include "phonebook/sjis.h"

namespace qomvar {

QByteArray MarkText(MarkValue value) {
    switch (value) {
        case MarkValue::Circle:
            return sjis::Literal(u"○");
        case MarkValue::Cross:
            return sjis::Literal(u"×");
        case MarkValue::Triangle:
            return sjis::Literal(u"△");
        case MarkValue::Unset:
            break;
    }
    return {};
}

std::vector<int> SelectForPrint(const RecordTables& tables, const std::vector<int>& index,
                                const std::vector<int>& selected, bool secretsVisible,
                                const PrintOptions& options) {
    const std::unordered_set<int> chosen(selected.begin(), selected.end());
    const int mark = std::clamp(options.mark, 0, 3);
    const Field markField = static_cast<Field>(static_cast<int>(Field::Mark1) + mark);
    const QByteArray markText = MarkText(options.markValue);

    std::unordered_set<int> taken;
    std::vector<int> records;
    for (const int r : index) {
        if (r < 0 || r >= tables.Count() || taken.contains(r)) {
            continue;
        }
        const Record& record = tables.At(r);
        if (!record.IsLive() || (record.IsSecret() && !secretsVisible)) {
            continue;
        }
        const bool wanted = options.what == PrintWhat::Listed ||
                            (options.what == PrintWhat::Selected && chosen.contains(r)) ||
                            (options.what == PrintWhat::Marked && record[markField] == markText);
        if (wanted) {
            taken.insert(r);
            records.push_back(r);
        }
    }
    return records;
}

}  // namespace qomvar
