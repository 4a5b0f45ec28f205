// SPDX-License-Identifier: MIT
#include "link/linksettings.h"

#include <gtest/gtest.h>

#include "fake_commport.h"

namespace qomvar {
// Googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LinkSettings; elsewhere a failed comparison would print raw bytes.
void PrintTo(const LinkSettings& s, std::ostream* os) {
    *os << "{" << s.port << ", \"" << s.speed.constData() << "\", "
        << static_cast<int>(s.handshaking) << "}";
}
}  // namespace qomvar

using namespace qomvar;

namespace {
// Handshaking as the settings file stores it, valid or not.
constexpr Handshaking H(int stored) {
    return static_cast<Handshaking>(stored);
}

// The three values as reading the settings file leaves them.
LinkSettings AsRead(const LinkSettings& stored) {
    return {SaneLinkPort(stored.port), SaneLinkSpeed(stored.speed),
            SaneHandshaking(stored.handshaking)};
}
}  // namespace

TEST(LinkSettings, ValuesOutsideTheirListsFallBackToTheDefaults) {
    struct Case {
        LinkSettings stored;
        LinkSettings sane;
    };
    // Each row spoils at most one value, which shows that the other two survive. Ports 0 and 5 lie
    // just outside 1 to 4 and become 2; " 4800 " is trimmed, not rejected.
    const Case cases[] = {
        {{1, "1200", H(1)}, {1, "1200", H(1)}},       {{4, "4800", H(2)}, {4, "4800", H(2)}},
        {{0, "9600", H(2)}, {2, "9600", H(2)}},       {{5, "2400", H(1)}, {2, "2400", H(1)}},
        {{-3, "2400", H(1)}, {2, "2400", H(1)}},      {{3, "19200", H(1)}, {3, "9600", H(1)}},
        {{3, "", H(1)}, {3, "9600", H(1)}},           {{3, " 4800 ", H(1)}, {3, "4800", H(1)}},
        {{3, "4800,n,8,1", H(1)}, {3, "9600", H(1)}}, {{3, "1200", H(0)}, {3, "1200", H(2)}},
        {{3, "1200", H(3)}, {3, "1200", H(2)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored.port << " '" << c.stored.speed.constData()
                                        << "' " << static_cast<int>(c.stored.handshaking));
        EXPECT_EQ(AsRead(c.stored), c.sane);
    }
}

TEST(LinkSettings, ConfigureSetsPortLineAndHandshakingWithoutOpening) {
    test::FakeCommPort port;
    ConfigureLinkPort(port, {3, "4800", H(1)});
    EXPECT_EQ(port.PortNumber(), 3);
    EXPECT_EQ(port.lineSettings, "4800,n,8,1");
    EXPECT_EQ(port.handshaking, Handshaking::XonXoff);
    EXPECT_EQ(port.openCount, 0);

    // All three values are bad at once, and the second call must overwrite everything the first
    // one set.
    ConfigureLinkPort(port, AsRead({9, "abc", H(7)}));
    EXPECT_EQ(port.PortNumber(), 2);
    EXPECT_EQ(port.lineSettings, "9600,n,8,1");
    EXPECT_EQ(port.handshaking, Handshaking::RtsCts);
}
