// The module file the program loads at the first use of a device (see app/devices.h).
#include <QtGlobal>

#include "app/linkeddevices.h"

extern "C" Q_DECL_EXPORT const qomvar::DeviceFunctions* qomvar_device_functions() {
    return &qomvar::LinkedDeviceFunctions();
}
