// SPDX-License-Identifier: MIT
// One picture per layout is kept in tests/data/print (the README shows the postcard). The test
// renders the layout again and compares: a change in how the pages look fails until the
// pictures are looked at and written anew with QOMVAR_UPDATE_PRINT_REFERENCE=1.
#include <gtest/gtest.h>

#include <QPrinter>

#include "phonebook/directoryfile.h"
#include "phonebook/readingindex.h"
#include "phonebook/sjis.h"
#include "print/listlayout.h"
#include "print/postcardlayout.h"
#include "print_fixture.h"

using namespace qomvar;
using namespace qomvar::test;

namespace {

constexpr int kDpi = 100;

// Share of the pixels whose grey differs by more than a quarter of the scale.
double DifferentShare(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) {
        return 1.0;
    }
    qint64 different = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar* la = a.constScanLine(y);
        const uchar* lb = b.constScanLine(y);
        for (int x = 0; x < a.width(); ++x) {
            different += std::abs(la[x] - lb[x]) > 64 ? 1 : 0;
        }
    }
    return static_cast<double>(different) / (static_cast<double>(a.width()) * a.height());
}

void CompareWithReference(const QString& pdf, const QString& name) {
    const QImage page = Rasterise(pdf, 1, kDpi);
    const QString path = QStringLiteral(QOMVAR_PRINT_REFERENCE "/") + name;
    if (qEnvironmentVariableIsSet("QOMVAR_UPDATE_PRINT_REFERENCE")) {
        ASSERT_TRUE(page.save(path));
        return;
    }
    const QImage reference = QImage(path).convertToFormat(QImage::Format_Grayscale8);
    ASSERT_FALSE(reference.isNull()) << path.toStdString();
    EXPECT_LT(DifferentShare(page, reference), 0.002) << name.toStdString() << " has changed";
}

RecordTables Sample() {
    RecordTables tables;
    EXPECT_TRUE(ReadDirectoryFile(tables, QStringLiteral(QOMVAR_SAMPLES "/sample.TXT")).ok());
    return tables;
}

TEST(Reference, AddressListOfTheSampleDirectory) {
    const RecordTables tables = Sample();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
    QPrinter metrics(QPrinter::HighResolution);
    ASSERT_TRUE(RenderPdf(AddressListLayout(tables, RebuildReadingIndex(tables, false),
                                            QStringLiteral("sample.TXT"), &metrics),
                          QPageSize::A4, pdf));
    CompareWithReference(pdf, QStringLiteral("addresslist.png"));
}

TEST(Reference, PostcardWithTheSender) {
    const RecordTables tables = Sample();
    int ishida = -1;
    for (int i = 0; i < tables.Count(); ++i) {
        if (tables.At(i)[Field::Reading] == sjis::Literal(u"いしだ")) {
            ishida = i;
        }
    }
    ASSERT_GE(ishida, 0);
    PrintOptions options;
    options.sender = {true, sjis::Literal(u"鈴木 一郎"), "100-0005",
                      sjis::Literal(u"東京都千代田区丸の内1-2-3\x1f丸の内ハイツ501")};
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("card.pdf"));
    ASSERT_TRUE(RenderPdf(PostcardLayout(tables, {ishida}, options), QPageSize::Postcard, pdf));
    CompareWithReference(pdf, QStringLiteral("postcard.png"));
}

}  // namespace
