#include <QFile>
// A QFile named in a comment opens nothing.
QByteArray Bypass(const QString& path) {
    QFile file(path);
    const QByteArray name = QFile::encodeName(path);
    std::ifstream in(name.constData());
    FILE* f = fopen(name.constData(), "rb");
    return port_.open(QIODevice::ReadOnly) ? QByteArray() : name;
}
