#pragma once
// The program's settings as the settings file holds them, with the defaults applied.

#include <QByteArray>
#include <QString>

#include "dialler/dialsettings.h"
#include "link/linksettings.h"

namespace qomvar {

class PrivateProfile;

struct WindowPlacement {
    int top = 0;  // twips
    int left = 0;
    int height = 0;  // 0 or less: the design size
    int width = 0;
};

struct AppSettings {
    WindowPlacement placement;
    LinkSettings link;
    DialSettings dial;
    // The password check value ("Position" "Right"); empty: no password.
    QByteArray right;
    // "Option" "Backup": each save keeps the file it replaces as NAME.BAK. On unless the file
    // says 0.
    bool backup = true;
};

AppSettings ReadSettings(const PrivateProfile& ini);

// Writes every setting in the order the file has always had them. The window keys are left out
// when writePlacement is false (a minimised window keeps its last saved place).
void WriteSettings(PrivateProfile& ini, const AppSettings& s, bool writePlacement);

// WriteSettings, then saves the file. Empty on success, else the message for the user: the
// file and the reason.
QString SaveSettings(PrivateProfile& ini, const AppSettings& s, bool writePlacement);

}  // namespace qomvar
