// SPDX-License-Identifier: MIT
#pragma once
// The main window's entry points into the dialler: the two telephone picture buttons and the
// MODEM設定 command. The main window owns the state and passes it in by reference.

#include <QByteArray>
#include <functional>
#include <memory>

#include "dialler/dialsettings.h"
#include "transfer/commport.h"
#include "transfer/ticksource.h"
#include "transfer/transfermode.h"
#include "widgets/windowadjust.h"

class QWidget;

namespace qomvar {

class DialWindow;
class Prompter;

struct DiallerContext {
    TransferMode& transferMode;  // Dialling while the dialling window is open
    Prompter& prompter;
    QWidget* mainWindow;  // the window is centred over it, and it is disabled meanwhile
    ScaleFactors scale;
    DialSettings& settings;  // read by the dialling window, replaced by the settings dialog
    // A new, closed modem port for each dialling window.
    std::function<std::unique_ptr<CommPort>()> makePort;
    // The dialling timer; empty: a kDialTickMs QTimer.
    std::function<std::unique_ptr<TickSource>()> makeTicks = {};
};

// Release of PhonePicture (useCarrierPrefix false) or CarrierPicture (true) with the TEL1 value of
// the current record: opens DialWindow, which dials at once. Does nothing (nullptr) while the
// transfer mode is not idle or when the first line of phone is empty. The window deletes
// itself when closed.
DialWindow* OpenDialWindow(const DiallerContext& ctx, const QByteArray& phone,
                           bool useCarrierPrefix);

// MODEM設定: ModemSettingsDialog modal. On OK the settings are replaced. False when nothing changed
// (busy or Cancel).
bool RunDialSetup(const DiallerContext& ctx);

}  // namespace qomvar
