#include "link/linksettings.h"

#include <gtest/gtest.h>

#include "fake_commport.h"

namespace qomvar {
void PrintTo(const LinkSettings& s, std::ostream* os) {
    *os << "{" << s.port << ", \"" << s.speed.constData() << "\", " << s.handshaking << "}";
}
}  // namespace qomvar

using namespace qomvar;

TEST(LinkSettings, ValuesOutsideTheirListsFallBackToTheDefaults) {
    struct Case {
        LinkSettings stored;
        LinkSettings sane;
    };
    const Case cases[] = {
        {{1, "1200", 1}, {1, "1200", 1}},       {{4, "4800", 2}, {4, "4800", 2}},
        {{0, "9600", 2}, {2, "9600", 2}},       {{5, "2400", 1}, {2, "2400", 1}},
        {{-3, "2400", 1}, {2, "2400", 1}},      {{3, "19200", 1}, {3, "9600", 1}},
        {{3, "", 1}, {3, "9600", 1}},           {{3, " 4800 ", 1}, {3, "4800", 1}},
        {{3, "4800,n,8,1", 1}, {3, "9600", 1}}, {{3, "1200", 0}, {3, "1200", 2}},
        {{3, "1200", 3}, {3, "1200", 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored.port << " '" << c.stored.speed.constData()
                                        << "' " << c.stored.handshaking);
        EXPECT_EQ(SaneLinkSettings(c.stored), c.sane);
    }
}

TEST(LinkSettings, ConfigureSetsPortLineAndHandshakingWithoutOpening) {
    test::FakeCommPort port;
    ConfigureLinkPort(port, {3, "4800", 1});
    EXPECT_EQ(port.PortNumber(), 3);
    EXPECT_EQ(port.lineSettings, "4800,n,8,1");
    EXPECT_EQ(port.handshaking, Handshaking::XonXoff);
    EXPECT_EQ(port.openCount, 0);

    ConfigureLinkPort(port, {9, "abc", 7});
    EXPECT_EQ(port.PortNumber(), 2);
    EXPECT_EQ(port.lineSettings, "9600,n,8,1");
    EXPECT_EQ(port.handshaking, Handshaking::RtsCts);
}
