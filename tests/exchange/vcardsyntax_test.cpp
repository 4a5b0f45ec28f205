// SPDX-License-Identifier: MIT
// The vCard syntax on its own: what a file's lines come to as properties (name, parameters,
// value), and what a value's escapes and components are in each version.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <string>
#include <vector>

#include "exchange/vcardsyntax.h"

using namespace qomvar::exchange::vcard;

namespace {

struct ReadProperty {
    int line = 0;
    std::string name;
    std::string params;  // "NAME=value|NAME=value" as ForEachParam gives them
    std::string value;
};

// Every logical line of text: a property as above, "(blank)" or "(no property)" as its name.
std::vector<ReadProperty> PropertiesOf(const QByteArray& text) {
    PropertyReader reader(text);
    std::vector<ReadProperty> out;
    Property p;
    int number = 0;
    for (PropertyReader::Line kind; (kind = reader.Next(p, number)) != PropertyReader::Line::End;) {
        ReadProperty r;
        r.line = number;
        if (kind == PropertyReader::Line::Blank) {
            r.name = "(blank)";
        } else if (kind == PropertyReader::Line::NotAProperty) {
            r.name = "(no property)";
        } else {
            r.name = p.name.toByteArray().toStdString();
            p.ForEachParam([&](QByteArrayView n, QByteArrayView v) {
                r.params += (r.params.empty() ? "" : "|") + n.toByteArray().toStdString() + "=" +
                            v.toByteArray().toStdString();
                return false;
            });
            r.value = p.value.toByteArray().toStdString();
        }
        out.push_back(r);
    }
    return out;
}

struct LinesCase {
    const char* what;
    QByteArray text;
    std::vector<ReadProperty> expected;
};

TEST(VCardPropertyReader, LinesBecomeNamesParametersAndValues) {
    const std::vector<LinesCase> cases = {
        {"line ends of every kind",
         "FN:a\r\nN:b\nTEL:c\rNOTE:d",
         {{1, "FN", "", "a"}, {2, "N", "", "b"}, {3, "TEL", "", "c"}, {4, "NOTE", "", "d"}}},
        {"folded with a space and with a tab, which go",
         "NOTE:one\r\n two\r\n\tthree\r\nFN:x\r\n",
         {{1, "NOTE", "", "onetwothree"}, {4, "FN", "", "x"}}},
        {"a group goes, the name stays as written",
         "item1.TEL;TYPE=CELL:090\r\nitem2.X-ABLabel:mobile\r\n",
         {{1, "TEL", "TYPE=CELL", "090"}, {2, "X-ABLabel", "", "mobile"}}},
        {"a dot after the parameters is no group",
         "TEL;X-A=b.c:1.2\r\n",
         {{1, "TEL", "X-A=b.c", "1.2"}}},
        {"a quoted parameter holds a colon and a semicolon",
         "ADR;LABEL=\"a:b;c\";TYPE=home:;;street\r\n",
         {{1, "ADR", "LABEL=a:b;c|TYPE=home", ";;street"}}},
        {"2.1 bare values are encodings or types",
         "TEL;HOME;VOICE:1\r\nNOTE;QUOTED-PRINTABLE;CHARSET=SHIFT_JIS:x\r\n"
         "PHOTO;base64:AAAA\r\n",
         {{1, "TEL", "TYPE=HOME|TYPE=VOICE", "1"},
          {2, "NOTE", "ENCODING=QUOTED-PRINTABLE|CHARSET=SHIFT_JIS", "x"},
          {3, "PHOTO", "ENCODING=base64", "AAAA"}}},
        {"a value keeps its colons and blanks", "NOTE: a:b \r\n", {{1, "NOTE", "", " a:b "}}},
        {"soft line breaks join the next lines as they stand",
         "NOTE;ENCODING=QUOTED-PRINTABLE:=E5=B1=\r\n=B1=E7=\r\n=94=B0\r\nFN:x\r\n",
         {{1, "NOTE", "ENCODING=QUOTED-PRINTABLE", "=E5=B1=B1=E7=94=B0"}, {4, "FN", "", "x"}}},
        {"a soft line break stops at the end of the card",
         "NOTE;QUOTED-PRINTABLE:abc=\r\nEND:VCARD\r\n",
         {{1, "NOTE", "ENCODING=QUOTED-PRINTABLE", "abc="}, {2, "END", "", "VCARD"}}},
        {"a value ending in = without quoted-printable is not joined",
         "NOTE:a=\r\nFN:x\r\n",
         {{1, "NOTE", "", "a="}, {2, "FN", "", "x"}}},
        {"blank lines and lines without a colon",
         " \t\r\n\r\nno colon\r\nX;P=\"a:b\"\r\nFN:a\r\n",
         {{1, "(blank)", "", ""},
          {2, "(blank)", "", ""},
          {3, "(no property)", "", ""},
          {4, "(no property)", "", ""},
          {5, "FN", "", "a"}}},
    };
    for (const LinesCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<ReadProperty> got = PropertiesOf(c.text);
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].line, c.expected[i].line) << i;
            EXPECT_EQ(got[i].name, c.expected[i].name) << i;
            EXPECT_EQ(got[i].params, c.expected[i].params) << i;
            EXPECT_EQ(got[i].value, c.expected[i].value) << i;
        }
    }
}

TEST(VCardProperty, ParametersAreFoundByNameAndTypesInCommaLists) {
    const QByteArray text =
        "ADR;type=\"home, PREF\";Encoding=Quoted-Printable;CHARSET=UTF-8;X-IRMC-N:x\r\n";
    PropertyReader reader(text);
    Property p;
    int number = 0;
    ASSERT_EQ(reader.Next(p, number), PropertyReader::Line::Property);
    EXPECT_TRUE(p.HasType("HOME"));
    EXPECT_TRUE(p.HasType("pref"));
    EXPECT_TRUE(p.HasType("X-IRMC-N"));  // a parameter of that name
    EXPECT_FALSE(p.HasType("WORK"));
    EXPECT_FALSE(p.HasType("HOM"));
    EXPECT_EQ(p.Param("charset"), QByteArrayView("UTF-8"));
    EXPECT_TRUE(p.Param("LANGUAGE").isEmpty());
    EXPECT_TRUE(p.QuotedPrintable());
    EXPECT_FALSE(p.Binary());
}

struct EscapeCase {
    const char* value;
    const char16_t* v21;
    const char16_t* v30;  // and 4.0
};

// The text and the byte unescaping are two loops: both must read every value alike.
TEST(VCardEscapes, EachVersionUnescapesWhatItDefines) {
    const std::vector<EscapeCase> cases = {
        {"a\\;b\\,c\\\\d", u"a;b,c\\d", u"a;b,c\\d"},
        {"line\\nnext\\Nlast", u"line\\nnext\\Nlast", u"line\nnext\nlast"},
        {"Apple \\\"quoted\\\" \\: colon", u"Apple \\\"quoted\\\" \\: colon",
         u"Apple \"quoted\" : colon"},
        {"other \\x and a last \\", u"other \\x and a last \\", u"other \\x and a last \\"},
        {"a long run of text before the escape\\, and after it",
         u"a long run of text before "
         u"the escape, and after it",
         u"a long run of text before the escape, and after it"},
        {"", u"", u""},
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.value);
        for (const bool v21 : {true, false}) {
            const QString expected = QString::fromUtf16(v21 ? c.v21 : c.v30);
            EXPECT_EQ(Unescaped(QString::fromLatin1(c.value), v21), expected) << v21;
            const QByteArray in(c.value);
            QByteArray out(in.size(), '\0');  // as much room as the reader gives
            char* end = UnescapeBytes(in.constData(), in.constData() + in.size(), v21, out.data(),
                                      [](const char*) { return false; });
            out.truncate(end - out.constData());
            EXPECT_EQ(QString::fromLatin1(out), expected) << v21;
        }
    }
}

TEST(VCardComponents, AnUnescapedSemicolonPartsAValue) {
    const Components n(QStringLiteral("山田;太郎;;Dr.;"), false);
    EXPECT_EQ(n.Part(0), u"山田");
    EXPECT_EQ(n.Part(1), u"太郎");
    EXPECT_EQ(n.Part(2), u"");
    EXPECT_EQ(n.Part(3), u"Dr.");
    EXPECT_EQ(n.Part(4), u"");
    EXPECT_TRUE(n.Part(5).isNull());

    const Components escaped(QStringLiteral("a\\;b;c\\nd"), false);
    EXPECT_EQ(escaped.Part(0), u"a;b");
    EXPECT_EQ(escaped.Part(1), u"c\nd");
    EXPECT_TRUE(escaped.Part(2).isNull());

    // The last part keeps any further semicolon, escaped or not.
    const Components many(QStringLiteral("0;1;2;3;4;5;6;7;8\\;9"), false);
    EXPECT_EQ(many.Part(Components::kMaxParts - 1), u"7;8;9");
    const Components plain(QStringLiteral("0;1;2;3;4;5;6;7;8;9"), false);
    EXPECT_EQ(plain.Part(Components::kMaxParts - 1), u"7;8;9");
}

TEST(VCardValues, QuotedPrintableAndCaretEncodings) {
    EXPECT_EQ(DecodeQuotedPrintable("=E5=B1=b1 a=3D=\r"), QByteArray("\xE5\xB1\xB1 a=\r"));
    EXPECT_EQ(DecodeQuotedPrintable("=ZZ=4"), QByteArray("ZZ4"));  // no two hex digits: dropped
    EXPECT_EQ(DecodeCaret("a^nb^'c^^d^x^"), QByteArray("a\nb\"c^d^x^"));
}

}  // namespace
