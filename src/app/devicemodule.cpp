// SPDX-License-Identifier: MIT
// The module file the program loads at the first use of a device (see app/devices.h).
#include <QtGlobal>

#include "app/linkeddevices.h"

// The program calls nothing here unless this tag is its own (app/devices.h).
extern "C" Q_DECL_EXPORT const char* qomvar_device_interface() {
    return QOMVAR_DEVICE_INTERFACE;
}

extern "C" Q_DECL_EXPORT const qomvar::DeviceFunctions* qomvar_device_functions() {
    return &qomvar::LinkedDeviceFunctions();
}
