// SPDX-License-Identifier: MIT
#pragma once
// The program's settings as the settings file holds them: read once at start-up, where the
// defaults and every rule for a hand-edited value are applied, and written back at shut-down.
// Between the two, dialogs change them in memory and everything else uses them as they are.

#include <QByteArray>
#include <QString>

#include "dialler/dialsettings.h"
#include "link/linksettings.h"
#include "print/printoptions.h"
#include "transfer/commport.h"

namespace qomvar {

class PrivateProfile;

struct WindowPlacement {
    int top = 0;  // twips
    int left = 0;
    int height = 0;  // 0 or less: the design size
    int width = 0;
    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

struct AppSettings {
    WindowPlacement placement;
    LinkSettings link;
    DialSettings dial;
    // The password check value ("Position" "Right"); empty: no password.
    QByteArray right;
    // Section "Devices" (COM1=/dev/ttyUSB0): the serial ports' devices. Read only; the file
    // keeps the section as the user wrote it.
    PortDevices devices;
    // Section "Print": the print dialog's choices that outlive the run (the postcard's
    // honorific, sender and printer offset); the rest of PrintOptions starts afresh each time.
    PrintOptions print;
    // "Option" "Backup": each save keeps the file it replaces as NAME.BAK. On unless the file
    // says 0.
    bool backup = true;
    friend bool operator==(const AppSettings&, const AppSettings&) = default;
};

AppSettings ReadSettings(const PrivateProfile& ini);

// Writes every setting in the order the file has always had them. The window keys are left out
// when writePlacement is false (a minimised window keeps its last saved place).
void WriteSettings(PrivateProfile& ini, const AppSettings& s, bool writePlacement);

// WriteSettings, then saves the file. Empty on success, else the message for the user: the
// file and the reason.
QString SaveSettings(PrivateProfile& ini, const AppSettings& s, bool writePlacement);

}  // namespace qomvar
