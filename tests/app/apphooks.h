#pragma once
// The main window's hooks for tests: nothing written or shown, and the device functions linked
// into the test itself instead of loaded from the module.

#include "app/formmain.h"
#include "app/linkeddevices.h"

namespace qomvar::test {

inline FormMain::Hooks AppHooks() {
    FormMain::Hooks hooks;
    hooks.devices = LinkedDeviceLoader();
    return hooks;
}

}  // namespace qomvar::test
