// SPDX-License-Identifier: MIT
#pragma once
// The device functions linked into the binary itself: what the module exports, and what tests
// use instead of loading it.

#include "app/deviceinterface.h"

namespace qomvar {

const DeviceFunctions& LinkedDeviceFunctions();
DeviceLoader LinkedDeviceLoader();

}  // namespace qomvar
