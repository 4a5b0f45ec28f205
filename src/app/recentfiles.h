// SPDX-License-Identifier: MIT
#pragma once
// The directory files used last, newest first, for the ﾌｧｲﾙ menu; kept in the settings file.

#include <QString>
#include <QStringList>

namespace qomvar {

class PrivateProfile;

class RecentFiles {
  public:
    static constexpr int kMaxFiles = 8;
    // Stored paths may be this long: far beyond the settings' own 49-byte texts.
    static constexpr int kMaxPathBytes = 4096;

    const QStringList& Paths() const { return paths_; }

    // The file goes to the top under its absolute name, once whatever name it was reached by
    // before; the oldest beyond kMaxFiles drops off.
    void Add(const QString& path);
    void Remove(const QString& path);

  private:
    QStringList paths_;
};

// Section "Recent", keys File1 to File8, each a path in the file system's own encoding (as
// "Devices" holds device paths). A path that would not read back the same (too long, a line
// break in it, a character the encoding lacks) is left out.
RecentFiles ReadRecentFiles(const PrivateProfile& ini);
void WriteRecentFiles(PrivateProfile& ini, const RecentFiles& recent);

}  // namespace qomvar
