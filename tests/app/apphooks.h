// SPDX-License-Identifier: MIT
#pragma once
// The main window's hooks for tests: nothing written or shown, and the device functions linked
// into the test itself instead of loaded from the module.

#include "app/linkeddevices.h"
#include "app/mainwindow.h"

namespace qomvar::test {

inline MainWindow::Hooks AppHooks() {
    MainWindow::Hooks hooks;
    hooks.devices = LinkedDeviceLoader();
    return hooks;
}

}  // namespace qomvar::test
