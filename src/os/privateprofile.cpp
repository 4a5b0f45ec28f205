// SPDX-License-Identifier: MIT
#include "os/privateprofile.h"

#include <QCoreApplication>

#include <algorithm>

#include "base/readfile.h"
#include "base/savefile.h"

namespace qomvar {

QString SettingsFilePath(const QString& startDir) {
    const bool hasSeparator = startDir.endsWith(u'/') || startDir.endsWith(u'\\');
    return startDir + (hasSeparator ? QString() : QStringLiteral("/")) +
           QStringLiteral("qomvar.ini");
}

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// First byte of a Shift-JIS double-byte character.
bool IsLeadByte(char c) {
    const auto b = static_cast<unsigned char>(c);
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

struct Span {
    qsizetype begin = 0;
    qsizetype end = 0;
};

// One line of the file: its text [begin, textEnd) and its ending up to next.
struct Line {
    qsizetype begin;
    qsizetype textEnd;
    qsizetype next;
};

// Lines end at CR LF, a lone LF or a lone CR, as directory files do.
Line LineAt(const QByteArray& d, qsizetype pos) {
    const char* base = d.constData();
    const char* end = base + d.size();
    const char* at = std::find_if(base + pos, end, [](char c) { return c == '\r' || c == '\n'; });
    if (at == end) {
        return {pos, d.size(), d.size()};
    }
    const qsizetype textEnd = at - base;
    const bool crlf = *at == '\r' && at + 1 < end && at[1] == '\n';
    return {pos, textEnd, textEnd + (crlf ? 2 : 1)};
}

Span Trimmed(const QByteArray& d, Span s) {
    while (s.begin < s.end && IsBlank(d[s.begin])) {
        ++s.begin;
    }
    while (s.end > s.begin && IsBlank(d[s.end - 1])) {
        --s.end;
    }
    return s;
}

enum class LineKind { Other, Section, Key };

struct Parsed {
    LineKind kind = LineKind::Other;
    Span name;
    qsizetype valueBegin = 0;  // keys: just after the '='
};

Parsed Classify(const QByteArray& d, const Line& line) {
    const Span text = Trimmed(d, {line.begin, line.textEnd});
    if (text.begin == text.end || d[text.begin] == ';') {
        return {};
    }
    const char* base = d.constData();
    if (d[text.begin] == '[') {
        // Up to the last ']': a trail byte of a double-byte character may be ']'.
        const char* first = base + text.begin + 1;
        const char* last = base + text.end;
        const auto close =
            std::find(std::make_reverse_iterator(last), std::make_reverse_iterator(first), ']');
        const qsizetype nameEnd =
            close == std::make_reverse_iterator(first) ? text.end : (close.base() - 1) - base;
        return {LineKind::Section, Trimmed(d, {text.begin + 1, nameEnd}), 0};
    }
    const char* eq = std::find(base + text.begin, base + text.end, '=');
    if (eq == base + text.end) {
        return {};
    }
    const Span name = Trimmed(d, {text.begin, eq - base});
    if (name.begin == name.end) {
        return {};
    }
    return {LineKind::Key, name, (eq - base) + 1};
}

bool NameEquals(const QByteArray& d, Span name, const QByteArray& wanted) {
    if (name.end - name.begin != wanted.size()) {
        return false;
    }
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (fold(d[name.begin + i]) != fold(wanted[i])) {
            return false;
        }
    }
    return true;
}

// Names are the program's own ASCII constants.
QByteArray NameBytes(const QString& name) {
    return name.toUtf8();
}

// What a reader sees of the raw bytes after the '='.
QByteArray ValueOf(const QByteArray& raw) {
    QByteArray v = raw.left(raw.indexOf('\0') < 0 ? raw.size() : raw.indexOf('\0'));
    const Span t = Trimmed(v, {0, v.size()});
    v = v.mid(t.begin, t.end - t.begin);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        v = v.mid(1, v.size() - 2);
    }
    return v;
}

// The bytes to store so that ValueOf gives the value back.
QByteArray StoredForm(const QByteArray& value) {
    qsizetype cut = value.size();
    for (const char stop : {'\r', '\n', '\0'}) {
        const qsizetype at = value.indexOf(stop);
        if (at >= 0) {
            cut = std::min(cut, at);
        }
    }
    QByteArray v = value.left(cut);
    const bool quoted =
        v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front();
    if (!v.isEmpty() && (IsBlank(v.front()) || IsBlank(v.back()) || quoted)) {
        v = '"' + v + '"';
    }
    return v;
}

// Length of the longest prefix within max bytes that does not split a double-byte character.
qsizetype CharSafeLength(const QByteArray& v, qsizetype max) {
    qsizetype i = 0;
    while (i < v.size()) {
        const qsizetype step = (IsLeadByte(v[i]) && i + 1 < v.size()) ? 2 : 1;
        if (i + step > max) {
            break;
        }
        i += step;
    }
    return i;
}

}  // namespace

struct PrivateProfile::KeyLine {
    bool sectionFound = false;
    bool keyFound = false;
    qsizetype insertAt = 0;  // a new key of the section goes here
    Span value;              // of the key found, up to the line ending
};

PrivateProfile::PrivateProfile(QString path) : path_(std::move(path)) {
    // A FIFO or device would block or never end; a huge file is not a settings file.
    ReadFileResult file = ReadRegularFile(path_, kMaxFileBytes);
    if (file.ok()) {
        data_ = std::move(file.bytes);
    } else {
        unreadable_ = file.status != ReadFileResult::Status::Missing;
    }
    const Line first = LineAt(data_, 0);
    lineEnding_ = first.textEnd == first.next
                      ? QByteArray("\r\n")
                      : data_.mid(first.textEnd, first.next - first.textEnd);
}

const QString& PrivateProfile::Path() const {
    return path_;
}

PrivateProfile::KeyLine PrivateProfile::FindKey(const QByteArray& section,
                                                const QByteArray& key) const {
    KeyLine found;
    for (qsizetype pos = 0; pos < data_.size();) {
        const Line line = LineAt(data_, pos);
        pos = line.next;
        const Parsed p = Classify(data_, line);
        if (p.kind == LineKind::Section) {
            if (found.sectionFound) {
                break;  // the first section of the name is the one that counts
            }
            if (NameEquals(data_, p.name, section)) {
                found.sectionFound = true;
                found.insertAt = line.next;
            }
        } else if (p.kind == LineKind::Key && found.sectionFound) {
            if (NameEquals(data_, p.name, key)) {
                found.keyFound = true;
                found.value = {p.valueBegin, line.textEnd};
                return found;
            }
            found.insertAt = line.next;
        }
    }
    return found;
}

QByteArray PrivateProfile::RawValue(const QString& section, const QString& key) const {
    const KeyLine k = FindKey(NameBytes(section), NameBytes(key));
    if (!k.keyFound) {
        return {};
    }
    return data_.mid(k.value.begin, k.value.end - k.value.begin);
}

int PrivateProfile::ReadInt(const QString& section, const QString& key) const {
    const QByteArray v = ValueOf(RawValue(section, key));
    qsizetype i = 0;
    bool negative = false;
    if (i < v.size() && (v[i] == '+' || v[i] == '-')) {
        negative = v[i] == '-';
        ++i;
    }
    long magnitude = 0;
    for (; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i) {
        magnitude = std::min<long>(magnitude * 10 + (v[i] - '0'), 32768);
    }
    return negative ? static_cast<int>(-magnitude) : static_cast<int>(std::min(magnitude, 32767L));
}

QByteArray PrivateProfile::ReadText(const QString& section, const QString& key) const {
    return ReadText(section, key, kMaxTextBytes);
}

QByteArray PrivateProfile::ReadText(const QString& section, const QString& key,
                                    int maxBytes) const {
    const QByteArray v = ValueOf(RawValue(section, key));
    return v.left(CharSafeLength(v, maxBytes));
}

void PrivateProfile::WriteInt(const QString& section, const QString& key, int value) {
    WriteText(section, key, QByteArray::number(std::clamp(value, -32768, 32767)));
}

void PrivateProfile::WriteText(const QString& section, const QString& key,
                               const QByteArray& value) {
    const QByteArray sectionName = NameBytes(section);
    const QByteArray keyName = NameBytes(key);
    const QByteArray stored = StoredForm(value);
    const KeyLine k = FindKey(sectionName, keyName);
    if (k.keyFound) {
        // Keep the blanks after the '=' so the line changes no more than its value.
        qsizetype begin = k.value.begin;
        while (begin < k.value.end && IsBlank(data_[begin])) {
            ++begin;
        }
        if (data_.mid(begin, k.value.end - begin) == stored) {
            return;
        }
        data_.replace(begin, k.value.end - begin, stored);
    } else {
        // The last line may lack its ending; it needs one before anything follows it.
        const qsizetype at = k.sectionFound ? k.insertAt : data_.size();
        const bool lastLineEnded = data_.endsWith('\n') || data_.endsWith('\r');
        QByteArray added =
            (at == data_.size() && !data_.isEmpty() && !lastLineEnded) ? lineEnding_ : QByteArray();
        if (!k.sectionFound) {
            added += '[' + sectionName + ']' + lineEnding_;
        }
        added += keyName + '=' + stored + lineEnding_;
        data_.insert(at, added);
    }
    changed_ = true;
}

bool PrivateProfile::Save(QString* error) {
    auto fail = [error](const QString& reason) {
        if (error != nullptr) {
            *error = reason;
        }
        return false;
    };
    if (!changed_) {
        return true;
    }
    if (unreadable_) {
        return fail(QCoreApplication::translate(
            "Settings", "設定ファイルを読み込めなかったため、書き換えませんでした。"));
    }
    const SaveResult saved = SaveWholeFile(path_, data_);
    if (!saved.ok) {
        return fail(saved.error);
    }
    changed_ = false;
    return true;
}

}  // namespace qomvar
