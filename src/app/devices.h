// SPDX-License-Identifier: MIT
#pragma once
// What the program needs only once the user asks for it: the serial port (organiser link and
// dialler), printing and the password check value. They live in a module of their own that is
// loaded at the first use, so the libraries behind them (Qt SerialPort, Qt PrintSupport,
// libsodium) are not loaded at every start. Tests hand in the same functions linked in.

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

#include "app/deviceinterface.h"
#include "transfer/commport.h"

class QWidget;

namespace qomvar {

class Prompter;

// The loader's functions, or null with *error set (also for a loader that is not set).
const DeviceFunctions* LoadDevices(const DeviceLoader& loader, QString* error);
// The same, saying why in a box (with title, over parent) where there are none.
const DeviceFunctions* LoadDevicesOrSay(const DeviceLoader& loader, Prompter& prompter,
                                        QWidget* parent, const QString& title);

// The functions in the module file at path. A file that is missing, cannot be loaded or was
// built for another version of the program is refused, the message naming the file and saying
// to reinstall.
DeviceLoader ModuleDeviceLoader(const QString& path);

// The tag the module must give to be used: the program's version and a hash of the interface.
QString DeviceInterface();

// Where the module is installed, relative to the executable (in the build tree as well).
QString DeviceModulePath();

// A serial port that loads the device functions when it is first used. Until then it only
// remembers the port number; a port that cannot be loaded refuses to open, saying why.
std::unique_ptr<CommPort> DeferredSerialPort(PortDevices devices, DeviceLoader loader);

}  // namespace qomvar
