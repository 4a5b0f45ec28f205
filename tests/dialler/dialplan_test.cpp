// SPDX-License-Identifier: MIT
#include "dialler/dialplan.h"

#include <gtest/gtest.h>

#include "phonebook/sjis.h"
#include "phonebook/textforms.h"

using namespace qomvar;

namespace {

// Turns a UTF-16 literal into the Shift-JIS bytes that the dialling functions work on.
QByteArray Sjis(const char16_t* text) {
    return sjis::Literal(QString::fromUtf16(text));
}

}  // namespace

TEST(DialPlan, DialStringsAlternateWithAndWithoutTheFirstDash) {
    struct Case {
        const char* outsideLinePrefix;
        const char* dialMode;
        bool useCarrier;
        const char* carrierPrefix;
        const char* phone;
        const char* number;
        const char* a;
        const char* b;
    };
    const Case cases[] = {
        {"0", "T", false, "", "03-1234-5678", "03-1234-5678", "ATDT0,03-1234-5678\r\n",
         "ATDT0,031234-5678\r\n"},
        {"", "P", true, "0077", "03-1234-5678", "0077-03-1234-5678", "ATDP0077-03-1234-5678\r\n",
         "ATDP007703-1234-5678\r\n"},
        // Only the first line of the field is dialled.
        {"", "T", false, "",
         "0120-11-2222\x1f"
         "090-3333-4444",
         "0120-11-2222", "ATDT0120-11-2222\r\n", "ATDT012011-2222\r\n"},
        {"9", "P", false, "", "1234", "1234", "ATDP9,1234\r\n", "ATDP9,1234\r\n"},
        // A dash in the outside-line prefix is the first one.
        {"0-", "T", false, "", "03-1", "03-1", "ATDT0-,03-1\r\n", "ATDT0,03-1\r\n"},
        // Control bytes from a damaged file never reach the modem.
        {"", "T", false, "", "03\r\nATH-1\t2", "03ATH-12", "ATDT03ATH-12\r\n", "ATDT03ATH12\r\n"},
        {"", "T", false, "", "", "", "ATDT\r\n", "ATDT\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phone);
        DialSettings s;
        s.outsideLinePrefix = c.outsideLinePrefix;
        s.dialMode = c.dialMode;
        const QByteArray number = DialNumber(c.phone, c.useCarrier, c.carrierPrefix);
        EXPECT_EQ(number, QByteArray(c.number));
        const DialStrings strings = MakeDialStrings(s, number);
        EXPECT_EQ(strings.a, QByteArray(c.a));
        EXPECT_EQ(strings.b, QByteArray(c.b));
    }
}

TEST(DialPlan, FullWidthCharactersAnywhereAreRefused) {
    struct Case {
        QByteArray number;
        bool refused;
    };
    // The row with a full-width carrier shows that the check has to see the joined number:
    // DialNumber passes such characters through, and the telephone number alone would look
    // acceptable.
    const Case cases[] = {
        {"03-1234-5678", false},
        {Sjis(u"ｶｲｼｬ 03(1234)5678#*"), false},  // half-width kana are single bytes
        {Sjis(u"03-1234-567８"), true},
        {DialNumber("03-1234", true, Sjis(u"００77")), true},
        {QByteArray("0312\x82"), true},  // a lone lead byte cut from its trail byte
    };
    for (const Case& c : cases) {
        // Traced as hex because the rows hold Shift-JIS bytes, which are not valid UTF-8 text.
        SCOPED_TRACE(c.number.toHex().toStdString());
        EXPECT_EQ(HasDoubleByteChar(c.number), c.refused);
    }
}

TEST(DialPlan, InitCommandEndsWithCrLf) {
    DialSettings s;
    s.modemIni = "AT&F E1";
    // The space and the & stay as typed; only the line end is added.
    EXPECT_EQ(InitCommand(s), QByteArray("AT&F E1\r\n"));
}

TEST(DialSettings, HostileValuesBecomeUsable) {
    DialSettings hostile;
    hostile.telPort = 9;
    hostile.telSpeed = "115200";
    hostile.dialMode = "X";
    hostile.outsideLinePrefix = "0\r";
    hostile.modemIni = "ATZ\r\nATH";
    hostile.reDial = -3;
    hostile.redialPause = -1;
    hostile.carrierPrefix =
        "00\x07"
        "77";
    // As reading the settings file leaves them.
    const auto asRead = [](const DialSettings& stored) {
        DialSettings s;
        s.telPort = SaneModemPort(stored.telPort);
        s.telSpeed = SaneModemSpeed(stored.telSpeed);
        s.dialMode = SaneDialMode(stored.dialMode);
        s.outsideLinePrefix = WithoutControlBytes(stored.outsideLinePrefix);
        s.modemIni = WithoutControlBytes(stored.modemIni);
        s.reDial = SaneAttempts(stored.reDial);
        s.redialPause = SanePause(stored.redialPause);
        s.carrierPrefix = WithoutControlBytes(stored.carrierPrefix);
        return s;
    };
    const DialSettings s = asRead(hostile);
    EXPECT_EQ(s.telPort, 2);
    EXPECT_EQ(s.telSpeed, QByteArray("9600"));
    EXPECT_EQ(s.dialMode, QByteArray("P"));
    EXPECT_EQ(s.outsideLinePrefix, QByteArray("0"));
    EXPECT_EQ(s.modemIni, QByteArray("ATZATH"));
    EXPECT_EQ(s.reDial, 1);
    EXPECT_EQ(s.redialPause, 0);
    EXPECT_EQ(s.carrierPrefix, QByteArray("0077"));

    DialSettings good;
    good.telPort = 4;
    good.telSpeed = "19200";
    good.dialMode = "t";
    good.reDial = 32767;
    good.redialPause = 32767;
    DialSettings expected = good;
    expected.dialMode = "T";
    EXPECT_EQ(asRead(good), expected);
}

TEST(DialSettings, TypedNumbersTakeTheirLeadingDigits) {
    struct Case {
        const char16_t* text;
        int value;
    };
    // Leading blanks are skipped and reading stops at the first character that is not an ASCII
    // digit: "2.9" gives 2, while "-4" and the full-width digit give 0. Large input is capped, so
    // 99999999 becomes 32767.
    const Case cases[] = {
        {u"3", 3},   {u"  12", 12}, {u"2.9", 2}, {u"5回", 5},          {u"-4", 0},
        {u"abc", 0}, {u"", 0},      {u"３", 0},  {u"99999999", 32767},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(LeadingNumber(text), c.value);
    }
}

TEST(DialSettings, CarrierPrefixIsExactlyFourAsciiDigits) {
    struct Case {
        const char16_t* text;
        bool valid;
    };
    // The characters / and : stand directly before 0 and after 9 in ASCII, so these rows catch a
    // range check that is off by one. Full-width digits must fail too, although Unicode counts
    // them as digits.
    const Case cases[] = {
        {u"0077", true},    {u"0000", true},  {u"9999", true},  {u"007", false}, {u"00777", false},
        {u"００77", false}, {u"00/7", false}, {u"00:7", false}, {u"", false},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(IsValidCarrierPrefix(text), c.valid);
    }
}
