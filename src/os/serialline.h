// SPDX-License-Identifier: MIT
#pragma once
// What the serial port asks of the system beyond Qt SerialPort: a whole file per system
// (serialline_unix.cpp, serialline_other.cpp).

#include <QSerialPort>

namespace qomvar {

// Software flow control works only with its start and stop characters set; Qt leaves them as
// the terminal had them, which on some devices is nothing at all. Qt also lets any byte the
// organiser sends restart output it had stopped: only XON may. Sets both on an open port.
void SetSoftwareFlowCharacters(QSerialPort& port);

// The bytes the driver still holds for the line, when the system says; else 0.
int QueuedInDriver(const QSerialPort& port);

// A write the system could not take now: the line is stopped by XOFF (or the driver's buffer is
// full). Qt keeps the unsent bytes and writes them once the port has room again. A read that
// finds the line hung up reports the same error, left over from an earlier call.
bool WriteWouldBlock(const QSerialPort& port);

}  // namespace qomvar
