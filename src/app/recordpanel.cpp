// SPDX-License-Identifier: MIT
#include "app/recordpanel.h"

#include <QLabel>
#include <algorithm>
#include <array>

#include "phonebook/readingindex.h"
#include "phonebook/sjis.h"
#include "widgets/cuttext.h"

namespace qomvar {

RecordPanel::RecordPanel(const Values& values, QLabel* marks, const Directory& directory,
                         QObject* parent)
    : QObject(parent), values_(values), marks_(marks), directory_(directory) {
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
    SetShownText(marks_, QString());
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
    SetShownText(marks_, MarksText(directory_.Tables().At(record)));
}

QString RecordPanel::MarksText(const Record& record) const {
    // Two marks a line, in columns of the fixed-pitch face: each caption as wide as the widest
    // of its column, the first value as wide as 未設定.
    const auto cells = [](const QString& text) { return sjis::Literal(text).size(); };
    const auto padded = [&cells](const QString& text, qsizetype width) {
        return text + QString(std::max<qsizetype>(0, width - cells(text)), u' ');
    };
    const QString unset = tr("未設定");
    std::array<QString, kMarkFields.size()> captions;
    std::array<qsizetype, 2> captionWidth{};
    for (std::size_t i = 0; i < kMarkFields.size(); ++i) {
        captions[i] = FormCaptionOf(kMarkFields[i]);
        captionWidth[i % 2] = std::max(captionWidth[i % 2], cells(captions[i]));
    }
    QString lines;
    for (std::size_t i = 0; i < kMarkFields.size(); ++i) {
        const QByteArray& stored = record[kMarkFields[i]];
        const QString value = stored.isEmpty() ? unset : ShownText(stored);
        lines += padded(captions[i], captionWidth[i % 2]) + u' ';
        if (i % 2 == 0) {
            lines += padded(value, cells(unset)) + u' ';
        } else {
            lines += value;
            if (i + 1 < kMarkFields.size()) {
                lines += u'\n';
            }
        }
    }
    return lines;
}

}  // namespace qomvar
