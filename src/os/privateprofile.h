// SPDX-License-Identifier: MIT
#pragma once
// The settings file: an INI file read and written with Windows private-profile semantics, over
// raw bytes (the file is Shift-JIS; values are never decoded).
//
// Reading rules
// - Lines end at CR LF, a lone LF or a lone CR. A line whose first non-blank byte is '['
//   starts a section (name up to the last ']'); ';' starts a comment; "key=value" is a key;
//   any other line is kept but means nothing.
// - Section and key names compare ASCII case-insensitively, ignoring surrounding blanks.
// - Duplicates: the first section of a name counts, and in it the first line of a key; later
//   duplicates stay in the file untouched and are never read.
// - A value loses its surrounding blanks and then one pair of matching surrounding quotes
//   ('...' or "..."); a NUL byte ends it.
// - A file that cannot be opened, is not a regular file or is larger than kMaxFileBytes holds
//   no values, and Save refuses to replace it so that nothing the user had is destroyed.
//
// Writing rules
// - Only the bytes of the value written change: every other line, comment, blank line, key
//   spelling and line ending stays byte for byte. A new key goes after the last key of its
//   section, a new section at the end of the file.
// - A value is cut at its first CR, LF or NUL (it could not be read back and would inject
//   lines), and is quoted when reading would otherwise change it (surrounding blanks or quotes).

#include <QByteArray>
#include <QString>

namespace qomvar {

// Path of the settings file: startDir, then "/" unless startDir already ends in "/" or "\",
// then "qomvar.ini".
QString SettingsFilePath(const QString& startDir);

class PrivateProfile {  // Windows private-profile semantics over one INI file
  public:
    // A settings file is a few hundred bytes; anything beyond this is not one.
    static constexpr qint64 kMaxFileBytes = qint64{1} << 20;
    // Texts are read into a 50-byte buffer with its terminating NUL.
    static constexpr int kMaxTextBytes = 49;

    explicit PrivateProfile(QString path);  // reads the file now; missing or damaged: no values
    const QString& Path() const;

    // 16-bit integer: leading blanks skipped, then an optional sign and decimal digits up to
    // the first other byte; 0 when missing or non-numeric. Numbers beyond 16 bits saturate at
    // -32768 and 32767 (wrapping would turn a large window position into a wrong small one).
    int ReadInt(const QString& section, const QString& key) const;
    // At most 49 bytes (a 50-byte buffer), never ending in half a double-byte character; an
    // empty or missing value is the empty text.
    QByteArray ReadText(const QString& section, const QString& key) const;
    // The same with a larger buffer, for keys of our own whose values (device paths such as
    // /dev/serial/by-id/…) outgrow 49 bytes.
    QByteArray ReadText(const QString& section, const QString& key, int maxBytes) const;

    // Written as decimal text without a leading blank, held to 16 bits as ReadInt reads it.
    void WriteInt(const QString& section, const QString& key, int value);
    void WriteText(const QString& section, const QString& key, const QByteArray& value);

    // Writes the file (creating it on first write) keeping every other section, key and comment
    // in place; atomic (SaveWholeFile). False with *error = reason when it cannot be written. With
    // nothing written since the last save the file is left alone.
    [[nodiscard]] bool Save(QString* error);

  private:
    struct KeyLine;
    KeyLine FindKey(const QByteArray& section, const QByteArray& key) const;
    QByteArray RawValue(const QString& section, const QString& key) const;

    QString path_;
    QByteArray data_;          // the whole file, as read and then as edited
    QByteArray lineEnding_;    // for lines we add: the file's own, else CR LF
    bool unreadable_ = false;  // the file exists but could not be taken in
    bool changed_ = false;
};

}  // namespace qomvar
