// SPDX-License-Identifier: MIT
#include "dialler/dialler.h"

#include "dialler/dialplan.h"
#include "dialler/dialsequence.h"
#include "dialler/dialwindow.h"
#include "dialler/modemsettingsdialog.h"

namespace qomvar {

DialWindow* OpenDialWindow(const DiallerContext& ctx, const QByteArray& phone,
                           bool useCarrierPrefix) {
    // An empty first line has nothing to dial, as an empty field has not.
    if (IsBusy(ctx.transferMode) || DialNumber(phone, false, {}).isEmpty()) {
        return nullptr;
    }
    std::unique_ptr<TickSource> ticks =
        ctx.makeTicks ? ctx.makeTicks() : std::make_unique<TimerTickSource>(kDialTickMs);
    auto* form = new DialWindow(ctx.transferMode, ctx.prompter, ctx.mainWindow, ctx.scale,
                                ctx.settings, ctx.makePort(), std::move(ticks));
    form->Begin(phone, useCarrierPrefix);
    return form;
}

bool RunDialSetup(const DiallerContext& ctx) {
    if (IsBusy(ctx.transferMode)) {
        return false;
    }
    const std::optional<DialSettings> edited =
        EditDialSettings(ctx.mainWindow, ctx.prompter, ctx.scale, ctx.settings);
    if (!edited) {
        return false;
    }
    ctx.settings = *edited;
    return true;
}

}  // namespace qomvar
