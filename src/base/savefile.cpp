#include "base/savefile.h"

#include <QSaveFile>

namespace qomvar {

SaveResult SaveWholeFile(const QString& path, QByteArrayView data) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return {false, file.errorString()};
    }
    // commit() renames over the old file even when flushing its buffer failed (a full disk
    // with a file smaller than the buffer), so the write and the flush are checked first.
    if (file.write(data.data(), data.size()) != data.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return {false, reason};
    }
    if (!file.commit()) {
        return {false, file.errorString()};
    }
    return {};
}

}  // namespace qomvar
