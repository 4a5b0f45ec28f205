// SPDX-License-Identifier: MIT
#include "link/sendstream.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "fake_commport.h"
#include "fixtures.h"
#include "phonebook/directoryfile.h"
#include "phonebook/readingindex.h"
#include "phonebook/sjis.h"

using namespace qomvar;
using qomvar::test::Entry;
using qomvar::test::FakeCommPort;

namespace {

// Every entry's two numbers.
constexpr QStringView kTel =
    u"03-1111-2222\x1f"
    u"090-0000-0000";

const QByteArray kTag =
    R"("i","SCRT","NAME","NAPR","TEL1","ZIPC","ADR1","RMRK","CHK1","CHK2","CHK3","CHK4")"
    "\r\n";

QByteArray Title() {
    return sjis::Literal(
        u"\"T\",\"シークレット\",\"個人名\",\"個人名読み\",\"電話番号\",\"郵便番号\",\"住所\","
        u"\"備考\",\"暑中見舞い\",\"年賀状\",\"お中元\",\"お歳暮\"\r\n");
}

TEST(SendStream, SecretEntriesInReadingOrderWithoutBirthdays) {
    RecordTables t;
    t.Add(Entry(u"佐藤", u"さとう", kTel));
    Record secret = Entry(u"安藤", u"あんどう", kTel, true);
    secret[Field::Birthday] = "19700101";
    t.Add(secret);
    t.Add(Entry(u"削除", u"あ", kTel));
    t.Delete(2);

    const QByteArray expected =
        kTag + Title() +
        sjis::Literal(
            u"\"D\",\"*\",\"安藤\",\"あんどう\",\"03-1111-2222\x1f"
            u"090-0000-0000\",\"\",\"\",\"MEM1:\",\"\",\"\",\"\",\"\"\r\n"
            u"\"D\",\"\",\"佐藤\",\"さとう\",\"03-1111-2222\x1f"
            u"090-0000-0000\",\"\",\"\",\"MEM1:\",\"\",\"\",\"\",\"\"\r\n") +
        "\x1a";
    EXPECT_EQ(SendStreamBytes(t, RebuildReadingIndex(t, true)), expected);
    EXPECT_EQ(SendStreamBytes(t, {}), kTag + Title() + "\x1a");
}

// Drives a sender over a fake port whose buffer drains only when the test says so, and checks
// that every write went into an empty buffer.
struct Harness {
    explicit Harness(int blockSize) { port.outBufferSize = blockSize; }
    // Connects before starting, since a send can finish inside Start, as one whose first write
    // fails does.
    void Start(BlockSender::Source source) {
        QObject::connect(&sender, &BlockSender::Finished, [this](const QString& e) {
            finished = true;
            error = e;
        });
        sender.Start(std::move(source));
    }
    // Drains until finished; false when a write found a non-empty buffer or nothing moves.
    bool RunToEnd() {
        // The guard turns an endless send into a false result; blocks of one byte need about one
        // drain per byte.
        for (int guard = 0; !finished && guard < 100000; ++guard) {
            const qsizetype before = port.writes.size();
            port.Drain();
            if (port.writes.size() > before + 1) {
                return false;  // written without waiting for a drain
            }
            // The drain that ends the send may bring no write, so only an unfinished send counts
            // as stuck.
            if (port.writes.size() == before && !finished) {
                return false;  // drained but stuck
            }
        }
        return finished;
    }
    FakeCommPort port;
    BlockSender sender{port};
    bool finished = false;
    QString error;
};

TEST(BlockSender, WritesWholeBlocksEachIntoAnEmptyBufferAndTheEndAtOnce) {
    RecordTables t;
    for (int i = 0; i < 30; ++i) {
        t.Add(Entry(u"山田花子", u"やまだはなこ", kTel));
    }
    const std::vector<int> order = RebuildReadingIndex(t, true);
    const QByteArray stream = SendStreamBytes(t, order);
    // The stream is 2871 bytes: 200 for the two header lines, 30 records of 89 and the end byte.
    // Blocks of 1 split the double-byte characters; at 4096 the whole stream fits one block.
    for (const int block : {1, 7, 64, 512, 4096}) {
        SCOPED_TRACE(block);
        Harness h(block);
        DirectorySend send(t, order);
        h.Start([&] { return send.Next(); });
        ASSERT_TRUE(h.RunToEnd());
        EXPECT_TRUE(h.error.isEmpty());
        EXPECT_EQ(h.port.written, stream);
        ASSERT_FALSE(h.port.writes.isEmpty());
        for (qsizetype i = 0; i + 1 < h.port.writes.size(); ++i) {
            ASSERT_EQ(h.port.writes[i].size(), block) << i;
        }
        EXPECT_LE(h.port.writes.constLast().size(), block + 2);
        EXPECT_TRUE(h.port.writes.constLast().endsWith('\x1a'));
        EXPECT_EQ(send.RecordsWritten(), 30);
    }
}

TEST(BlockSender, WaitsUntilTheBufferIsEmptyNotMerelyLower) {
    Harness h(16);
    int calls = 0;
    h.Start([&]() -> std::optional<QByteArray> {
        return ++calls == 1 ? std::optional(QByteArray(100, 'x')) : std::nullopt;
    });
    ASSERT_EQ(h.port.writes.size(), 1);
    // 16 bytes are waiting: draining 15 leaves one, which still holds back the next block, and one
    // more lets it go.
    h.port.Drain(15);
    EXPECT_EQ(h.port.writes.size(), 1);
    h.port.Drain(1);
    EXPECT_EQ(h.port.writes.size(), 2);
    ASSERT_TRUE(h.RunToEnd());
    // Without an end marker the tail goes out when the source is exhausted.
    EXPECT_EQ(h.port.written, QByteArray(100, 'x'));
}

TEST(BlockSender, CancelEndsTheCurrentRecordThenSendsTheEndMarker) {
    RecordTables t;
    for (int i = 0; i < 10; ++i) {
        t.Add(Entry(u"山田花子", u"やまだはなこ", kTel));
    }
    const std::vector<int> order = RebuildReadingIndex(t, true);
    Harness h(64);
    DirectorySend send(t, order);
    h.Start([&] { return send.Next(); });
    while (send.RecordsWritten() < 3) {
        h.port.Drain();
    }
    send.Stop();
    h.sender.Cancel();
    // The rest is written at once but the send ends only once it has left the buffer.
    EXPECT_TRUE(h.port.written.endsWith('\x1a'));
    EXPECT_FALSE(h.finished);
    h.port.Drain(1);
    EXPECT_FALSE(h.finished);
    h.port.Drain();
    ASSERT_TRUE(h.finished);
    const qsizetype headerAndRecord = SendStreamBytes(t, {order[0]}).size() - 1;
    const qsizetype record = headerAndRecord - SendStreamBytes(t, {}).size() + 1;
    // Records handed out so far go out whole, then the end marker; nothing after it.
    const int sent = send.RecordsWritten();
    EXPECT_GE(sent, 3);
    EXPECT_LT(sent, 10);
    std::vector<int> firstSent(order.begin(), order.begin() + sent);
    EXPECT_EQ(h.port.written, SendStreamBytes(t, firstSent));
    EXPECT_GT(record, 0);
}

TEST(BlockSender, AFailedWriteEndsTheSendWithTheReason) {
    Harness h(8);
    h.port.writeError = "COM2: device gone";
    int asked = 0;
    // This source never runs dry, so only the write error can end the send. Its 40 bytes more than
    // fill the first block of 8, so one call is enough.
    h.Start([&]() -> std::optional<QByteArray> {
        ++asked;
        return QByteArray(40, 'x');
    });
    EXPECT_TRUE(h.finished);
    EXPECT_EQ(h.error, "COM2: device gone");
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(h.port.written.isEmpty());
}

}  // namespace
