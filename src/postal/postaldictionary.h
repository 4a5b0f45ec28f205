// SPDX-License-Identifier: MIT
#pragma once
// The postal-code dictionary as the forms see it: places by seven-digit code, and the codes of
// an address. What stands behind it (the SKK dictionary files, the postal service's CSV) is the
// business of the implementation.

#include <QCoreApplication>
#include <QString>
#include <QStringView>
#include <vector>

namespace qomvar {

struct PostalPlace {
    quint32 code = 0;  // seven digits as a number
    QString office;    // the office's name for an office's own code; empty for a town
    QString address;   // prefecture + city + town, or the office's street address
    // What part of the town the code covers, as the data say it ("（１～１９丁目）", "（１階）"):
    // it tells apart places of one address under several codes. Only shown, never stored.
    QString detail;
    // The first character of address that Shift-JIS cannot hold (empty when every character
    // can be stored): the address is handed over whole and the form names this one. The
    // office's name is only shown, never stored.
    QString unencodable;
    // FindAddress: only the city matched. The code is the city's for the towns the dictionary
    // does not list, and the address goes on with a name that is none of the towns it lists.
    bool onlyCity = false;
};

enum class PostalStatus {
    Found,
    NotFound,
    NoData,      // no dictionary installed
    Unreadable,  // a dictionary file is there but could not be read
};

struct [[nodiscard]] PostalResult {
    PostalStatus status = PostalStatus::NotFound;
    // For the user: NoData and Unreadable, what is missing or what failed; NotFound, the
    // lines of the data that could not be read, if any.
    QString message;
    std::vector<PostalPlace> places;
};

class PostalDictionary {
  public:
    virtual ~PostalDictionary() = default;

    // Every place the code stands for: the towns, then offices.
    virtual PostalResult FindCode(quint32 code) = 0;

    // The places whose prefecture + city + town is the longest match at the start of the
    // address; address is the town's text. Blanks and line breaks are ignored, and ヶ ケ が ガ,
    // 之 の and 竜 龍 are taken as one; an address without its prefecture is matched in every
    // prefecture.
    virtual PostalResult FindAddress(QStringView address) = 0;

    // Makes ready what the first lookup would otherwise make while the user waits, without
    // holding up the caller; a lookup asked meanwhile waits for it and answers as always.
    virtual void PrepareInBackground() {}
};

// The first line of every message that says no dictionary is installed: its source text, and
// the text shown in the interface's language.
inline constexpr char kPostalNoDataText[] =
    QT_TRANSLATE_NOOP("PostalDictionary", "郵便番号の辞書がありません。");
inline const QString kPostalNoDataMessage = QString::fromUtf8(kPostalNoDataText);
inline QString PostalNoDataMessage() {
    return QCoreApplication::translate("PostalDictionary", kPostalNoDataText);
}

}  // namespace qomvar
