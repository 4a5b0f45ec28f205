// SPDX-License-Identifier: MIT
#include "link/receiveassembler.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "fixtures.h"
#include "phonebook/sjis.h"

using namespace qomvar;
using qomvar::test::S;

namespace {

// One transmission as the organiser might send it: CR LF and bare LF endings, a blank line,
// bytes that never reach the file, a quote inside a value, double-byte text throughout.
QByteArray Stream() {
    return QByteArrayLiteral("\"i\",\"SCRT\",\"NAME\"\r\n") +
           S(u"\"T\",\"シークレット\",\"個人名\"\r\n") + "\n" +
           S(u"\"D\",\"\",\"山田\x1e太郎\"\r\n") + S(u"\"D\",\"*\",\"a\"b表\"\n") + "\x0c\r\n" +
           S(u"\"D\",\"\",\"ソ\"\r\n") + "\x1a";
}

QByteArray ExpectedFile() {
    return QByteArrayLiteral("\"i\",\"SCRT\",\"NAME\"\r\n") +
           S(u"\"T\",\"シークレット\",\"個人名\"\r\n") + S(u"\"D\",\"\",\"山田太郎\"\r\n") +
           S(u"\"D\",\"*\",\"a'b表\"\r\n") + S(u"\"D\",\"\",\"ソ\"\r\n");
}

struct Fed {
    QByteArray file;
    int dataLines = 0;
    bool complete = false;
    int completeAt = -1;  // chunk index where the end was seen
};

Fed FeedChunks(const QByteArray& stream, const std::vector<qsizetype>& cuts) {
    ReceiveAssembler a;
    Fed f;
    qsizetype from = 0;
    std::vector<qsizetype> ends = cuts;
    ends.push_back(stream.size());
    for (std::size_t i = 0; i < ends.size(); ++i) {
        const ReceiveAssembler::Output out =
            a.Feed(QByteArrayView(stream).sliced(from, ends[i] - from));
        f.file += out.fileBytes;
        f.dataLines += out.dataLines;
        if (out.complete && !f.complete) {
            f.complete = true;
            f.completeAt = static_cast<int>(i);
        }
        from = ends[i];
    }
    return f;
}

qsizetype Find(const QByteArray& hay, const QByteArray& needle) {
    const qsizetype at = hay.indexOf(needle);
    EXPECT_GE(at, 0);
    return at;
}

TEST(ReceiveAssembler, EveryChunkingOfOneStreamGivesTheSameWorkFile) {
    const QByteArray stream = Stream();
    const qsizetype lead = Find(stream, S(u"山")) + 1;  // after a lead byte
    const qsizetype crlf = Find(stream, "\r\n") + 1;    // between CR and LF
    const qsizetype kana = Find(stream, S(u"ソ"));      // "ソ" has the trail byte 0x5C
    struct Case {
        const char* name;
        std::vector<qsizetype> cuts;
    };
    std::vector<Case> cases = {
        {"whole", {}},
        {"lead byte ends a chunk", {lead}},
        {"lone lead byte as a chunk", {lead - 1, lead}},
        {"CR LF split", {crlf}},
        {"SUB alone", {stream.size() - 1}},
        {"trail byte alone", {kana + 1, kana + 2}},
        {"empty chunks", {0, 0, lead, lead}},
    };
    std::vector<qsizetype> everyByte;
    for (qsizetype i = 1; i < stream.size(); ++i) {
        everyByte.push_back(i);
    }
    cases.push_back({"every byte", everyByte});
    std::mt19937 rng(7);
    for (int n = 0; n < 20; ++n) {
        std::vector<qsizetype> cuts;
        for (qsizetype at = 0;;) {
            at += std::uniform_int_distribution<qsizetype>(1, 9)(rng);
            if (at >= stream.size()) {
                break;
            }
            cuts.push_back(at);
        }
        cases.push_back({"random", cuts});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Fed f = FeedChunks(stream, c.cuts);
        EXPECT_EQ(f.file, ExpectedFile());
        EXPECT_EQ(f.dataLines, 3);
        EXPECT_TRUE(f.complete);
        EXPECT_EQ(f.completeAt, static_cast<int>(c.cuts.size()));
    }
}

TEST(ReceiveAssembler, ProcessesEachCompleteLine) {
    struct Case {
        QByteArray in;
        QByteArray file;
        int dataLines;
    };
    const Case cases[] = {
        {"\"D\",\"a\"b\",\"c\"\n", "\"D\",\"a'b\",\"c\"\r\n", 1},
        // A quote next to a comma stays, also when the comma is on the other side.
        {"\"D\",\"a\",\"b\"\n", "\"D\",\"a\",\"b\"\r\n", 1},
        {"\"D\",\"\"\"\"\n", "\"D\",\"''\"\r\n", 1},
        // The first and the last character are never changed.
        {"\"\"x\"\"\n", "\"'x'\"\r\n", 0},
        {"\"\n\"\"\n", "\"\r\n\"\"\r\n", 0},
        // Neighbours are characters: a double-byte one before the quote is no comma.
        {S(u"\"D\",\"表\"x\"\n"), S(u"\"D\",\"表'x\"\r\n"), 1},
        {"\x1e\x0c\r\n\n\r\n", "", 0},
        {"\"T\",\"x\"\n\"i\"\nD\nxD\n", "\"T\",\"x\"\r\n\"i\"\r\nD\r\nxD\r\n", 1},
        // The second character counts in characters: after a double-byte first one.
        {S(u"表D\n"), S(u"表D\r\n"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in.toStdString());
        ReceiveAssembler a;
        const ReceiveAssembler::Output out = a.Feed(c.in);
        EXPECT_EQ(out.fileBytes, c.file);
        EXPECT_EQ(out.dataLines, c.dataLines);
        EXPECT_FALSE(out.complete);
    }
}

TEST(ReceiveAssembler, OnlyASubThatStartsALineEndsTheTransmission) {
    ReceiveAssembler a;
    ReceiveAssembler::Output out = a.Feed("\"D\",\"x\x1a\"\n\"D\",\"y\"\x1a");
    EXPECT_FALSE(out.complete);
    EXPECT_EQ(out.fileBytes, "\"D\",\"x\x1a\"\r\n");
    out = a.Feed("\n\r\x1e\x1a\"D\",\"after\"\n");
    EXPECT_TRUE(out.complete);
    // The quote before the SUB has no comma beside it and is no longer the last character.
    EXPECT_EQ(out.fileBytes, "\"D\",\"y'\x1a\r\n");
    EXPECT_TRUE(a.Complete());
    EXPECT_TRUE(a.Feed("\"D\",\"z\"\n").fileBytes.isEmpty());

    // A new transmission starts clean: no partial line or held byte from the last one.
    ReceiveAssembler b;
    b.Feed("partial\x82");
    b.Reset();
    out = b.Feed("\x1a");
    EXPECT_TRUE(out.complete);
    EXPECT_TRUE(out.fileBytes.isEmpty());
}

TEST(ReceiveAssembler, MoreThanTheWorkFileMayHoldEndsAsDamaged) {
    constexpr qsizetype kBound = 20;  // the work file's bytes, CR LF included
    struct Case {
        const char* name;
        QByteArray stream;
        bool damaged;
    };
    const Case cases[] = {
        {"a line that fits exactly", "\"D\",\"0123456789AB\"\n\x1a", false},
        {"one byte more", "\"D\",\"0123456789ABC\"\n\x1a", true},
        {"dropped bytes do not count",
         "\"D\",\"0123\r\x1e\x0c"
         "456789AB\"\r\n\x1a",
         false},
        {"a line that never ends", QByteArray(kBound + 1, 'x'), true},
        {"lines that fit only one by one", "\"D\",\"01\"\n\"D\",\"23\"\n\"D\",\"45\"\n\x1a", true},
    };
    for (const Case& c : cases) {
        for (const bool byteByByte : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (byteByByte ? ", byte by byte" : ""));
            ReceiveAssembler a(kBound);
            QByteArray file;
            bool damaged = false;
            bool complete = false;
            const qsizetype step = byteByByte ? 1 : c.stream.size();
            for (qsizetype at = 0; at < c.stream.size(); at += step) {
                const ReceiveAssembler::Output out =
                    a.Feed(QByteArrayView(c.stream).sliced(at, step));
                file += out.fileBytes;
                damaged = damaged || out.damaged;
                complete = complete || out.complete;
            }
            EXPECT_EQ(damaged, c.damaged);
            EXPECT_EQ(a.Damaged(), c.damaged);
            EXPECT_EQ(complete, !c.damaged);
            EXPECT_LE(file.size(), kBound);
        }
    }
    // Nothing more is taken after the damage.
    ReceiveAssembler a(kBound);
    a.Feed(QByteArray(kBound + 1, 'x'));
    const ReceiveAssembler::Output out = a.Feed("\n\"D\"\n\x1a");
    EXPECT_TRUE(out.fileBytes.isEmpty());
    EXPECT_FALSE(out.complete);
}

}  // namespace
