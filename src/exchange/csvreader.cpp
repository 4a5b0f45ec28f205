// SPDX-License-Identifier: MIT
// CSV (RFC 4180) with a header row: the directory's own titles, Google Contacts' columns in
// their current ("First Name", "Phonetic Last Name") and older ("Given Name Yomi") sets, or the
// columns of Outlook's export (in English or Japanese) and of Thunderbird's.
#include <QRegularExpression>

#include <QCoreApplication>
#include <algorithm>
#include <bit>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>

#include "exchange/exchange.h"
#include "exchange/incoming.h"
#include "exchange/inputtext.h"
#include "exchange/readers.h"

namespace qomvar {
namespace {

using exchange::IncomingEntry;
using exchange::SourceText;
using Kind = ImportNote::Kind;

struct CsvRecord {
    std::vector<SourceText> cells;  // without their line, which is the record's
    int line = 0;
    // A quote that did not close where a cell ends: its line (0: none), its cell, and whether
    // the cell then ran to the end of the text.
    int unclosedQuoteLine = 0;
    std::size_t unclosedQuoteCell = 0;
    bool unclosedToEnd = false;
    int cellsLeftOut = 0;  // cells with a value past kMaxColumnsRead
};

// Quoted cells may hold commas, doubled quotes and line breaks (CR LF, LF or CR, all read as
// '\n'). Leniently, a quote inside an unquoted cell is kept, and text after a closing quote is
// added to the cell. A quote that does not close where a cell ends, but runs past its line into
// a line that is a row of its own, was never closed: it is kept as a character, and the cell and
// its record end with their line. Only the first kMaxColumnsRead cells of a record are kept.
//
// The text is Unicode (QStringView), or bytes that are well-formed UTF-8 (QByteArrayView): the
// delimiters are ASCII, which no other UTF-8 character holds, and a cell is then left
// undecoded (SourceText::utf8) until it is fitted. A cell of one run of the text is a view of
// it; any other is built in a buffer of the parser's that lasts until the next record.
template <class View>
class CsvParser {
  public:
    explicit CsvParser(View text) : t_(text) {}

    // The cells a row has, from the header: what tells an unclosed quote (0: none yet).
    void ExpectColumns(std::size_t columns) { columns_ = columns; }

    bool Next(CsvRecord& record) {
        record.cells.clear();
        buffersUsed_ = 0;
        while (pos_ < t_.size()) {
            record.line = line_;
            ReadRecord(record);
            const bool blank = record.cells.size() == 1 && record.cells[0].IsEmpty() && !quoted_;
            if (!blank) {
                return true;
            }
            record.cells.clear();
        }
        return false;
    }

  private:
    static constexpr bool kBytes = std::is_same_v<View, QByteArrayView>;
    using Buffer = std::conditional_t<kBytes, QByteArray, QString>;

    struct Cell {
        View run;                 // the cell while it is one run of the text
        Buffer* built = nullptr;  // else the cell
    };
    Buffer& NextBuffer() {
        if (buffersUsed_ == buffers_.size()) {
            buffers_.emplace_back();
        }
        Buffer& b = buffers_[buffersUsed_++];
        b.truncate(0);  // keeps the storage it has
        return b;
    }
    // Gives back the buffer of the cell built last, for a cell that is not kept.
    void Release(const Cell& cell) {
        if (cell.built && buffersUsed_ > 0 && cell.built == &buffers_[buffersUsed_ - 1]) {
            --buffersUsed_;
        }
    }
    static bool IsEmpty(const Cell& cell) {
        return cell.built ? cell.built->isEmpty() : cell.run.isEmpty();
    }
    Buffer& Built(Cell& cell) {
        if (!cell.built) {
            cell.built = &NextBuffer();
            cell.built->append(cell.run);
        }
        return *cell.built;
    }
    void Append(Cell& cell, View run) {
        if (!cell.built && cell.run.isEmpty()) {
            cell.run = run;
        } else {
            Built(cell).append(run);
        }
    }
    static SourceText Finished(const Cell& cell) {
        if constexpr (kBytes) {
            return SourceText::Undecoded(cell.built ? QByteArrayView(*cell.built) : cell.run, 0);
        } else {
            return {cell.built ? *cell.built : cell.run.toString(), 0};
        }
    }

    bool AtLineEnd() const { return t_[pos_] == u'\r' || t_[pos_] == u'\n'; }

    // The first quote, CR or LF at or after from, or the end: most of a quoted cell is neither.
    qsizetype NextQuoteOrBreak(qsizetype from) const {
        return exchange::FirstOfBytes<'"', '\r', '\n'>(t_.data(), from, t_.size());
    }
    qsizetype NextQuote(qsizetype from) const {
        if constexpr (kBytes) {
            return exchange::FirstOfBytes<'"'>(t_.data(), from, t_.size());
        } else {
            while (from < t_.size() && t_[from] != u'"') {
                ++from;
            }
            return from;
        }
    }
    // Whether the line after the line end at lineEnd is a row of its own: exactly the header's
    // cells, each quoted cell closed where it ends, no quote in any other.
    bool IsRowOfItsOwn(qsizetype lineEnd) const {
        if (columns_ == 0) {
            return false;
        }
        qsizetype at =
            lineEnd +
            (t_[lineEnd] == u'\r' && lineEnd + 1 < t_.size() && t_[lineEnd + 1] == u'\n' ? 2 : 1);
        if (at >= t_.size()) {
            return false;  // nothing after it
        }
        std::size_t cells = 1;
        while (true) {
            if (at < t_.size() && t_[at] == u'"') {
                for (++at;; at += 2) {
                    at = NextQuote(at);
                    if (at >= t_.size()) {
                        return false;
                    }
                    if (at + 1 >= t_.size() || t_[at + 1] != u'"') {
                        break;
                    }
                }
                ++at;
            } else {
                while (at < t_.size() && t_[at] != u',' && t_[at] != u'"' && t_[at] != u'\r' &&
                       t_[at] != u'\n') {
                    ++at;
                }
                if (at < t_.size() && t_[at] == u'"') {
                    return false;
                }
            }
            if (at >= t_.size() || t_[at] == u'\r' || t_[at] == u'\n') {
                return cells == columns_;
            }
            if (t_[at] != u',' || ++cells > columns_) {
                return false;
            }
            ++at;
        }
    }
    // A cell of the record, unless the record has as many as it may keep.
    void Keep(CsvRecord& record, Cell& cell) {
        if (record.cells.size() < static_cast<std::size_t>(exchange::kMaxColumnsRead)) [[likely]] {
            record.cells.push_back(Finished(cell));
        } else {
            LeaveOut(record, cell);
        }
    }
    Q_NEVER_INLINE void LeaveOut(CsvRecord& record, const Cell& cell) {
        if (!IsEmpty(cell)) {
            ++record.cellsLeftOut;
        }
        Release(cell);
    }
    void NoteUnclosedQuote(CsvRecord& record, int line, bool toEnd) {
        if (record.unclosedQuoteLine == 0) {
            record.unclosedQuoteLine = line;
            record.unclosedQuoteCell = record.cells.size();
            record.unclosedToEnd = toEnd;
        }
    }
    // A quoted cell that did not close where a cell ends (closed: whether a closing quote was
    // found at all). Kept out of the loop of every cell.
    Q_NEVER_INLINE void NotClosedAtCellEnd(CsvRecord& record, Cell& cell, bool closed) {
        // The first line end inside the quotes is on the quote's own line.
        const int quoteLine = firstBreak_ >= 0 ? firstBreakLine_ : line_;
        if (firstBreak_ >= 0 && IsRowOfItsOwn(firstBreak_)) {
            NoteUnclosedQuote(record, quoteLine, false);
            Release(cell);
            cell = {};
            pos_ = quoteAt_;  // read again as a cell without quotes
            line_ = quoteLine;
        } else if (!closed) {
            NoteUnclosedQuote(record, quoteLine, true);
        }
    }

    void ConsumeLineEnd() {
        if (t_[pos_] == u'\r' && pos_ + 1 < t_.size() && t_[pos_ + 1] == u'\n') {
            ++pos_;
        }
        ++pos_;
        ++line_;
    }

    // A cell from its opening quote: the text up to the closing one, "" as a quote, line ends
    // inside as LF. Inline, as part of the loop of every cell.
    Q_ALWAYS_INLINE void ReadQuoted(CsvRecord& record, Cell& cell) {
        quoted_ = true;
        // Members, not locals: only a quote that does not close needs them again.
        quoteAt_ = pos_;
        firstBreak_ = -1;
        ++pos_;
        qsizetype run = pos_;  // text is taken in runs up to the next quote or break
        while (pos_ < t_.size()) {
            if constexpr (kBytes) {
                pos_ = NextQuoteOrBreak(pos_);
                if (pos_ >= t_.size()) {
                    break;
                }
            }
            const auto c = t_[pos_];
            if (c != u'"' && c != u'\r' && c != u'\n') {
                ++pos_;
                continue;
            }
            Append(cell, t_.sliced(run, pos_ - run));
            if (c == u'"') {
                if (pos_ + 1 < t_.size() && t_[pos_ + 1] == u'"') {
                    Built(cell).append(c);
                    pos_ += 2;
                    run = pos_;
                    continue;
                }
                ++pos_;
                run = -1;
                break;
            }
            if (firstBreak_ < 0) {
                firstBreak_ = pos_;
                firstBreakLine_ = line_;
            }
            Built(cell).append(decltype(c)(u'\n'));
            ConsumeLineEnd();
            run = pos_;
        }
        const bool closed = run < 0;
        if (!closed) {  // no closing quote: the rest of the text
            Append(cell, t_.sliced(run, pos_ - run));
        }
        // Mostly the quote closes where the cell ends; then nothing more is looked at.
        if (!closed || (pos_ < t_.size() && t_[pos_] != u',' && !AtLineEnd())) [[unlikely]] {
            NotClosedAtCellEnd(record, cell, closed);
        }
    }

    void ReadRecord(CsvRecord& record) {
        quoted_ = false;
        record.unclosedQuoteLine = 0;
        record.cellsLeftOut = 0;
        while (true) {
            Cell cell;
            if (pos_ >= t_.size()) {
                Keep(record, cell);
                return;
            }
            if (t_[pos_] == u'"') {
                ReadQuoted(record, cell);
            }
            const qsizetype start = pos_;
            while (pos_ < t_.size() && t_[pos_] != u',' && !AtLineEnd()) {
                ++pos_;
            }
            if (pos_ > start) {
                Append(cell, t_.sliced(start, pos_ - start));
            }
            Keep(record, cell);
            if (pos_ >= t_.size()) {
                return;
            }
            if (t_[pos_] == u',') {
                ++pos_;
                if (pos_ >= t_.size()) {
                    Cell empty;
                    Keep(record, empty);
                    return;
                }
                continue;
            }
            ConsumeLineEnd();
            return;
        }
    }

    View t_;
    qsizetype pos_ = 0;
    int line_ = 1;
    bool quoted_ = false;
    std::size_t columns_ = 0;
    // Of the quoted cell in hand: its opening quote, and the first line end inside it (-1: none)
    // with the line it ends.
    qsizetype quoteAt_ = 0;
    qsizetype firstBreak_ = -1;
    int firstBreakLine_ = 0;
    std::vector<Buffer> buffers_;
    std::size_t buffersUsed_ = 0;
};

enum class Column {
    Unknown,  // reported when it holds a value
    Ignore,   // the label or type of a value beside it
    Name,
    Reading,
    Tel,
    PostalCode,
    Address,
    Remark,
    Mark,  // index: 0..3
    Secret,
    FullName,
    Given,
    Middle,
    Family,
    Prefix,
    Suffix,
    FullReading,
    GivenReading,
    MiddleReading,
    FamilyReading,
    Org,
    Sensitivity,
    PrivateFlag,  // Outlook's "Private": True or False
    Labels,
    // index: the ADR component (0 PO box .. 6 country, 7 the formatted address) + 8 × the address
    // (0 home or Google's first, 1 business, 2 other)
    AddressPart,
    OtherAddress,
};

struct ColumnRole {
    Column column = Column::Unknown;
    int index = 0;
    QString title;  // as the header writes it; of an address part, the address's
    // A value that says nothing, as Outlook fills every "Gender" with "Unspecified".
    const char16_t* unset = nullptr;
    bool addressBook = false;  // a column only Outlook's or Thunderbird's export has
};

constexpr int kAddressParts = 8;
constexpr int kAddresses = 3;

// Columns only the directory's own titles give (Google's phones map to Tel as well).
bool IsOwnColumn(Column c) {
    return c == Column::Name || c == Column::Reading || c == Column::PostalCode ||
           c == Column::Address || c == Column::Mark || c == Column::Secret;
}

// The columns of Outlook's and Thunderbird's exports that come in families: English addresses
// ("Home Street", "Business Postal Code", "Work ZipCode", …) and Japanese Outlook's columns
// ("姓 (フリガナ)", "自宅電話", "自宅 郵便番号", …), which are compared without their blanks.
std::optional<ColumnRole> AddressBookRole(const QString& header, const QString& title) {
    ColumnRole role;
    role.title = title;
    role.addressBook = true;
    const auto part = [&](int address, const QString& addressTitle, int component) {
        role.column = Column::AddressPart;
        role.index = component + kAddressParts * address;
        role.title = addressTitle;
        return role;
    };
    // English: the address, then its part.
    struct EnglishAddress {
        const char16_t* prefix;
        int address;
        const char16_t* title;
    };
    static const EnglishAddress kEnglish[] = {
        {u"Home ", 0, u"Home Address"},
        {u"Business ", 1, u"Business Address"},
        {u"Work ", 1, u"Work Address"},
        {u"Other ", 2, u"Other Address"},
    };
    static const std::pair<const char16_t*, int> kEnglishParts[] = {
        {u"Street", 2},    {u"Street 2", 1},       {u"Street 3", 1}, {u"Address", 2},
        {u"Address 2", 1}, {u"City", 3},           {u"State", 4},    {u"Postal Code", 5},
        {u"ZipCode", 5},   {u"Country/Region", 6}, {u"Country", 6},  {u"Address PO Box", 0},
    };
    for (const EnglishAddress& a : kEnglish) {
        const QStringView prefix(a.prefix);
        if (!header.startsWith(prefix, Qt::CaseInsensitive)) {
            continue;
        }
        const QStringView rest = QStringView(header).sliced(prefix.size());
        for (const auto& [name, component] : kEnglishParts) {
            if (rest.compare(QStringView(name), Qt::CaseInsensitive) == 0) {
                return part(a.address, QString::fromUtf16(a.title), component);
            }
        }
    }

    // Japanese: blanks and the width of the brackets vary.
    QString h;
    for (const QChar c : header) {
        if (c == u'（') {
            h += u'(';
        } else if (c == u'）') {
            h += u')';
        } else if (!c.isSpace()) {
            h += c;
        }
    }
    struct JapaneseNamed {
        const char16_t* title;
        Column column;
    };
    static const JapaneseNamed kJapanese[] = {
        {u"姓", Column::Family},
        {u"名", Column::Given},
        {u"ミドルネーム", Column::Middle},
        {u"姓(フリガナ)", Column::FamilyReading},
        {u"フリガナ(姓)", Column::FamilyReading},
        {u"名(フリガナ)", Column::GivenReading},
        {u"フリガナ(名)", Column::GivenReading},
        {u"会社名", Column::Org},
        {u"メモ", Column::Remark},
        {u"秘密度", Column::Sensitivity},
        {u"会社電話", Column::Tel},
        {u"会社電話2", Column::Tel},
        {u"自宅電話", Column::Tel},
        {u"自宅電話2", Column::Tel},
        {u"携帯電話", Column::Tel},
        {u"自動車電話", Column::Tel},
        {u"会社代表電話", Column::Tel},
        {u"通常の電話", Column::Tel},
        {u"その他の電話", Column::Tel},
        {u"アシスタントの電話", Column::Tel},
        {u"コールバック", Column::Tel},
        {u"無線電話", Column::Tel},
        {u"ポケットベル", Column::Tel},
        {u"TTY/TDD電話", Column::Tel},
        {u"会社FAX", Column::Tel},
        {u"自宅FAX", Column::Tel},
        {u"その他のFAX", Column::Tel},
        {u"イニシャル", Column::Ignore},
    };
    for (const JapaneseNamed& n : kJapanese) {
        if (h.compare(QStringView(n.title), Qt::CaseInsensitive) == 0) {
            role.column = n.column;
            return role;
        }
    }
    // "自宅住所", "自宅郵便番号", "会社 番地 2", "その他の住所 私書箱", …
    static const std::tuple<const char16_t*, int, const char16_t*> kJapaneseAddresses[] = {
        {u"自宅", 0, u"自宅住所"},
        {u"会社", 1, u"会社住所"},
        {u"その他の", 2, u"その他の住所"},
        {u"その他", 2, u"その他の住所"},
    };
    static const std::pair<const char16_t*, int> kJapaneseParts[] = {
        {u"番地", 2},     {u"番地2", 1},   {u"番地3", 1}, {u"市区町村", 3}, {u"都道府県", 4},
        {u"郵便番号", 5}, {u"国/地域", 6}, {u"国", 6},    {u"私書箱", 0},
    };
    for (const auto& [prefix, address, addressTitle] : kJapaneseAddresses) {
        if (!h.startsWith(QStringView(prefix))) {
            continue;
        }
        QStringView rest = QStringView(h).sliced(QStringView(prefix).size());
        if (rest.startsWith(u"住所")) {
            rest = rest.sliced(2);
            if (rest.isEmpty()) {
                return part(address, QString::fromUtf16(addressTitle), 2);
            }
        }
        for (const auto& [name, component] : kJapaneseParts) {
            if (rest == QStringView(name)) {
                return part(address, QString::fromUtf16(addressTitle), component);
            }
        }
    }
    return std::nullopt;
}

ColumnRole RoleOf(const QString& header) {
    ColumnRole role;
    role.title = header;
    const QString h = header.trimmed();
    struct Named {
        QStringView title;
        Column column;
        int index;
        bool addressBook = false;
        const char16_t* unset = nullptr;
    };
    static const Named kNamed[] = {
        // The directory's own titles (the check list writes the first mark without its last
        // kana).
        {InfoOf(Field::Name).fileTitle, Column::Name, 0},
        {InfoOf(Field::Reading).fileTitle, Column::Reading, 0},
        {InfoOf(Field::Phone).fileTitle, Column::Tel, 0},
        {InfoOf(Field::PostalCode).fileTitle, Column::PostalCode, 0},
        {InfoOf(Field::Address).fileTitle, Column::Address, 0},
        {InfoOf(Field::Remarks).fileTitle, Column::Remark, 0},
        {InfoOf(Field::Mark1).fileTitle, Column::Mark, 0},
        {InfoOf(Field::Mark1).formCaption, Column::Mark, 0},
        {InfoOf(Field::Mark2).fileTitle, Column::Mark, 1},
        {InfoOf(Field::Mark3).fileTitle, Column::Mark, 2},
        {InfoOf(Field::Mark4).fileTitle, Column::Mark, 3},
        {InfoOf(Field::Secret).fileTitle, Column::Secret, 0},
        // Google Contacts, current set.
        {u"First Name", Column::Given, 0},
        {u"Middle Name", Column::Middle, 0},
        {u"Last Name", Column::Family, 0},
        {u"Phonetic First Name", Column::GivenReading, 0},
        {u"Phonetic Middle Name", Column::MiddleReading, 0},
        {u"Phonetic Last Name", Column::FamilyReading, 0},
        {u"Organization Name", Column::Org, 0},
        {u"Labels", Column::Labels, 0},
        // Google Contacts, older set.
        {u"Name", Column::FullName, 0},
        {u"Given Name", Column::Given, 0},
        {u"Additional Name", Column::Middle, 0},
        {u"Family Name", Column::Family, 0},
        {u"Yomi Name", Column::FullReading, 0},
        {u"Given Name Yomi", Column::GivenReading, 0},
        {u"Additional Name Yomi", Column::MiddleReading, 0},
        {u"Family Name Yomi", Column::FamilyReading, 0},
        {u"Organization 1 - Name", Column::Org, 0},
        {u"Group Membership", Column::Labels, 0},
        {u"Sensitivity", Column::Sensitivity, 0},
        // Both.
        {u"Name Prefix", Column::Prefix, 0},
        {u"Name Suffix", Column::Suffix, 0},
        {u"Notes", Column::Remark, 0},
        // Outlook (English); "First Name", "Middle Name", "Last Name" and "Notes" as above.
        {u"Title", Column::Prefix, 0, true},
        {u"Suffix", Column::Suffix, 0, true},
        {u"Company", Column::Org, 0, true},
        {u"Assistant's Phone", Column::Tel, 0, true},
        {u"Business Fax", Column::Tel, 0, true},
        {u"Business Phone", Column::Tel, 0, true},
        {u"Business Phone 2", Column::Tel, 0, true},
        {u"Callback", Column::Tel, 0, true},
        {u"Car Phone", Column::Tel, 0, true},
        {u"Company Main Phone", Column::Tel, 0, true},
        {u"Home Fax", Column::Tel, 0, true},
        {u"Home Phone", Column::Tel, 0, true},
        {u"Home Phone 2", Column::Tel, 0, true},
        {u"ISDN", Column::Tel, 0, true},
        {u"Mobile Phone", Column::Tel, 0, true},
        {u"Other Fax", Column::Tel, 0, true},
        {u"Other Phone", Column::Tel, 0, true},
        {u"Pager", Column::Tel, 0, true},
        {u"Primary Phone", Column::Tel, 0, true},
        {u"Radio Phone", Column::Tel, 0, true},
        {u"TTY/TDD Phone", Column::Tel, 0, true},
        {u"Private", Column::PrivateFlag, 0, true},
        // Filled in by Outlook itself, or describing the value beside them.
        {u"Initials", Column::Ignore, 0},  // Google's older set has it too
        {u"E-mail Type", Column::Ignore, 0, true},
        {u"E-mail Display Name", Column::Ignore, 0, true},
        {u"E-mail 2 Type", Column::Ignore, 0, true},
        {u"E-mail 2 Display Name", Column::Ignore, 0, true},
        {u"E-mail 3 Type", Column::Ignore, 0, true},
        {u"E-mail 3 Display Name", Column::Ignore, 0, true},
        {u"Gender", Column::Unknown, 0, false, u"Unspecified"},
        {u"Priority", Column::Unknown, 0, false, u"Normal"},
        {u"Birthday", Column::Unknown, 0, false, u"0/0/00"},
        {u"Anniversary", Column::Unknown, 0, false, u"0/0/00"},
        // Thunderbird.
        {u"Display Name", Column::FullName, 0, true},
        {u"Work Phone", Column::Tel, 0, true},
        {u"Fax Number", Column::Tel, 0, true},
        {u"Pager Number", Column::Tel, 0, true},
        {u"Mobile Number", Column::Tel, 0, true},
        {u"Organization", Column::Org, 0, true},
    };
    for (const Named& n : kNamed) {
        if (h.compare(n.title, Qt::CaseInsensitive) == 0) {
            role.column = n.column;
            role.index = n.index;
            role.addressBook = n.addressBook;
            role.unset = n.unset;
            return role;
        }
    }
    if (const std::optional<ColumnRole> r = AddressBookRole(h, header)) {
        return *r;
    }
    // Numbered groups: "Phone 1 - Value", "Address 1 - Postal Code", "E-mail 2 - Type", …
    static const QRegularExpression kGroup(QStringLiteral("^(.+?) (\\d+) - (.+)$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = kGroup.match(h);
    if (!m.hasMatch()) {
        return role;
    }
    const QString group = m.captured(1).toLower();
    const int number = m.captured(2).toInt();
    const QString part = m.captured(3).toLower();
    if (part == u"type" || part == u"label") {
        role.column = Column::Ignore;
        return role;
    }
    if (group == u"phone" && part == u"value") {
        role.column = Column::Tel;
        role.index = 1;  // several numbers joined by " ::: "
        return role;
    }
    if (group == u"address") {
        static const QStringList kParts = {
            QStringLiteral("po box"),  QStringLiteral("extended address"),
            QStringLiteral("street"),  QStringLiteral("city"),
            QStringLiteral("region"),  QStringLiteral("postal code"),
            QStringLiteral("country"), QStringLiteral("formatted")};
        const qsizetype index = kParts.indexOf(part);
        if (index < 0) {
            return role;
        }
        role.column = number == 1 ? Column::AddressPart : Column::OtherAddress;
        role.index = static_cast<int>(index);
        role.title = QStringLiteral("Address %1").arg(number);
    }
    return role;
}

bool NamesSomeone(Column c) {
    return c == Column::Name || c == Column::FullName || c == Column::Given ||
           c == Column::Family || c == Column::Org;
}

std::vector<ColumnRole> MapHeader(const std::vector<SourceText>& header) {
    std::vector<ColumnRole> roles;
    roles.reserve(header.size());
    for (std::size_t i = 0; i < header.size(); ++i) {
        ColumnRole r = RoleOf(header[i].Text());
        if (r.title.trimmed().isEmpty()) {
            r.title = QCoreApplication::translate("CsvReader", "%1列目").arg(i + 1);
        }
        roles.push_back(r);
    }
    return roles;
}

SourceFormat FormatOf(const std::vector<ColumnRole>& roles) {
    bool own = false, google = false, addressBook = false, named = false;
    for (const ColumnRole& r : roles) {
        named = named || NamesSomeone(r.column);
        if (IsOwnColumn(r.column)) {
            own = true;
        } else if (r.addressBook) {
            addressBook = true;
        } else if (r.column != Column::Unknown && r.column != Column::Remark &&
                   r.column != Column::Tel) {
            google = true;
        }
    }
    if (!named) {
        return SourceFormat::Unknown;
    }
    if (own) {
        return SourceFormat::Csv;
    }
    if (addressBook) {
        return SourceFormat::MailCsv;
    }
    return google ? SourceFormat::GoogleCsv : SourceFormat::Unknown;
}

// The values of one cell that holds several: its lines, and in Google's cells " ::: ".
template <class F>
void ForEachValue(QStringView cell, bool google, F f) {
    for (const QStringView line : cell.tokenize(u'\n')) {
        const auto take = [&](QStringView v) {
            if (!v.trimmed().isEmpty()) {
                f(SourceText{v.trimmed().toString(), 0});
            }
        };
        if (google) {
            for (const QStringView v : line.tokenize(u" ::: ")) {
                take(v);
            }
        } else {
            take(line);
        }
    }
}

// The same for an undecoded cell of the directory's own titles: a line with nothing to trim
// stays undecoded.
template <class F>
void ForEachValue(const SourceText& cell, bool google, F f) {
    if (cell.utf8.isEmpty() || google) {
        ForEachValue(QStringView(cell.Text()), google, f);
        return;
    }
    const auto visible = [](char c) { return c > ' ' && c < 0x7F; };
    const QByteArrayView bytes = cell.utf8;
    for (qsizetype start = 0; start <= bytes.size();) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0) {
            end = bytes.size();
        }
        const QByteArrayView line = bytes.sliced(start, end - start);
        if (!line.isEmpty() && visible(line.front()) && visible(line.back())) {
            f(SourceText::Undecoded(line, 0));
        } else {
            ForEachValue(QStringView(exchange::FromUtf8(line)), false, f);
        }
        start = end + 1;
    }
}

// Our export writes a cell a spreadsheet would evaluate behind one apostrophe more than it
// holds: apostrophes, then one of = + - @ TAB CR. That one apostrophe is taken off again.
template <class Chars, class ToAscii>
bool HasFormulaGuard(const Chars& chars, ToAscii ascii) {
    qsizetype k = 0;
    while (k < chars.size() && ascii(chars[k]) == '\'') {
        ++k;
    }
    return k > 0 && k < chars.size() && exchange::IsFormulaLead(ascii(chars[k]));
}
bool HasFormulaGuard(QByteArrayView bytes) {
    return HasFormulaGuard(bytes, [](char c) { return c; });
}
bool HasFormulaGuard(QStringView text) {
    return HasFormulaGuard(text,
                           [](QChar c) { return c.unicode() < 0x80 ? char(c.unicode()) : '\0'; });
}

SourceText WithoutFormulaGuard(const SourceText& cell) {
    if (!cell.utf8.isEmpty()) {
        return HasFormulaGuard(cell.utf8) ? SourceText::Undecoded(cell.utf8.sliced(1), cell.line)
                                          : cell;
    }
    return HasFormulaGuard(QStringView(cell.text)) ? SourceText{cell.text.mid(1), cell.line} : cell;
}

// One row's entry as its cells are taken: the entry's own fields at once, the parts of names,
// readings and addresses (which several columns make up) until the row is read.
struct RowEntry {
    using AddressParts = std::array<QString, kAddressParts>;

    RowEntry(IncomingEntry& entry, int at) : e(entry), line(at) { e.line = at; }

    // Inline, as part of the loop of every cell.
    Q_ALWAYS_INLINE void Take(const SourceText& cell, const ColumnRole& r) {
        switch (r.column) {
            case Column::Unknown:
                if (!r.unset || cell.Text().trimmed() != QStringView(r.unset)) {
                    e.NotKept(r.title, line);
                }
                break;
            case Column::OtherAddress:
                e.NotKept(r.title, line);
                break;
            case Column::Ignore:
                break;
            case Column::Name:
                Single(e.name, cell, r.title);
                break;
            case Column::Reading:
                Single(e.reading, cell, r.title);
                break;
            case Column::Tel:
                ForEachValue(cell, r.index == 1, [&](SourceText number) {
                    if (e.tels.empty()) {
                        e.tels.reserve(2);  // most entries have one or two
                    }
                    number.line = line;
                    e.tels.push_back(std::move(number));
                });
                break;
            case Column::PostalCode:
                Single(e.postalCode, cell, r.title);
                break;
            case Column::Address:
                Single(e.address, cell, r.title);
                break;
            case Column::Remark:
                if (!remarks) {
                    remarks = true;
                    remark = cell;
                } else {
                    remark.text = remark.Text().append(u'\n').append(cell.Text());
                    remark.utf8 = {};
                }
                break;
            case Column::Mark:
                Single(e.marks[static_cast<std::size_t>(r.index)], cell, r.title);
                break;
            case Column::Secret:
            case Column::Sensitivity:
            case Column::PrivateFlag:
                TakeSecret(cell.Text(), r);
                break;
            case Column::FullName:
            case Column::Given:
            case Column::Middle:
            case Column::Family:
            case Column::Prefix:
            case Column::Suffix:
            case Column::FullReading:
            case Column::GivenReading:
            case Column::MiddleReading:
            case Column::FamilyReading:
            case Column::Org:
                TakeNamePart(cell.Text(), r);
                break;
            case Column::Labels:
                TakeLabels(cell.Text(), r);
                break;
            case Column::AddressPart:
                TakeAddressPart(cell.Text(), r);
                break;
        }
    }

    // Which column says the entry is secret, in its own words.
    void TakeSecret(const QString& v, const ColumnRole& r) {
        if (r.column == Column::Secret) {
            static const QStringList kYes = {QStringLiteral("*"),   QStringLiteral("○"),
                                             QStringLiteral("1"),   QStringLiteral("TRUE"),
                                             QStringLiteral("YES"), QStringLiteral("はい")};
            const QString s = v.trimmed().toUpper();
            if (kYes.contains(s)) {
                e.secret = true;
            } else if (!s.isEmpty()) {
                e.Note(Kind::BadValue, line, r.title, v.trimmed());
            }
        } else if (r.column == Column::Sensitivity) {
            // Outlook in Japanese calls them 親展 and 社外秘.
            const QString s = v.trimmed().toLower();
            e.secret = e.secret || s == u"private" || s == u"confidential" || s == u"親展" ||
                       s == u"社外秘";
        } else {
            const QString s = v.trimmed().toLower();
            if (s == u"true") {
                e.secret = true;
            } else if (s != u"false" && !s.isEmpty()) {
                e.Note(Kind::BadValue, line, r.title, v.trimmed());
            }
        }
    }

    void TakeNamePart(const QString& v, const ColumnRole& r) {
        switch (r.column) {
            case Column::FullName:
                fullName = v;
                break;
            case Column::Given:
                given = v;
                break;
            case Column::Middle:
                middle = v;
                break;
            case Column::Family:
                family = v;
                break;
            case Column::Prefix:
                prefix = v;
                break;
            case Column::Suffix:
                suffix = v;
                break;
            case Column::FullReading:
                fullReading = v;
                break;
            case Column::GivenReading:
                givenReading = v;
                break;
            case Column::MiddleReading:
                middleReading = v;
                break;
            case Column::FamilyReading:
                familyReading = v;
                break;
            default:
                org = v;
                orgTitle = r.title;
                break;
        }
    }

    void TakeLabels(const QString& v, const ColumnRole& r) {
        // Groups written "* myContacts" are Google's own, not the user's.
        for (const QString& label : v.split(QStringLiteral(" ::: "))) {
            if (!label.trimmed().isEmpty() && !label.trimmed().startsWith(u'*')) {
                e.NotKept(r.title, line);
                return;
            }
        }
    }

    void TakeAddressPart(const QString& v, const ColumnRole& r) {
        const auto a = static_cast<std::size_t>(r.index / kAddressParts);
        QString& part = AddressAt(a)[static_cast<std::size_t>(r.index % kAddressParts)];
        // Outlook's "Street 2" and "Street 3" both go to the line after the street.
        part = part.isEmpty() ? v : part + u'\n' + v;
        addressTitles[a] = &r.title;
        if (!part.trimmed().isEmpty()) {
            addressesGiven |= 1u << a;
        }
    }

    void Finish(const CsvRecord& rec, const std::vector<ColumnRole>& roles) {
        ComposeName();
        if (e.reading.IsEmpty()) {
            const QString reading =
                fullReading.trimmed().isEmpty()
                    ? exchange::JoinNameParts({familyReading, middleReading, givenReading})
                    : fullReading;
            e.reading = {reading, line};
        }
        ComposeAddress();
        e.remark = std::move(remark);
        e.remark.line = line;
        NoteRowFaults(rec, roles);
    }

    void ComposeName() {
        if (e.name.IsBlank()) {
            QString composed =
                fullName.trimmed().isEmpty()
                    ? exchange::JoinNameParts({prefix, family, given, middle, suffix})
                    : fullName;
            if (!composed.isEmpty()) {
                e.name = {composed, line};
            } else if (!org.trimmed().isEmpty()) {
                e.name = {org, line};
                e.Note(Kind::NameFrom, line, orgTitle);
                org.clear();
            }
        }
        if (!org.isEmpty()) {
            e.NotKept(orgTitle, line);
        }
    }

    // The home address, else the business one, else the other; any further one is reported.
    void ComposeAddress() {
        std::size_t taken = 0;
        if (addressesGiven != 0) {
            taken = static_cast<std::size_t>(std::countr_zero(addressesGiven));
            for (std::size_t a = taken + 1; a < kAddresses; ++a) {
                if (addressesGiven & (1u << a)) {
                    e.NotKept(*addressTitles[a], line);
                }
            }
        }
        const AddressParts& address = AddressAt(taken);
        if (e.postalCode.IsEmpty()) {
            e.postalCode = {address[5], line};
        }
        if (e.address.IsEmpty()) {
            const QString composed = exchange::ComposeAddress(std::span(address).first(7));
            e.address = {composed.isEmpty() ? address[7] : composed, line};
        }
    }

    // Said whatever else the row has to report: each tells of text read wrong or not at all.
    void NoteRowFaults(const CsvRecord& rec, const std::vector<ColumnRole>& roles) {
        if (rec.unclosedQuoteLine > 0) {
            const std::size_t c = rec.unclosedQuoteCell;
            e.notes.emplace_back(
                rec.unclosedToEnd ? Kind::UnclosedToEnd : Kind::UnclosedQuote,
                rec.unclosedQuoteLine,
                c < roles.size() ? roles[c].title
                                 : QCoreApplication::translate("CsvReader", "%1列目").arg(c + 1));
        }
        if (rec.cellsLeftOut > 0) {
            e.notes.emplace_back(Kind::CellsLeftOut, line,
                                 QCoreApplication::translate("CsvReader", "%1列目")
                                     .arg(exchange::kMaxColumnsRead + 1),
                                 QString::number(rec.cellsLeftOut));
        }
    }

    void Single(SourceText& field, const SourceText& value, const QString& title) {
        if (field.IsEmpty()) {
            field = value;
            field.line = line;
        } else {
            e.NotKept(title, line);
        }
    }

    // The first address, and the others only where a file has them: most rows have none.
    AddressParts& AddressAt(std::size_t a) {
        if (a == 0) {
            return firstAddress;
        }
        if (!otherAddresses) {
            otherAddresses = std::make_unique<std::array<AddressParts, kAddresses - 1>>();
        }
        return (*otherAddresses)[a - 1];
    }

    IncomingEntry& e;
    const int line;
    QString fullName, given, middle, family, prefix, suffix;
    QString fullReading, givenReading, middleReading, familyReading, org;
    QString orgTitle;
    AddressParts firstAddress;
    std::unique_ptr<std::array<AddressParts, kAddresses - 1>> otherAddresses;
    std::array<const QString*, kAddresses> addressTitles{};
    unsigned addressesGiven = 0;  // a bit for each address a part has a value for
    SourceText remark;            // one cell as it stands; several joined, one per line
    bool remarks = false;
};

IncomingEntry EntryOf(const CsvRecord& rec, const std::vector<ColumnRole>& roles, bool ownTitles) {
    IncomingEntry e;
    RowEntry row(e, rec.line);
    SourceText unguarded;
    for (std::size_t i = 0; i < rec.cells.size(); ++i) {
        if (rec.cells[i].IsEmpty()) {
            continue;
        }
        const SourceText& raw = rec.cells[i];
        const bool guarded = ownTitles && (raw.utf8.isEmpty() ? raw.text.front() == u'\''
                                                              : raw.utf8.front() == '\'');
        if (guarded) {
            unguarded = WithoutFormulaGuard(rec.cells[i]);
        }
        if (i >= roles.size()) {
            e.NotKept(QCoreApplication::translate("CsvReader", "%1列目").arg(i + 1), rec.line);
            continue;
        }
        row.Take(guarded ? unguarded : raw, roles[i]);
    }
    row.Finish(rec, roles);
    return e;
}

template <class View>
std::vector<ColumnRole> HeaderRoles(CsvParser<View>& parser, CsvRecord& header) {
    if (!parser.Next(header)) {
        return {};
    }
    return MapHeader(header.cells);
}

}  // namespace

namespace exchange {

SourceFormat CsvFormatOf(const InputText& in) {
    // The header is the first record; only that much of the file is decoded here.
    qsizetype end = in.bytes.indexOf('\n');
    const QString head = DecodeText(
        end < 0 ? QByteArrayView(in.bytes) : QByteArrayView(in.bytes).first(end), in.encoding);
    CsvParser<QStringView> parser(head);
    CsvRecord header;
    return FormatOf(HeaderRoles(parser, header));
}

namespace {

template <class View>
ImportResult ReadRecords(View text, const ImportOptions& options) {
    CsvParser<View> parser(text);
    CsvRecord header;
    const std::vector<ColumnRole> roles = HeaderRoles(parser, header);
    const SourceFormat format = FormatOf(roles);
    if (format == SourceFormat::Unknown) {
        return FailedImport(
            SourceFormat::Csv,
            QCoreApplication::translate("CsvReader", "CSV の見出しの行に名前の列がありません"));
    }
    parser.ExpectColumns(roles.size());
    EntryFitter read(format, options);
    CsvRecord rec;
    while (!read.Full() && parser.Next(rec)) {
        read.Add(EntryOf(rec, roles, format == SourceFormat::Csv));
    }
    // No room for the rest: their rows are only told apart, not read into entries.
    while (parser.Next(rec)) {
        read.CountPastFreeSlots(rec.line);
    }
    return read.Finish();
}

}  // namespace

ImportResult ReadCsv(const InputText& in, const ImportOptions& options) {
    // Cells are read as the bytes they are where these are UTF-8 without a byte order mark
    // (which the decoder of the whole text drops at its start only).
    if (in.wellFormed && !HoldsByteOrderMark(in.bytes)) {
        return ReadRecords(QByteArrayView(in.bytes), options);
    }
    const QString text = DecodeText(in.bytes, in.encoding);
    return ReadRecords(QStringView(text), options);
}

}  // namespace exchange

ImportResult ImportCsv(QByteArrayView bytes, const ImportOptions& options) {
    return exchange::ReadCsv(exchange::PrepareInput(bytes), options);
}

}  // namespace qomvar
