// SPDX-License-Identifier: MIT
#include "os/serialline.h"

#include "os/serialport.h"

namespace qomvar {

QString DefaultDeviceForPort(int port) {
    return QStringLiteral("COM%1").arg(port);
}

// The system's own driver keeps the flow-control characters and reports no queue.
void SetSoftwareFlowCharacters(QSerialPort&) {}

int QueuedInDriver(const QSerialPort&) {
    return 0;
}

bool WriteWouldBlock(const QSerialPort&) {
    return false;
}

}  // namespace qomvar
