// SPDX-License-Identifier: MIT
#pragma once
// The postal-code dictionary over data files: read and indexed at the first lookup, or before it
// on a thread of its own, then kept for the life of the process.

#include <QString>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "postal/postaldictionary.h"
#include "postal/postalindex.h"
#include "postal/postalreaders.h"

namespace qomvar {

enum class PostalSourceKind {
    SkkTowns,    // SKK-JISYO.zipcode
    SkkOffices,  // SKK-JISYO.office.zipcode
    KenAll,      // the postal service's KEN_ALL.CSV
};

struct PostalSource {
    PostalSourceKind kind;
    QString path;
};

struct PostalSourceReport {
    PostalSource source;
    PostalReadReport read;
};

// The largest data file read. The files are a few MB (KEN_ALL.CSV about 12 MB); a larger one
// is no postal data and would only fill the memory, the whole file being read at once.
constexpr qint64 kMaxPostalFileBytes = 64LL * 1024 * 1024;

class FilePostalDictionary : public PostalDictionary {
  public:
    // find names the files to read, towns first; it is asked again at the next lookup for as
    // long as it names none. noDataMessage is what the user reads then. A file of more than
    // maxFileBytes (whole MB) is not read.
    FilePostalDictionary(std::function<std::vector<PostalSource>()> find, QString noDataMessage,
                         qint64 maxFileBytes = kMaxPostalFileBytes);
    // Waits for a read in the background to end.
    ~FilePostalDictionary() override;
    FilePostalDictionary(const FilePostalDictionary&) = delete;
    FilePostalDictionary& operator=(const FilePostalDictionary&) = delete;

    PostalResult FindCode(quint32 code) override;
    PostalResult FindAddress(QStringView address) override;
    // Reads and indexes the files on a thread of its own (find too is asked there); once only.
    void PrepareInBackground() override;

    // What the files gave (empty before the first lookup; read it after one).
    const std::vector<PostalSourceReport>& Reports() const { return reports_; }
    // Bytes the indexes hold.
    std::size_t MemoryBytes() const;

  private:
    // Reads the sources once; false when there are none. A lookup that comes while the
    // background read runs waits for it here, on its lock.
    [[nodiscard]] bool Load();
    // Unreadable when some file failed, else NotFound, saying how many lines of the files
    // could not be read.
    PostalResult NothingFound() const;

    std::function<std::vector<PostalSource>()> find_;
    QString noDataMessage_;
    qint64 maxFileBytes_;
    // Held while the sources are read, and while a lookup asks whether they have been.
    mutable std::mutex loadLock_;
    std::thread background_;
    bool loaded_ = false;
    std::vector<PostalIndex> indexes_;
    std::vector<PostalSourceReport> reports_;
    QString failures_;  // the user's text for the files that could not be read
    QString skipped_;   // and for the lines that are no entry
};

// Where a user places KEN_ALL.CSV: "qomvar/postal" in the user's data folder
// ($XDG_DATA_HOME, ~/.local/share on Linux; %LOCALAPPDATA% on Windows).
QString UserPostalFolder();

// KEN_ALL.CSV from the user's folder, else SKK-JISYO.zipcode; then SKK-JISYO.office.zipcode. The
// SKK files are looked for in "skk" under the system's data folders (/usr/share/skk on Debian).
std::vector<PostalSource> InstalledPostalSources();

std::unique_ptr<PostalDictionary> OpenInstalledPostalDictionary();

}  // namespace qomvar
