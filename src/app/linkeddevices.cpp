// SPDX-License-Identifier: MIT
#include "app/linkeddevices.h"

#include "app/password.h"
#include "os/serialport.h"
#include "print/printcommands.h"

namespace qomvar {

namespace {
std::unique_ptr<CommPort> MakeSerialPort(const PortDevices& devices) {
    return std::make_unique<SerialCommPort>(devices);
}
}  // namespace

const DeviceFunctions& LinkedDeviceFunctions() {
    static const DeviceFunctions functions{&MakeSerialPort, &RunPrint, &DeriveCheckValue,
                                           &MatchesCheckValue, &StorableCheckValue};
    return functions;
}

DeviceLoader LinkedDeviceLoader() {
    return [](QString*) { return &LinkedDeviceFunctions(); };
}

}  // namespace qomvar
