// SPDX-License-Identifier: MIT
#include "transfer/commport.h"

#include <gtest/gtest.h>

using namespace qomvar;

namespace {

TEST(SerialAlertText, NamesTheEventsATransferOrADialAsksAbout) {
    struct Case {
        CommEvent event;
        const char* text;  // nullptr: nothing to ask, the run goes on
    };
    const Case cases[] = {
        {CommEvent::CtsTimeout, "CTS Timeout"},
        {CommEvent::DsrTimeout, "DSR Timeout"},
        {CommEvent::Overrun, "Overrun Error"},
        {CommEvent::CarrierTimeout, "Carrier Detect Timeout"},
        {CommEvent::RxOverflow, "Receive Buffer Overflow"},
        {CommEvent::TxFull, "Transmit Buffer Full"},
        {CommEvent::Unknown, "Unknown error or event"},
        {CommEvent::DeviceLost,
         "通信機器が見つからなくなりました\nケーブルやUSB変換器の接続を確かめてください\n"
         "デバイスが外れました"},
        {CommEvent::Send, nullptr},
        {CommEvent::LineChange, nullptr},
        {CommEvent::EofReceived, nullptr},
        {CommEvent::FramingError, nullptr},
        {CommEvent::ParityError, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.event));
        const std::optional<QString> text =
            SerialAlertText(c.event, QStringLiteral("デバイスが外れました"));
        if (c.text) {
            EXPECT_EQ(text, QString::fromUtf8(c.text));
        } else {
            EXPECT_EQ(text, std::nullopt);
        }
    }
    // A lost device without a reason of the system's still says what to check.
    EXPECT_EQ(SerialAlertText(CommEvent::DeviceLost, {}),
              QStringLiteral("通信機器が見つからなくなりました\n"
                             "ケーブルやUSB変換器の接続を確かめてください"));
}

TEST(LineSettingsText, SpeedWithNoParityEightDataBitsOneStopBit) {
    EXPECT_EQ(LineSettingsText("19200"), QStringLiteral("19200,n,8,1"));
    EXPECT_EQ(LineSettingsText("1200"), QStringLiteral("1200,n,8,1"));
}

}  // namespace
