#pragma once
// The program's settings as the settings file holds them, with the defaults applied.

#include <QByteArray>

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
    // Organiser link.
    int port = 2;
    QByteArray speed = "9600";
    int handshaking = 2;
    // Modem.
    int telPort = 2;
    QByteArray telSpeed = "9600";
    QByteArray kaisen = "P";
    QByteArray naisen;
    QByteArray modemIni = "ATZ";
    int reDial = 1;
    int rdSec = 0;
    QByteArray nccNo;
    // The password check value ("Position" "Right"); empty: no password.
    QByteArray right;
};

AppSettings ReadSettings(const PrivateProfile& ini);

// Writes every setting in the order the file has always had them. The window keys are left out
// when writePlacement is false (a minimised window keeps its last saved place).
void WriteSettings(PrivateProfile& ini, const AppSettings& s, bool writePlacement);

}  // namespace qomvar
