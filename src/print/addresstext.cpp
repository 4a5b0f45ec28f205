// SPDX-License-Identifier: MIT
#include "print/addresstext.h"

#include <algorithm>
#include <array>

#include "phonebook/textforms.h"

namespace qomvar {
namespace {

constexpr std::array<const char16_t*, 47> kPrefectures = {
    u"北海道", u"青森県", u"岩手県", u"宮城県", u"秋田県", u"山形県",   u"福島県", u"茨城県",
    u"栃木県", u"群馬県", u"埼玉県", u"千葉県", u"東京都", u"神奈川県", u"新潟県", u"富山県",
    u"石川県", u"福井県", u"山梨県", u"長野県", u"岐阜県", u"静岡県",   u"愛知県", u"三重県",
    u"滋賀県", u"京都府", u"大阪府", u"兵庫県", u"奈良県", u"和歌山県", u"鳥取県", u"島根県",
    u"岡山県", u"広島県", u"山口県", u"徳島県", u"香川県", u"愛媛県",   u"高知県", u"福岡県",
    u"佐賀県", u"長崎県", u"熊本県", u"大分県", u"宮崎県", u"鹿児島県", u"沖縄県"};

constexpr char16_t kKanjiDigits[] = u"〇一二三四五六七八九";

bool IsHalfWidthKatakana(QChar c) {
    return c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F;
}

// Characters that Japanese line breaking keeps off the start of a line (or column); the
// repetition marks belong to the character before them (佐々木).
bool CannotStartColumn(QChar c) {
    static const QString kNoStart = QStringLiteral(
        "、。，．・：；ー～〜）」』】〕〉》］｝〙〗"
        "ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ"
        "々〻ゝゞヽヾ");
    return kNoStart.contains(c) || (c.unicode() >= 0x31F0 && c.unicode() <= 0x31FF);
}

bool IsBlank(QChar c) {
    return c == u' ' || c == QChar(0x3000);
}

bool IsNumberPart(QChar c) {
    return QStringView(kKanjiDigits).contains(c) || c == QChar(0x30FC);
}

// Where a column full of text ends: after the last blank in its second half (addresses written
// with blanks between their parts), else before a house number that would be split, else
// wherever no character that cannot start a column comes next.
qsizetype BestCut(QStringView line, qsizetype room) {
    const qsizetype half = room / 2;
    for (qsizetype i = room; i > half; --i) {
        if (line[i - 1].isSpace()) {
            return i;
        }
    }
    qsizetype cut = room;
    if (IsNumberPart(line[cut]) && IsNumberPart(line[cut - 1])) {
        qsizetype start = cut - 1;
        while (start > 0 && IsNumberPart(line[start - 1])) {
            --start;
        }
        if (start > half) {
            return start;
        }
    }
    while (cut > 1 && CannotStartColumn(line[cut])) {
        --cut;
    }
    return cut;
}

// Where a municipality suffix occurs in text from position from, or -1.
qsizetype FirstOf(QStringView text, QStringView suffixes, qsizetype from) {
    for (qsizetype i = from; i < text.size(); ++i) {
        if (suffixes.contains(text[i])) {
            return i;
        }
    }
    return -1;
}

}  // namespace

QString ToFullWidth(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (IsHalfWidthKatakana(c)) {
            // NFKC maps the run to full-width katakana and joins the voicing marks.
            qsizetype end = i;
            while (end < text.size() && IsHalfWidthKatakana(text[end])) {
                ++end;
            }
            out += text.mid(i, end - i).toString().normalized(QString::NormalizationForm_KC);
            i = end;
            continue;
        }
        if (c == u' ') {
            out += QChar(0x3000);
        } else if (c.unicode() >= 0x21 && c.unicode() <= 0x7E) {
            out += QChar(c.unicode() + 0xFEE0);
        } else {
            out += c;
        }
        ++i;
    }
    return out;
}

QString ToVerticalAddress(QStringView text) {
    QString out = ToFullWidth(text);
    for (QChar& c : out) {
        if (c.unicode() >= 0xFF10 && c.unicode() <= 0xFF19) {
            c = QChar(kKanjiDigits[c.unicode() - 0xFF10]);
        } else if (IsDash(c.unicode())) {
            c = QChar(0x30FC);
        }
    }
    return out;
}

qsizetype MunicipalityLength(QStringView line) {
    qsizetype start = 0;
    for (const char16_t* prefecture : kPrefectures) {
        const QStringView p(prefecture);
        if (line.startsWith(p)) {
            start = p.size();
            break;
        }
    }
    // A name has at least one character before its suffix: 市川市, 郡山市 and 町田市 begin with
    // one. A district (郡) ends at its town or village; a city (市) takes a doubled 市
    // (四日市市) and the ward of a designated city (横浜市中区) with it.
    const qsizetype first = FirstOf(line, u"市区郡", start + 1);
    if (first >= 0) {
        const QChar suffix = line[first];
        if (suffix == u'郡') {
            const qsizetype town = FirstOf(line, u"町村", first + 2);
            return town >= 0 ? town + 1 : first + 1;
        }
        qsizetype end = first + 1;
        if (suffix == u'市') {
            if (end < line.size() && line[end] == u'市') {
                ++end;
            }
            const qsizetype ward =
                FirstOf(line.left(std::min(line.size(), end + 5)), u"区", end + 1);
            if (ward >= 0) {
                end = ward + 1;
            }
        }
        return end;
    }
    const qsizetype town = FirstOf(line, u"町村", start + 1);
    return town >= 0 ? town + 1 : 0;
}

QStringList BreakIntoColumns(const QStringList& lines, int firstCapacity, int nextCapacity) {
    const qsizetype next = std::max(1, nextCapacity);
    QStringList columns;
    for (const QString& stored : lines) {
        QString line = stored.trimmed();
        bool whole = true;  // the line has not been broken yet
        while (!line.isEmpty()) {
            const qsizetype room = columns.isEmpty() ? std::max(1, firstCapacity) : next;
            if (line.size() <= room) {
                columns << line;
                break;
            }
            qsizetype cut = room;
            const qsizetype municipality = whole ? MunicipalityLength(line) : 0;
            if (municipality > 0 && municipality <= room) {
                cut = municipality;
            } else {
                cut = BestCut(line, room);
            }
            columns << line.left(cut);
            line = line.mid(cut).trimmed();
            whole = false;
        }
    }
    return columns;
}

namespace {

// The words of a name, the honorific held to the last one.
QStringList NameWords(QStringView name, QStringView honorific) {
    QStringList words;
    for (qsizetype i = 0; i < name.size();) {
        while (i < name.size() && IsBlank(name[i])) {
            ++i;
        }
        qsizetype end = i;
        while (end < name.size() && !IsBlank(name[end])) {
            ++end;
        }
        if (end > i) {
            words << name.mid(i, end - i).toString();
        }
        i = end;
    }
    if (!words.isEmpty()) {
        words.last() += honorific;
    }
    return words;
}

}  // namespace

qsizetype LongestNameWord(QStringView name, QStringView honorific) {
    qsizetype longest = 0;
    for (const QString& word : NameWords(name, honorific)) {
        longest = std::max(longest, word.size());
    }
    return longest;
}

QStringList BreakNameIntoColumns(QStringView name, QStringView honorific, int capacity) {
    const qsizetype room = std::max(1, capacity);
    QStringList words = NameWords(name, honorific);
    QStringList columns;
    QString column;
    for (QString word : words) {
        if (!column.isEmpty() && column.size() + 1 + word.size() <= room) {
            column += QChar(0x3000) + word;
            continue;
        }
        if (!column.isEmpty()) {
            columns << column;
            column.clear();
        }
        // A word longer than a column is cut after a ・ or ＝ that parts a foreign name in its
        // second half, else where the next character may start a column.
        while (word.size() > room) {
            qsizetype cut = room;
            for (qsizetype i = room; i > room / 2; --i) {
                if (word[i - 1] == QChar(0x30FB) || word[i - 1] == QChar(0xFF1D)) {
                    cut = i;
                    break;
                }
            }
            while (cut > 1 && CannotStartColumn(word[cut])) {
                --cut;
            }
            columns << word.left(cut).trimmed();
            word = word.mid(cut).trimmed();
        }
        column = word;
    }
    if (!column.isEmpty()) {
        columns << column;
    }
    return columns;
}

std::optional<QString> PostalCodeDigits(QStringView stored) {
    QString digits;
    for (const QChar c : stored) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9') {
            digits += c;
        } else if (u >= 0xFF10 && u <= 0xFF19) {
            digits += QChar(u - 0xFF10 + u'0');
        } else if (!(IsDash(c.unicode()) || u == 0x30FC || c.isSpace())) {
            return std::nullopt;
        }
    }
    if (digits.size() > 7) {
        return std::nullopt;
    }
    return digits;
}

}  // namespace qomvar
