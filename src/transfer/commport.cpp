// SPDX-License-Identifier: MIT
#include "commport.h"

#include <QCoreApplication>

namespace qomvar {

std::optional<QString> SerialAlertText(CommEvent event, const QString& componentText) {
    switch (event) {
        case CommEvent::Send:
        case CommEvent::LineChange:
        case CommEvent::EofReceived:
        case CommEvent::FramingError:
        case CommEvent::ParityError:
            return std::nullopt;
        case CommEvent::CtsTimeout:
            return QStringLiteral("CTS Timeout");
        case CommEvent::DsrTimeout:
            return QStringLiteral("DSR Timeout");
        case CommEvent::Overrun:
            return QStringLiteral("Overrun Error");
        case CommEvent::CarrierTimeout:
            return QStringLiteral("Carrier Detect Timeout");
        case CommEvent::RxOverflow:
            return QStringLiteral("Receive Buffer Overflow");
        case CommEvent::TxFull:
            return QStringLiteral("Transmit Buffer Full");
        case CommEvent::DeviceLost: {
            QString text =
                QCoreApplication::translate("SerialPort", "通信機器が見つからなくなりました\n") +
                SerialDeviceAdvice();
            if (!componentText.isEmpty()) {
                text += QLatin1Char('\n') + componentText;
            }
            return text;
        }
        case CommEvent::Unknown:
            break;
    }
    return QStringLiteral("Unknown error or event");
}

QString LineSettingsText(QByteArrayView speed) {
    return QString::fromLatin1(speed) + QStringLiteral(",n,8,1");
}

}  // namespace qomvar
