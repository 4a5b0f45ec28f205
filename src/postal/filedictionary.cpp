// SPDX-License-Identifier: MIT
#include "postal/filedictionary.h"

#include <QCoreApplication>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "base/readfile.h"

namespace qomvar {
namespace {

// Addresses are often written without their prefecture; the match then tries each of them.
const QStringList kPrefectures = {
    u"北海道"_qs, u"青森県"_qs,   u"岩手県"_qs, u"宮城県"_qs,   u"秋田県"_qs, u"山形県"_qs,
    u"福島県"_qs, u"茨城県"_qs,   u"栃木県"_qs, u"群馬県"_qs,   u"埼玉県"_qs, u"千葉県"_qs,
    u"東京都"_qs, u"神奈川県"_qs, u"新潟県"_qs, u"富山県"_qs,   u"石川県"_qs, u"福井県"_qs,
    u"山梨県"_qs, u"長野県"_qs,   u"岐阜県"_qs, u"静岡県"_qs,   u"愛知県"_qs, u"三重県"_qs,
    u"滋賀県"_qs, u"京都府"_qs,   u"大阪府"_qs, u"兵庫県"_qs,   u"奈良県"_qs, u"和歌山県"_qs,
    u"鳥取県"_qs, u"島根県"_qs,   u"岡山県"_qs, u"広島県"_qs,   u"山口県"_qs, u"徳島県"_qs,
    u"香川県"_qs, u"愛媛県"_qs,   u"高知県"_qs, u"福岡県"_qs,   u"佐賀県"_qs, u"長崎県"_qs,
    u"熊本県"_qs, u"大分県"_qs,   u"宮崎県"_qs, u"鹿児島県"_qs, u"沖縄県"_qs,
};

// The address as the dictionary writes it: one line, no blanks.
QString Compact(QStringView address) {
    // Blanks are dropped inside the text as well as at its ends, the full-width space U+3000 among
    // them, so an address typed over two lines becomes one run of characters.
    QString text;
    text.reserve(address.size());
    for (QChar c : address) {
        if (c != u' ' && c != u'\u3000' && c != u'\t' && c != u'\r' && c != u'\n') {
            text += c;
        }
    }
    return text;
}

// Why a file gave nothing, for the user.
QString ReadFailure(const ReadFileResult& file, qint64 maxBytes) {
    switch (file.status) {
        case ReadFileResult::Status::Missing:
            return QCoreApplication::translate("PostalDictionary", "ファイルがありません。");
        case ReadFileResult::Status::NotRegular:
            return QCoreApplication::translate("PostalDictionary",
                                               "通常のファイルではありません。");
        case ReadFileResult::Status::TooLarge:
            return QCoreApplication::translate("PostalDictionary",
                                               "ファイルが大きすぎます（%1 MB まで）。")
                .arg(maxBytes / (1024 * 1024));
        default:
            return file.error;
    }
}

}  // namespace

FilePostalDictionary::FilePostalDictionary(std::function<std::vector<PostalSource>()> find,
                                           QString noDataMessage, qint64 maxFileBytes)
    : find_(std::move(find)),
      noDataMessage_(std::move(noDataMessage)),
      maxFileBytes_(maxFileBytes) {}

FilePostalDictionary::~FilePostalDictionary() {
    if (background_.joinable()) {
        background_.join();
    }
}

void FilePostalDictionary::PrepareInBackground() {
    if (background_.joinable()) {
        return;
    }
    // A worker rather than an idle moment of the window's thread: the read and the index take
    // 70-110 ms, which would stop the window for as long whenever they ran there.
    background_ = std::thread([this] { static_cast<void>(Load()); });
}

bool FilePostalDictionary::Load() {
    const std::lock_guard<std::mutex> lock(loadLock_);
    if (loaded_) {
        return true;
    }
    const std::vector<PostalSource> sources = find_();
    if (sources.empty()) {
        return false;
    }
    loaded_ = true;
    for (const PostalSource& source : sources) {
        PostalSourceReport report{source, {}};
        std::vector<PostalIndex::Entry> entries;
        const ReadFileResult file = ReadRegularFile(source.path, maxFileBytes_);
        if (!file.ok()) {
            report.read.error = ReadFailure(file, maxFileBytes_);
        } else if (source.kind == PostalSourceKind::KenAll) {
            report.read = ReadKenAll(file.bytes, entries);
        } else {
            report.read = ReadSkkZipcode(file.bytes, entries);
        }
        if (report.read.error.isEmpty() && entries.empty()) {
            report.read.error =
                QCoreApplication::translate("PostalDictionary", "郵便番号が一つもありません。");
        }
        if (report.read.skippedLines > 0) {
            skipped_ +=
                QCoreApplication::translate("PostalDictionary",
                                            "郵便番号の辞書（%1）の %2 行は読めませんでした。\n")
                    .arg(QDir::toNativeSeparators(source.path))
                    .arg(report.read.skippedLines);
        }
        if (!report.read.error.isEmpty()) {
            failures_ += QCoreApplication::translate(
                             "PostalDictionary", "郵便番号の辞書（%1）を読めませんでした。\n%2\n")
                             .arg(QDir::toNativeSeparators(source.path), report.read.error);
        } else {
            indexes_.push_back(PostalIndex::Build(std::move(entries),
                                                  source.kind != PostalSourceKind::SkkOffices));
        }
        reports_.push_back(std::move(report));
    }
    failures_ = failures_.trimmed();
    skipped_ = skipped_.trimmed();
    return true;
}

PostalResult FilePostalDictionary::NothingFound() const {
    PostalResult result;
    if (!failures_.isEmpty()) {
        result.status = PostalStatus::Unreadable;
        result.message = failures_;
    } else {
        // The status keeps its default. Skipped lines are mentioned only when no file failed, as a
        // failed file is the weightier reason for an empty answer.
        result.message = skipped_;
    }
    return result;
}

PostalResult FilePostalDictionary::FindCode(quint32 code) {
    if (!Load()) {
        return {PostalStatus::NoData, noDataMessage_, {}};
    }
    PostalResult result;
    for (const PostalIndex& index : indexes_) {
        // Every index is asked even after a hit, since a code may stand in the towns and the
        // offices. Places keep the order of the sources, and equal ones from two files are not
        // merged.
        std::vector<PostalPlace> places = index.Find(code);
        result.places.insert(result.places.end(), std::make_move_iterator(places.begin()),
                             std::make_move_iterator(places.end()));
    }
    if (result.places.empty()) {
        return NothingFound();
    }
    result.status = PostalStatus::Found;
    return result;
}

PostalResult FilePostalDictionary::FindAddress(QStringView address) {
    if (!Load()) {
        return {PostalStatus::NoData, noDataMessage_, {}};
    }
    const QString text = Compact(address);
    // An address that starts with a prefecture is looked up once per index as it stands; any other
    // is tried with each of the 47 prefectures put before it.
    const bool hasPrefecture =
        std::any_of(kPrefectures.begin(), kPrefectures.end(),
                    [&text](const QString& p) { return text.startsWith(p); });
    PostalResult result;
    // The longest match so far, counted in characters of the user's own text. It is shared by all
    // indexes and prefectures, so a longer match in a later file throws out the places of an
    // earlier one.
    qsizetype best = 0;
    for (const PostalIndex& index : indexes_) {
        for (qsizetype p = 0; p < (hasPrefecture ? 1 : kPrefectures.size()); ++p) {
            const QString prefix = hasPrefecture ? QString() : kPrefectures[p];
            qsizetype length = 0;
            std::vector<PostalPlace> places = index.FindLongestPrefix(prefix + text, &length);
            // Only the prefecture this lookup added is no match.
            length -= prefix.size();
            // For 千代田区千代田1-1 with 東京都 put before it, a match of 東京都千代田区千代田 has length 10, less 3 =
            // 7. A match of the added prefecture alone leaves 0 and is passed over.
            if (places.empty() || length <= 0 || length < best) {
                continue;
            }
            // An equal length falls through and adds to the list, so a town name found in two
            // prefectures gives the places of both.
            if (length > best) {
                result.places.clear();
                best = length;
            }
            result.places.insert(result.places.end(), std::make_move_iterator(places.begin()),
                                 std::make_move_iterator(places.end()));
        }
    }
    if (result.places.empty()) {
        return NothingFound();
    }
    result.status = PostalStatus::Found;
    return result;
}

std::size_t FilePostalDictionary::MemoryBytes() const {
    const std::lock_guard<std::mutex> lock(loadLock_);
    std::size_t bytes = 0;
    for (const PostalIndex& index : indexes_) {
        bytes += index.MemoryBytes();
    }
    return bytes;
}

QString UserPostalFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/qomvar/postal");
}

std::vector<PostalSource> InstalledPostalSources() {
    std::vector<PostalSource> sources;
    // The archive the postal service offers holds the name in capitals; unpackers may not keep it.
    for (const char* name : {"KEN_ALL.CSV", "ken_all.csv", "KEN_ALL.csv"}) {
        const QString path = UserPostalFolder() + u'/' + QLatin1String(name);
        // isFile turns down a folder of that name. The loop ends at the first hit, because on a
        // file system that ignores case the three names are one file, which would otherwise be
        // listed three times.
        if (QFileInfo(path).isFile()) {
            sources.push_back({PostalSourceKind::KenAll, path});
            break;
        }
    }
    const auto skk = [](const char* name) {
        return QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                      QStringLiteral("skk/") + QLatin1String(name));
    };
    // The SKK towns are only a fallback for KEN_ALL: with both listed, a town would come back once
    // from each file. The offices are added in either case.
    if (sources.empty()) {
        if (const QString towns = skk("SKK-JISYO.zipcode"); !towns.isEmpty()) {
            sources.push_back({PostalSourceKind::SkkTowns, towns});
        }
    }
    if (const QString offices = skk("SKK-JISYO.office.zipcode"); !offices.isEmpty()) {
        sources.push_back({PostalSourceKind::SkkOffices, offices});
    }
    return sources;
}

std::unique_ptr<PostalDictionary> OpenInstalledPostalDictionary() {
    const QString message =
        PostalNoDataMessage() +
        QCoreApplication::translate(
            "PostalDictionary",
            "\nskkdic-extra を入れるか、日本郵便の KEN_ALL.CSV を次のフォルダに置いて下さい。\n") +
        QDir::toNativeSeparators(UserPostalFolder());
    return std::make_unique<FilePostalDictionary>(InstalledPostalSources, message);
}

}  // namespace qomvar
