// SPDX-License-Identifier: MIT
#include "app/recordpanel.h"

#include <QLabel>

#include "phonebook/readingindex.h"
#include "widgets/cuttext.h"

namespace qomvar {

RecordPanel::RecordPanel(const Values& values, const Directory& directory, QObject* parent)
    : QObject(parent), values_(values), directory_(directory) {
    connect(&directory_, &Directory::EntryChanged, this, [this](EntryId id) {
        if (id == shown_) {
            if (const std::optional<int> slot = directory_.SlotOf(id)) {
                Show(*slot);
            }
        }
    });
}

void RecordPanel::Clear() {
    shown_ = {};
    for (QLabel* value : values_) {
        SetShownText(value, QString());
    }
}

void RecordPanel::Show(int record) {
    if (record < 0 || record >= directory_.Count()) {
        Clear();
        return;
    }
    shown_ = directory_.IdAt(record);
    const auto texts = RecordPanelTexts(directory_.Tables().At(record));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SetShownText(values_[i], ShownText(texts[i]));
    }
}

}  // namespace qomvar
