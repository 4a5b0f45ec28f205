// SPDX-License-Identifier: MIT
#pragma once
// The functions the device module gives the program: the serial port, printing and the
// password check value. Types only, so that the program and the module both see them while
// only the module links what lies behind them.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <memory>

#include "print/printcontext.h"
#include "transfer/commport.h"

class QWidget;

namespace qomvar {

class Prompter;

// Sees each whole buffer that held the password's bytes (UTF-8, or Shift-JIS for a plain
// stored password) once it has been wiped, just before it is freed: tests check the zeros.
using WipedBuffer = std::function<void(QByteArrayView)>;

struct DeviceFunctions {
    std::unique_ptr<CommPort> (*makeSerialPort)(const PortDevices& devices);
    PrintOutcome (*runPrint)(QWidget* parent, Prompter& prompter, const PrintContext& ctx,
                             bool preview);
    QByteArray (*deriveCheckValue)(const QString& password, const WipedBuffer& wiped);
    bool (*matchesCheckValue)(const QString& typed, const QByteArray& checkValue,
                              const WipedBuffer& wiped);
    QByteArray (*storableCheckValue)(const QByteArray& checkValue);
};

// Gives the functions, loading them at the first call; null (with *error saying why, for the
// user) when they cannot be had. Later calls give the same answer without trying again.
using DeviceLoader = std::function<const DeviceFunctions*(QString* error)>;

}  // namespace qomvar
