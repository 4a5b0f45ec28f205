// CSV (RFC 4180) with a header row: the directory's own titles, or Google Contacts' columns in
// their current ("First Name", "Phonetic Last Name") and older ("Given Name Yomi") sets.
#include <QRegularExpression>
#include <bit>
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
};

// Quoted cells may hold commas, doubled quotes and line breaks (CR LF, LF or CR, all read as
// '\n'). Leniently, a quote inside an unquoted cell is kept, and text after a closing quote is
// added to the cell.
//
// The text is Unicode (QStringView), or bytes that are well-formed UTF-8 (QByteArrayView): the
// delimiters are ASCII, which no other UTF-8 character holds, and a cell is then left
// undecoded (SourceText::utf8) until it is fitted. A cell of one run of the text is a view of
// it; any other is built in a buffer of the parser's that lasts until the next record.
template <class View>
class CsvParser {
  public:
    explicit CsvParser(View text) : t_(text) {}

    bool Next(CsvRecord& record) {
        record.cells.clear();
        buffersUsed_ = 0;
        while (pos_ < t_.size()) {
            record.line = line_;
            ReadRecord(record.cells);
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
    void ConsumeLineEnd() {
        if (t_[pos_] == u'\r' && pos_ + 1 < t_.size() && t_[pos_ + 1] == u'\n') {
            ++pos_;
        }
        ++pos_;
        ++line_;
    }

    void ReadRecord(std::vector<SourceText>& cells) {
        quoted_ = false;
        while (true) {
            Cell cell;
            if (pos_ >= t_.size()) {
                cells.push_back(Finished(cell));
                return;
            }
            if (t_[pos_] == u'"') {
                quoted_ = true;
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
                    Built(cell).append(decltype(c)(u'\n'));
                    ConsumeLineEnd();
                    run = pos_;
                }
                if (run >= 0) {  // no closing quote: the rest of the text
                    Append(cell, t_.sliced(run, pos_ - run));
                }
            }
            const qsizetype start = pos_;
            while (pos_ < t_.size() && t_[pos_] != u',' && !AtLineEnd()) {
                ++pos_;
            }
            if (pos_ > start) {
                Append(cell, t_.sliced(start, pos_ - start));
            }
            cells.push_back(Finished(cell));
            if (pos_ >= t_.size()) {
                return;
            }
            if (t_[pos_] == u',') {
                ++pos_;
                if (pos_ >= t_.size()) {
                    cells.emplace_back();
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
    YomiFull,
    GivenYomi,
    MiddleYomi,
    FamilyYomi,
    Org,
    Sensitivity,
    Labels,
    AddressPart,  // index: the ADR component (0 PO box .. 6 country), 7 the formatted address
    OtherAddress,
};

struct ColumnRole {
    Column column = Column::Unknown;
    int index = 0;
    QString title;  // as the header writes it
};

// Columns only the directory's own titles give (Google's phones map to Tel as well).
bool IsOwnColumn(Column c) {
    return c == Column::Name || c == Column::Reading || c == Column::PostalCode ||
           c == Column::Address || c == Column::Mark || c == Column::Secret;
}

ColumnRole RoleOf(const QString& header) {
    ColumnRole role;
    role.title = header;
    const QString h = header.trimmed();
    struct Named {
        QStringView title;
        Column column;
        int index;
    };
    static const Named kNamed[] = {
        // The directory's own titles (the check list writes the first mark without its last
        // kana).
        {SpecOf(Field::Name).fileTitle, Column::Name, 0},
        {SpecOf(Field::Napr).fileTitle, Column::Reading, 0},
        {SpecOf(Field::Tel1).fileTitle, Column::Tel, 0},
        {SpecOf(Field::Zipc).fileTitle, Column::PostalCode, 0},
        {SpecOf(Field::Adr1).fileTitle, Column::Address, 0},
        {SpecOf(Field::Rmrk).fileTitle, Column::Remark, 0},
        {SpecOf(Field::Chk1).fileTitle, Column::Mark, 0},
        {SpecOf(Field::Chk1).formCaption, Column::Mark, 0},
        {SpecOf(Field::Chk2).fileTitle, Column::Mark, 1},
        {SpecOf(Field::Chk3).fileTitle, Column::Mark, 2},
        {SpecOf(Field::Chk4).fileTitle, Column::Mark, 3},
        {SpecOf(Field::Scrt).fileTitle, Column::Secret, 0},
        // Google Contacts, current set.
        {u"First Name", Column::Given, 0},
        {u"Middle Name", Column::Middle, 0},
        {u"Last Name", Column::Family, 0},
        {u"Phonetic First Name", Column::GivenYomi, 0},
        {u"Phonetic Middle Name", Column::MiddleYomi, 0},
        {u"Phonetic Last Name", Column::FamilyYomi, 0},
        {u"Organization Name", Column::Org, 0},
        {u"Labels", Column::Labels, 0},
        // Google Contacts, older set.
        {u"Name", Column::FullName, 0},
        {u"Given Name", Column::Given, 0},
        {u"Additional Name", Column::Middle, 0},
        {u"Family Name", Column::Family, 0},
        {u"Yomi Name", Column::YomiFull, 0},
        {u"Given Name Yomi", Column::GivenYomi, 0},
        {u"Additional Name Yomi", Column::MiddleYomi, 0},
        {u"Family Name Yomi", Column::FamilyYomi, 0},
        {u"Organization 1 - Name", Column::Org, 0},
        {u"Group Membership", Column::Labels, 0},
        {u"Sensitivity", Column::Sensitivity, 0},
        // Both.
        {u"Name Prefix", Column::Prefix, 0},
        {u"Name Suffix", Column::Suffix, 0},
        {u"Notes", Column::Remark, 0},
    };
    for (const Named& n : kNamed) {
        if (h.compare(n.title, Qt::CaseInsensitive) == 0) {
            role.column = n.column;
            role.index = n.index;
            return role;
        }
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
        if (role.column == Column::OtherAddress) {
            role.title = QStringLiteral("Address %1").arg(number);
        }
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
            r.title = QStringLiteral("%1列目").arg(i + 1);
        }
        roles.push_back(r);
    }
    return roles;
}

SourceFormat FormatOf(const std::vector<ColumnRole>& roles) {
    bool own = false, google = false, named = false;
    for (const ColumnRole& r : roles) {
        named = named || NamesSomeone(r.column);
        if (IsOwnColumn(r.column)) {
            own = true;
        } else if (r.column != Column::Unknown && r.column != Column::Remark &&
                   r.column != Column::Tel) {
            google = true;
        }
    }
    if (!named) {
        return SourceFormat::Unknown;
    }
    return own ? SourceFormat::Csv : (google ? SourceFormat::GoogleCsv : SourceFormat::Unknown);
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

IncomingEntry EntryOf(const CsvRecord& rec, const std::vector<ColumnRole>& roles) {
    IncomingEntry e;
    e.line = rec.line;
    const int line = rec.line;
    QString fullName, given, middle, family, prefix, suffix;
    QString yomiFull, givenYomi, middleYomi, familyYomi, org;
    QString orgTitle;
    std::array<QString, 8> adr;
    SourceText remark;  // one cell as it stands; several joined, one per line
    bool remarks = false;
    auto single = [&](SourceText& field, const SourceText& value, const QString& title) {
        if (field.IsEmpty()) {
            field = value;
            field.line = line;
        } else {
            e.NotKept(title, line);
        }
    };
    for (std::size_t i = 0; i < rec.cells.size(); ++i) {
        const SourceText& cell = rec.cells[i];
        if (cell.IsEmpty()) {
            continue;
        }
        // Columns that only some files have read the text decoded.
        const auto text = [&] { return cell.Text(); };
        if (i >= roles.size()) {
            e.NotKept(QStringLiteral("%1列目").arg(i + 1), line);
            continue;
        }
        const ColumnRole& r = roles[i];
        switch (r.column) {
            case Column::Unknown:
            case Column::OtherAddress:
                e.NotKept(r.title, line);
                break;
            case Column::Ignore:
                break;
            case Column::Name:
                single(e.name, cell, r.title);
                break;
            case Column::Reading:
                single(e.reading, cell, r.title);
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
                single(e.postalCode, cell, r.title);
                break;
            case Column::Address:
                single(e.address, cell, r.title);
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
                single(e.marks[static_cast<std::size_t>(r.index)], cell, r.title);
                break;
            case Column::Secret: {
                static const QStringList kYes = {QStringLiteral("*"),   QStringLiteral("○"),
                                                 QStringLiteral("1"),   QStringLiteral("TRUE"),
                                                 QStringLiteral("YES"), QStringLiteral("はい")};
                const QString v = text();
                const QString s = v.trimmed().toUpper();
                if (kYes.contains(s)) {
                    e.secret = true;
                } else if (!s.isEmpty()) {
                    e.Note(Kind::BadValue, line, r.title, v.trimmed());
                }
                break;
            }
            case Column::FullName:
                fullName = text();
                break;
            case Column::Given:
                given = text();
                break;
            case Column::Middle:
                middle = text();
                break;
            case Column::Family:
                family = text();
                break;
            case Column::Prefix:
                prefix = text();
                break;
            case Column::Suffix:
                suffix = text();
                break;
            case Column::YomiFull:
                yomiFull = text();
                break;
            case Column::GivenYomi:
                givenYomi = text();
                break;
            case Column::MiddleYomi:
                middleYomi = text();
                break;
            case Column::FamilyYomi:
                familyYomi = text();
                break;
            case Column::Org:
                org = text();
                orgTitle = r.title;
                break;
            case Column::Sensitivity: {
                const QString s = text().trimmed().toLower();
                e.secret = e.secret || s == u"private" || s == u"confidential";
                break;
            }
            case Column::Labels: {
                // Groups written "* myContacts" are Google's own, not the user's.
                for (const QString& label : text().split(QStringLiteral(" ::: "))) {
                    if (!label.trimmed().isEmpty() && !label.trimmed().startsWith(u'*')) {
                        e.NotKept(r.title, line);
                        break;
                    }
                }
                break;
            }
            case Column::AddressPart:
                adr[static_cast<std::size_t>(r.index)] = text();
                break;
        }
    }

    if (e.name.IsBlank()) {
        QString composed = fullName.trimmed().isEmpty()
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
    if (e.reading.IsEmpty()) {
        const QString reading = yomiFull.trimmed().isEmpty()
                                    ? exchange::JoinNameParts({familyYomi, middleYomi, givenYomi})
                                    : yomiFull;
        e.reading = {reading, line};
    }
    if (e.postalCode.IsEmpty()) {
        e.postalCode = {adr[5], line};
    }
    if (e.address.IsEmpty()) {
        const QString composed = exchange::ComposeAddress(std::span(adr).first(7));
        e.address = {composed.isEmpty() ? adr[7] : composed, line};
    }
    e.remark = std::move(remark);
    e.remark.line = line;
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
        return FailedImport(SourceFormat::Csv,
                            QStringLiteral("CSV の見出しの行に名前の列がありません"));
    }
    EntryFitter read(format, options);
    CsvRecord rec;
    while (parser.Next(rec)) {
        read.Add(EntryOf(rec, roles));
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
