// SPDX-License-Identifier: MIT
// The texts of the import report.
#include "exchange/exchange.h"

#include <QCoreApplication>

namespace qomvar {

namespace {

// The character and its code point: fonts often lack the very characters reported here.
QString WithCodePoint(const QString& c) {
    char32_t point = 0;
    if (c.size() == 1) {
        point = c[0].unicode();
    } else if (c.size() == 2 && c[0].isHighSurrogate() && c[1].isLowSurrogate()) {
        point = QChar::surrogateToUcs4(c[0], c[1]);
    } else {
        return QCoreApplication::translate("ImportReport", "「%1」").arg(c);
    }
    const QString code =
        QString::number(static_cast<uint>(point), 16).toUpper().rightJustified(4, u'0');
    // A lone surrogate has no glyph at all: the code alone.
    const QString shown = (c.size() == 1 && c[0].isSurrogate()) ? QString() : c;
    return QCoreApplication::translate("ImportReport", "「%1」(U+%2)").arg(shown, code);
}

QString Named(Field f) {
    return ReportNameOf(f);
}

}  // namespace

QString ImportNote::Text() const {
    switch (kind) {
        case Kind::Unstorable:
            return policy == UnstorablePolicy::ReplaceWithGeta
                       ? QCoreApplication::translate("ImportReport", "%1の%2を〓にしました")
                             .arg(field, WithCodePoint(detail))
                       : QCoreApplication::translate("ImportReport",
                                                     "%1の%2は電話帳に保存できません")
                             .arg(field, WithCodePoint(detail));
        case Kind::Cut:
            return QCoreApplication::translate("ImportReport",
                                               "%1を%2バイトで切りました（「%3」を除きました）")
                .arg(field)
                .arg(limit)
                .arg(detail);
        case Kind::Replaced:
            return QCoreApplication::translate("ImportReport", "%1の「%2」を「%3」にしました")
                .arg(field, detail, replacement);
        case Kind::Removed:
            return QCoreApplication::translate("ImportReport", "%1の%2を除きました")
                .arg(field, detail);
        case Kind::ReadingFromName:
            return QCoreApplication::translate("ImportReport", "%1がないため%2を%1にしました")
                .arg(Named(Field::Reading), Named(Field::Name));
        case Kind::ReadingOther:
            return QCoreApplication::translate(
                       "ImportReport", "%1がないため%1を「?」にしました（「他」に入ります）")
                .arg(Named(Field::Reading));
        case Kind::NameFrom:
            return QCoreApplication::translate("ImportReport", "%1がないため%2を%1にしました")
                .arg(Named(Field::Name), field);
        case Kind::NotKept:
            return count > 1 ? QCoreApplication::translate("ImportReport",
                                                           "%1は電話帳にないため除きました（%2件）")
                                   .arg(field, QString::number(count))
                             : QCoreApplication::translate("ImportReport",
                                                           "%1は電話帳にないため除きました")
                                   .arg(field);
        case Kind::BadValue:
            return QCoreApplication::translate("ImportReport", "%1の「%2」は読めないため除きました")
                .arg(field, detail);
        case Kind::BadLine:
            return QCoreApplication::translate("ImportReport", "読めない行を除きました");
        case Kind::UnclosedQuote:
            return QCoreApplication::translate("ImportReport",
                                               "%1の「\"」が閉じていないため、その行で区切りました")
                .arg(field);
        case Kind::UnclosedToEnd:
            return QCoreApplication::translate(
                       "ImportReport",
                       "%1の「\"」が閉じていないため、ファイルの終わりまでを値にしました")
                .arg(field);
        case Kind::CellsLeftOut:
            return QCoreApplication::translate("ImportReport",
                                               "%1から後の値%2個は多すぎるため除きました")
                .arg(field, detail);
        case Kind::Unterminated:
            return QCoreApplication::translate("ImportReport",
                                               "END:VCARD がないまま終わっています");
        case Kind::GroupCard:
            return field.isEmpty()
                       ? QCoreApplication::translate("ImportReport",
                                                     "グループのカードは読み込みませんでした")
                       : QCoreApplication::translate("ImportReport",
                                                     "グループのカード「%1」は読み込みませんでした")
                             .arg(field);
        case Kind::BadBytes:
            return QCoreApplication::translate("ImportReport",
                                               "%1の文字として読めないバイトを〓にしました")
                .arg(field);
        case Kind::LeftOutNoName:
            return QCoreApplication::translate("ImportReport", "%1がないため読み込みませんでした")
                .arg(Named(Field::Name));
        case Kind::LeftOutFull:
            return QCoreApplication::translate(
                       "ImportReport", "空きがないため読み込みませんでした（電話帳は%1件まで）")
                .arg(RecordTables::kSlotCount);
        case Kind::LeftOutUnstorable:
            return QCoreApplication::translate("ImportReport",
                                               "保存できない文字があるため読み込みませんでした");
        case Kind::NotesLeftOut:
            return QCoreApplication::translate("ImportReport", "ほか%1件の注意は省きました")
                .arg(limit);
        case Kind::EntriesLeftOut:
            return QCoreApplication::translate("ImportReport",
                                               "ここから%1件は多すぎるため読み込みませんでした")
                .arg(limit);
        case Kind::EntriesPastFreeSlots:
            return QCoreApplication::translate(
                       "ImportReport",
                       "ここから%1件は空きがないため読み込みませんでした（電話帳は%2件まで）")
                .arg(limit)
                .arg(RecordTables::kSlotCount);
    }
    return {};
}

// True for the kinds that drop the one entry they belong to. EntriesLeftOut is not among them, as
// it stands for a whole run of entries.
bool ImportNote::LeavesEntryOut() const {
    return kind == Kind::LeftOutNoName || kind == Kind::LeftOutFull ||
           kind == Kind::LeftOutUnstorable;
}

QString ImportReport::Summary() const {
    if (!ok()) {
        return error;
    }
    QString s = QCoreApplication::translate("ImportReport", "%n件を追加しました。", nullptr, added);
    if (leftOut > 0) {
        s += QCoreApplication::translate("ImportReport", "\n%n件は読み込みませんでした。", nullptr,
                                         leftOut);
    }
    if (!notKept.empty()) {
        QStringList parts;
        for (const auto& [name, count] : notKept) {
            parts.append(QCoreApplication::translate("ImportReport", "%1 %2件")
                             .arg(name, QString::number(count)));
        }
        s += QCoreApplication::translate("ImportReport", "\n除いた項目: ") +
             parts.join(QCoreApplication::translate("ImportReport", "、"));
    }
    return s;
}

QStringList ImportReport::Lines() const {
    QStringList lines;
    for (const ImportEntryReport& e : entries) {
        const QString name =
            e.name.isEmpty()
                ? QCoreApplication::translate("ImportReport", "（%1なし）").arg(Named(Field::Name))
                : e.name;
        lines.append(
            QCoreApplication::translate("ImportReport", "%1行目 %2").arg(e.line).arg(name));
        for (const ImportNote& n : e.notes) {
            lines.append(QCoreApplication::translate("ImportReport", "　%1行目: %2")
                             .arg(n.line)
                             .arg(n.Text()));
        }
    }
    for (const ImportNote& n : otherNotes) {
        lines.append(
            QCoreApplication::translate("ImportReport", "%1行目: %2").arg(n.line).arg(n.Text()));
    }
    return lines;
}

}  // namespace qomvar
